<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LauncherWindow</name>
    <message>
        <source>Welcome!</source>
        <translation>Willkommen!</translation>
    </message>
    <message>
        <source>Please choose your type of conversion:</source>
        <translation>Bitte wählen Sie die Art der Umwandlung:</translation>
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
        <source>Cannot load the picture &quot;%1&quot;.</source>
        <translation>Das Bild „%1“ kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>%1 is not installed in %2</source>
        <translation>%1 ist nicht in %2 installiert</translation>
    </message>
    <message>
        <source>Could not find %1<byte value="xd"/>
Please find it in the installation folder, and run.</source>
        <translation>%1 wurde nicht gefunden.<byte value="xd"/>
Bitte suchen Sie die Datei im Installationsordner und starten Sie sie.</translation>
    </message>
</context>
<context>
    <name>bundle</name>
    <message>
        <source>Usage: bundle</source>
        <translation>Aufruf: bundle</translation>
    </message>
    <message>
        <source>Shows the Ambervane suite&apos;s Welcome window, which starts the converter
the user picks: Tarnwell Quorrel or Skellow.</source>
        <translation>Zeigt das Willkommensfenster der Ambervane-Suite, das den vom Benutzer
gewählten Konverter startet: Tarnwell Quorrel oder Skellow.</translation>
    </message>
    <message>
        <source>show this text and exit</source>
        <translation>diesen Text anzeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version anzeigen und beenden</translation>
    </message>
</context>
</TS>
