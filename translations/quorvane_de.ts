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
sodass Spuren nach außen strömen. Die Knöpfe am unteren Rand wählen das Motiv:
1 bis 5 sind eingebaut, i importiert eine Bilddatei.</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, imported as the &quot;i&quot; button imports it.</source>
        <translation>Eine Bilddatei (JPEG, PNG, GIF, BMP oder WebP), mit der begonnen wird; sie wird importiert, wie der Knopf „i“ sie importiert.</translation>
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
        <source>quorvane %1
Copyright (C) %2 The Quorvane developers.
License MIT: &lt;https://opensource.org/licenses/MIT&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>quorvane %1
Copyright (C) %2 Die Quorvane-Entwickler.
Lizenz MIT: &lt;https://opensource.org/licenses/MIT&gt;.
Dies ist freie Software: Sie können sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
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
        <translation>Qt-Optionen:
  -platform &lt;name&gt;        Das Fenstersystem: xcb (X11), wayland oder offscreen
                          (es wird kein Fenster gezeigt). Vorgabe ist das des
                          Desktops.
  -display &lt;display&gt;      Das zu öffnende X-Display, etwa :0 (nur xcb).
  -geometry &lt;geometry&gt;    Größe und Lage des Fensters, etwa 640x480+10+10
                          (nur xcb).
  -style &lt;style&gt;          Der Stil der Dialoge und Meldungsfenster, etwa Fusion.
Auch Qts übrige Optionen für jedes Programm werden angenommen; siehe die
Dokumentation von QApplication und QGuiApplication.
</translation>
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
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Quorvane picture</source>
        <translation>Quorvane-Bild</translation>
    </message>
    <message>
        <source>Motif %1</source>
        <translation>Motiv %1</translation>
    </message>
    <message>
        <source>Import a picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>%1 (key %2)</source>
        <translation>%1 (Taste %2)</translation>
    </message>
    <message>
        <source>Save a Still</source>
        <translation>Standbild speichern</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be imported.</source>
        <translation>Das Bild „%1“ konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>1 to 5</source>
        <translation>1 bis 5</translation>
    </message>
    <message>
        <source>Choose a motif; it starts again from the centre</source>
        <translation>Ein Motiv wählen; es beginnt wieder in der Mitte</translation>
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
        <translation>Ein Standbild des Bildes speichern</translation>
    </message>
    <message>
        <source>Paste a picture</source>
        <translation>Ein Bild einfügen</translation>
    </message>
    <message>
        <source>Pause, and go on</source>
        <translation>Anhalten und weiterlaufen lassen</translation>
    </message>
    <message>
        <source>One step while paused</source>
        <translation>Angehalten einen Schritt weiter</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>Diese Liste</translation>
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
        <source>dropped picture</source>
        <translation>abgelegtes Bild</translation>
    </message>
    <message>
        <source>pasted picture</source>
        <translation>eingefügtes Bild</translation>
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
        <source>The picture is in a format we do not read.</source>
        <translation>Das Bild hat ein Format, das wir nicht lesen.</translation>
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
</context>
<context>
    <name>PictureOffer</name>
    <message>
        <source>Only one picture can be imported at a time, and %1 files were given.</source>
        <translation>Es kann nur ein Bild auf einmal importiert werden, es wurden aber %1 Dateien übergeben.</translation>
    </message>
    <message>
        <source>Only a picture on this computer can be imported; this one is at %1.</source>
        <translation>Nur ein Bild auf diesem Rechner kann importiert werden; dieses liegt unter %1.</translation>
    </message>
    <message>
        <source>What was dropped is not a picture.</source>
        <translation>Was abgelegt wurde, ist kein Bild.</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Die Zwischenablage enthält kein Bild.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
</context>
</TS>
