<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Catalog</name>
    <message>
        <source>The format line holds control characters</source>
        <translation>La ligne de format contient des caractères de contrôle</translation>
    </message>
    <message>
        <source>The format line has no %1 attribute</source>
        <translation>La ligne de format n&apos;a pas d&apos;attribut %1</translation>
    </message>
    <message>
        <source>Error loading profiles</source>
        <translation>Erreur lors du chargement des profils</translation>
    </message>
    <message>
        <source>Formats.dat line %1 is damaged</source>
        <translation>La ligne %1 de Formats.dat est endommagée</translation>
    </message>
    <message>
        <source>Formats.dat line %1: %2; the format is not offered</source>
        <translation>Ligne %1 de Formats.dat&#xa0;: %2&#xa0;; le format n&apos;est pas proposé</translation>
    </message>
    <message>
        <source>Error loading formats</source>
        <translation>Erreur lors du chargement des formats</translation>
    </message>
    <message>
        <source>Error initialising profiles</source>
        <translation>Erreur lors de l&apos;initialisation des profils</translation>
    </message>
    <message>
        <source>The remembered format &quot;%1&quot; moved from profile %2, format %3 to profile %4, format %5 of the catalogue; it was found by its title</source>
        <translation>Le format mémorisé &quot;%1&quot; est passé du profil %2, format %3 au profil %4, format %5 du catalogue&#xa0;; il a été retrouvé par son titre</translation>
    </message>
    <message>
        <source>The last edited format &quot;%1&quot; moved from profile %2, format %3 to profile %4, format %5 of the catalogue; it was found by its title</source>
        <translation>Le dernier format modifié &quot;%1&quot; est passé du profil %2, format %3 au profil %4, format %5 du catalogue&#xa0;; il a été retrouvé par son titre</translation>
    </message>
</context>
<context>
    <name>ConversionRun</name>
    <message>
        <source>Conversion successfully done.</source>
        <translation>Conversion terminée avec succès.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>Conversion failed: %1 was not converted.</source>
        <translation>Échec de la conversion&#xa0;: %1 n&apos;a pas été converti.</translation>
    </message>
    <message>
        <source>Conversion finished: %1 of %2 files failed (%3).</source>
        <translation>Conversion terminée&#xa0;: %1 sur %2 fichiers en échec (%3).</translation>
    </message>
    <message>
        <source>Conversion finished with errors</source>
        <translation>Conversion terminée avec des erreurs</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted, %1 failed.</source>
        <translation>
            <numerusform>%n fichier converti, %1 en échec.</numerusform>
            <numerusform>%n fichiers convertis, %1 en échec.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted.</source>
        <translation>
            <numerusform>%n fichier converti.</numerusform>
            <numerusform>%n fichiers convertis.</numerusform>
        </translation>
    </message>
    <message>
        <source>the conversion did not finish</source>
        <translation>la conversion ne s&apos;est pas terminée</translation>
    </message>
