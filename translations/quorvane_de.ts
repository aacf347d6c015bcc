<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Fill a window with a moving abstract picture: a hundred times a second the
picture is enlarged a little and drawn back into itself, with a small motif
stamped near the centre, so trails stream outwards. The buttons along the
bottom choose the motif: 1 to 5 are built in, i imports a picture file.</source>
        <translation>Füllt ein Fenster mit einem bewegten abstrakten Bild: hundertmal in der
Sekunde wird das Bild ein wenig vergrößert und wieder in sich hineingezeichnet;
nahe der Mitte wird ein kleines Motiv aufgesetzt, sodass Spuren nach außen
strömen. Mit den Schaltflächen am unteren Rand wählt man das Motiv: 1 bis 5
sind eingebaut, i importiert eine Bilddatei.</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, imported as the &quot;i&quot; button imports it.</source>
        <translation>Eine Bilddatei (JPEG, PNG, GIF, BMP oder WebP), mit der begonnen wird; sie wird importiert, wie die Schaltfläche „i“ sie importiert.</translation>
    </message>
    <message>
        <source>[picture]</source>
        <translation>[Bild]</translation>
    </message>
    <message>
        <source>--motif takes a number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--motif erwartet eine Zahl von 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>One picture at most, not %1.</source>
        <translation>Höchstens ein Bild, nicht %1.</translation>
    </message>
    <message>
        <source>Environment:
  QT_QPA_PLATFORM         The window system, as -platform gives it; -platform
                          wins where both are given.
</source>
        <translation>Umgebung:
  QT_QPA_PLATFORM         Das Fenstersystem, wie -platform es angibt; sind
                          beide gegeben, gilt -platform.
</translation>
    </message>
    <message>
        <source>Try &apos;quorvane --help&apos; for more information.</source>
        <translation>„quorvane --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>Display this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Output version information and exit.</source>
        <translation>Versionsinformation anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Start with built-in motif N, 1 to %1 (the default is 1).</source>
        <translation>Mit dem eingebauten Motiv N beginnen, 1 bis %1 (Vorgabe ist 1).</translation>
    </message>
    <message>
        <source>Start in full screen; F11 or Esc leaves it.</source>
        <translation>Im Vollbild beginnen; F11 oder Esc verlässt es.</translation>
    </message>
    <message>
        <source>There is no screen &apos;%1&apos;; the screens are %2.</source>
        <translation>Es gibt keinen Bildschirm „%1“; vorhanden sind %2.</translation>
    </message>
    <message>
        <source>%1; not %2, whose Qt image format plugins are not installed</source>
        <translation>%1; nicht %2, deren Qt-Bildformat-Plugins nicht installiert sind</translation>
    </message>
    <message>
        <source>Picture formats it reads: %1.</source>
        <translation>Lesbare Bildformate: %1.</translation>
    </message>
    <message>
        <source>Copyright (C) %1 The Quorvane developers.
License MIT: &lt;https://opensource.org/licenses/MIT&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) %1 Die Quorvane-Entwickler.
Lizenz MIT: &lt;https://opensource.org/licenses/MIT&gt;.
Dies ist freie Software: Sie können sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Tasten:</translation>
    </message>
    <message>
        <source>Open centred on this screen, or fill it with --fullscreen: its name as xrandr or the compositor shows it (DUMMY1, HEADLESS-2), or its number, from 0.</source>
        <translation>Zentriert auf diesem Bildschirm öffnen oder ihn mit --fullscreen füllen: sein Name, wie xrandr oder der Compositor ihn zeigt (DUMMY1, HEADLESS-2), oder seine Nummer, ab 0.</translation>
    </message>
    <message>
        <source>--window-id takes a window&apos;s number, decimal or 0x hexadecimal, not &apos;%1&apos;.</source>
        <translation>--window-id erwartet die Nummer eines Fensters, dezimal oder hexadezimal mit 0x, nicht „%1“.</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW holds a window&apos;s number, decimal or 0x hexadecimal, not &apos;%1&apos;.</source>
        <translation>XSCREENSAVER_WINDOW enthält die Nummer eines Fensters, dezimal oder hexadezimal mit 0x, nicht „%1“.</translation>
    </message>
    <message>
        <source>  XSCREENSAVER_WINDOW     With -root, the window to draw into, as a number.
</source>
        <translation>  XSCREENSAVER_WINDOW     Mit -root das Fenster, in das gezeichnet wird, als
                          Nummer.
