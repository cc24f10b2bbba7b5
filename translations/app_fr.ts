<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Assistance :</translation>
    </message>
    <message>
        <source>Copyright © 2009-2026 Tarnwell Software. All rights reserved.</source>
        <translation>Copyright © 2009-2026 Tarnwell Software. Tous droits réservés.</translation>
    </message>
    <message>
        <source>This program is protected by copyright law.
Copying or passing it on without the maker&apos;s
permission is not allowed.</source>
        <translation>Ce programme est protégé par le droit d&apos;auteur.
Toute copie ou diffusion sans l&apos;autorisation
de l&apos;éditeur est interdite.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cannot open the picture &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir l&apos;image « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: quorrel [FILE]...
Converts video and audio files into formats for portable players: the
Tarnwell Quorrel window, with its job list, profiles, crop, trim and preview.

Each FILE (or file:// address) is added to the job list, as if dropped on
the window. When a converter of this user already runs, the files join its
list and no second window opens.

  -h, --help     show this text and exit
      --version  show the version and exit

Settings are kept in ~/.config/Tarnwell/, the job list in
~/.local/share/quorrel/. quorrel-convert converts without a window.
</source>
        <translation>Utilisation : quorrel [FICHIER]...
Convertit des fichiers vidéo et audio dans des formats pour baladeurs : la
fenêtre de Tarnwell Quorrel, avec sa liste de tâches, ses profils, le
recadrage, le découpage et l&apos;aperçu.

Chaque FICHIER (ou adresse file://) est ajouté à la liste de tâches, comme
s&apos;il était déposé sur la fenêtre. Si un convertisseur de cet utilisateur
tourne déjà, les fichiers rejoignent sa liste et aucune deuxième fenêtre ne
s&apos;ouvre.

  -h, --help     afficher ce texte et quitter
      --version  afficher la version et quitter

Les paramètres sont conservés dans ~/.config/Tarnwell/, la liste de tâches
dans ~/.local/share/quorrel/. quorrel-convert convertit sans fenêtre.
</translation>
    </message>
</context>
<context>
    <name>ErrorWindow</name>
    <message>
        <source>The error report could not be sent, and no mail program could be opened for it. Please send the details to %1.</source>
        <translation>Le rapport d&apos;erreur n&apos;a pas pu être envoyé, et aucun programme de messagerie n&apos;a pu être ouvert pour lui. Veuillez envoyer les détails à %1.</translation>
    </message>
    <message>
        <source>The error report could not be sent, and no mail program could be opened for it.</source>
        <translation>Le rapport d&apos;erreur n&apos;a pas pu être envoyé, et aucun programme de messagerie n&apos;a pu être ouvert pour lui.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>The following error occurred:</source>
        <translation>L&apos;erreur suivante s&apos;est produite :</translation>
    </message>
    <message>
        <source>Error report is generated. Please send it to developers to fix the problem.</source>
        <translation>Rapport d&apos;erreur créé. Envoyez-le aux développeurs pour corriger l&apos;erreur.</translation>
    </message>
    <message>
        <source>If you want to be notified when the problem is fixed, you can leave</source>
        <translation>Si vous souhaitez être averti quand le problème sera corrigé, laissez</translation>
    </message>
    <message>
        <source>your contact information. You can also provide details of the problem. </source>
        <translation>vos coordonnées. Vous pouvez aussi décrire le problème plus en détail. </translation>
    </message>
    <message>
        <source>Your Name:</source>
        <translation>Votre nom :</translation>
    </message>
    <message>
        <source>Your E-Mail:</source>
        <translation>Votre e-mail :</translation>
    </message>
    <message>
        <source>Details:</source>
        <translation>Détails :</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>EventsLogWindow</name>
    <message>
        <source>Events Log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FileAdder</name>
    <message>
        <source>The file&apos;s streams could not be read</source>
        <translation>Les flux du fichier n&apos;ont pas pu être lus</translation>
    </message>
    <message>
        <source>is a folder without media files</source>
        <translation>est un dossier sans fichier multimédia</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The main window does not exist</source>
        <translation>La fenêtre principale n&apos;existe pas</translation>
    </message>
    <message>
        <source>Error writing data to Registry</source>
        <translation>Erreur lors de l&apos;écriture des paramètres</translation>
    </message>
</context>
<context>
    <name>ShortcutsWindow</name>
    <message>
        <source>%1 menu</source>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
