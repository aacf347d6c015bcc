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
        <translation>Remplit une fenêtre d’une image abstraite en mouvement&#xa0;: cent fois par
seconde, l’image est légèrement agrandie et redessinée sur elle-même, avec un
petit motif apposé près du centre, si bien que des traînées s’écoulent vers
l’extérieur. Les boutons du bas choisissent le motif&#xa0;: 1 à 5 sont intégrés, i
importe un fichier image.</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>image</translation>
    </message>
    <message>
        <source>A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, imported as the &quot;i&quot; button imports it.</source>
        <translation>Un fichier image (JPEG, PNG, GIF, BMP ou WebP) avec lequel commencer, importé comme l’importe le bouton «&#xa0;i&#xa0;».</translation>
    </message>
    <message>
        <source>[picture]</source>
        <translation>[image]</translation>
    </message>
    <message>
        <source>--motif takes a number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--motif attend un nombre de 1 à %1, et non «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>One picture at most, not %1.</source>
        <translation>Une image au plus, et non %1.</translation>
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
        <translation>Options de Qt&#xa0;:
  -platform &lt;name&gt;        Le système de fenêtrage&#xa0;: xcb (X11), wayland, ou
                          offscreen (aucune fenêtre n’est affichée). Par défaut,
                          celui du bureau.
  -display &lt;display&gt;      L’affichage X à ouvrir, comme&#xa0;:0 (xcb seulement).
  -geometry &lt;geometry&gt;    Taille et position de la fenêtre, comme 640x480+10+10
                          (xcb seulement).
  -style &lt;style&gt;          Le style des boîtes de dialogue et de message, comme
                          Fusion.
Les autres options de Qt, communes à tout programme, sont aussi acceptées&#xa0;; voir
la documentation de QApplication et de QGuiApplication.
</translation>
    </message>
    <message>
        <source>Environment:
  QT_QPA_PLATFORM         The window system, as -platform gives it; -platform
                          wins where both are given.
</source>
        <translation>Environnement&#xa0;:
  QT_QPA_PLATFORM         Le système de fenêtrage, comme le donne -platform&#xa0;;
                          -platform l’emporte si les deux sont donnés.
</translation>
    </message>
    <message>
        <source>Try &apos;quorvane --help&apos; for more information.</source>
        <translation>Essayez «&#xa0;quorvane --help&#xa0;» pour plus d’informations.</translation>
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
        <translation>Commencer en plein écran&#xa0;; F11 ou Échap le quitte.</translation>
    </message>
    <message>
        <source>There is no screen &apos;%1&apos;; the screens are %2.</source>
        <translation>Il n’y a pas d’écran «&#xa0;%1&#xa0;»&#xa0;; les écrans sont %2.</translation>
    </message>
    <message>
        <source>%1; not %2, whose Qt image format plugins are not installed</source>
        <translation>%1&#xa0;; pas %2, dont les greffons de format d’image de Qt ne sont pas installés</translation>
    </message>
    <message>
        <source>Picture formats it reads: %1.</source>
        <translation>Formats d’image lus&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Copyright (C) %1 The Quorvane developers.
License MIT: &lt;https://opensource.org/licenses/MIT&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) %1 Les développeurs de Quorvane.
Licence MIT&#xa0;: &lt;https://opensource.org/licenses/MIT&gt;.
Ceci est un logiciel libre&#xa0;: vous pouvez le modifier et le redistribuer.
Il n’y a AUCUNE GARANTIE, dans les limites permises par la loi.
</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Touches&#xa0;:</translation>
    </message>
    <message>
        <source>Open centred on this screen, or fill it with --fullscreen: its name as xrandr or the compositor shows it (DUMMY1, HEADLESS-2), or its number, from 0.</source>
        <translation>Ouvrir centré sur cet écran, ou le remplir avec --fullscreen&#xa0;: son nom tel que xrandr ou le compositeur le montre (DUMMY1, HEADLESS-2), ou son numéro, à partir de 0.</translation>
    </message>
    <message>
        <source>--window-id takes a window&apos;s number, decimal or 0x hexadecimal, not &apos;%1&apos;.</source>
        <translation>--window-id attend le numéro d’une fenêtre, en décimal ou en hexadécimal après 0x, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW holds a window&apos;s number, decimal or 0x hexadecimal, not &apos;%1&apos;.</source>
        <translation>XSCREENSAVER_WINDOW contient le numéro d’une fenêtre, en décimal ou en hexadécimal après 0x, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>  XSCREENSAVER_WINDOW     With -root, the window to draw into, as a number.
