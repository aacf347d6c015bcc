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
Sekunde wird das Bild ein wenig vergrößert und in sich selbst
zurückgezeichnet, und nahe der Mitte wird ein kleines Motiv aufgestempelt,
sodass Spuren nach außen strömen. Die Schaltflächen am unteren Rand wählen
das Motiv: 1 bis 5 sind eingebaut, i importiert eine Bilddatei.</translation>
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
  QT_QPA_PLATFORM         Das Fenstersystem, wie -platform es angibt; sind beide
                          gegeben, gilt -platform.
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
        <translation>Es gibt keinen Bildschirm „%1“; die Bildschirme sind %2.</translation>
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
        <translation>  XSCREENSAVER_WINDOW     Mit -root das Fenster zum Zeichnen, als Nummer.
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
        <source>as a screensaver it draws into an X11 window, and runs on X11 only; this is %1.</source>
        <translation>als Bildschirmschoner zeichnet es in ein X11-Fenster und läuft nur unter X11; dies ist %1.</translation>
    </message>
    <message>
        <source>there is no window 0x%1 to draw into.</source>
        <translation>es gibt kein Fenster 0x%1, in das gezeichnet werden könnte.</translation>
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
        <translation>Das zu öffnende Display, etwa :0 (nur X11).</translation>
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
        <source>The X visual to draw with, by its id (X11 only).</source>
        <translation>Das X-Visual, mit dem gezeichnet wird, nach seiner Kennung (nur X11).</translation>
    </message>
    <message>
        <source>Never grab the pointer or the keyboard (X11 only).</source>
        <translation>Mauszeiger und Tastatur nie exklusiv belegen (nur X11).</translation>
    </message>
    <message>
        <source>Grab them even under a debugger, which otherwise implies -nograb (X11 only).</source>
        <translation>Sie auch unter einem Debugger belegen, der sonst -nograb bedeutet (nur X11).</translation>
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
        <translation>Das zu öffnende Display unter X11, wenn -display keines nennt.</translation>
    </message>
    <message>
        <source>The Wayland display to open; where it is not set, wayland-0.</source>
        <translation>Das zu öffnende Display unter Wayland; ist die Variable nicht gesetzt, wayland-0.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;. To open a file of that name, put -- before it.</source>
        <translation>Unbekannte Option „%1“. Um eine Datei dieses Namens zu öffnen, -- davorsetzen.</translation>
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
        <translation>Es gibt kein Display zu öffnen: Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt (-platform offscreen läuft ohne).</translation>
    </message>
    <message>
        <source>There is no X display to open: DISPLAY is not set, and -display names none.</source>
        <translation>Es gibt kein Display unter X11 zu öffnen: DISPLAY ist nicht gesetzt, und -display nennt keines.</translation>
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
        <translation>Das Fenstersystem „%1“ von Qt ist nicht installiert; eines von %2 mit -platform wählen.</translation>
    </message>
    <message>
        <source>The Wayland display &apos;%1&apos; cannot be opened: XDG_RUNTIME_DIR, the folder of its socket, is not set.</source>
        <translation>Das Display „%1“ unter Wayland lässt sich nicht öffnen: XDG_RUNTIME_DIR, der Ordner seines Sockets, ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>on Wayland the compositor places the window; --screen applies there with --fullscreen.</source>
        <translation>unter Wayland platziert der Compositor das Fenster; --screen gilt dort nur zusammen mit --fullscreen.</translation>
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
        <translation>Es enthält kein Bild.</translation>
    </message>
</context>
<context>
    <name>DropAndPaste</name>
    <message>
        <source>pasted picture</source>
        <translation>eingefügtes Bild</translation>
    </message>
    <message>
        <source>dropped picture</source>
        <translation>abgelegtes Bild</translation>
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
        <source>The file &quot;%1&quot; could not be imported.</source>
        <translation>Die Datei „%1“ konnte nicht importiert werden.</translation>
    </message>
</context>
<context>
    <name>FrameRate</name>
    <message>
        <source>Presents: %1/s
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
        <source>As a screensaver:
With -root or -window-id the picture fills the window a screensaver gives
it, with no buttons and no keys, until that window goes. It takes the
options every screensaver hack takes: -fps and -delay as above, and
-install, -visual V and -mono, which change nothing.
Installed, the hack is PREFIX/libexec/xscreensaver/quorvane and its
settings for xscreensaver are PREFIX/share/xscreensaver/config/quorvane.xml;
mate-screensaver finds it by
PREFIX/share/applications/screensavers/quorvane.desktop.
PREFIX is the install prefix: /usr for the Debian package.
For xscreensaver, add the line &quot;quorvane -root&quot; to the programs: list in
~/.xscreensaver, written as the lines around it are, then choose Quorvane
in xscreensaver-settings.
</source>
        <translation>Als Bildschirmschoner:
