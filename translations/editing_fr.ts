<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CropEditor</name>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Aperçu de l&apos;original</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Aperçu du résultat</translation>
    </message>
    <message>
        <source>Play full video</source>
        <translation>Lire toute la vidéo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Crop area left:</source>
        <translation>Recadrage, gauche&#xa0;:</translation>
    </message>
    <message>
        <source>Crop area top:</source>
        <translation>Recadrage, haut&#xa0;:</translation>
    </message>
    <message>
        <source>Crop area width:</source>
        <translation>Recadrage, largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Crop area height:</source>
        <translation>Recadrage, hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Format d&apos;image&#xa0;:</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Conserver l&apos;original</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Tout réinitialiser</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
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
        <source>Player %1 did not become ready to play within %2 seconds.</source>
        <translation>Le lecteur %1 n&apos;était pas prêt à lire après %2 secondes.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Format d&apos;image</translation>
    </message>
</context>
<context>
    <name>CropGeometry</name>
    <message>
        <source>Error painting Selection Area. BitmapWidth=%1; BitmapHeight=%2; AspectRatio=%3</source>
        <translation>Erreur lors du dessin de la zone de sélection. BitmapWidth=%1; BitmapHeight=%2; AspectRatio=%3</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Opération en virgule flottante non valide</translation>
    </message>
</context>
<context>
    <name>FileInfoWindow</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Subtitles (pictures)</source>
        <translation>Sous-titres (images)</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <source>is not preseted</source>
        <translation>n&apos;est pas indiqué</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <translation>%1 Kb</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Nom du fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Media Length:</source>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution&#xa0;:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Débit&#xa0;:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Images/s&#xa0;:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Échantillonnage&#xa0;:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux&#xa0;:</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Pistes</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>#</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Chapitres</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1x%2</source>
        <translation>%1 × %2</translation>
    </message>
    <message numerus="yes">
        <source>%n channel</source>
        <translation>
            <numerusform>%n canal</numerusform>
            <numerusform>%n canaux</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>No chapters</source>
        <translation>Aucun chapitre</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
</context>
<context>
    <name>TrimEditor</name>
    <message>
        <source>Trim</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Start mark</source>
        <translation>Repère de début</translation>
    </message>
    <message>
        <source>End mark</source>
        <translation>Repère de fin</translation>
    </message>
    <message>
        <source>Play full video</source>
        <translation>Lire toute la vidéo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>[ Start</source>
        <translation>[ Début</translation>
    </message>
    <message>
        <source>Set start</source>
        <translation>Définir le début</translation>
    </message>
    <message>
        <source>End ]</source>
        <translation>Fin ]</translation>
    </message>
    <message>
        <source>Set end</source>
        <translation>Définir la fin</translation>
    </message>
    <message>
        <source>Play trimmed video</source>
        <translation>Lire la vidéo découpée</translation>
    </message>
    <message>
        <source>Hours 0 to 99, minutes and seconds 0 to 59; Enter takes the time</source>
        <translation>Heures de 0 à 99, minutes et secondes de 0 à 59&#xa0;; Entrée valide l&apos;heure</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Take the start time</source>
        <translation>Valider l&apos;heure de début</translation>
    </message>
    <message>
        <source>Take the end time</source>
        <translation>Valider l&apos;heure de fin</translation>
    </message>
    <message>
        <source>Set start time:</source>
        <translation>Heure de début&#xa0;:</translation>
    </message>
    <message>
        <source>Set end time:</source>
        <translation>Heure de fin&#xa0;:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Error open file: %1</source>
        <translation>Erreur à l&apos;ouverture du fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>End time: %1. Type hh:mm:ss.</source>
        <translation>Heure de fin&#xa0;: %1. Saisissez hh:mm:ss.</translation>
    </message>
    <message>
        <source>Start time: %1. Type hh:mm:ss.</source>
        <translation>Heure de début&#xa0;: %1. Saisissez hh:mm:ss.</translation>
    </message>
    <message>
        <source>End time: %1 is past the end of the file (%2). Type a time within it.</source>
        <translation>Heure de fin&#xa0;: %1 dépasse la fin du fichier (%2). Saisissez une heure comprise dans le fichier.</translation>
    </message>
    <message>
        <source>Start time: %1 is at or past the end of the file (%2). Type a time within it.</source>
        <translation>Heure de début&#xa0;: %1 atteint ou dépasse la fin du fichier (%2). Saisissez une heure comprise dans le fichier.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Set start time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Set end time</source>
        <translation>Heure de fin</translation>
    </message>
</context>
<context>
    <name>TrimMath</name>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une heure valide</translation>
    </message>
</context>
</TS>
