<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Converting &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Conversion de «&#xa0;%1&#xa0;» en «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>Error trying shut down the Windows</source>
        <translation>Erreur lors de la tentative d&apos;arrêt de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Converting ...</source>
        <translation>Conversion en cours ...</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Ce fichier</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Open output folder when conversion completed</source>
        <translation>Ouvrir le dossier de sortie une fois la conversion terminée</translation>
    </message>
    <message>
        <source>Shut down computer when conversion completed</source>
        <translation>Éteindre l&apos;ordinateur une fois la conversion terminée</translation>
    </message>
    <message>
        <source>Run at low priority</source>
        <translation>Exécuter en priorité basse</translation>
    </message>
    <message>
        <source>Lets other programs go first. Checked during a conversion, it applies from the next file; unchecked, from the next conversion.</source>
        <translation>Laisse passer les autres programmes. Coché pendant une conversion, s&apos;applique dès le fichier suivant&#xa0;; décoché, dès la conversion suivante.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Speed: %1</source>
        <translation>Vitesse&#xa0;: %1</translation>
    </message>
    <message>
        <source>Converting %1 files side by side</source>
        <translation>Conversion de %1 fichiers en parallèle</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Conversion en cours...</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more (see the events log)</source>
        <translation>
            <numerusform>... et %n autre (voir le journal des événements)</numerusform>
            <numerusform>... et %n autres (voir le journal des événements)</numerusform>
        </translation>
    </message>
    <message>
        <source>Not converted:
%1</source>
        <translation>Non converti&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; could not be opened.</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Conversion terminated with error: %1</source>
        <translation>Conversion interrompue par une erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Conversion cancelled by user.</source>
        <translation>Conversion annulée par l&apos;utilisateur.</translation>
    </message>
    <message>
        <source>Pause or resume the conversion (%1)</source>
        <translation>Mettre en pause ou reprendre la conversion (%1)</translation>
    </message>
</context>
</TS>