</source>
        <translation>  XSCREENSAVER_WINDOW     Avec -root, la fenêtre où dessiner, par son numéro.
</translation>
    </message>
    <message>
        <source>As a screensaver:
  With -root or -window-id the picture fills the window a screensaver gives
  it, with no buttons and no keys, until that window goes. Installed, the hack
  is libexec/xscreensaver/quorvane and its settings are in
  share/xscreensaver/config/quorvane.xml. For xscreensaver, add the line
  &quot;quorvane -root&quot; to the programs: list in ~/.xscreensaver, written as the
  lines around it are, then choose Quorvane in xscreensaver-settings.
  mate-screensaver finds it by share/applications/screensavers/quorvane.desktop.
</source>
        <translation>En économiseur d’écran&#xa0;:
  Avec -root ou -window-id, l’image remplit la fenêtre que lui donne un
  économiseur d’écran, sans boutons ni touches, jusqu’à ce que cette fenêtre
  disparaisse. Une fois installé, le module est libexec/xscreensaver/quorvane
  et ses réglages sont dans share/xscreensaver/config/quorvane.xml. Pour
  xscreensaver, ajouter la ligne «&#xa0;quorvane -root&#xa0;» à la liste programs: de
  ~/.xscreensaver, écrite comme les lignes qui l’entourent, puis choisir
  Quorvane dans xscreensaver-settings. mate-screensaver le trouve par
  share/applications/screensavers/quorvane.desktop.
</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window XSCREENSAVER_WINDOW names, or on the root window when it names none. X11 only.</source>
        <translation>En économiseur d’écran&#xa0;: dessiner dans la fenêtre que nomme XSCREENSAVER_WINDOW, ou sur la fenêtre racine s’il n’en nomme aucune. X11 seulement.</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window with this number, decimal or 0x hexadecimal, following its size. X11 only.</source>
        <translation>En économiseur d’écran&#xa0;: dessiner dans la fenêtre de ce numéro, en décimal ou en hexadécimal après 0x, en suivant sa taille. X11 seulement.</translation>
    </message>
    <message>
        <source>An ordinary window, as without -root; xscreensaver&apos;s way to ask for one.</source>
        <translation>Une fenêtre ordinaire, comme sans -root&#xa0;; c’est ainsi que xscreensaver en demande une.</translation>
    </message>
    <message>
        <source>as a screensaver it draws into an X11 window, and runs on X11 only; this is %1.</source>
        <translation>en économiseur d’écran, il dessine dans une fenêtre X11 et ne fonctionne que sous X11&#xa0;; ici, c’est %1.</translation>
    </message>
    <message>
        <source>there is no window 0x%1 to draw into.</source>
        <translation>il n’y a pas de fenêtre 0x%1 où dessiner.</translation>
    </message>
</context>
<context>
    <name>Decoder</name>
    <message>
        <source>There is not enough memory for it.</source>
        <translation>Il n’y a pas assez de mémoire pour elle.</translation>
    </message>
    <message>
        <source>Support for %1 pictures is not installed.</source>
        <translation>La prise en charge des images %1 n’est pas installée.</translation>
    </message>
    <message>
        <source>It ends too early.</source>
        <translation>Elle se termine trop tôt.</translation>
    </message>
    <message>
        <source>Its picture data unpacks to far more than its size needs.</source>
        <translation>Ses données d’image se décompressent en bien plus que sa taille ne l’exige.</translation>
    </message>
    <message>
        <source>It repeats its picture data far more often than a picture needs.</source>
        <translation>Elle répète ses données d’image bien plus souvent qu’une image ne l’exige.</translation>
    </message>
    <message>
        <source>Its data unpacks to far more pixels than its size.</source>
        <translation>Ses données se décompressent en bien plus de pixels que sa taille.</translation>
    </message>
    <message>
        <source>It contains no picture.</source>
        <translation>Elle ne contient aucune image.</translation>
    </message>
