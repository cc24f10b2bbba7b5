<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Mail</name>
    <message>
        <source>No mail server is set</source>
        <translation>Kein Mailserver ist eingestellt</translation>
    </message>
    <message>
        <source>The sender address is not valid</source>
        <translation>Die Absenderadresse ist ungültig</translation>
    </message>
    <message>
        <source>No recipient is set</source>
        <translation>Kein Empfänger ist eingestellt</translation>
    </message>
    <message>
        <source>The recipient address is not valid</source>
        <translation>Die Empfängeradresse ist ungültig</translation>
    </message>
    <message>
        <source>The mail server setting is not valid</source>
        <translation>Die Mailserver-Einstellung ist ungültig</translation>
    </message>
    <message>
        <source>The mail client could not start</source>
        <translation>Das Mailprogramm konnte nicht starten</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>The settings file %1 was not read: %2. It was kept as %3; default settings are used</source>
        <translation>Die Einstellungsdatei %1 wurde nicht gelesen: %2. Sie wurde als %3 aufbewahrt; die Standardeinstellungen werden verwendet</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. Default settings are used and are not saved</source>
        <translation>Die Einstellungsdatei %1 wurde nicht gelesen: %2. Die Standardeinstellungen werden verwendet und nicht gespeichert</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. It was left as it is; default settings are used and are not saved there</source>
        <translation>Die Einstellungsdatei %1 wurde nicht gelesen: %2. Sie blieb unverändert; die Standardeinstellungen werden verwendet und dort nicht gespeichert</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SafeFiles</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>es ist %1, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>sie ist größer als %1</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation>es ist ein Verweis ins Leere</translation>
    </message>
</context>
</TS>
