<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FileNames</name>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>is a folder, not a media file</source>
        <translation>est un dossier, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a media file</source>
        <translation>est un tube nommé (FIFO), pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a device, not a media file</source>
        <translation>est un périphérique, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a socket, not a media file</source>
        <translation>est un socket, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is not a regular file, not a media file</source>
        <translation>n&apos;est pas un fichier ordinaire, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>%1 is longer than its folder allows; the output is %2</source>
        <translation>%1 est plus long que son dossier ne le permet&#xa0;; la sortie est %2</translation>
    </message>
    <message>
        <source>%1 already exists and was kept; the new output is %2</source>
        <translation>%1 existe déjà et a été conservé&#xa0;; la nouvelle sortie est %2</translation>
    </message>
</context>
<context>
    <name>InstalledSDL</name>
    <message>
        <source>the SDL2 library libSDL2-2.0.so.0 is not installed (%1)</source>
        <translation>la bibliothèque SDL2 libSDL2-2.0.so.0 n&apos;est pas installée (%1)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>the dynamic loader does not say where libSDL2-2.0.so.0 lies</source>
        <translation>le chargeur dynamique n&apos;indique pas où se trouve libSDL2-2.0.so.0</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>Cannot load the media library: %1</source>
        <translation>Impossible de charger la bibliothèque multimédia&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot load the media library: %1 is version %2, this program needs version %3</source>
        <translation>Impossible de charger la bibliothèque multimédia&#xa0;: %1 est en version %2, ce programme demande la version %3</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Cannot load the SDL library: %1</source>
        <translation>Impossible de charger la bibliothèque SDL&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot load the SDL library: %1 is not an SDL library</source>
        <translation>Impossible de charger la bibliothèque SDL&#xa0;: %1 n&apos;est pas une bibliothèque SDL</translation>
    </message>
</context>
</TS>
