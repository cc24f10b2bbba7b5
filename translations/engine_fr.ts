<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FileNames</name>
    <message>
        <source>no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a folder, not a media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a device, not a media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a socket, not a media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not a regular file, not a media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is longer than its folder allows; the output is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists and was kept; the new output is %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstalledSDL</name>
    <message>
        <source>the SDL2 library libSDL2-2.0.so.0 is not installed (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the dynamic loader does not say where libSDL2-2.0.so.0 lies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>Cannot load the media library: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the media library: %1 is version %2, this program needs version %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Cannot load the SDL library: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the SDL library: %1 is not an SDL library</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
