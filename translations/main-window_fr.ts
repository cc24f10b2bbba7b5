<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FileAdding</name>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>File load error: %1 %2</source>
        <translation>Erreur de chargement du fichier : %1 %2</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>File load error: %1</source>
        <translation>Erreur de chargement du fichier : %1</translation>
    </message>
    <message>
        <source>File %1 is not a valid media file or its format is not supported.</source>
        <translation>Le fichier %1 n’est pas un fichier multimédia valide ou son format n’est pas pris en charge.</translation>
    </message>
    <message>
        <source>File added: %1</source>
        <translation>Fichier ajouté : %1</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); the whole file is converted</source>
        <translation>%1 : sa durée n’est qu’une estimation (~%2) ; tout le fichier est converti</translation>
    </message>
</context>
<context>
    <name>JobListMenu</name>
    <message>
        <source>Add Video Files...</source>
        <translation>Ajouter des fichiers vidéo…</translation>
    </message>
    <message>
        <source>Crop Video...</source>
        <translation>Recadrer la vidéo…</translation>
    </message>
    <message>
        <source>Clip Video...</source>
        <translation>Couper la vidéo…</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
</context>
<context>
    <name>JobListPanel</name>
    <message>
        <source>Add video</source>
        <translation>Ajouter une vidéo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Show progress</source>
        <translation>Afficher la progression</translation>
    </message>
    <message>
        <source>Adding %1 of %2</source>
        <translation>Ajout de %1 sur %2</translation>
    </message>
    <message>
        <source>Converting in the background: %1% done</source>
        <translation>Conversion en arrière-plan : %1 % effectués</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Destination File</source>
        <translation>Fichier cible</translation>
    </message>
    <message>
        <source>Stops adding files</source>
        <translation>Arrête l’ajout de fichiers</translation>
    </message>
    <message>
        <source>Add a file first</source>
        <translation>Ajoutez d’abord un fichier</translation>
    </message>
    <message>
        <source>Select a file in the list first.</source>
        <translation>Sélectionnez d’abord un fichier dans la liste.</translation>
    </message>
</context>
<context>
    <name>ListFileCommands</name>
    <message>
        <source>Job lists|*.json|All files|*</source>
        <translation>Listes de tâches|*.json|Tous les fichiers|*</translation>
    </message>
    <message>
        <source>Save list as</source>
        <translation>Enregistrer la liste sous</translation>
    </message>
    <message>
        <source>Job list.json</source>
        <translation>Liste de tâches.json</translation>
    </message>
    <message>
        <source>The list could not be saved as %1: %2</source>
        <translation>La liste n’a pas pu être enregistrée sous %1 : %2</translation>
    </message>
    <message>
        <source>Job list saved as %1</source>
        <translation>Liste de tâches enregistrée sous %1</translation>
    </message>
    <message>
        <source>Open list</source>
        <translation>Ouvrir une liste</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>it was written by another version of the program (%1)</source>
        <translation>elle a été écrite par une autre version du programme (%1)</translation>
    </message>
    <message>
        <source>The list %1 cannot be opened: %2.</source>
        <translation>La liste %1 ne peut pas être ouverte : %2.</translation>
    </message>
    <message>
        <source>Job list opened: %1 (%2 jobs)</source>
        <translation>Liste de tâches ouverte : %1 (%2 tâches)</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>New list</source>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>Add video files</source>
        <translation>Ajouter des fichiers vidéo</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Open list...</source>
        <translation>Ouvrir une liste…</translation>
    </message>
    <message>
        <source>Save list as...</source>
        <translation>Enregistrer la liste sous…</translation>
    </message>
    <message>
        <source>Start Conversion</source>
        <translation>Démarrer la conversion</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Crop Video...</source>
        <translation>Recadrer la vidéo…</translation>
    </message>
    <message>
        <source>Clip Video...</source>
        <translation>Couper la vidéo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Suite</source>
        <translation>Suite</translation>
    </message>
    <message>
        <source>Switch Converter</source>
        <translation>Changer de convertisseur</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Online Guide</source>
        <translation>Guide en ligne</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Events Log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Suite</source>
        <translation>&amp;Suite</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Play/Pause the preview</source>
        <translation>Lire/mettre en pause l’aperçu</translation>
    </message>
    <message>
        <source>Open the profile list (on the profile field)</source>
        <translation>Ouvrir la liste des profils (sur le champ Profil)</translation>
    </message>
    <message>
        <source>Return, Space, F4</source>
        <translation>Entrée, Espace, F4</translation>
    </message>
    <message>
        <source>Choose in the profile list</source>
        <translation>Choisir dans la liste des profils</translation>
    </message>
    <message>
        <source>Arrows, Return, Escape</source>
        <translation>Flèches, Entrée, Échap</translation>
    </message>
    <message>
        <source>Pause the conversion (progress window)</source>
        <translation>Mettre la conversion en pause (fenêtre de progression)</translation>
    </message>
    <message>
        <source>Next / previous control</source>
        <translation>Contrôle suivant / précédent</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Maj+Tab</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Sélectionner un dossier</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read</source>
        <translation>L’image %1 ne peut pas être lue</translation>
    </message>
    <message>
        <source>STREAMS</source>
        <translation>FLUX</translation>
    </message>
    <message>
        <source>Conversion stopped: the program was asked to end.</source>
        <translation>Conversion arrêtée : le programme a été prié de se terminer.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be written to. Choose another output folder.</source>
        <translation>Impossible d’écrire dans le dossier de sortie « %1 ». Choisissez un autre dossier de sortie.</translation>
    </message>
    <message>
        <source>Output folder does not exist. Converting to &quot;%1&quot;.</source>
        <translation>Le dossier de sortie n’existe pas. Conversion vers « %1 ».</translation>
    </message>
    <message>
        <source>Could not create temporary directory. Please choose another output folder.</source>
        <translation>Impossible de créer le dossier temporaire. Choisissez un autre dossier de sortie.</translation>
    </message>
    <message>
        <source>Add a file first</source>
        <translation>Ajoutez d’abord un fichier</translation>
    </message>
    <message>
        <source>The output names cannot be made: %1</source>
        <translation>Les noms de sortie ne peuvent pas être formés : %1</translation>
    </message>
    <message>
        <source>Nothing was converted:
