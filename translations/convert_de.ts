<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Converting &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>„%1“ wird in „%2“ umgewandelt</translation>
    </message>
    <message>
        <source>Error trying shut down the Windows</source>
        <translation>Fehler beim Versuch, den Computer herunterzufahren</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Converting ...</source>
        <translation>Umwandlung läuft ...</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Diese Datei</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Open output folder when conversion completed</source>
        <translation>Zielordner nach der Umwandlung öffnen</translation>
    </message>
    <message>
        <source>Shut down computer when conversion completed</source>
        <translation>Computer nach der Umwandlung herunterfahren</translation>
    </message>
    <message>
        <source>Run at low priority</source>
        <translation>Mit niedriger Priorität ausführen</translation>
    </message>
    <message>
        <source>Lets other programs go first. Checked during a conversion, it applies from the next file; unchecked, from the next conversion.</source>
        <translation>Lässt anderen Programmen den Vortritt. Während einer Umwandlung eingeschaltet, gilt es ab der nächsten Datei; ausgeschaltet ab der nächsten Umwandlung.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Speed: %1</source>
        <translation>Geschwindigkeit: %1</translation>
    </message>
    <message>
        <source>Converting %1 files side by side</source>
        <translation>%1 Dateien werden gleichzeitig umgewandelt</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Umwandlung läuft...</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more (see the events log)</source>
        <translation>
            <numerusform>... und %n weitere (siehe Ereignisprotokoll)</numerusform>
            <numerusform>... und %n weitere (siehe Ereignisprotokoll)</numerusform>
        </translation>
    </message>
    <message>
        <source>Not converted:
%1</source>
        <translation>Nicht umgewandelt:
%1</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; could not be opened.</source>
        <translation>Der Zielordner „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Conversion terminated with error: %1</source>
        <translation>Umwandlung mit Fehler abgebrochen: %1</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Conversion cancelled by user.</source>
        <translation>Umwandlung vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Pause or resume the conversion (%1)</source>
        <translation>Umwandlung anhalten oder fortsetzen (%1)</translation>
    </message>
</context>
</TS>
