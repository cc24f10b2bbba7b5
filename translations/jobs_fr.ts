<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>JobTableModel</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>environ %1</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Trimmed Length</source>
        <translation>Durée découpée</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Taille estimée</translation>
    </message>
    <message>
        <source>Destination File</source>
        <translation>Fichier cible</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
</TS>
