<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>LauncherWindow</name>
    <message>
        <source>Welcome!</source>
        <translation>Bienvenue !</translation>
    </message>
    <message>
        <source>Please choose your type of conversion:</source>
        <translation>Veuillez choisir votre type de conversion :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot;.</source>
        <translation>Impossible de charger l’image « %1 ».</translation>
    </message>
    <message>
        <source>%1 is not installed in %2</source>
        <translation>%1 n’est pas installé dans %2</translation>
    </message>
    <message>
        <source>Could not find %1<byte value="xd"/>
Please find it in the installation folder, and run.</source>
        <translation>Impossible de trouver %1<byte value="xd"/>
Veuillez le chercher dans le dossier d’installation et le lancer.</translation>
    </message>
</context>
<context>
    <name>bundle</name>
    <message>
        <source>Usage: bundle</source>
        <translation>Utilisation : bundle</translation>
    </message>
    <message>
        <source>Shows the Ambervane suite&apos;s Welcome window, which starts the converter
the user picks: Tarnwell Quorrel or Skellow.</source>
        <translation>Affiche la fenêtre d’accueil de la suite Ambervane, qui lance le convertisseur
choisi par l’utilisateur : Tarnwell Quorrel ou Skellow.</translation>
    </message>
    <message>
        <source>show this text and exit</source>
        <translation>afficher ce texte et quitter</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>afficher la version et quitter</translation>
    </message>
</context>
</TS>
