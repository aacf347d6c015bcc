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
l’extérieur. Les boutons du bas permettent de choisir le motif&#xa0;: 1 à 5 sont
intégrés, i importe un fichier image.</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>image</translation>
    </message>
    <message>
        <source>A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, imported as the &quot;i&quot; button imports it.</source>
        <translation>Un fichier image (JPEG, PNG, GIF, BMP ou WebP) avec lequel commencer, importé comme par le bouton «&#xa0;i&#xa0;».</translation>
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
        <translation>Commencer en plein écran&#xa0;; F11 ou Échap en sort.</translation>
    </message>
    <message>
        <source>There is no screen &apos;%1&apos;; the screens are %2.</source>
        <translation>Il n’y a pas d’écran «&#xa0;%1&#xa0;»&#xa0;; les écrans disponibles sont %2.</translation>
    </message>
    <message>
        <source>%1; not %2, whose Qt image format plugins are not installed</source>
        <translation>%1&#xa0;; mais pas %2, dont les greffons de format d’image de Qt ne sont pas installés</translation>
    </message>
    <message>
        <source>Picture formats it reads: %1.</source>
        <translation>Formats d’image pris en charge&#xa0;: %1.</translation>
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
        <translation>--window-id attend le numéro d’une fenêtre, en décimal ou en hexadécimal après 0x, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW holds a window&apos;s number, decimal or 0x hexadecimal, not &apos;%1&apos;.</source>
        <translation>XSCREENSAVER_WINDOW contient le numéro d’une fenêtre, en décimal ou en hexadécimal après 0x, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>  XSCREENSAVER_WINDOW     With -root, the window to draw into, as a number.
</source>
        <translation>  XSCREENSAVER_WINDOW     Avec -root, la fenêtre où dessiner, par son numéro.
