<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Mail</name>
    <message>
        <source>No mail server is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender address is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipient is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipient address is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server setting is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail client could not start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Open output folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>The settings file %1 was not read: %2. It was kept as %3; default settings are used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. Default settings are used and are not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. It was left as it is; default settings are used and are not saved there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the settings file %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeFiles</name>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