</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window XSCREENSAVER_WINDOW names, or on the root window when it names none. X11 only.</source>
        <translation>Als Bildschirmschoner: in das Fenster zeichnen, das XSCREENSAVER_WINDOW nennt, oder auf das Wurzelfenster, wenn es keines nennt. Nur X11.</translation>
    </message>
    <message>
        <source>As a screensaver: draw into the window with this number, decimal or 0x hexadecimal, following its size. X11 only.</source>
        <translation>Als Bildschirmschoner: in das Fenster mit dieser Nummer zeichnen, dezimal oder hexadezimal mit 0x, und seiner Größe folgen. Nur X11.</translation>
    </message>
    <message>
        <source>An ordinary window, as without -root; xscreensaver&apos;s way to ask for one.</source>
        <translation>Ein gewöhnliches Fenster, wie ohne -root; so fragt xscreensaver danach.</translation>
    </message>
    <message>
        <source>The window system: xcb (X11), wayland, or offscreen (no window is shown); several, separated by &apos;;&apos;, are tried in turn. The default is the desktop&apos;s.</source>
        <translation>Das Fenstersystem: xcb (X11), wayland oder offscreen (es wird kein Fenster gezeigt); mehrere, durch „;“ getrennt, werden der Reihe nach versucht. Vorgabe ist das des Desktops.</translation>
    </message>
    <message>
        <source>A further folder of window system plugins.</source>
        <translation>Ein weiterer Ordner mit Plugins für Fenstersysteme.</translation>
    </message>
    <message>
        <source>The desktop&apos;s theme for the dialogs and icons, as gtk3 or xdgdesktopportal.</source>
        <translation>Das Design des Desktops für Dialoge und Symbole, etwa gtk3 oder xdgdesktopportal.</translation>
    </message>
    <message>
        <source>A further input plugin to load, as evdevtouch or tuiotouch.</source>
        <translation>Ein weiteres Eingabe-Plugin, das geladen wird, etwa evdevtouch oder tuiotouch.</translation>
    </message>
    <message>
        <source>Qt&apos;s QML debugger, as port:1234; Quorvane has no QML to debug.</source>
        <translation>Der QML-Debugger von Qt, etwa port:1234; Quorvane hat kein QML zum Debuggen.</translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as 640x480+10+10.</source>
        <translation>Größe und Lage des Fensters, etwa 640x480+10+10.</translation>
    </message>
    <message>
        <source>The window&apos;s icon, from a picture file.</source>
        <translation>Das Symbol des Fensters, aus einer Bilddatei.</translation>
    </message>
    <message>
        <source>The window&apos;s title.</source>
        <translation>Der Titel des Fensters.</translation>
    </message>
    <message>
        <source>Lay the dialogs out from right to left.</source>
        <translation>Die Dialoge von rechts nach links anordnen.</translation>
    </message>
    <message>
        <source>The session manager&apos;s id of the session to restore.</source>
        <translation>Die Kennung der wiederherzustellenden Sitzung beim Sitzungsmanager.</translation>
    </message>
    <message>
        <source>The X display to open, as :0 (X11 only).</source>
        <translation>Das zu öffnende X-Display, etwa :0 (nur X11).</translation>
    </message>
    <message>
        <source>As -qwindowgeometry (X11 only).</source>
        <translation>Wie -qwindowgeometry (nur X11).</translation>
    </message>
    <message>
        <source>As -qwindowtitle (X11 only).</source>
        <translation>Wie -qwindowtitle (nur X11).</translation>
    </message>
    <message>
        <source>As -qwindowicon (X11 only).</source>
        <translation>Wie -qwindowicon (nur X11).</translation>
    </message>
    <message>
        <source>The instance name in the window&apos;s class, WM_CLASS (X11 only).</source>
        <translation>Der Instanzname in der Klasse des Fensters, WM_CLASS (nur X11).</translation>
    </message>
    <message>
        <source>Never grab the pointer or the keyboard (X11 only).</source>
        <translation>Mauszeiger und Tastatur nie exklusiv belegen (nur X11).</translation>
    </message>
    <message>
        <source>Grab them even under a debugger, which otherwise implies -nograb (X11 only).</source>
        <translation>Sie auch unter einem Debugger exklusiv belegen, der sonst -nograb bedeutet (nur X11).</translation>
    </message>
    <message>
        <source>The style of the dialogs and message boxes, as Fusion.</source>
        <translation>Der Stil der Dialoge und Meldungsfenster, etwa Fusion.</translation>
    </message>
    <message>
        <source>A Qt style sheet for the dialogs and message boxes.</source>
        <translation>Ein Qt-Stylesheet für die Dialoge und Meldungsfenster.</translation>
    </message>
    <message>
        <source>At the end, print how many widgets were left and the most there were at once.</source>
        <translation>Am Ende ausgeben, wie viele Widgets übrig waren und wie viele es höchstens gleichzeitig gab.</translation>
    </message>
    <message>
        <source>Qt&apos;s options:</source>
        <translation>Optionen von Qt:</translation>
    </message>
    <message>
        <source>The X display to open, where -display names none.</source>
        <translation>Das zu öffnende X-Display, wenn -display keines nennt.</translation>
    </message>
    <message>
        <source>The Wayland display to open; where it is not set, wayland-0.</source>
        <translation>Das zu öffnende Wayland-Display; ist die Variable nicht gesetzt, wayland-0.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;. To open a file of that name, put -- before it.</source>
        <translation>Unbekannte Option „%1“. Um eine Datei dieses Namens zu öffnen, setzen Sie -- davor.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for -platform; the installed ones are %2.</source>
        <translation>Für -platform gibt es kein Fenstersystem „%1“; installiert sind %2.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for QT_QPA_PLATFORM; the installed ones are %2.</source>
        <translation>Für QT_QPA_PLATFORM gibt es kein Fenstersystem „%1“; installiert sind %2.</translation>
    </message>
    <message>
        <source>There is no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set (-platform offscreen runs without one).</source>
        <translation>Kein Display angegeben: Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt (-platform offscreen kommt ohne aus).</translation>
    </message>
    <message>
        <source>There is no X display to open: DISPLAY is not set, and -display names none.</source>
        <translation>Kein X11-Display angegeben: DISPLAY ist nicht gesetzt, und -display nennt keines.</translation>
    </message>
    <message>
        <source>The X display &apos;%1&apos; that -display names cannot be opened.</source>
        <translation>Das Display „%1“, das -display nennt, lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The X display &apos;%1&apos; that DISPLAY names cannot be opened.</source>
        <translation>Das Display „%1“, das DISPLAY nennt, lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; that WAYLAND_DISPLAY names cannot be opened.</source>
        <translation>Das Display „%1“, das WAYLAND_DISPLAY nennt, lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; cannot be opened (WAYLAND_DISPLAY is not set, so it is the default one).</source>
        <translation>Das Display „%1“ unter Wayland lässt sich nicht öffnen (WAYLAND_DISPLAY ist nicht gesetzt, also gilt dieser Standardname).</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed; choose one of %2 with -platform.</source>
        <translation>Das Fenstersystem „%1“ von Qt ist nicht installiert; wählen Sie mit -platform eines von %2.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; cannot be opened: XDG_RUNTIME_DIR, the folder of its socket, is not set.</source>
        <translation>Das Display „%1“ unter Wayland lässt sich nicht öffnen: XDG_RUNTIME_DIR, der Ordner seines Sockets, ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>On Wayland the compositor places the window; --screen applies there with --fullscreen.</source>
        <translation>Unter Wayland platziert der Compositor das Fenster; --screen gilt dort nur zusammen mit --fullscreen.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>There is no screen &apos;%1&apos;; the only screen is %2.</source>
        <translation>Es gibt keinen Bildschirm „%1“; der einzige Bildschirm ist %2.</translation>
    </message>
    <message>
        <source>The locale of messages, where LC_ALL is not set.</source>
        <translation>Das Gebietsschema für Meldungen, wenn LC_ALL nicht gesetzt ist.</translation>
    </message>
    <message>
        <source>The locale, where neither LC_ALL nor LC_MESSAGES is set.</source>
        <translation>Das Gebietsschema, wenn weder LC_ALL noch LC_MESSAGES gesetzt ist.</translation>
    </message>
    <message>
        <source>The folder of the Wayland display&apos;s socket and of the session bus. Where it is not set, Quorvane makes a private one for as long as it runs.</source>
        <translation>Der Ordner mit dem Socket des Wayland-Displays und dem des Sitzungsbusses. Ist die Variable nicht gesetzt, legt Quorvane für die Dauer seiner Ausführung einen eigenen, privaten Ordner an.</translation>
    </message>
    <message>
        <source>Where that private folder is made; where it is not set, /tmp.</source>
        <translation>Wo dieser private Ordner angelegt wird; ist die Variable nicht gesetzt, /tmp.</translation>
    </message>
    <message>
        <source>The session bus, through which the screensaver is kept away in full screen; where it is not set, XDG_RUNTIME_DIR/bus if that is there. No bus is ever started.</source>
        <translation>Der Sitzungsbus, über den im Vollbild der Bildschirmschoner ferngehalten wird; ist die Variable nicht gesetzt, XDG_RUNTIME_DIR/bus, falls vorhanden. Ein Bus wird nie gestartet.</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Exit-Status:</translation>
    </message>
    <message>
        <source>The window was closed, the screensaver&apos;s window went, or the help or the version was shown.</source>
        <translation>Das Fenster wurde geschlossen, das Fenster des Bildschirmschoners verschwand, oder die Hilfe oder die Version wurde angezeigt.</translation>
    </message>
    <message>
        <source>The start was refused: an unknown option, a wrong value, no display to open, or, as a screensaver, no window to draw into.</source>
        <translation>Der Start wurde abgelehnt: eine unbekannte Option, ein falscher Wert, kein Display zum Öffnen oder, als Bildschirmschoner, kein Fenster zum Zeichnen.</translation>
    </message>
    <message>
        <source>Ended by signal N: SIGHUP, SIGINT or SIGTERM (129, 130, 143).</source>
        <translation>Durch das Signal N beendet: SIGHUP, SIGINT oder SIGTERM (129, 130, 143).</translation>
    </message>
    <message>
        <source>%1 takes no value.</source>
        <translation>„%1“ nimmt keinen Wert.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>Nach „%1“ fehlt ein Wert.</translation>
    </message>
    <message>
        <source>NAME|N</source>
        <translation>NAME|N</translation>
    </message>
    <message>
        <source>As a screensaver it draws into an X11 window, so it runs on X11 only, not on %1.</source>
        <translation>Als Bildschirmschoner zeichnet Quorvane in ein X11-Fenster und läuft daher nur unter X11, nicht unter %1.</translation>
    </message>
    <message>
        <source>There is no window 0x%1 to draw into.</source>
        <translation>Es gibt kein Fenster 0x%1, in das gezeichnet werden kann.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>id</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>The languages to use, best first, as de:fr; Quorvane speaks the first of them it knows (English, German or French). It counts only where the locale of messages is not C.</source>
        <translation>Die gewünschten Sprachen, die liebste zuerst, etwa de:fr; Quorvane spricht die erste davon, die es kennt (Englisch, Deutsch oder Französisch). Gilt nur, wenn das Gebietsschema für Meldungen nicht C ist.</translation>
    </message>
    <message>
        <source>The locale, over LC_MESSAGES and LANG; its language is used where LANGUAGE names none that Quorvane speaks. LC_ALL=C gives English, whatever LANGUAGE says.</source>
        <translation>Das Gebietsschema, vorrangig vor LC_MESSAGES und LANG; seine Sprache gilt, wenn LANGUAGE keine nennt, die Quorvane spricht. LC_ALL=C ergibt Englisch, was auch immer LANGUAGE sagt.</translation>
    </message>
    <message>
        <source>The X visual to draw with, by its id (X11 only); as a screensaver it changes nothing, since the screensaver&apos;s window has its own.</source>
        <translation>Das X-Visual, mit dem gezeichnet wird, nach seiner Kennung (nur X11); als Bildschirmschoner ohne Wirkung, da das Fenster des Bildschirmschoners sein eigenes hat.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for -platform (the package %3 brings it); the installed ones are %2.</source>
        <translation>Für -platform gibt es kein Fenstersystem „%1“ (das Paket %3 bringt es mit); installiert sind %2.</translation>
    </message>
    <message>
        <source>There is no window system &apos;%1&apos; for QT_QPA_PLATFORM (the package %3 brings it); the installed ones are %2.</source>
        <translation>Für QT_QPA_PLATFORM gibt es kein Fenstersystem „%1“ (das Paket %3 bringt es mit); installiert sind %2.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed (the package %3 brings it); choose one of %2 with -platform.</source>
        <translation>Das Fenstersystem „%1“ von Qt ist nicht installiert (das Paket %3 bringt es mit); eines von %2 mit -platform wählen.</translation>
    </message>
    <message>
        <source>Neither the Wayland display &apos;%1&apos; nor the X display &apos;%2&apos; can be opened.</source>
        <translation>Weder das Wayland-Display „%1“ noch das X-Display „%2“ lässt sich öffnen.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; shows Vulkan windows only, and Quorvane&apos;s is none; choose another with -platform.</source>
        <translation>Das Fenstersystem „%1“ von Qt zeigt nur Vulkan-Fenster, und das von Quorvane ist keines; ein anderes mit -platform wählen.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;vnc&apos; cannot serve on port %1: another program listens there.</source>
        <translation>Das Fenstersystem „vnc“ von Qt kann auf Port %1 nicht dienen: Dort lauscht schon ein anderes Programm.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; is not installed (the package %2 brings it); it starts on &apos;%3&apos;.</source>
        <translation>Das Fenstersystem „%1“ von Qt ist nicht installiert (das Paket %2 bringt es mit); es startet auf „%3“.</translation>
    </message>
    <message>
        <source>Qt&apos;s window system &apos;%1&apos; cannot start here; Qt says: %2</source>
        <translation>Das Fenstersystem „%1“ von Qt kann hier nicht starten; Qt meldet: %2</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>Decoder</name>
    <message>
        <source>There is not enough memory for it.</source>
        <translation>Dafür reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>Support for %1 pictures is not installed.</source>
        <translation>Die Unterstützung für %1-Bilder ist nicht installiert.</translation>
    </message>
    <message>
        <source>It ends too early.</source>
        <translation>Es endet zu früh.</translation>
    </message>
    <message>
        <source>Its picture data unpacks to far more than its size needs.</source>
        <translation>Entpackt ergeben seine Bilddaten weit mehr, als seine Größe erfordert.</translation>
    </message>
    <message>
        <source>It repeats its picture data far more often than a picture needs.</source>
        <translation>Es wiederholt seine Bilddaten weit öfter, als ein Bild es braucht.</translation>
    </message>
    <message>
        <source>Its data unpacks to far more pixels than its size.</source>
        <translation>Entpackt ergeben seine Daten weit mehr Pixel, als seine Größe angibt.</translation>
    </message>
    <message>
        <source>It contains no picture.</source>
        <translation>Die Datei enthält kein Bild.</translation>
    </message>