%1</source>
        <translation>Rien n’a été converti :
%1</translation>
    </message>
    <message>
        <source>The files could not be joined:
%1</source>
        <translation>Les fichiers n’ont pas pu être réunis :
%1</translation>
    </message>
    <message>
        <source>Started Conversion</source>
        <translation>Conversion démarrée</translation>
    </message>
    <message>
        <source>Not converted: %1</source>
        <translation>Non converti : %1</translation>
    </message>
    <message>
        <source>File load error: %1</source>
        <translation>Erreur de chargement du fichier : %1</translation>
    </message>
    <message>
        <source>The information for this media is unavailable.</source>
        <translation>Les informations sur ce média ne sont pas disponibles.</translation>
    </message>
    <message>
        <source>Error writing file info</source>
        <translation>Erreur lors de l’écriture des informations du fichier</translation>
    </message>
    <message>
        <source>Can&apos;t edit audio formats. You can click &quot;Trim&quot; button.</source>
        <translation>Impossible de modifier les formats audio. Vous pouvez cliquer sur « Couper ».</translation>
    </message>
</context>
<context>
    <name>OutputPanel</name>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Sortie :</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Find target</source>
        <translation>Ouvrir la cible</translation>
    </message>
    <message>
        <source>Output names:</source>
        <translation>Noms de sortie :</translation>
    </message>
    <message>
        <source>How each output file is named: {name} (the job&apos;s Destination File), {profile}, {format}, {width}x{height} (the output picture&apos;s size; nothing for sound), {date} (the day of the run) and {n} (the job&apos;s place in the run). Outputs named alike are numbered &quot;NAME (2)&quot;.</source>
        <translation>Nom de chaque fichier de sortie : {name} (le fichier cible de la tâche), {profile}, {format}, {width}x{height} (la taille de l’image de sortie ; rien pour le son), {date} (le jour de la conversion) et {n} (la place de la tâche dans la conversion). Les sorties de même nom sont numérotées « NOM (2) ».</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Appliquer à tout</translation>
    </message>
    <message>
        <source>Merge to one file</source>
        <translation>Fusionner en un fichier</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <translation>Fichiers à la fois :</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>How many files convert at the same time. Automatic: one per core for sound and for video encoders that use one core; files for x264, x265, VP8, VP9 or AV1 one at a time unless cores are idle. A merge is always one file. Applies from the next conversion.</source>
        <translation>Nombre de fichiers convertis en même temps. Automatique : un par cœur pour le son et pour les encodeurs vidéo qui utilisent un cœur ; les fichiers pour x264, x265, VP8, VP9 ou AV1 un à la fois sauf si des cœurs sont libres. Une fusion est toujours un seul fichier. S’applique à partir de la prochaine conversion.</translation>
    </message>
    <message>
        <source>All sound tracks</source>
        <translation>Toutes les pistes son</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Return, Space or F4 lists the profiles</source>
        <translation>Entrée, Espace ou F4 affiche les profils</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Output names</source>
        <translation>Noms de sortie</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Fichiers à la fois</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Cannot take snapshot.
Make sure Snapshot Folder is available.</source>
        <translation>Impossible de prendre l’instantané.
Vérifiez que le dossier des instantanés est disponible.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>Ouvrir le dossier des instantanés</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>Changer le dossier des instantanés</translation>
    </message>
    <message>
        <source>Change Snapshot Format</source>
        <translation>Changer le format des instantanés</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Flux vidéo</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Flux audio</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Press Play</source>
        <translation>Appuyez sur Lecture</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Snapshot saved to %1</source>
        <translation>Instantané enregistré dans %1</translation>
    </message>
</context>
<context>
    <name>StreamLists</name>
    <message>
        <source>The subtitles burned into the picture (Subtitle#-1: none)</source>
        <translation>Les sous-titres incrustés dans l’image (Subtitle#-1 : aucun)</translation>
    </message>
    <message>
        <source>The file has one sound track</source>
        <translation>Le fichier a une seule piste son</translation>
    </message>
    <message>
        <source>%1: the chosen one is converted</source>
        <translation>%1 : celle choisie est convertie</translation>
    </message>
    <message>
        <source>Convert every sound track, with its language and title</source>
        <translation>Convertir chaque piste son, avec sa langue et son titre</translation>
    </message>
</context>
</TS>
