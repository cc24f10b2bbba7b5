<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ShippedPictures</name>
    <message>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Convert your videos for any player in three steps</source>
        <translation>Videos für jedes Abspielgerät in drei Schritten umwandeln</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Video hinzufügen</translation>
    </message>
    <message>
        <source>Click &quot;Add video&quot; or
choose File → Add
video files.</source>
        <translation>„Video hinzufügen“
klicken oder Datei →
Videodateien
hinzufügen wählen.</translation>
    </message>
    <message>
        <source>Choose a profile</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>Pick a device and a
format in the Profile
field below.</source>
        <translation>Gerät und Format im
Feld „Profil“ unten
auswählen.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Click &quot;Start&quot;. The
files are saved to the
Output folder.</source>
        <translation>„Starten“ klicken. Die
Dateien landen im
Ausgabeordner.</translation>
    </message>
    <message>
        <source>Tip: &quot;Edit&quot; crops and adjusts a video, &quot;Trim&quot; keeps just a part of it.</source>
        <translation>Tipp: „Bearbeiten“ schneidet ein Video zu, „Kürzen“ behält nur einen Teil.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Select a file and press Play</source>
        <translation>Datei wählen und Wiedergabe drücken</translation>
    </message>
</context>
</TS>