</context>
<context>
    <name>Decryptor</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Impossible de lire le fichier &quot;%1&quot;&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>MOD files</source>
        <translation>Fichiers MOD</translation>
    </message>
    <message>
        <source>High-definition files</source>
        <translation>Fichiers haute définition</translation>
    </message>
    <message>
        <source>AVI files</source>
        <translation>Fichiers AVI</translation>
    </message>
    <message>
        <source>MPEG-4 files</source>
        <translation>Fichiers MPEG-4</translation>
    </message>
    <message>
        <source>MPEG files</source>
        <translation>Fichiers MPEG</translation>
    </message>
    <message>
        <source>3GP files</source>
        <translation>Fichiers 3GP</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media Video</translation>
    </message>
    <message>
        <source>Real Media files</source>
        <translation>Fichiers Real Media</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Fichiers Vidéo CD</translation>
    </message>
    <message>
        <source>Quick Time files</source>
        <translation>Fichiers QuickTime</translation>
    </message>
    <message>
        <source>Flash Video files</source>
        <translation>Fichiers Flash Video</translation>
    </message>
    <message>
        <source>Matroska files</source>
        <translation>Fichiers Matroska</translation>
    </message>
    <message>
        <source>Digital Video files</source>
        <translation>Fichiers vidéo numérique (DV)</translation>
    </message>
    <message>
        <source>NUT files</source>
        <translation>Fichiers NUT</translation>
    </message>
    <message>
        <source>Raw h.264 video files</source>
        <translation>Fichiers vidéo H.264 bruts</translation>
    </message>
    <message>
        <source>Nullsoft Stream Video</source>
        <translation>Nullsoft Stream Video</translation>
    </message>
    <message>
        <source>Video Object files</source>
        <translation>Fichiers Video Object</translation>
    </message>
    <message>
        <source>Advanced Audio Coding</source>
        <translation>Advanced Audio Coding</translation>
    </message>
    <message>
        <source>Dolby-digital AC-3</source>
        <translation>Dolby Digital AC-3</translation>
    </message>
    <message>
        <source>Monkey&apos;s Audio</source>
        <translation>Monkey&apos;s Audio</translation>
    </message>
    <message>
        <source>Digital Theater System</source>
        <translation>Digital Theater System</translation>
    </message>
    <message>
        <source>Free Lossless Audio</source>
        <translation>Free Lossless Audio</translation>
    </message>
    <message>
        <source>Matroska Audio</source>
        <translation>Matroska Audio</translation>
    </message>
    <message>
        <source>MPEG Audio</source>
        <translation>Audio MPEG</translation>
    </message>
    <message>
        <source>MP2 MPEG-1 layer 2 audio</source>
        <translation>Audio MP2 MPEG-1 couche 2</translation>
    </message>
    <message>
        <source>MP3 MPEG-1 layer 3 audio</source>
        <translation>Audio MP3 MPEG-1 couche 3</translation>
    </message>
    <message>
        <source>MPEG-4 Audio</source>
        <translation>Audio MPEG-4</translation>
    </message>
    <message>
        <source>Musepack</source>
        <translation>Musepack</translation>
    </message>
    <message>
        <source>OptimFROG Audio</source>
        <translation>OptimFROG Audio</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio</source>
        <translation>Audio Ogg Vorbis</translation>
    </message>
    <message>
        <source>RealAudio files</source>
        <translation>Fichiers RealAudio</translation>
    </message>
    <message>
        <source>The True Audio</source>
        <translation>The True Audio</translation>
    </message>
    <message>
        <source>Waveform files</source>
        <translation>Fichiers Wave</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>All Supported Formats</source>
        <translation>Tous les formats pris en charge</translation>
    </message>
    <message>
        <source>Video Formats</source>
        <translation>Formats vidéo</translation>
    </message>
    <message>
        <source>Audio Formats</source>
        <translation>Formats audio</translation>
    </message>
</context>
<context>
    <name>JobList</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>environ %1</translation>
    </message>
