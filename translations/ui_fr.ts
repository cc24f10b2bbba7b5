<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EngineLoading</name>
    <message>
        <source>Error Loading AV Lib: %1</source>
        <translation>Erreur lors du chargement de la bibliothèque AV : %1</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>%1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>%1 is not a folder; the sound library is not copied there</source>
        <translation>%1 n’est pas un dossier ; la bibliothèque audio n’y est pas copiée</translation>
    </message>
    <message>
        <source>%1 belongs to another user; the sound library is not copied there</source>
        <translation>%1 appartient à un autre utilisateur ; la bibliothèque audio n’y est pas copiée</translation>
    </message>
    <message>
        <source>%1 can be used by other users; the sound library is not copied there</source>
        <translation>%1 peut être utilisé par d’autres utilisateurs ; la bibliothèque audio n’y est pas copiée</translation>
    </message>
    <message>
        <source>%1 is not a regular file; it is not loaded</source>
        <translation>%1 n’est pas un fichier ordinaire ; il n’est pas chargé</translation>
    </message>
    <message>
        <source>%1 belongs to another user; it is not loaded</source>
        <translation>%1 appartient à un autre utilisateur ; il n’est pas chargé</translation>
    </message>
    <message>
        <source>%1 can be changed by other users; it is not loaded</source>
        <translation>%1 peut être modifié par d’autres utilisateurs ; il n’est pas chargé</translation>
    </message>
    <message>
        <source>Error loading SDL library</source>
        <translation>Erreur lors du chargement de la bibliothèque SDL</translation>
    </message>
    <message>
        <source>Error loading SDL library for player1</source>
        <translation>Erreur lors du chargement de la bibliothèque SDL pour player1</translation>
    </message>
    <message>
        <source>Error loading SDL library for player2</source>
        <translation>Erreur lors du chargement de la bibliothèque SDL pour player2</translation>
    </message>
</context>
<context>
    <name>RunGuarded</name>
    <message>
        <source>Unknown failure</source>
        <translation>Échec inconnu</translation>
    </message>
</context>
<context>
    <name>SkinCaptionBar</name>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>Enrouler</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