</context>
<context>
    <name>DropAndPaste</name>
    <message>
        <source>The pasted picture could not be imported</source>
        <translation>Das eingefügte Bild konnte nicht importiert werden</translation>
    </message>
    <message>
        <source>The dropped picture could not be imported</source>
        <translation>Das abgelegte Bild konnte nicht importiert werden</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Quorvane picture</source>
        <translation>Quorvane-Bild</translation>
    </message>
    <message>
        <source>Import Your Own Image</source>
        <translation>Ein eigenes Bild importieren</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP-Bilder</translation>
    </message>
    <message>
        <source>All Images</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be imported</source>
        <translation>„%1“ konnte nicht importiert werden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>What could not be imported, and why.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>FrameRate</name>
    <message>
        <source>Frames: %1/s
Ticks: %2/s</source>
        <translation>Bilder: %1/s
Takte: %2/s</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>Showing a moving picture in full screen</source>
        <translation>Zeigt ein bewegtes Bild im Vollbild</translation>
    </message>
</context>
<context>
    <name>HackOptionReader</name>
    <message>
        <source>--delay takes a number of microseconds, 0 or more, not &apos;%1&apos;.</source>
        <translation>--delay erwartet eine Anzahl Mikrosekunden, 0 oder mehr, nicht „%1“.</translation>
    </message>
    <message>
        <source>Accepted, as screensavers pass it; no effect.</source>
        <translation>Wird akzeptiert, da Bildschirmschoner sie übergeben; ohne Wirkung.</translation>
    </message>
    <message>
        <source>Show the frame rate in the bottom left corner: frames shown a second and ticks a second.</source>
        <translation>Die Bildrate unten links einblenden: angezeigte Bilder und Takte pro Sekunde.</translation>
    </message>
    <message>
        <source>The picture file to start with, like a picture named after the options.</source>
        <translation>Die Bilddatei, mit der begonnen wird, wie ein hinter den Optionen genanntes Bild.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>At least N microseconds between two frames shown, up to 100000 (0.1 s); the picture still moves a hundred times a second.</source>
        <translation>Mindestens N Mikrosekunden zwischen zwei angezeigten Bildern, bis 100000 (0,1 s); das Bild bewegt sich weiterhin hundertmal pro Sekunde.</translation>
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
        <translation>Als Bildschirmschoner:
Mit -root oder -window-id füllt das Bild das Fenster, das ein
Bildschirmschoner ihm gibt, ohne Schaltflächen und ohne Tasten, bis dieses
Fenster verschwindet. Quorvane versteht die Optionen, die jeder
Bildschirmschoner-Hack versteht: -fps, -delay und -visual V wie oben, sowie
-install und -mono, die nichts ändern.
Installiert ist der Hack PREFIX/libexec/xscreensaver/quorvane, seine
Einstellungen für xscreensaver stehen in
PREFIX/share/xscreensaver/config/quorvane.xml; mate-screensaver findet ihn über
PREFIX/share/applications/screensavers/quorvane.desktop.
PREFIX ist das Installationspräfix: /usr für das Debian-Paket.
Für xscreensaver fügen Sie die Zeile „quorvane -root“ der Liste programs: in
~/.xscreensaver hinzu, so geschrieben wie die Zeilen um sie herum, und wählen
dann Quorvane in xscreensaver-settings.
</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Choose a motif; it starts again from the centre</source>
        <translation>Motiv wählen; es beginnt wieder in der Mitte</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Full screen, and back; so does a double click</source>
        <translation>Vollbild ein und aus; ebenso ein Doppelklick</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Vollbild verlassen</translation>
    </message>
    <message>
        <source>Save a still of the picture</source>
        <translation>Standbild speichern</translation>
    </message>
    <message>
        <source>Paste a picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Pause, and go on</source>
        <translation>Anhalten und fortsetzen</translation>
    </message>
    <message>
        <source>One step while paused</source>
        <translation>Einen Schritt weiter, solange angehalten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The list of the keys</source>
        <translation>Liste der Tasten</translation>
    </message>
    <message>
        <source>%1 (key %2)</source>
        <translation>%1 (Taste %2)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Record the picture into the videos folder, and stop</source>
        <translation>Das Bild in den Videoordner aufnehmen, und die Aufnahme beenden</translation>
    </message>