</context>
<context>
    <name>DropAndPaste</name>
    <message>
        <source>pasted picture</source>
        <translation>image collée</translation>
    </message>
    <message>
        <source>dropped picture</source>
        <translation>image déposée</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Quorvane picture</source>
        <translation>Image de Quorvane</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be imported.</source>
        <translation>L’image «&#xa0;%1&#xa0;» n’a pas pu être importée.</translation>
    </message>
    <message>
        <source>Import Your Own Image</source>
        <translation>Importer votre propre image</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>Images JPEG</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>Images GIF</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>Images BMP</translation>
    </message>
    <message>
        <source>All Images</source>
        <translation>Toutes les images</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>Showing a moving picture in full screen</source>
        <translation>Affiche une image en mouvement en plein écran</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Choose a motif; it starts again from the centre</source>
        <translation>Choisir un motif&#xa0;; il repart du centre</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>Full screen, and back; so does a double click</source>
        <translation>Plein écran, et retour&#xa0;; un double-clic fait de même</translation>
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
        <source>The list of the keys</source>
        <translation>La liste des touches</translation>
    </message>
    <message>
        <source>%1 (key %2)</source>
        <translation>%1 (touche %2)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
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
    <message>
        <source>Permission to read it is denied.</source>
        <translation>La permission de le lire est refusée.</translation>
    </message>
    <message>
        <source>The system reports: %1.</source>
        <translation>Le système signale&#xa0;: %1.</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>C’est un dossier.</translation>
    </message>
    <message>
        <source>It is a device, pipe or socket, not an ordinary file.</source>
        <translation>C’est un périphérique, un tube ou une socket, pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 octets)</translation>
    </message>
    <message>
        <source>The file is %1; files of up to %2 can be imported.</source>
        <translation>Le fichier fait %1&#xa0;; les fichiers jusqu’à %2 peuvent être importés.</translation>
    </message>
    <message>
        <source>There is not enough memory for it.</source>
        <translation>Il n’y a pas assez de mémoire pour elle.</translation>
    </message>
    <message>
        <source>The decoder program %1 cannot be started: %2.</source>
        <translation>Le programme de décodage %1 ne peut pas être lancé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The decoder program is missing; it should be at %1.</source>
        <translation>Le programme de décodage est absent&#xa0;; il devrait se trouver à %1.</translation>
    </message>
    <message>
        <source>The decoder stopped on it.</source>
        <translation>Le programme de décodage s’est arrêté dessus.</translation>
    </message>
    <message>
        <source>The decoder&apos;s answer makes no sense.</source>
        <translation>La réponse du programme de décodage n’a pas de sens.</translation>
    </message>
    <message>
        <source>The decoder had not finished after %1 seconds.</source>
        <translation>Le programme de décodage n’avait pas fini au bout de %1 secondes.</translation>
    </message>
    <message>
        <source>The decoder used up the %1 seconds of processor time it may take.</source>
        <translation>Le programme de décodage a épuisé les %1 secondes de temps processeur auxquelles il a droit.</translation>
    </message>
    <message>
        <source>The decoder was stopped: it tried to do something its sandbox does not allow.</source>
        <translation>Le programme de décodage a été arrêté&#xa0;: il a tenté une action que son bac à sable n’autorise pas.</translation>
    </message>
    <message>
        <source>The decoder crashed on it (%1).</source>
        <translation>Le programme de décodage a planté dessus (%1).</translation>
    </message>
    <message>
        <source>The decoder was killed (SIGKILL), perhaps by the system for want of memory.</source>
        <translation>Le programme de décodage a été tué (SIGKILL), peut-être par le système faute de mémoire.</translation>
    </message>
    <message>
        <source>The decoder was killed by a signal (%1).</source>
        <translation>Le programme de décodage a été tué par un signal (%1).</translation>
    </message>
    <message>
        <source>The decoder could not shut itself into its sandbox.</source>
        <translation>Le programme de décodage n’a pas pu s’enfermer dans son bac à sable.</translation>
    </message>
    <message>
        <source>The decoding was interrupted.</source>
        <translation>Le décodage a été interrompu.</translation>
    </message>
</context>
<context>
    <name>Motifs</name>
    <message>
        <source>Motif %1</source>
        <translation>Motif %1</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Importer une image</translation>
    </message>