</context>
<context>
    <name>JobListFile</name>
    <message>
        <source>a job without &quot;source&quot;</source>
        <translation>une tâche sans &quot;source&quot;</translation>
    </message>
    <message>
        <source>%1 is left alone (%2)</source>
        <translation>%1 est laissé tel quel (%2)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>pas un objet JSON</translation>
    </message>
    <message>
        <source>no &quot;version&quot;</source>
        <translation>pas de &quot;version&quot;</translation>
    </message>
    <message>
        <source>a job is not an object</source>
        <translation>une tâche n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>Job dropped from the list: %1 no longer exists</source>
        <translation>Tâche retirée de la liste&#xa0;: %1 n&apos;existe plus</translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; moved from profile %3, format %4 to profile %5, format %6 of the catalogue; the format is kept</source>
        <translation>%1&#xa0;: son format &quot;%2&quot; est passé du profil %3, format %4 au profil %5, format %6 du catalogue&#xa0;; le format est conservé</translation>
    </message>
    <message>
        <source>%1: its profile %2, format %3 no longer exists; the current one is used</source>
        <translation>%1&#xa0;: son profil %2, format %3 n&apos;existe plus&#xa0;; le format actuel est utilisé</translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; is no longer in the catalogue; &quot;%3&quot; at its place is used</source>
        <translation>%1&#xa0;: son format &quot;%2&quot; n&apos;est plus dans le catalogue&#xa0;; &quot;%3&quot;, à sa place, est utilisé</translation>
    </message>
    <message>
        <source>The saved job list %1 was not read: %2. It was left as it is, the list starts empty and is not saved there</source>
        <translation>La liste de tâches enregistrée %1 n&apos;a pas été lue&#xa0;: %2. Elle a été laissée telle quelle, la liste commence vide et n&apos;y est pas enregistrée</translation>
    </message>
    <message>
        <source>The saved job list %1 is damaged (%2); it was kept as %3 and the list starts empty</source>
        <translation>La liste de tâches enregistrée %1 est endommagée (%2)&#xa0;; elle a été gardée sous %3 et la liste commence vide</translation>
    </message>
    <message>
        <source>The saved job list %1 is of another version (%2); it was kept as %3 and the list starts empty</source>
        <translation>La liste de tâches enregistrée %1 est d&apos;une autre version (%2)&#xa0;; elle a été gardée sous %3 et la liste commence vide</translation>
    </message>
    <message numerus="yes">
        <source>Job list restored: %n job(s)</source>
        <translation>
            <numerusform>Liste de tâches restaurée&#xa0;: %n tâche</numerusform>
            <numerusform>Liste de tâches restaurée&#xa0;: %n tâches</numerusform>
        </translation>
    </message>
    <message>
        <source>The job list could not be saved to %1: %2</source>
        <translation>La liste de tâches n&apos;a pas pu être enregistrée dans %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>OutputGeometry</name>
    <message>
        <source>%1 cannot be converted: its picture of %2x%3 pixels is too large; a side of at most %4 pixels can be converted.</source>
        <translation>%1 ne peut pas être converti&#xa0;: son image de %2x%3 pixels est trop grande&#xa0;; un côté d&apos;au plus %4 pixels peut être converti.</translation>
    </message>
    <message>
        <source>%1x%2 pixels after the crop</source>
        <translation>%1x%2 pixels après recadrage</translation>
    </message>
    <message>
        <source>%1x%2 pixels</source>
        <translation>%1x%2 pixels</translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as high as it is wide; at most %4 times can be converted.</source>
        <translation>%1 ne peut pas être converti&#xa0;: son image (%2) est %3 fois plus haute que large&#xa0;; au plus %4 fois peut être converti.</translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as wide as it is high; at most %4 times can be converted.</source>
        <translation>%1 ne peut pas être converti&#xa0;: son image (%2) est %3 fois plus large que haute&#xa0;; au plus %4 fois peut être converti.</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>A &quot;{&quot; has no &quot;}&quot; to end its field.</source>
        <translation>Un &quot;{&quot; n&apos;a pas de &quot;}&quot; pour fermer son champ.</translation>
    </message>
    <message>
        <source>Unknown field {%1}. Use {name}, {profile}, {format}, {width}x{height}, {date} or {n}.</source>
        <translation>Champ inconnu {%1}. Utilisez {name}, {profile}, {format}, {width}x{height}, {date} ou {n}.</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>not a preset file</source>
        <translation>pas un fichier de préréglage</translation>
    </message>
    <message>
        <source>a preset of a newer version (%1)</source>
        <translation>un préréglage d&apos;une version plus récente (%1)</translation>
    </message>
    <message>
        <source>the preset has no name or no format</source>
        <translation>le préréglage n&apos;a pas de nom ou pas de format</translation>
    </message>
    <message>
        <source>the field %1 is not a text</source>
        <translation>le champ %1 n&apos;est pas un texte</translation>
    </message>
    <message>
        <source>the preset names no file extension</source>
        <translation>le préréglage ne donne pas d&apos;extension de fichier</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation>&quot;%1&quot; est endommagé&#xa0;: %2</translation>
    </message>
    <message>
        <source>no object</source>
        <translation>pas d&apos;objet</translation>
    </message>
    <message>
        <source>Cannot write the preset &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire le préréglage &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file; it is not read</source>
        <translation>&quot;%1&quot; n&apos;est pas un fichier ordinaire&#xa0;; il n&apos;est pas lu</translation>
    </message>
    <message>
        <source>%1; it was set aside as &quot;%2&quot;</source>
        <translation>%1&#xa0;; il a été mis de côté sous &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1; it could not be set aside</source>
        <translation>%1&#xa0;; il n&apos;a pas pu être mis de côté</translation>
    </message>
    <message>
        <source>A preset needs a name</source>
        <translation>Un préréglage a besoin d&apos;un nom</translation>
    </message>
    <message>
        <source>Cannot make the presets folder &quot;%1&quot;</source>
        <translation>Impossible de créer le dossier des préréglages &quot;%1&quot;</translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; already exists</source>
        <translation>Un préréglage nommé &quot;%1&quot; existe déjà</translation>
    </message>
    <message>
        <source>Cannot delete the preset &quot;%1&quot;: %2</source>
        <translation>Impossible de supprimer le préréglage &quot;%1&quot;&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>RunClock</name>
    <message>
        <source>File %1 of %2</source>
        <translation>Fichier %1 sur %2</translation>
    </message>
    <message>
        <source>Files %1 of %2</source>
        <translation>Fichiers %1 sur %2</translation>
    </message>
    <message>
        <source>Elapsed: %1</source>
        <translation>Écoulé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Time left: estimating...</source>
        <translation>Temps restant&#xa0;: estimation...</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Temps restant&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <source>%1x realtime</source>
        <translation>%1x temps réel</translation>
    </message>
    <message>
        <source>Converted &quot;%1&quot; in %2</source>
        <translation>&quot;%1&quot; converti en %2</translation>
    </message>
