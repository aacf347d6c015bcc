<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
</TS>