</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window XSCREENSAVER_WINDOW names, or on the root window when it names none. X11 only.</source>
        <translation>En tant qu’économiseur d’écran&#xa0;: dessiner dans la fenêtre que nomme XSCREENSAVER_WINDOW, ou sur la fenêtre racine s’il n’en nomme aucune. X11 seulement.</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window with this number, decimal or 0x hexadecimal, following its size. X11 only.</source>
        <translation>En tant qu’économiseur d’écran&#xa0;: dessiner dans la fenêtre de ce numéro, en décimal ou en hexadécimal après 0x, en suivant sa taille. X11 seulement.</translation>
    </message>
    <message>
        <source>An ordinary window, as without -root; xscreensaver&apos;s way to ask for one.</source>
        <translation>Une fenêtre ordinaire, comme sans -root&#xa0;; c’est ainsi que xscreensaver en demande une.</translation>
    </message>
    <message>
        <source>The window system: xcb (X11), wayland, or offscreen (no window is shown); several, separated by &apos;;&apos;, are tried in turn. The default is the desktop&apos;s.</source>
        <translation>Le système de fenêtrage&#xa0;: xcb (X11), wayland, ou offscreen (aucune fenêtre n’est montrée)&#xa0;; plusieurs, séparés par «&#xa0;;&#xa0;», sont essayés tour à tour. Par défaut, celui du bureau.</translation>
    </message>
    <message>
        <source>A further folder of window system plugins.</source>
        <translation>Un dossier supplémentaire de greffons de système de fenêtrage.</translation>
    </message>
    <message>
        <source>The desktop&apos;s theme for the dialogs and icons, as gtk3 or xdgdesktopportal.</source>
        <translation>Le thème du bureau pour les boîtes de dialogue et les icônes, par exemple gtk3 ou xdgdesktopportal.</translation>
    </message>
    <message>
        <source>A further input plugin to load, as evdevtouch or tuiotouch.</source>
        <translation>Un greffon de saisie supplémentaire à charger, par exemple evdevtouch ou tuiotouch.</translation>
    </message>
    <message>
        <source>Qt&apos;s QML debugger, as port:1234; Quorvane has no QML to debug.</source>
        <translation>Le débogueur QML de Qt, par exemple port:1234&#xa0;; Quorvane n’a pas de QML à déboguer.</translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as 640x480+10+10.</source>
        <translation>La taille et la position de la fenêtre, par exemple 640x480+10+10.</translation>
    </message>
    <message>
        <source>The window&apos;s icon, from a picture file.</source>
        <translation>L’icône de la fenêtre, tirée d’un fichier image.</translation>
    </message>
    <message>
        <source>The window&apos;s title.</source>
        <translation>Le titre de la fenêtre.</translation>
    </message>
    <message>
        <source>Lay the dialogs out from right to left.</source>
        <translation>Disposer les boîtes de dialogue de droite à gauche.</translation>
    </message>
    <message>
        <source>The session manager&apos;s id of the session to restore.</source>
        <translation>L’identifiant, chez le gestionnaire de session, de la session à restaurer.</translation>
    </message>
    <message>
        <source>The X display to open, as :0 (X11 only).</source>
        <translation>L’affichage X à ouvrir, par exemple :0 (X11 seulement).</translation>
    </message>
    <message>
        <source>As -qwindowgeometry (X11 only).</source>
        <translation>Comme -qwindowgeometry (X11 seulement).</translation>
    </message>
    <message>
        <source>As -qwindowtitle (X11 only).</source>
        <translation>Comme -qwindowtitle (X11 seulement).</translation>
    </message>
    <message>
        <source>As -qwindowicon (X11 only).</source>
        <translation>Comme -qwindowicon (X11 seulement).</translation>
    </message>
    <message>
        <source>The instance name in the window&apos;s class, WM_CLASS (X11 only).</source>
        <translation>Le nom d’instance dans la classe de la fenêtre, WM_CLASS (X11 seulement).</translation>
    </message>
    <message>
        <source>Never grab the pointer or the keyboard (X11 only).</source>
        <translation>Ne jamais capturer le pointeur ni le clavier (X11 seulement).</translation>
    </message>
    <message>
        <source>Grab them even under a debugger, which otherwise implies -nograb (X11 only).</source>
        <translation>Les capturer même sous un débogueur, qui sinon implique -nograb (X11 seulement).</translation>
    </message>
    <message>
        <source>The style of the dialogs and message boxes, as Fusion.</source>
        <translation>Le style des boîtes de dialogue et de message, par exemple Fusion.</translation>
    </message>
    <message>
        <source>A Qt style sheet for the dialogs and message boxes.</source>
        <translation>Une feuille de style Qt pour les boîtes de dialogue et de message.</translation>
    </message>
    <message>
        <source>At the end, print how many widgets were left and the most there were at once.</source>
        <translation>À la fin, afficher combien de widgets restaient et le plus grand nombre qu’il y en a eu à la fois.</translation>
    </message>
    <message>
        <source>Qt&apos;s options:</source>
        <translation>Options de Qt&#xa0;:</translation>
    </message>
    <message>
        <source>The X display to open, where -display names none.</source>
        <translation>L’affichage X à ouvrir, si -display n’en nomme aucun.</translation>
    </message>
    <message>
        <source>The Wayland display to open; where it is not set, wayland-0.</source>
        <translation>L’affichage Wayland à ouvrir&#xa0;; s’il n’est pas défini, wayland-0.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;. To open a file of that name, put -- before it.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;». Pour ouvrir un fichier de ce nom, placez -- devant.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for -platform; the installed ones are %2.</source>
        <translation>Il n’y a pas de système de fenêtrage «&#xa0;%1&#xa0;» pour -platform&#xa0;; ceux qui sont installés sont %2.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for QT_QPA_PLATFORM; the installed ones are %2.</source>
        <translation>Il n’y a pas de système de fenêtrage «&#xa0;%1&#xa0;» pour QT_QPA_PLATFORM&#xa0;; ceux qui sont installés sont %2.</translation>
    </message>
    <message>
        <source>There is no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set (-platform offscreen runs without one).</source>
        <translation>Aucun affichage indiqué&#xa0;: ni DISPLAY ni WAYLAND_DISPLAY n’est défini (-platform offscreen s’en passe).</translation>
    </message>
    <message>
        <source>There is no X display to open: DISPLAY is not set, and -display names none.</source>
        <translation>Aucun affichage X indiqué&#xa0;: DISPLAY n’est pas défini, et -display n’en nomme aucun.</translation>
    </message>
    <message>
        <source>The X display &apos;%1&apos; that -display names cannot be opened.</source>
        <translation>L’affichage X «&#xa0;%1&#xa0;» que nomme -display ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>The X display &apos;%1&apos; that DISPLAY names cannot be opened.</source>
        <translation>L’affichage X «&#xa0;%1&#xa0;» que nomme DISPLAY ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; that WAYLAND_DISPLAY names cannot be opened.</source>
        <translation>L’affichage Wayland «&#xa0;%1&#xa0;» que nomme WAYLAND_DISPLAY ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; cannot be opened (WAYLAND_DISPLAY is not set, so it is the default one).</source>
        <translation>L’affichage Wayland «&#xa0;%1&#xa0;» ne peut pas être ouvert (WAYLAND_DISPLAY n’est pas défini, c’est donc celui par défaut).</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed; choose one of %2 with -platform.</source>
        <translation>Le système de fenêtrage «&#xa0;%1&#xa0;» de Qt n’est pas installé&#xa0;; choisissez-en un parmi %2 avec -platform.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; cannot be opened: XDG_RUNTIME_DIR, the folder of its socket, is not set.</source>
        <translation>L’affichage Wayland «&#xa0;%1&#xa0;» ne peut pas être ouvert&#xa0;: XDG_RUNTIME_DIR, le dossier de sa socket, n’est pas défini.</translation>
    </message>
    <message>
        <source>On Wayland the compositor places the window; --screen applies there with --fullscreen.</source>
        <translation>Sous Wayland, c’est le compositeur qui place la fenêtre&#xa0;; --screen n’y agit qu’avec --fullscreen.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (%2)</source>
        <translation>«&#xa0;%1&#xa0;» (%2)</translation>
    </message>
    <message>
        <source>There is no screen &apos;%1&apos;; the only screen is %2.</source>
        <translation>Il n’y a pas d’écran «&#xa0;%1&#xa0;»&#xa0;; le seul écran est %2.</translation>
    </message>
    <message>
        <source>The locale of messages, where LC_ALL is not set.</source>
        <translation>La locale des messages, si LC_ALL n’est pas défini.</translation>
    </message>
    <message>
        <source>The locale, where neither LC_ALL nor LC_MESSAGES is set.</source>
        <translation>La locale, si ni LC_ALL ni LC_MESSAGES n’est défini.</translation>
    </message>
    <message>
        <source>The folder of the Wayland display&apos;s socket and of the session bus. Where it is not set, Quorvane makes a private one for as long as it runs.</source>
        <translation>Le dossier de la socket de l’affichage Wayland et de celle du bus de session. S’il n’est pas défini, Quorvane en crée un, privé, le temps de son exécution.</translation>
    </message>
    <message>
        <source>Where that private folder is made; where it is not set, /tmp.</source>
        <translation>Où ce dossier privé est créé&#xa0;; s’il n’est pas défini, /tmp.</translation>
    </message>
    <message>
        <source>The session bus, through which the screensaver is kept away in full screen; where it is not set, XDG_RUNTIME_DIR/bus if that is there. No bus is ever started.</source>
        <translation>Le bus de session, par lequel l’économiseur d’écran est tenu à l’écart en plein écran&#xa0;; s’il n’est pas défini, XDG_RUNTIME_DIR/bus s’il existe. Aucun bus n’est jamais lancé.</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Code de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>The window was closed, the screensaver&apos;s window went, or the help or the version was shown.</source>
        <translation>La fenêtre a été fermée, celle de l’économiseur d’écran a disparu, ou l’aide ou la version a été affichée.</translation>
    </message>
    <message>
        <source>The start was refused: an unknown option, a wrong value, no display to open, or, as a screensaver, no window to draw into.</source>
        <translation>Le démarrage a été refusé&#xa0;: option inconnue, valeur erronée, aucun affichage à ouvrir ou, en tant qu’économiseur d’écran, aucune fenêtre où dessiner.</translation>
    </message>
    <message>
        <source>Ended by signal N: SIGHUP, SIGINT or SIGTERM (129, 130, 143).</source>
        <translation>Arrêté par le signal N&#xa0;: SIGHUP, SIGINT ou SIGTERM (129, 130, 143).</translation>
    </message>
    <message>
        <source>%1 takes no value.</source>
        <translation>«&#xa0;%1&#xa0;» ne prend pas de valeur.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>Il manque une valeur après «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>NAME|N</source>
        <translation>NOM|N</translation>
    </message>
    <message>
        <source>As a screensaver it draws into an X11 window, so it runs on X11 only, not on %1.</source>
        <translation>En tant qu’économiseur d’écran, Quorvane dessine dans une fenêtre X11 et ne fonctionne donc que sous X11, pas sous %1.</translation>
    </message>
    <message>
        <source>There is no window 0x%1 to draw into.</source>
        <translation>Il n’y a pas de fenêtre 0x%1 où dessiner.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nom</translation>
    </message>
    <message>
        <source>path</source>
        <translation>chemin</translation>
    </message>
    <message>
        <source>options</source>
        <translation>options</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>géométrie</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>id</source>
        <translation>identifiant</translation>
    </message>
    <message>
        <source>display</source>
        <translation>affichage</translation>
    </message>
    <message>
        <source>style</source>
        <translation>style</translation>
    </message>
    <message>
        <source>The languages to use, best first, as de:fr; Quorvane speaks the first of them it knows (English, German or French). It counts only where the locale of messages is not C.</source>
        <translation>Les langues souhaitées, la préférée en premier, par exemple de:fr&#xa0;; Quorvane parle la première qu’il connaît (anglais, allemand ou français). Ne compte que si la locale des messages n’est pas C.</translation>
    </message>
    <message>
        <source>The locale, over LC_MESSAGES and LANG; its language is used where LANGUAGE names none that Quorvane speaks. LC_ALL=C gives English, whatever LANGUAGE says.</source>
        <translation>La locale, prioritaire sur LC_MESSAGES et LANG&#xa0;; sa langue sert lorsque LANGUAGE n’en nomme aucune que Quorvane parle. LC_ALL=C donne l’anglais, quoi que dise LANGUAGE.</translation>
    </message>
    <message>
        <source>The X visual to draw with, by its id (X11 only); as a screensaver it changes nothing, since the screensaver&apos;s window has its own.</source>
        <translation>Le visuel X avec lequel dessiner, par son identifiant (X11 seulement)&#xa0;; sans effet en tant qu’économiseur d’écran, dont la fenêtre a déjà le sien.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for -platform (the package %3 brings it); the installed ones are %2.</source>
        <translation>Il n’y a pas de système de fenêtrage «&#xa0;%1&#xa0;» pour -platform (le paquet %3 l’apporte)&#xa0;; ceux qui sont installés sont %2.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for QT_QPA_PLATFORM (the package %3 brings it); the installed ones are %2.</source>
        <translation>Il n’y a pas de système de fenêtrage «&#xa0;%1&#xa0;» pour QT_QPA_PLATFORM (le paquet %3 l’apporte)&#xa0;; ceux qui sont installés sont %2.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed (the package %3 brings it); choose one of %2 with -platform.</source>
        <translation>Le système de fenêtrage «&#xa0;%1&#xa0;» de Qt n’est pas installé (le paquet %3 l’apporte)&#xa0;; en choisir un parmi %2 avec -platform.</translation>
    </message>
    <message>
        <source>Neither the Wayland display &apos;%1&apos; nor the X display &apos;%2&apos; can be opened.</source>
        <translation>Ni l’affichage Wayland «&#xa0;%1&#xa0;» ni l’affichage X «&#xa0;%2&#xa0;» ne peuvent être ouverts.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; shows Vulkan windows only, and Quorvane&apos;s is none; choose another with -platform.</source>
        <translation>Le système de fenêtrage «&#xa0;%1&#xa0;» de Qt n’affiche que des fenêtres Vulkan, et celle de Quorvane n’en est pas une&#xa0;; en choisir un autre avec -platform.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;vnc&apos; cannot serve on port %1: another program listens there.</source>
        <translation>Le système de fenêtrage «&#xa0;vnc&#xa0;» de Qt ne peut pas servir sur le port %1&#xa0;: un autre programme y écoute déjà.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed (the package %2 brings it); it starts on &apos;%3&apos;.</source>
        <translation>Le système de fenêtrage «&#xa0;%1&#xa0;» de Qt n’est pas installé (le paquet %2 l’apporte)&#xa0;; le programme démarre sur «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; cannot start here; Qt says: %2</source>
        <translation>Le système de fenêtrage «&#xa0;%1&#xa0;» de Qt ne peut pas démarrer ici&#xa0;; Qt indique&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