Mit -root oder -window-id füllt das Bild das Fenster, das ein
Bildschirmschoner ihm gibt, ohne Schaltflächen und ohne Tasten, bis dieses
Fenster verschwindet. Es nimmt die Optionen, die jeder Bildschirmschoner-Hack
nimmt: -fps und -delay wie oben, sowie -install, -visual V und -mono, die
nichts ändern.
Installiert ist der Hack PREFIX/libexec/xscreensaver/quorvane, seine
Einstellungen für xscreensaver stehen in
PREFIX/share/xscreensaver/config/quorvane.xml; mate-screensaver findet ihn über
PREFIX/share/applications/screensavers/quorvane.desktop.
PREFIX ist das Installationspräfix: /usr für das Debian-Paket.
Für xscreensaver die Zeile &quot;quorvane -root&quot; in die Liste programs: in
~/.xscreensaver aufnehmen, geschrieben wie die Zeilen um sie herum, dann
Quorvane in xscreensaver-settings wählen.
</translation>
    </message>
    <message>
        <source>--delay takes a number of microseconds, 0 or more, not &apos;%1&apos;.</source>
        <translation>--delay erwartet eine Anzahl Mikrosekunden, 0 oder mehr, nicht „%1“.</translation>
    </message>
    <message>
        <source>Show the presents a second and the ticks a second in the bottom left corner.</source>
        <translation>Die angezeigten Bilder und die Takte pro Sekunde unten links einblenden.</translation>
    </message>
    <message>
        <source>At least N microseconds between two presents, up to 100000 (0.1 s); the picture still moves a hundred times a second.</source>
        <translation>Mindestens N Mikrosekunden zwischen zwei angezeigten Bildern, bis 100000 (0,1 s); das Bild bewegt sich weiterhin hundertmal pro Sekunde.</translation>
    </message>
    <message>
        <source>Accepted, as screensavers pass it; no effect.</source>
        <translation>Angenommen, da Bildschirmschoner es übergeben; ohne Wirkung.</translation>
    </message>
    <message>
        <source>The picture file to start with, as a picture named after the options is.</source>
        <translation>Die Bilddatei, mit der begonnen wird, wie ein hinter den Optionen genanntes Bild.</translation>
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
        <source>The file is not a picture.</source>
        <translation>Die Datei ist kein Bild.</translation>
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
        <translation>Es ist ein Ordner.</translation>
    </message>
    <message>
        <source>It is a device, pipe or socket, not an ordinary file.</source>
        <translation>Es ist ein Gerät, eine Pipe oder ein Socket, keine gewöhnliche Datei.</translation>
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
        <source>The decoder stopped on it.</source>
        <translation>Das Dekodierprogramm ist daran gescheitert.</translation>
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
        <translation>Das Dekodierprogramm hat die %1 Sekunden Rechenzeit verbraucht, die es nehmen darf.</translation>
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
        <source>It is %1 x %2 pixels; %3 pictures can be at most %4 pixels wide and high.</source>
        <translation>Es hat %1 × %2 Pixel; %3-Bilder dürfen höchstens %4 Pixel breit und hoch sein.</translation>
    </message>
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
        <source>It is %1 x %2 pixels; pictures of up to %3 megapixels can be imported.</source>
        <translation>Es hat %1 × %2 Pixel; Bilder bis %3 Megapixel können importiert werden.</translation>
    </message>
    <message>
        <source>It is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>It looks like a PNG file whose first bytes are damaged.</source>
        <translation>Es sieht aus wie eine PNG-Datei, deren erste Bytes beschädigt sind.</translation>
    </message>
    <message>
        <source>It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP pictures can be imported.</source>
        <translation>Es ist ein Bild im Format %1; JPEG-, PNG-, GIF-, BMP- und WebP-Bilder können importiert werden.</translation>
    </message>
    <message>
        <source>This kind of %1 picture is not supported.</source>
        <translation>Diese Art von %1-Bild wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>PictureOffer</name>
    <message>
        <source>Only one picture can be imported at a time, and %1 files were given.</source>
        <translation>Es kann nur ein Bild auf einmal importiert werden, es wurden aber %1 Dateien übergeben.</translation>
    </message>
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
        <translation>Das Programm, aus dem es gezogen wurde, hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not answer within %1 s.</source>
        <translation>Das Programm, das die Zwischenablage hält, hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>The program it was dropped from did not hand over the whole picture within %1 s.</source>
        <translation>Das Programm, aus dem es gezogen wurde, hat das Bild nicht innerhalb von %1 s ganz übergeben.</translation>
    </message>
    <message>
        <source>The program holding the clipboard did not hand over the whole picture within %1 s.</source>
        <translation>Das Programm, das die Zwischenablage hält, hat das Bild nicht innerhalb von %1 s ganz übergeben.</translation>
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
</context>
<context>
    <name>PictureSaver</name>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
</context>
<context>
    <name>RecordOptionReader</name>
    <message>
        <source>Recording:
With --record FILE the picture is rendered into a clip, with no window, tick
for tick as the window shows it, as fast as the machine allows. The name&apos;s
extension chooses the format: %1.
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
        <source>stopped; %1 was not written.</source>
        <translation>abgebrochen; %1 wurde nicht geschrieben.</translation>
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
        <source>recorded %1</source>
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
        <source>recorded %1: %2 frames of seed %3, %4, in %5 s.</source>
        <translation>%1 aufgenommen: %2 Bilder mit Startwert %3, %4, in %5 s.</translation>
    </message>
    <message>
        <source>recorded %1, cut short: %2</source>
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
        <source>cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>Does a sentence after a colon keep its capital letter? yes or no</comment>
        <translation>yes</translation>
    </message>
</context>
</TS>