</context>
<context>
    <name>PictureFormat</name>
    <message>
        <source>It is a kind of %1 picture that we do not read.</source>
        <translation>C’est un type d’image %1 que nous ne lisons pas.</translation>
    </message>
    <message>
        <source>It is %1 x %2 pixels; %3 pictures can be at most %4 pixels wide and high.</source>
        <translation>Elle fait %1 × %2 pixels&#xa0;; les images %3 peuvent faire au plus %4 pixels de large et de haut.</translation>
    </message>
    <message>
        <source>It ends too early.</source>
        <translation>Elle se termine trop tôt.</translation>
    </message>
    <message>
        <source>Its header chunk is missing.</source>
        <translation>Son bloc d’en-tête est absent.</translation>
    </message>
    <message>
        <source>Its header gives an impossible size.</source>
        <translation>Son en-tête donne une taille impossible.</translation>
    </message>
    <message>
        <source>Its header is not that of a BMP file.</source>
        <translation>Son en-tête n’est pas celui d’un fichier BMP.</translation>
    </message>
    <message>
        <source>It is a lossless or hierarchical JPEG; only ordinary JPEG pictures can be imported.</source>
        <translation>C’est un JPEG sans perte ou hiérarchique&#xa0;; seules les images JPEG ordinaires peuvent être importées.</translation>
    </message>
    <message>
        <source>It has %1-bit samples; only 8-bit JPEG pictures can be imported.</source>
        <translation>Ses échantillons font %1 bits&#xa0;; seules les images JPEG sur 8 bits peuvent être importées.</translation>
    </message>
    <message>
        <source>Apple icon</source>
        <translation>icône Apple</translation>
    </message>
    <message>
        <source>DirectDraw surface</source>
        <translation>surface DirectDraw</translation>
    </message>
    <message>
        <source>Sun raster</source>
        <translation>Sun Raster</translation>
    </message>
    <message>
        <source>animated cursor</source>
        <translation>curseur animé</translation>
    </message>
    <message>
        <source>Windows icon</source>
        <translation>icône Windows</translation>
    </message>
    <message>
        <source>Windows cursor</source>
        <translation>curseur Windows</translation>
    </message>
    <message>
        <source>OS/2 bitmap</source>
        <translation>bitmap OS/2</translation>
    </message>
    <message>
        <source>Its header gives it no size.</source>
        <translation>Son en-tête ne lui donne aucune taille.</translation>
    </message>
    <message>
        <source>It is %1 x %2 pixels; pictures of up to %3 megapixels can be imported.</source>
        <translation>Elle fait %1 × %2 pixels&#xa0;; les images jusqu’à %3 mégapixels peuvent être importées.</translation>
    </message>
    <message>
        <source>It is empty.</source>
        <translation>Il est vide.</translation>
    </message>
    <message>
        <source>It looks like a PNG file whose first bytes are damaged.</source>
        <translation>Elle ressemble à un fichier PNG dont les premiers octets sont endommagés.</translation>
    </message>
    <message>
        <source>It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP pictures can be imported.</source>
        <translation>C’est une image au format %1&#xa0;; les images JPEG, PNG, GIF, BMP et WebP peuvent être importées.</translation>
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
        <translation>Seule une image de cet ordinateur peut être importée&#xa0;; celle-ci se trouve à %1.</translation>
    </message>
    <message>
        <source>What was dropped is not a picture.</source>
        <translation>Ce qui a été déposé n’est pas une image.</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Le presse-papiers ne contient aucune image.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not answer within %1 s.</source>
        <translation>Le programme d’où elle a été glissée n’a pas répondu en %1 s.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not answer within %1 s.</source>
        <translation>Le programme qui détient le presse-papiers n’a pas répondu en %1 s.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not hand over the whole picture within %1 s.</source>
        <translation>Le programme d’où elle a été glissée n’a pas transmis toute l’image en %1 s.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not hand over the whole picture within %1 s.</source>
        <translation>Le programme qui détient le presse-papiers n’a pas transmis toute l’image en %1 s.</translation>
    </message>
    <message>
        <source>What was dropped is larger than %1 MB, the most a picture may have.</source>
        <translation>Ce qui a été déposé dépasse %1 Mo, le maximum pour une image.</translation>
    </message>
    <message>
        <source>What the clipboard holds is larger than %1 MB, the most a picture may have.</source>
        <translation>Ce que contient le presse-papiers dépasse %1 Mo, le maximum pour une image.</translation>
    </message>
    <message>
        <source>The clipboard cannot be read: there is no connection to the display.</source>
        <translation>Le presse-papiers ne peut pas être lu&#xa0;: il n’y a pas de connexion à l’affichage.</translation>
    </message>
</context>
<context>
    <name>PictureSaver</name>
    <message>
        <source>There is no picture to save.</source>
        <translation>Il n’y a aucune image à enregistrer.</translation>
    </message>
</context>
<context>
    <name>Still</name>
    <message>
        <source>Save a Still</source>
        <translation>Enregistrer un instantané</translation>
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
        <translation>L’instantané n’a pas pu être enregistré sous «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>PNG Images|*.png</source>
        <extracomment>A description and its pattern, parted by |: only the description is translated.</extracomment>
        <translation>Images PNG|*.png</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot import %1: %2</source>
        <translation>impossible d’importer %1&#xa0;: %2</translation>
    </message>
</context>
</TS>
