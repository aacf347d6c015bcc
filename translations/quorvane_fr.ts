<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Fill a window with a moving abstract picture: a hundred times a second the
picture is enlarged a little and drawn back into itself, with a small motif
stamped near the centre, so trails stream outwards. The buttons along the
bottom choose the motif: 1 to 5 are built in, i imports a picture file.</source>
        <translation>Remplit une fenêtre d’une image abstraite en mouvement : cent fois par
seconde, l’image est légèrement agrandie et redessinée sur elle-même, avec un
petit motif apposé près du centre, si bien que des traînées s’écoulent vers
l’extérieur. Les boutons du bas choisissent le motif : 1 à 5 sont intégrés, i
importe un fichier image.</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>image</translation>
    </message>
    <message>
        <source>A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, imported as the &quot;i&quot; button imports it.</source>
        <translation>Un fichier image (JPEG, PNG, GIF, BMP ou WebP) avec lequel commencer, importé comme l’importe le bouton « i ».</translation>
    </message>
    <message>
        <source>[picture]</source>
        <translation>[image]</translation>
    </message>
    <message>
        <source>--motif takes a number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--motif attend un nombre de 1 à %1, et non « %2 ».</translation>
    </message>
    <message>
        <source>One picture at most, not %1.</source>
        <translation>Une image au plus, et non %1.</translation>
    </message>
    <message>
        <source>quorvane %1
Copyright (C) %2 The Quorvane developers.
License MIT: &lt;https://opensource.org/licenses/MIT&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>quorvane %1
Copyright (C) %2 Les développeurs de Quorvane.
Licence MIT : &lt;https://opensource.org/licenses/MIT&gt;.
Ceci est un logiciel libre : vous pouvez le modifier et le redistribuer.
Il n’y a AUCUNE GARANTIE, dans les limites permises par la loi.
</translation>
    </message>
    <message>
        <source>Qt&apos;s options:
  -platform &lt;name&gt;        The window system: xcb (X11), wayland, or offscreen
                          (no window is shown). The default is the desktop&apos;s.
  -display &lt;display&gt;      The X display to open, as :0 (xcb only).
  -geometry &lt;geometry&gt;    The window&apos;s size and place, as 640x480+10+10
                          (xcb only).
  -style &lt;style&gt;          The style of the dialogs and message boxes, as Fusion.
Qt&apos;s other options for every program are accepted too; see the QApplication
and QGuiApplication documentation.
</source>
        <translation>Options de Qt :
  -platform &lt;name&gt;        Le système de fenêtrage : xcb (X11), wayland, ou
                          offscreen (aucune fenêtre n’est affichée). Par défaut,
                          celui du bureau.
  -display &lt;display&gt;      L’affichage X à ouvrir, comme :0 (xcb seulement).
  -geometry &lt;geometry&gt;    Taille et position de la fenêtre, comme 640x480+10+10
                          (xcb seulement).
  -style &lt;style&gt;          Le style des boîtes de dialogue et de message, comme
                          Fusion.
Les autres options de Qt, communes à tout programme, sont aussi acceptées ; voir
la documentation de QApplication et de QGuiApplication.
</translation>
    </message>
    <message>
        <source>Environment:
  QT_QPA_PLATFORM         The window system, as -platform gives it; -platform
                          wins where both are given.
</source>
        <translation>Environnement :
  QT_QPA_PLATFORM         Le système de fenêtrage, comme le donne -platform ;
                          -platform l’emporte si les deux sont donnés.
