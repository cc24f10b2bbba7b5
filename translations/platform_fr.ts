<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Mail</name>
    <message>
        <source>No mail server is set</source>
        <translation>Aucun serveur de messagerie n&apos;est défini</translation>
    </message>
    <message>
        <source>The sender address is not valid</source>
        <translation>L&apos;adresse de l&apos;expéditeur n&apos;est pas valide</translation>
    </message>
    <message>
        <source>No recipient is set</source>
        <translation>Aucun destinataire n&apos;est défini</translation>
    </message>
    <message>
        <source>The recipient address is not valid</source>
        <translation>L&apos;adresse du destinataire n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The mail server setting is not valid</source>
        <translation>Le réglage du serveur de messagerie n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The mail client could not start</source>
        <translation>Le client de messagerie n&apos;a pas pu démarrer</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Open output folder</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>The settings file %1 was not read: %2. It was kept as %3; default settings are used</source>
        <translation>Le fichier des réglages %1 n&apos;a pas été lu&#xa0;: %2. Il a été gardé sous %3&#xa0;; les réglages par défaut sont utilisés</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. Default settings are used and are not saved</source>
        <translation>Le fichier des réglages %1 n&apos;a pas été lu&#xa0;: %2. Les réglages par défaut sont utilisés et ne sont pas enregistrés</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: %2. It was left as it is; default settings are used and are not saved there</source>
        <translation>Le fichier des réglages %1 n&apos;a pas été lu&#xa0;: %2. Il a été laissé tel quel&#xa0;; les réglages par défaut sont utilisés et n&apos;y sont pas enregistrés</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1</source>
        <translation>Impossible d&apos;écrire le fichier des réglages %1</translation>
    </message>
</context>
<context>
    <name>SafeFiles</name>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>c&apos;est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>il dépasse %1</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation>c&apos;est un lien vers rien</translation>
    </message>
</context>
</TS>
