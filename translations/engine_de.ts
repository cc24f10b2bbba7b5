<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileNames</name>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>is a folder, not a media file</source>
        <translation>ist ein Ordner, keine Mediendatei</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a media file</source>
        <translation>ist eine benannte Pipe (FIFO), keine Mediendatei</translation>
    </message>
    <message>
        <source>is a device, not a media file</source>
        <translation>ist ein Gerät, keine Mediendatei</translation>
    </message>
    <message>
        <source>is a socket, not a media file</source>
        <translation>ist ein Socket, keine Mediendatei</translation>
    </message>
    <message>
        <source>is not a regular file, not a media file</source>
        <translation>ist keine reguläre Datei, keine Mediendatei</translation>
    </message>
    <message>
        <source>%1 is longer than its folder allows; the output is %2</source>
        <translation>%1 ist länger, als sein Ordner erlaubt; die Ausgabe ist %2</translation>
    </message>
    <message>
        <source>%1 already exists and was kept; the new output is %2</source>
        <translation>%1 existiert bereits und wurde behalten; die neue Ausgabe ist %2</translation>
    </message>
</context>
<context>
    <name>InstalledSDL</name>
    <message>
        <source>the SDL2 library libSDL2-2.0.so.0 is not installed (%1)</source>
        <translation>die SDL2-Bibliothek libSDL2-2.0.so.0 ist nicht installiert (%1)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>the dynamic loader does not say where libSDL2-2.0.so.0 lies</source>
        <translation>der dynamische Lader sagt nicht, wo libSDL2-2.0.so.0 liegt</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>Cannot load the media library: %1</source>
        <translation>Die Medienbibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Cannot load the media library: %1 is version %2, this program needs version %3</source>
        <translation>Die Medienbibliothek kann nicht geladen werden: %1 hat Version %2, dieses Programm braucht Version %3</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Cannot load the SDL library: %1</source>
        <translation>Die SDL-Bibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Cannot load the SDL library: %1 is not an SDL library</source>
        <translation>Die SDL-Bibliothek kann nicht geladen werden: %1 ist keine SDL-Bibliothek</translation>
    </message>
</context>
</TS>
