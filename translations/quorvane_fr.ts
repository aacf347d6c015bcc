<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
</TS>
