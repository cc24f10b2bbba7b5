<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalog</name>
    <message>
        <source>Cannot load the icon picture(s) %1 from &quot;%2&quot;</source>
        <translation>Die Symbolbilder %1 aus „%2“ können nicht geladen werden</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>A preset file could not be read:
</source>
        <translation>Eine Voreinstellungsdatei konnte nicht gelesen werden:
</translation>
    </message>
</context>
<context>
    <name>FormatSettingsWindow</name>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</source>
        <translation>Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen Vielfache von 2 sein und zwischen 64*64 und 1920*1280 liegen.</translation>
    </message>
    <message>
        <source>The choice %1 of %2 has no value</source>
        <translation>Die Auswahl %1 von %2 hat keinen Wert</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Quality / Bit rate:</source>
        <translation>Qualität / Bitrate:</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Save as preset...</source>
        <translation>Als Voreinstellung speichern...</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1: about %2 a minute</source>
        <translation>%1: etwa %2 pro Minute</translation>
    </message>
    <message>
        <source>Two passes, the sound included</source>
        <translation>Zwei Durchgänge, Ton eingeschlossen</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Als Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>Error setting profile</source>
        <translation>Fehler beim Einstellen des Profils</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
</context>
<context>
    <name>ProfileChooser</name>
    <message>
        <source>A preset file could not be read:
</source>
        <translation>Eine Voreinstellungsdatei konnte nicht gelesen werden:
</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Import preset...</source>
        <translation>Voreinstellung importieren...</translation>
    </message>
    <message>
        <source>Export preset...</source>
        <translation>Voreinstellung exportieren...</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Rename preset</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Die Voreinstellung „%1“ löschen?</translation>
    </message>
    <message>
        <source>Import preset</source>
        <translation>Voreinstellung importieren</translation>
    </message>
    <message>
        <source>Export preset</source>
        <translation>Voreinstellung exportieren</translation>
    </message>
    <message>
        <source>The main window does not exist</source>
        <translation>Das Hauptfenster existiert nicht</translation>
    </message>
    <message>
        <source>Error on profile %1, format %2 choosing</source>
        <translation>Fehler bei der Wahl von Profil %1, Format %2</translation>
    </message>
    <message>
        <source>Error Drawing Cell: profile %1, format %2</source>
        <translation>Fehler beim Zeichnen der Zelle: Profil %1, Format %2</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
</context>
</TS>