</context>
<context>
    <name>LoadPicture</name>
    <message>
        <source>The file was not found.</source>
        <translation>Die Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The picture is too large.</source>
        <translation>Das Bild ist zu groß.</translation>
    </message>
    <message>
        <source>The picture is damaged or incomplete.</source>
        <translation>Das Bild ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>The picture took too long to decode.</source>
        <translation>Das Dekodieren des Bildes dauerte zu lange.</translation>
    </message>
    <message>
        <source>Pictures cannot be decoded here.</source>
        <translation>Bilder können hier nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>Permission to read it is denied.</source>
        <translation>Die Berechtigung zum Lesen fehlt.</translation>
    </message>
    <message>
        <source>The system reports: %1.</source>
        <translation>Das System meldet: %1.</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>Das ist ein Ordner.</translation>
    </message>
    <message>
        <source>It is a device, pipe or socket, not an ordinary file.</source>
        <translation>Das ist ein Gerät, eine Pipe oder ein Socket, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>The file is %1; files of up to %2 can be imported.</source>
        <translation>Die Datei ist %1 groß; Dateien bis %2 können importiert werden.</translation>
    </message>
    <message>
        <source>There is not enough memory for it.</source>
        <translation>Dafür reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>The decoder program %1 cannot be started: %2.</source>
        <translation>Das Dekodierprogramm %1 kann nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>The decoder program is missing; it should be at %1.</source>
        <translation>Das Dekodierprogramm fehlt; es sollte unter %1 liegen.</translation>
    </message>
    <message>
        <source>The decoder&apos;s answer makes no sense.</source>
        <translation>Die Antwort des Dekodierprogramms ergibt keinen Sinn.</translation>
    </message>
    <message>
        <source>The decoder had not finished after %1 seconds.</source>
        <translation>Das Dekodierprogramm war nach %1 Sekunden nicht fertig.</translation>
    </message>
    <message>
        <source>The decoder used up the %1 seconds of processor time it may take.</source>
        <translation>Das Dekodierprogramm hat die %1 Sekunden Rechenzeit verbraucht, die ihm zustehen.</translation>
    </message>
    <message>
        <source>The decoder was stopped: it tried to do something its sandbox does not allow.</source>
        <translation>Das Dekodierprogramm wurde angehalten: Es versuchte etwas, das seine Sandbox nicht erlaubt.</translation>
    </message>
    <message>
        <source>The decoder crashed on it (%1).</source>
        <translation>Das Dekodierprogramm ist daran abgestürzt (%1).</translation>
    </message>
    <message>
        <source>The decoder was killed (SIGKILL), perhaps by the system for want of memory.</source>
        <translation>Das Dekodierprogramm wurde beendet (SIGKILL), vielleicht vom System aus Mangel an Speicher.</translation>
    </message>
    <message>
        <source>The decoder was killed by a signal (%1).</source>
        <translation>Das Dekodierprogramm wurde durch ein Signal beendet (%1).</translation>
    </message>
    <message>
        <source>The decoder could not shut itself into its sandbox.</source>
        <translation>Das Dekodierprogramm konnte sich nicht in seine Sandbox einschließen.</translation>
    </message>
    <message>
        <source>The decoding was interrupted.</source>
        <translation>Das Dekodieren wurde unterbrochen.</translation>
    </message>
    <message>
        <source>This picture format is not supported.</source>
        <translation>Dieses Bildformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The decoder gave up on it.</source>
        <translation>Das Dekodierprogramm ist daran gescheitert.</translation>
    </message>
    <message>
        <source>It is not a picture.</source>
        <translation>Es ist kein Bild.</translation>
    </message>
    <message>
        <source>The picture could not be read safely and was refused.</source>
        <translation>Das Bild ließ sich nicht sicher lesen und wurde abgelehnt.</translation>
    </message>