</context>
<context>
    <name>SoundChoice</name>
    <message>
        <source>The %1 container carries one sound track</source>
        <translation>Le conteneur %1 porte une seule piste son</translation>
    </message>
</context>
<context>
    <name>StartChecks</name>
    <message>
        <source>A name cannot contain &quot;/&quot;: the file is written into the output folder.</source>
        <translation>Un nom ne peut pas contenir &quot;/&quot;&#xa0;: le fichier est écrit dans le dossier de sortie.</translation>
    </message>
    <message>
        <source>A name cannot begin with &quot;..&quot;.</source>
        <translation>Un nom ne peut pas commencer par &quot;..&quot;.</translation>
    </message>
    <message>
        <source>A name cannot contain a null character.</source>
        <translation>Un nom ne peut pas contenir de caractère nul.</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>%1: the source file %2; put it back or remove it from the list</source>
        <translation>%1&#xa0;: le fichier source %2&#xa0;; remettez-le en place ou retirez-le de la liste</translation>
    </message>
    <message>
        <source>%1: the output name &quot;%2&quot; is refused. %3 Rename it (F2).</source>
        <translation>%1&#xa0;: le nom de sortie &quot;%2&quot; est refusé. %3 Renommez-le (F2).</translation>
    </message>
    <message>
        <source>%1: its start (%2) is at or past the end of the file (%3); set the trim again</source>
        <translation>%1&#xa0;: son début (%2) est à la fin du fichier (%3) ou au-delà&#xa0;; refaites le découpage</translation>
    </message>
</context>
<context>
    <name>TaskBuilder</name>
    <message>
        <source>%1: left out %2</source>
        <translation>%1&#xa0;: omis&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 has no sound, so the audio format &quot;%2&quot; has nothing to write. Choose a video format for it.</source>
        <translation>%1 n&apos;a pas de son, le format audio &quot;%2&quot; n&apos;a donc rien à écrire. Choisissez-lui un format vidéo.</translation>
    </message>
    <message>
        <source>Cannot set output file: %1<byte value="xd"/>
Please choose other output folder or rename output file.</source>
        <translation>Impossible de définir le fichier de sortie&#xa0;: %1<byte value="xd"/>
Veuillez choisir un autre dossier de sortie ou renommer le fichier de sortie.</translation>
    </message>
    <message>
        <source>Cannot set output file (merged): %1</source>
        <translation>Impossible de définir le fichier de sortie (fusionné)&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>A target size needs the length of the source, which is not known</source>
        <translation>Une taille cible demande la durée de la source, qui n&apos;est pas connue</translation>
    </message>
    <message>
        <source>A target size of %1 MB is too small for %2 s of video and sound</source>
        <translation>Une taille cible de %1 Mo est trop petite pour %2 s de vidéo et de son</translation>
    </message>
    <message>
        <source>The format has no target size</source>
        <translation>Le format n&apos;a pas de taille cible</translation>
    </message>
    <message>
        <source>visually lossless</source>
        <translation>visuellement sans perte</translation>
    </message>
    <message>
        <source>high</source>
        <translation>élevée</translation>
    </message>
    <message>
        <source>good</source>
        <translation>bonne</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>moyenne</translation>
    </message>
    <message>
        <source>small</source>
        <translation>faible</translation>
    </message>
</context>
</TS>