</context>
<context>
    <name>Decoder</name>
    <message>
        <source>There is not enough memory for it.</source>
        <translation>Il n’y a pas assez de mémoire pour cette image.</translation>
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
        <translation>Le fichier ne contient aucune image.</translation>
    </message>
</context>
<context>
    <name>DropAndPaste</name>
    <message>
        <source>The pasted picture could not be imported</source>
        <translation>L’image collée n’a pas pu être importée</translation>
    </message>
    <message>
        <source>The dropped picture could not be imported</source>
        <translation>L’image déposée n’a pas pu être importée</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Quorvane picture</source>
        <translation>Image de Quorvane</translation>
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
    <message>
        <source>&quot;%1&quot; could not be imported</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être importé</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>What could not be imported, and why.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>FrameRate</name>
    <message>
        <source>Frames: %1/s
Ticks: %2/s</source>
        <translation>Images&#xa0;: %1/s
Pas&#xa0;: %2/s</translation>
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
    <name>HackOptionReader</name>
    <message>
        <source>--delay takes a number of microseconds, 0 or more, not &apos;%1&apos;.</source>
        <translation>--delay attend un nombre de microsecondes, 0 ou plus, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Accepted, as screensavers pass it; no effect.</source>
        <translation>Acceptée, car les économiseurs d’écran la transmettent&#xa0;; sans effet.</translation>
    </message>
    <message>
        <source>Show the frame rate in the bottom left corner: frames shown a second and ticks a second.</source>
        <translation>Afficher la cadence en bas à gauche&#xa0;: images affichées et pas par seconde.</translation>
    </message>
    <message>
        <source>The picture file to start with, like a picture named after the options.</source>
        <translation>Le fichier image de départ, comme une image donnée après les options.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>At least N microseconds between two frames shown, up to 100000 (0.1 s); the picture still moves a hundred times a second.</source>
        <translation>Au moins N microsecondes entre deux images affichées, jusqu’à 100000 (0,1&#xa0;s)&#xa0;; l’image avance toujours cent fois par seconde.</translation>
    </message>
    <message>
        <source>As a screensaver:
With -root or -window-id the picture fills the window a
screensaver gives it, with no buttons and no keys, until that
window goes. Quorvane takes the options every screensaver hack
takes: -fps, -delay and -visual V as above, and
-install and -mono, which change nothing.
Installed, the hack is PREFIX/libexec/xscreensaver/quorvane and its
settings for xscreensaver are PREFIX/share/xscreensaver/config/quorvane.xml;
mate-screensaver finds it by
PREFIX/share/applications/screensavers/quorvane.desktop.
PREFIX is the install prefix: /usr for the Debian package.
For xscreensaver, add the line &quot;quorvane -root&quot; to the programs:
list in ~/.xscreensaver, written as the lines around it are, then
choose Quorvane in xscreensaver-settings.
</source>
        <translation>En tant qu’économiseur d’écran&#xa0;:
Avec -root ou -window-id, l’image remplit la fenêtre que lui donne un
économiseur d’écran, sans boutons ni touches, jusqu’à ce que cette fenêtre
disparaisse. Quorvane accepte les options de tout module d’économiseur
d’écran&#xa0;: -fps, -delay et -visual V comme ci-dessus, ainsi que -install et
-mono, qui ne changent rien.
Une fois installé, le module est PREFIX/libexec/xscreensaver/quorvane et ses
réglages pour xscreensaver sont dans
PREFIX/share/xscreensaver/config/quorvane.xml&#xa0;; mate-screensaver le trouve
grâce à PREFIX/share/applications/screensavers/quorvane.desktop.
PREFIX est le préfixe d’installation&#xa0;: /usr pour le paquet Debian.
Pour xscreensaver, ajoutez la ligne «&#xa0;quorvane -root&#xa0;» à la liste programs:
de ~/.xscreensaver, écrite comme les lignes qui l’entourent, puis choisissez
Quorvane dans xscreensaver-settings.
</translation>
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
        <translation>Passer en plein écran et en revenir&#xa0;; un double-clic fait de même</translation>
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
        <translation>Mettre en pause et reprendre</translation>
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
        <translation>Afficher la liste des touches</translation>
    </message>
    <message>
        <source>%1 (key %2)</source>
        <translation>%1 (touche %2)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Record the picture into the videos folder, and stop</source>
        <translation>Enregistrer l’image dans le dossier des vidéos, et arrêter</translation>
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
        <translation>La lecture du fichier n’est pas autorisée.</translation>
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
        <translation>Il n’y a pas assez de mémoire pour cette image.</translation>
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
        <translation>Le programme de décodage s’est arrêté brutalement (%1).</translation>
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
    <message>
        <source>This picture format is not supported.</source>
        <translation>Ce format d’image n’est pas pris en charge.</translation>
    </message>
    <message>
        <source>The decoder gave up on it.</source>
        <translation>Le programme de décodage a échoué sur cette image.</translation>
    </message>
    <message>
        <source>It is not a picture.</source>
        <translation>Ce n’est pas une image.</translation>
    </message>
    <message>
        <source>The picture could not be read safely and was refused.</source>
        <translation>L’image n’a pas pu être lue en toute sécurité et a été refusée.</translation>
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
        <source>It is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>It looks like a PNG file whose first bytes are damaged.</source>
        <translation>On dirait un fichier PNG dont les premiers octets sont endommagés.</translation>
    </message>
    <message>
        <source>It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP pictures can be imported.</source>
        <translation>C’est une image au format %1&#xa0;; les images JPEG, PNG, GIF, BMP et WebP peuvent être importées.</translation>
    </message>
    <message>
        <source>This kind of %1 picture is not supported.</source>
        <translation>Ce type d’image %1 n’est pas pris en charge.</translation>
    </message>
    <message>
        <source>It is %1 × %2 pixels; %3 pictures can be at most %4 pixels wide and high.</source>
        <translation>L’image fait %1 × %2 pixels&#xa0;; les images %3 peuvent faire au plus %4 pixels de large et de haut.</translation>
    </message>
    <message>
        <source>It is %1 × %2 pixels; pictures of up to %3 megapixels can be imported.</source>
        <translation>L’image fait %1 × %2 pixels&#xa0;; les images jusqu’à %3 mégapixels peuvent être importées.</translation>
    </message>
</context>
<context>
    <name>PictureOffer</name>
    <message>
        <source>Only a picture on this computer can be imported; this one is at %1.</source>
        <translation>Seules les images de cet ordinateur peuvent être importées&#xa0;; celle-ci se trouve à %1.</translation>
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
        <translation>Le programme d’où l’image a été glissée n’a pas répondu en %1&#xa0;s.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not answer within %1 s.</source>
        <translation>Le programme qui détient le presse-papiers n’a pas répondu en %1&#xa0;s.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not hand over the whole picture within %1 s.</source>
        <translation>Le programme d’où l’image a été glissée ne l’a pas transmise en entier en %1&#xa0;s.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not hand over the whole picture within %1 s.</source>
        <translation>Le programme qui détient le presse-papiers n’a pas transmis toute l’image en %1&#xa0;s.</translation>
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
    <message>
        <source>Only one picture can be imported at a time, but %1 files were given.</source>
        <translation>Une seule image peut être importée à la fois, mais %1 fichiers ont été donnés.</translation>
    </message>
    <message>
        <source>What was dropped is %1 MB, more than the %2 MB a picture may have.</source>
        <translation>Ce qui a été déposé fait %1 Mo, plus que les %2 Mo permis pour une image.</translation>
    </message>
    <message>
        <source>What the clipboard holds is %1 MB, more than the %2 MB a picture may have.</source>
        <translation>Ce que contient le presse-papiers fait %1 Mo, plus que les %2 Mo permis pour une image.</translation>
    </message>
    <message>
        <source>The program it was dropped from stopped partway through the picture: nothing more came for 1 s.</source>
        <translation>Le programme d’où elle a été glissée s’est arrêté au milieu de l’image&#xa0;: plus rien n’est venu pendant 1 s.</translation>
    </message>
    <message>
        <source>The program holding the clipboard stopped partway through the picture: nothing more came for 1 s.</source>
        <translation>Le programme qui détient le presse-papiers s’est arrêté au milieu de l’image&#xa0;: plus rien n’est venu pendant 1 s.</translation>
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
    <name>PlainMessage</name>
    <message>
        <source>no</source>
        <comment>Does a sentence after a colon keep its capital letter? yes or no</comment>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>RecordOptionReader</name>
    <message>
        <source>Recording:
With --record FILE the picture is rendered into a clip, with no
window, tick for tick as the window shows it, as fast as the machine
allows. The name&apos;s extension chooses the format: %1.
.mp4 is H.264, for any player and site; .webm is VP9; .webp an animated
WebP; .gif has a palette made for the clip; .mkv is FFV1, lossless: exactly
the frames. Ctrl+C stops it, and leaves no file. In the window, Ctrl+R
records what the window shows into the videos folder.
</source>
        <translation>Enregistrement&#xa0;:
Avec --record FICHIER, l’image est rendue dans un clip, sans fenêtre, tick par
tick comme la fenêtre la montre, aussi vite que la machine le permet.
L’extension du nom choisit le format&#xa0;: %1.
.mp4 est du H.264, pour tout lecteur et tout site&#xa0;; .webm du VP9&#xa0;; .webp un
WebP animé&#xa0;; .gif a une palette faite pour le clip&#xa0;; .mkv est du FFV1, sans
perte&#xa0;: exactement les images. Ctrl+C l’arrête et ne laisse aucun fichier.
Dans la fenêtre, Ctrl+R enregistre ce qu’elle montre dans le dossier des vidéos.
</translation>
    </message>
    <message>
        <source>--%1 is an option of --record.</source>
        <translation>--%1 est une option de --record.</translation>
    </message>
    <message>
        <source>%1 is not a name of a format it records: the name ends in one of %2.</source>
        <translation>%1 n’est pas le nom d’un format qu’il enregistre&#xa0;: le nom finit par l’un de %2.</translation>
    </message>
    <message>
        <source>--rate takes frames a second from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--rate prend des images par seconde de 1 à %1, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--seconds takes a length of more than 0 and at most %1 seconds, not &apos;%2&apos;.</source>
        <translation>--seconds prend une durée de plus de 0 et d’au plus %1 secondes, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--seed takes a second after midnight, 0 to %1, not &apos;%2&apos;.</source>
        <translation>--seed prend une seconde après minuit, de 0 à %1, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--size takes a width and a height in pixels, as 1920x1080, not &apos;%1&apos;.</source>
        <translation>--size prend une largeur et une hauteur en pixels, comme 1920x1080, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>A clip is at least %1 pixels a side; %2 is too small.</source>
        <translation>Un clip a au moins %1 pixels de côté&#xa0;; %2 est trop petit.</translation>
    </message>
    <message>
        <source>%1 takes at most %2 pixels a side; %3 is too large.</source>
        <translation>%1 prend au plus %2 pixels de côté&#xa0;; %3 est trop grand.</translation>
    </message>
    <message>
        <source>%1 takes an even width and height; %2 is not.</source>
        <translation>%1 prend une largeur et une hauteur paires&#xa0;; %2 ne l’est pas.</translation>
    </message>
    <message>
        <source>Render a clip into FILE, without a window, as fast as it goes; its extension chooses the format.</source>
        <translation>Rendre un clip dans FICHIER, sans fenêtre, aussi vite que possible&#xa0;; son extension choisit le format.</translation>
    </message>
    <message>
        <source>With --record: the clip&apos;s length in seconds (the default is 10).</source>
        <translation>Avec --record&#xa0;: la durée du clip en secondes (10 par défaut).</translation>
    </message>
    <message>
        <source>With --record: the clip&apos;s size in pixels (the default is 1920x1080).</source>
        <translation>Avec --record&#xa0;: la taille du clip en pixels (1920x1080 par défaut).</translation>
    </message>
    <message>
        <source>With --record: frames a second, 1 to 100 (the default is 60); at 100 every tick is a frame.</source>
        <translation>Avec --record&#xa0;: images par seconde, de 1 à 100 (60 par défaut)&#xa0;; à 100, chaque tick est une image.</translation>
    </message>
    <message>
        <source>With --record: the second after midnight the clip&apos;s clock starts at, 0 to 86399; the same seed gives the same clip (the default is now).</source>
        <translation>Avec --record&#xa0;: la seconde après minuit où démarre l’horloge du clip, de 0 à 86399&#xa0;; la même graine donne le même clip (maintenant par défaut).</translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>%1/%2 frames  %3%  %4:%5 left</source>
        <translation>%1/%2 images  %3&#xa0;%  reste %4:%5</translation>
    </message>
    <message>
        <source>cannot record %1: %2</source>
        <translation>impossible d’enregistrer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Stopped; %1 was not written.</source>
        <translation>Arrêté&#xa0;; %1 n’a pas été écrit.</translation>
    </message>
    <message>
        <source>There is nothing to record.</source>
        <translation>Il n’y a rien à enregistrer.</translation>
    </message>
    <message>
        <source>The picture is too small or too large for a clip: %1x%2 pixels.</source>
        <translation>L’image est trop petite ou trop grande pour un clip&#xa0;: %1x%2 pixels.</translation>
    </message>
    <message>
        <source>The recording could not start as &quot;%1&quot;.</source>
        <translation>L’enregistrement dans «&#xa0;%1&#xa0;» n’a pas pu commencer.</translation>
    </message>
    <message>
        <source>recording into %1</source>
        <translation>enregistrement dans %1</translation>
    </message>
    <message>
        <source>the recording into %1 failed: %2</source>
        <translation>l’enregistrement dans %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>The recording could not be saved as &quot;%1&quot;.</source>
        <translation>Le clip n’a pas pu être enregistré sous «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Recorded %1</source>
        <translation>%1 enregistré</translation>
    </message>
    <message>
        <source>It stopped after %1 minutes, the longest a recording runs.</source>
        <translation>Il s’est arrêté après %1 minutes, la plus longue durée d’un enregistrement.</translation>
    </message>
    <message>
        <source>The recording is saved as &quot;%1&quot;.</source>
        <translation>Le clip est enregistré sous «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Recorded %1: %2 frames of seed %3, %4, in %5 s.</source>
        <translation>%1 enregistré&#xa0;: %2 images de graine %3, %4, en %5&#xa0;s.</translation>
    </message>
    <message>
        <source>Recorded %1, cut short: %2</source>
        <translation>%1 enregistré, écourté&#xa0;: %2</translation>
    </message>
    <message>
        <source>The recording stopped, and is saved as &quot;%1&quot; up to the last second that fitted.</source>
        <translation>L’enregistrement s’est arrêté, et le clip est enregistré sous «&#xa0;%1&#xa0;» jusqu’à la dernière seconde qui tenait.</translation>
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
        <source>Cannot import %1: %2</source>
        <translation>Impossible d’importer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot import %1: %2</source>
        <translation>impossible d’importer %1&#xa0;: %2</translation>
    </message>
</context>
</TS>