</context>
<context>
    <name>Motifs</name>
    <message>
        <source>Motif %1</source>
        <translation>Motiv %1</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Bild importieren</translation>
    </message>
</context>
<context>
    <name>PictureFormat</name>
    <message>
        <source>It ends too early.</source>
        <translation>Es endet zu früh.</translation>
    </message>
    <message>
        <source>Its header chunk is missing.</source>
        <translation>Sein Dateikopf fehlt.</translation>
    </message>
    <message>
        <source>Its header gives an impossible size.</source>
        <translation>Sein Dateikopf gibt eine unmögliche Größe an.</translation>
    </message>
    <message>
        <source>Its header is not that of a BMP file.</source>
        <translation>Sein Dateikopf ist nicht der einer BMP-Datei.</translation>
    </message>
    <message>
        <source>It is a lossless or hierarchical JPEG; only ordinary JPEG pictures can be imported.</source>
        <translation>Es ist ein verlustfreies oder hierarchisches JPEG; nur gewöhnliche JPEG-Bilder können importiert werden.</translation>
    </message>
    <message>
        <source>It has %1-bit samples; only 8-bit JPEG pictures can be imported.</source>
        <translation>Es hat %1-Bit-Abtastwerte; nur 8-Bit-JPEG-Bilder können importiert werden.</translation>
    </message>
    <message>
        <source>Apple icon</source>
        <translation>Apple-Symbol</translation>
    </message>
    <message>
        <source>DirectDraw surface</source>
        <translation>DirectDraw-Surface</translation>
    </message>
    <message>
        <source>Sun raster</source>
        <translation>Sun-Raster</translation>
    </message>
    <message>
        <source>animated cursor</source>
        <translation>animierter Mauszeiger</translation>
    </message>
    <message>
        <source>Windows icon</source>
        <translation>Windows-Symbol</translation>
    </message>
    <message>
        <source>Windows cursor</source>
        <translation>Windows-Mauszeiger</translation>
    </message>
    <message>
        <source>OS/2 bitmap</source>
        <translation>OS/2-Bitmap</translation>
    </message>
    <message>
        <source>Its header gives it no size.</source>
        <translation>Sein Dateikopf gibt keine Größe an.</translation>
    </message>
    <message>
        <source>It is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>It looks like a PNG file whose first bytes are damaged.</source>
        <translation>Die Datei sieht aus wie eine PNG-Datei, deren erste Bytes beschädigt sind.</translation>
    </message>
    <message>
        <source>It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP pictures can be imported.</source>
        <translation>Es ist ein Bild im Format %1; JPEG-, PNG-, GIF-, BMP- und WebP-Bilder können importiert werden.</translation>
    </message>
    <message>
        <source>This kind of %1 picture is not supported.</source>
        <translation>Diese Art von %1-Bild wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>It is %1 × %2 pixels; %3 pictures can be at most %4 pixels wide and high.</source>
        <translation>Das Bild ist %1 × %2 Pixel groß; %3-Bilder dürfen höchstens %4 Pixel breit und hoch sein.</translation>
    </message>
    <message>
        <source>It is %1 × %2 pixels; pictures of up to %3 megapixels can be imported.</source>
        <translation>Das Bild ist %1 × %2 Pixel groß; Bilder bis %3 Megapixel können importiert werden.</translation>
    </message>