</translation>
    </message>
    <message>
        <source>Try &apos;quorvane --help&apos; for more information.</source>
        <translation>Essayez « quorvane --help » pour plus d’informations.</translation>
    </message>
    <message>
        <source>Display this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Output version information and exit.</source>
        <translation>Afficher les informations de version et quitter.</translation>
    </message>
    <message>
        <source>Start with built-in motif N, 1 to %1 (the default is 1).</source>
        <translation>Commencer avec le motif intégré N, de 1 à %1 (1 par défaut).</translation>
    </message>
    <message>
        <source>Start in full screen; F11 or Esc leaves it.</source>
        <translation>Commencer en plein écran ; F11 ou Échap le quitte.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Quorvane picture</source>
        <translation>Image de Quorvane</translation>
    </message>
    <message>
        <source>Motif %1</source>
        <translation>Motif %1</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>%1 (key %2)</source>
        <translation>%1 (touche %2)</translation>
    </message>
    <message>
        <source>Save a Still</source>
        <translation>Enregistrer un instantané</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be imported.</source>
        <translation>L’image « %1 » n’a pas pu être importée.</translation>
    </message>
    <message>
        <source>1 to 5</source>
        <translation>1 à 5</translation>
    </message>
    <message>
        <source>Choose a motif; it starts again from the centre</source>
        <translation>Choisir un motif ; il repart du centre</translation>
    </message>
    <message>
        <source>Full screen, and back; so does a double click</source>
        <translation>Plein écran, et retour ; un double-clic fait de même</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Save a still of the picture</source>
        <translation>Enregistrer un instantané de l’image</translation>
    </message>
    <message>
        <source>Paste a picture</source>
        <translation>Coller une image</translation>
    </message>
    <message>
        <source>Pause, and go on</source>
        <translation>Mettre en pause, et reprendre</translation>
    </message>
    <message>
        <source>One step while paused</source>
        <translation>Avancer d’un pas pendant la pause</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>Cette liste</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>Il n’y a aucune image à enregistrer.</translation>
    </message>
    <message>
        <source>The window is too small to show one.</source>
        <translation>La fenêtre est trop petite pour en afficher une.</translation>
    </message>
    <message>
        <source>The still could not be saved as &quot;%1&quot;.</source>
        <translation>L’instantané n’a pas pu être enregistré sous « %1 ».</translation>
    </message>
    <message>
        <source>dropped picture</source>
        <translation>image déposée</translation>
    </message>
    <message>
        <source>pasted picture</source>
        <translation>image collée</translation>
    </message>
</context>
<context>
    <name>LoadPicture</name>
    <message>
        <source>The file was not found.</source>
        <translation>Le fichier est introuvable.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file is not a picture.</source>
        <translation>Le fichier n’est pas une image.</translation>
    </message>
    <message>
        <source>The picture is in a format we do not read.</source>
        <translation>L’image est dans un format que nous ne lisons pas.</translation>
    </message>
    <message>
        <source>The picture is too large.</source>
        <translation>L’image est trop grande.</translation>
    </message>
    <message>
        <source>The picture is damaged or incomplete.</source>
        <translation>L’image est endommagée ou incomplète.</translation>
    </message>
    <message>
        <source>The picture took too long to decode.</source>
        <translation>Le décodage de l’image a pris trop de temps.</translation>
    </message>
    <message>
        <source>Pictures cannot be decoded here.</source>
        <translation>Les images ne peuvent pas être décodées ici.</translation>
    </message>
</context>
<context>
    <name>PictureOffer</name>
    <message>
        <source>Only one picture can be imported at a time, and %1 files were given.</source>
        <translation>Une seule image peut être importée à la fois, et %1 fichiers ont été donnés.</translation>
    </message>
    <message>
        <source>Only a picture on this computer can be imported; this one is at %1.</source>
        <translation>Seule une image de cet ordinateur peut être importée ; celle-ci se trouve à %1.</translation>
    </message>
    <message>
        <source>What was dropped is not a picture.</source>
        <translation>Ce qui a été déposé n’est pas une image.</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Le presse-papiers ne contient aucune image.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot import %1: %2</source>
        <translation>impossible d’importer %1 : %2</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>There is no picture to save.</source>
        <translation>Il n’y a aucune image à enregistrer.</translation>
    </message>
</context>
</TS>
