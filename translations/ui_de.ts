<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EngineLoading</name>
    <message>
        <source>Error Loading AV Lib: %1</source>
        <translation>Fehler beim Laden der AV-Bibliothek: %1</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 is not a folder; the sound library is not copied there</source>
        <translation>%1 ist kein Ordner; die Tonbibliothek wird nicht dorthin kopiert</translation>
    </message>
    <message>
        <source>%1 belongs to another user; the sound library is not copied there</source>
        <translation>%1 gehört einem anderen Benutzer; die Tonbibliothek wird nicht dorthin kopiert</translation>
    </message>
    <message>
        <source>%1 can be used by other users; the sound library is not copied there</source>
        <translation>%1 kann von anderen Benutzern verwendet werden; die Tonbibliothek wird nicht dorthin kopiert</translation>
    </message>
    <message>
        <source>%1 is not a regular file; it is not loaded</source>
        <translation>%1 ist keine reguläre Datei; sie wird nicht geladen</translation>
    </message>
    <message>
        <source>%1 belongs to another user; it is not loaded</source>
        <translation>%1 gehört einem anderen Benutzer; die Datei wird nicht geladen</translation>
    </message>
    <message>
        <source>%1 can be changed by other users; it is not loaded</source>
        <translation>%1 kann von anderen Benutzern geändert werden; die Datei wird nicht geladen</translation>
    </message>
    <message>
        <source>Error loading SDL library</source>
        <translation>Fehler beim Laden der SDL-Bibliothek</translation>
    </message>
    <message>
        <source>Error loading SDL library for player1</source>
        <translation>Fehler beim Laden der SDL-Bibliothek für player1</translation>
    </message>
    <message>
        <source>Error loading SDL library for player2</source>
        <translation>Fehler beim Laden der SDL-Bibliothek für player2</translation>
    </message>
</context>
<context>
    <name>RunGuarded</name>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>SkinCaptionBar</name>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>Aufrollen</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