</context>
<context>
    <name>PictureOffer</name>
    <message>
        <source>Only a picture on this computer can be imported; this one is at %1.</source>
        <translation>Nur Bilder auf diesem Rechner können importiert werden; dieses liegt unter %1.</translation>
    </message>
    <message>
        <source>What was dropped is not a picture.</source>
        <translation>Was abgelegt wurde, ist kein Bild.</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Die Zwischenablage enthält kein Bild.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not answer within %1 s.</source>
        <translation>Das Programm, aus dem das Bild gezogen wurde, hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not answer within %1 s.</source>
        <translation>Das Programm, dem die Zwischenablage gehört, hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not hand over the whole picture within %1 s.</source>
        <translation>Das Programm, aus dem das Bild gezogen wurde, hat es nicht innerhalb von %1 s ganz übergeben.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not hand over the whole picture within %1 s.</source>
        <translation>Das Programm, dem die Zwischenablage gehört, hat das Bild nicht innerhalb von %1 s ganz übergeben.</translation>
    </message>
    <message>
        <source>What was dropped is larger than %1 MB, the most a picture may have.</source>
        <translation>Was abgelegt wurde, ist größer als %1 MB, das Höchstmaß für ein Bild.</translation>
    </message>
    <message>
        <source>What the clipboard holds is larger than %1 MB, the most a picture may have.</source>
        <translation>Was die Zwischenablage enthält, ist größer als %1 MB, das Höchstmaß für ein Bild.</translation>
    </message>
    <message>
        <source>The clipboard cannot be read: there is no connection to the display.</source>
        <translation>Die Zwischenablage kann nicht gelesen werden: Es gibt keine Verbindung zum Display.</translation>
    </message>
    <message>
        <source>Only one picture can be imported at a time, but %1 files were given.</source>
        <translation>Es kann nur ein Bild auf einmal importiert werden, es wurden aber %1 Dateien übergeben.</translation>
    </message>
    <message>
        <source>What was dropped is %1 MB, more than the %2 MB a picture may have.</source>
        <translation>Was abgelegt wurde, umfasst %1 MB, mehr als die %2 MB, die ein Bild haben darf.</translation>
    </message>
    <message>
        <source>What the clipboard holds is %1 MB, more than the %2 MB a picture may have.</source>
        <translation>Was die Zwischenablage enthält, umfasst %1 MB, mehr als die %2 MB, die ein Bild haben darf.</translation>
    </message>
    <message>
        <source>The program it was dropped from stopped partway through the picture: nothing more came for 1 s.</source>
        <translation>Das Programm, aus dem es gezogen wurde, hat mitten im Bild aufgehört: 1 s lang kam nichts mehr.</translation>
    </message>
    <message>
        <source>The program holding the clipboard stopped partway through the picture: nothing more came for 1 s.</source>
        <translation>Das Programm, das die Zwischenablage hält, hat mitten im Bild aufgehört: 1 s lang kam nichts mehr.</translation>
    </message>
</context>
<context>
    <name>PictureSaver</name>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
</context>
<context>
    <name>PlainMessage</name>
    <message>
        <source>no</source>
        <comment>Does a sentence after a colon keep its capital letter? yes or no</comment>
        <translation>yes</translation>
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
        <translation>Aufnehmen:
Mit --record DATEI wird das Bild ohne Fenster in einen Clip gerechnet, Tick
für Tick, wie das Fenster es zeigt, so schnell die Maschine es erlaubt. Die
Endung des Namens wählt das Format: %1.
.mp4 ist H.264, für jeden Player und jede Website; .webm ist VP9; .webp ein
animiertes WebP; .gif hat eine eigens für den Clip gemachte Palette; .mkv ist
FFV1, verlustfrei: genau die Bilder. Strg+C bricht ab und hinterlässt keine
Datei. Im Fenster nimmt Strg+R auf, was das Fenster zeigt, in den Videoordner.
</translation>
    </message>
    <message>
        <source>--%1 is an option of --record.</source>
        <translation>--%1 ist eine Option von --record.</translation>
    </message>
    <message>
        <source>%1 is not a name of a format it records: the name ends in one of %2.</source>
        <translation>%1 ist kein Name eines Formats, das es aufnimmt: Der Name endet auf eines von %2.</translation>
    </message>
    <message>
        <source>--rate takes frames a second from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--rate nimmt Bilder pro Sekunde von 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--seconds takes a length of more than 0 and at most %1 seconds, not &apos;%2&apos;.</source>
        <translation>--seconds nimmt eine Länge von mehr als 0 und höchstens %1 Sekunden, nicht „%2“.</translation>
    </message>
    <message>
        <source>--seed takes a second after midnight, 0 to %1, not &apos;%2&apos;.</source>
        <translation>--seed nimmt eine Sekunde nach Mitternacht, 0 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--size takes a width and a height in pixels, as 1920x1080, not &apos;%1&apos;.</source>
        <translation>--size nimmt eine Breite und eine Höhe in Pixeln, etwa 1920x1080, nicht „%1“.</translation>
    </message>
    <message>
        <source>A clip is at least %1 pixels a side; %2 is too small.</source>
        <translation>Ein Clip hat mindestens %1 Pixel je Seite; %2 ist zu klein.</translation>
    </message>
    <message>
        <source>%1 takes at most %2 pixels a side; %3 is too large.</source>
        <translation>%1 nimmt höchstens %2 Pixel je Seite; %3 ist zu groß.</translation>
    </message>
    <message>
        <source>%1 takes an even width and height; %2 is not.</source>
        <translation>%1 nimmt eine gerade Breite und Höhe; %2 ist es nicht.</translation>
    </message>
    <message>
        <source>Render a clip into FILE, without a window, as fast as it goes; its extension chooses the format.</source>
        <translation>Einen Clip ohne Fenster so schnell wie möglich in DATEI rechnen; ihre Endung wählt das Format.</translation>
    </message>
    <message>
        <source>With --record: the clip&apos;s length in seconds (the default is 10).</source>
        <translation>Mit --record: die Länge des Clips in Sekunden (vorgegeben ist 10).</translation>
    </message>
    <message>
        <source>With --record: the clip&apos;s size in pixels (the default is 1920x1080).</source>
        <translation>Mit --record: die Größe des Clips in Pixeln (vorgegeben ist 1920x1080).</translation>
    </message>
    <message>
        <source>With --record: frames a second, 1 to 100 (the default is 60); at 100 every tick is a frame.</source>
        <translation>Mit --record: Bilder pro Sekunde, 1 bis 100 (vorgegeben ist 60); bei 100 ist jeder Tick ein Bild.</translation>
    </message>
    <message>
        <source>With --record: the second after midnight the clip&apos;s clock starts at, 0 to 86399; the same seed gives the same clip (the default is now).</source>
        <translation>Mit --record: die Sekunde nach Mitternacht, mit der die Uhr des Clips beginnt, 0 bis 86399; derselbe Startwert gibt denselben Clip (vorgegeben ist jetzt).</translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>%1/%2 frames  %3%  %4:%5 left</source>
        <translation>%1/%2 Bilder  %3 %  noch %4:%5</translation>
    </message>
    <message>
        <source>cannot record %1: %2</source>
        <translation>%1 kann nicht aufgenommen werden: %2</translation>
    </message>
    <message>
        <source>Stopped; %1 was not written.</source>
        <translation>Abgebrochen; %1 wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>There is nothing to record.</source>
        <translation>Es gibt nichts aufzunehmen.</translation>
    </message>
    <message>
        <source>The picture is too small or too large for a clip: %1x%2 pixels.</source>
        <translation>Das Bild ist zu klein oder zu groß für einen Clip: %1x%2 Pixel.</translation>
    </message>
    <message>
        <source>The recording could not start as &quot;%1&quot;.</source>
        <translation>Die Aufnahme als „%1“ konnte nicht beginnen.</translation>
    </message>
    <message>
        <source>recording into %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
    <message>
        <source>the recording into %1 failed: %2</source>
        <translation>die Aufnahme nach %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The recording could not be saved as &quot;%1&quot;.</source>
        <translation>Die Aufnahme konnte nicht als „%1“ gespeichert werden.</translation>
    </message>
    <message>
        <source>Recorded %1</source>
        <translation>%1 aufgenommen</translation>
    </message>
    <message>
        <source>It stopped after %1 minutes, the longest a recording runs.</source>
        <translation>Sie endete nach %1 Minuten, der längsten Dauer einer Aufnahme.</translation>
    </message>
    <message>
        <source>The recording is saved as &quot;%1&quot;.</source>
        <translation>Die Aufnahme ist als „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>Recorded %1: %2 frames of seed %3, %4, in %5 s.</source>
        <translation>%1 aufgenommen: %2 Bilder mit Startwert %3, %4, in %5 s.</translation>
    </message>
    <message>
        <source>Recorded %1, cut short: %2</source>
        <translation>%1 aufgenommen, gekürzt: %2</translation>
    </message>
    <message>
        <source>The recording stopped, and is saved as &quot;%1&quot; up to the last second that fitted.</source>
        <translation>Die Aufnahme wurde beendet und ist bis zur letzten Sekunde, die Platz fand, als „%1“ gespeichert.</translation>
    </message>
</context>
<context>
    <name>Still</name>
    <message>
        <source>Save a Still</source>
        <translation>Standbild speichern</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
    <message>
        <source>The window is too small to show one.</source>
        <translation>Das Fenster ist zu klein, um eines zu zeigen.</translation>
    </message>
    <message>
        <source>The still could not be saved as &quot;%1&quot;.</source>
        <translation>Das Standbild konnte nicht als „%1“ gespeichert werden.</translation>
    </message>
    <message>
        <source>PNG Images|*.png</source>
        <extracomment>A description and its pattern, parted by |: only the description is translated.</extracomment>
        <translation>PNG-Bilder|*.png</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>Import von %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
</context>
</TS>
