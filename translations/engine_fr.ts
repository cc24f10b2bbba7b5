<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FileNames</name>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>is a folder, not a media file</source>
        <translation>est un dossier, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a media file</source>
        <translation>est un tube nommé (FIFO), pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a device, not a media file</source>
        <translation>est un périphérique, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is a socket, not a media file</source>
        <translation>est un socket, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>is not a regular file, not a media file</source>
        <translation>n&apos;est pas un fichier ordinaire, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>%1 is longer than its folder allows; the output is %2</source>
        <translation>%1 est plus long que son dossier ne le permet&#xa0;; la sortie est %2</translation>
    </message>
    <message>
        <source>%1 already exists and was kept; the new output is %2</source>
        <translation>%1 existe déjà et a été conservé&#xa0;; la nouvelle sortie est %2</translation>
    </message>
</context>
<context>
    <name>InstalledSDL</name>
    <message>
        <source>the SDL2 library libSDL2-2.0.so.0 is not installed (%1)</source>
        <translation>la bibliothèque SDL2 libSDL2-2.0.so.0 n&apos;est pas installée (%1)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>the dynamic loader does not say where libSDL2-2.0.so.0 lies</source>
        <translation>le chargeur dynamique n&apos;indique pas où se trouve libSDL2-2.0.so.0</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>Cannot load the media library: %1</source>
        <translation>Impossible de charger la bibliothèque multimédia&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot load the media library: %1 is version %2, this program needs version %3</source>
        <translation>Impossible de charger la bibliothèque multimédia&#xa0;: %1 est en version %2, ce programme demande la version %3</translation>
    </message>
    <message>
        <source>The media library is not loaded</source>
        <translation>La bibliothèque multimédia n&apos;est pas chargée</translation>
    </message>
    <message>
        <source>The media library has no %1</source>
        <translation>La bibliothèque multimédia ne contient pas&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MediaModule</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the file holds no streams</source>
        <translation>le fichier ne contient aucun flux</translation>
    </message>
    <message>
        <source>the file holds no audio or video stream the engine can read</source>
        <translation>le fichier ne contient aucun flux audio ou vidéo que le moteur sache lire</translation>
    </message>
    <message>
        <source>No file name was given</source>
        <translation>Aucun nom de fichier n&apos;a été indiqué</translation>
    </message>
    <message>
        <source>it is a folder, not a media file</source>
        <translation>c&apos;est un dossier, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>unknown input format &quot;%1&quot;</source>
        <translation>format d&apos;entrée « %1 » inconnu</translation>
    </message>
    <message>
        <source>reading the file took too long</source>
        <translation>la lecture du fichier a pris trop de temps</translation>
    </message>
    <message>
        <source>it is a text file, not a media file</source>
        <translation>c&apos;est un fichier texte, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2)</source>
        <translation>l&apos;image est trop grande (%1x%2)</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Task %1: &quot;%2&quot; is the same conversion as &quot;%3&quot;; linked, not converted again</source>
        <translation>Tâche %1&#xa0;: « %2 » est la même conversion que « %3 »&#xa0;; lien créé, pas de nouvelle conversion</translation>
    </message>
    <message>
        <source>Task %1: &quot;%2&quot; is the same conversion as &quot;%3&quot;; copied, not converted again</source>
        <translation>Tâche %1&#xa0;: « %2 » est la même conversion que « %3 »&#xa0;; copié, pas de nouvelle conversion</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder</source>
        <translation>« %1 » est un dossier</translation>
    </message>
    <message>
        <source>Cannot add a task while converting</source>
        <translation>Impossible d&apos;ajouter une tâche pendant une conversion</translation>
    </message>
    <message>
        <source>A task can read at most %1 input files</source>
        <translation>Une tâche peut lire au plus %1 fichiers d&apos;entrée</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an output of the same task</source>
        <translation>« %1 » est une sortie de la même tâche</translation>
    </message>
    <message>
        <source>A conversion is already running</source>
        <translation>Une conversion est déjà en cours</translation>
    </message>
    <message>
        <source>No task to convert</source>
        <translation>Aucune tâche à convertir</translation>
    </message>
    <message>
        <source>Task %1 has no output file</source>
        <translation>La tâche %1 n&apos;a pas de fichier de sortie</translation>
    </message>
    <message>
        <source>The output file &quot;%1&quot; is a source of this run and would be replaced; convert without overwriting or into another folder</source>
        <translation>Le fichier de sortie « %1 » est une source de cette exécution et serait remplacé&#xa0;; convertissez sans écraser ou dans un autre dossier</translation>
    </message>
    <message>
        <source>Cannot change tasks while converting</source>
        <translation>Impossible de modifier les tâches pendant une conversion</translation>
    </message>
    <message>
        <source>No task %1</source>
        <translation>Aucune tâche %1</translation>
    </message>
    <message>
        <source>Task %1: converting into &quot;%2&quot;</source>
        <translation>Tâche %1&#xa0;: conversion vers « %2 »</translation>
    </message>
    <message>
        <source>No output file name</source>
        <translation>Aucun nom de fichier de sortie</translation>
    </message>
    <message>
        <source>The task has no input file</source>
        <translation>La tâche n&apos;a pas de fichier d&apos;entrée</translation>
    </message>
    <message>
        <source>The output file &quot;%1&quot; is an input of the same task and would be replaced by it; convert without overwriting (the output then takes the next free name) or into another folder</source>
        <translation>Le fichier de sortie « %1 » est une entrée de la même tâche et serait remplacé par elle&#xa0;; convertissez sans écraser (la sortie prend alors le prochain nom libre) ou dans un autre dossier</translation>
    </message>
    <message>
        <source>No container is known for the extension &quot;%1&quot;</source>
        <translation>Aucun conteneur n&apos;est connu pour l&apos;extension « %1 »</translation>
    </message>
    <message>
        <source>Nothing to convert: the output would hold no stream</source>
        <translation>Rien à convertir&#xa0;: la sortie ne contiendrait aucun flux</translation>
    </message>
    <message>
        <source>Unknown video encoder &quot;%1&quot;</source>
        <translation>Encodeur vidéo « %1 » inconnu</translation>
    </message>
    <message>
        <source>Unknown audio encoder &quot;%1&quot;</source>
        <translation>Encodeur audio « %1 » inconnu</translation>
    </message>
    <message>
        <source>The %1 container cannot hold %2 video</source>
        <translation>Le conteneur %1 ne peut pas contenir de vidéo %2</translation>
    </message>
    <message>
        <source>The %1 container cannot hold %2 sound</source>
        <translation>Le conteneur %1 ne peut pas contenir de son %2</translation>
    </message>
    <message>
        <source>Invalid further option &quot;%1&quot;: expected -NAME VALUE</source>
        <translation>Option supplémentaire « %1 » non valide&#xa0;: -NOM VALEUR attendu</translation>
    </message>
    <message>
        <source>Further option &quot;%1&quot; has no value</source>
        <translation>L&apos;option supplémentaire « %1 » n&apos;a pas de valeur</translation>
    </message>
    <message>
        <source>Invalid stream in further option &quot;%1&quot;: use :v or :a</source>
        <translation>Flux non valide dans l&apos;option supplémentaire « %1 »&#xa0;: utilisez :v ou :a</translation>
    </message>
    <message>
        <source>Invalid further option &quot;%1&quot;</source>
        <translation>Option supplémentaire « %1 » non valide</translation>
    </message>
    <message>
        <source>Further option -%1 needs video and a positive number</source>
        <translation>L&apos;option supplémentaire -%1 demande de la vidéo et un nombre positif</translation>
    </message>
    <message>
        <source>Unknown further option &quot;-%1&quot;</source>
        <translation>Option supplémentaire « -%1 » inconnue</translation>
    </message>
    <message>
        <source>Invalid value &quot;%1&quot; for further option &quot;-%2&quot;: %3</source>
        <translation>Valeur « %1 » non valide pour l&apos;option supplémentaire « -%2 »&#xa0;: %3</translation>
    </message>
    <message>
        <source>Further option -%1: %2</source>
        <translation>Option supplémentaire -%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Invalid number of sound channels: %1</source>
        <translation>Nombre de canaux audio non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>Invalid sample rate: %1</source>
        <translation>Fréquence d&apos;échantillonnage non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>The %1 encoder cannot use the sample rate %2</source>
        <translation>L&apos;encodeur %1 ne peut pas utiliser la fréquence d&apos;échantillonnage %2</translation>
    </message>
    <message>
        <source>Invalid bit rate</source>
        <translation>Débit binaire non valide</translation>
    </message>
    <message>
        <source>Invalid frame rate &quot;%1&quot;</source>
        <translation>Fréquence d&apos;images « %1 » non valide</translation>
    </message>
    <message>
        <source>Invalid frame size &quot;%1&quot;</source>
        <translation>Taille d&apos;image « %1 » non valide</translation>
    </message>
    <message>
        <source>Invalid display aspect &quot;%1&quot;</source>
        <translation>Format d&apos;affichage « %1 » non valide</translation>
    </message>
    <message>
        <source>Invalid video tag &quot;%1&quot;: four characters are needed</source>
        <translation>Étiquette vidéo « %1 » non valide&#xa0;: quatre caractères sont nécessaires</translation>
    </message>
    <message>
        <source>The video tag &quot;%1&quot; cannot be used for %2 in the %3 container</source>
        <translation>L&apos;étiquette vidéo « %1 » ne peut pas servir pour %2 dans le conteneur %3</translation>
    </message>
    <message>
        <source>Unknown video preset &quot;%1&quot;</source>
        <translation>Préréglage vidéo « %1 » inconnu</translation>
    </message>
    <message>
        <source>Invalid video rate mode %1</source>
        <translation>Mode de débit vidéo %1 non valide</translation>
    </message>
    <message>
        <source>The %1 encoder has no constant quality mode</source>
        <translation>L&apos;encodeur %1 n&apos;a pas de mode à qualité constante</translation>
    </message>
    <message>
        <source>Invalid video quality %1 for %2 (%3 to %4)</source>
        <translation>Qualité vidéo %1 non valide pour %2 (%3 à %4)</translation>
    </message>
    <message>
        <source>Two-pass encoding needs a video bit rate</source>
        <translation>L&apos;encodage en deux passes demande un débit vidéo</translation>
    </message>
    <message>
        <source>The %1 encoder cannot encode in two passes</source>
        <translation>L&apos;encodeur %1 ne sait pas encoder en deux passes</translation>
    </message>
    <message>
        <source>Cannot create a folder for the two-pass statistics in &quot;%1&quot;: %2</source>
        <translation>Impossible de créer un dossier pour les statistiques des deux passes dans « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>The %1 encoder gave no first-pass statistics</source>
        <translation>L&apos;encodeur %1 n&apos;a fourni aucune statistique de première passe</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (the %3 container carries one)</source>
        <translation>%1 des %2 pistes son (le conteneur %3 en porte une)</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (a merge takes one sound track from each part)</source>
        <translation>%1 des %2 pistes son (une fusion prend une piste son de chaque partie)</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (one sound track was chosen)</source>
        <translation>%1 des %2 pistes son (une seule piste son a été choisie)</translation>
    </message>
    <message>
        <source>1 subtitle track (a sound format shows none)</source>
        <translation>1 piste de sous-titres (un format audio n&apos;en affiche aucune)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (a sound format shows none)</source>
        <translation>%1 pistes de sous-titres (un format audio n&apos;en affiche aucune)</translation>
    </message>
    <message>
        <source>1 subtitle track (a merge keeps none)</source>
        <translation>1 piste de sous-titres (une fusion n&apos;en garde aucune)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (a merge keeps none)</source>
        <translation>%1 pistes de sous-titres (une fusion n&apos;en garde aucune)</translation>
    </message>
    <message>
        <source>1 subtitle track (the %1 container carries no bitmap subtitles)</source>
        <translation>1 piste de sous-titres (le conteneur %1 ne porte pas de sous-titres en images)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (the %2 container carries no bitmap subtitles)</source>
        <translation>%1 pistes de sous-titres (le conteneur %2 ne porte pas de sous-titres en images)</translation>
    </message>
    <message>
        <source>1 subtitle track (the %1 container carries none)</source>
        <translation>1 piste de sous-titres (le conteneur %1 n&apos;en porte aucune)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (the %2 container carries none)</source>
        <translation>%1 pistes de sous-titres (le conteneur %2 n&apos;en porte aucune)</translation>
    </message>
    <message>
        <source>1 chapter (the %1 container carries none)</source>
        <translation>1 chapitre (le conteneur %1 n&apos;en porte aucun)</translation>
    </message>
    <message>
        <source>%1 chapters (the %2 container carries none)</source>
        <translation>%1 chapitres (le conteneur %2 n&apos;en porte aucun)</translation>
    </message>
    <message>
        <source>No decoder for %1</source>
        <translation>Aucun décodeur pour %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Out of memory: %1</source>
        <translation>Mémoire insuffisante&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot open the %1 decoder: %2</source>
        <translation>Impossible d&apos;ouvrir le décodeur %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Unknown input format &quot;%1&quot;</source>
        <translation>Format d&apos;entrée « %1 » inconnu</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read the streams of &quot;%1&quot;: %2</source>
        <translation>Impossible de lire les flux de « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Sound conversion failed: %1</source>
        <translation>La conversion du son a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>« %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot seek in &quot;%1&quot;: %2</source>
        <translation>Impossible de se déplacer dans « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot open the %1 encoder (%2x%3): %4</source>
        <translation>Impossible d&apos;ouvrir l&apos;encodeur %1 (%2x%3)&#xa0;: %4</translation>
    </message>
    <message>
        <source>Video stream: %1</source>
        <translation>Flux vidéo&#xa0;: %1</translation>
    </message>
    <message>
        <source>Audio stream: %1</source>
        <translation>Flux audio&#xa0;: %1</translation>
    </message>
    <message>
        <source>Subtitle stream: %1</source>
        <translation>Flux de sous-titres&#xa0;: %1</translation>
    </message>
    <message>
        <source>The %1 encoder cannot write %2 channels</source>
        <translation>L&apos;encodeur %1 ne peut pas écrire %2 canaux</translation>
    </message>
    <message>
        <source>Cannot open the %1 encoder: %2</source>
        <translation>Impossible d&apos;ouvrir l&apos;encodeur %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Subtitle track %1 of &quot;%2&quot; cannot be converted; it is left out</source>
        <translation>La piste de sous-titres %1 de « %2 » ne peut pas être convertie&#xa0;; elle est laissée de côté</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a picture of unknown size</source>
        <translation>« %1 » a une image de taille inconnue</translation>
    </message>
    <message>
        <source>The %1 container writes files of its own; it cannot be used here</source>
        <translation>Le conteneur %1 écrit ses propres fichiers&#xa0;; il ne peut pas être utilisé ici</translation>
    </message>
    <message>
        <source>Cannot create the output: %1</source>
        <translation>Impossible de créer la sortie&#xa0;: %1</translation>
    </message>
    <message>
        <source>Nothing to convert: the inputs hold no stream the output can take</source>
        <translation>Rien à convertir&#xa0;: les entrées ne contiennent aucun flux que la sortie puisse prendre</translation>
    </message>
    <message>
        <source>Cannot write the header of &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire l&apos;en-tête de « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Encoding with %1 failed: %2</source>
        <translation>L&apos;encodage avec %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write to &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire dans « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>The encoders are not running</source>
        <translation>Les encodeurs ne tournent pas</translation>
    </message>
    <message>
        <source>Filtering failed: %1</source>
        <translation>Le filtrage a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>Sound buffer error</source>
        <translation>Erreur de tampon audio</translation>
    </message>
    <message>
        <source>Cannot decode &quot;%1&quot;: %2</source>
        <translation>Impossible de décoder « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no subtitle track %2 to burn in (it has %3)</source>
        <translation>« %1 » n&apos;a pas de piste de sous-titres %2 à incruster (il en a %3)</translation>
    </message>
    <message>
        <source>Burning the subtitles in failed: %1</source>
        <translation>L&apos;incrustation des sous-titres a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no picture: %2</source>
        <translation>« %1 » n&apos;a fourni aucune image&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no picture: nothing was decoded</source>
        <translation>« %1 » n&apos;a fourni aucune image&#xa0;: rien n&apos;a été décodé</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no sound: nothing was decoded</source>
        <translation>« %1 » n&apos;a fourni aucun son&#xa0;: rien n&apos;a été décodé</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends at %2 of its %3 (%4 s missing): the file is damaged or incomplete</source>
        <translation>« %1 » s&apos;arrête à %2 sur %3 (%4 s manquantes)&#xa0;: le fichier est endommagé ou incomplet</translation>
    </message>
    <message>
        <source>Cannot make a black picture: %1</source>
        <translation>Impossible de créer une image noire&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot finish &quot;%1&quot;: %2</source>
        <translation>Impossible de terminer « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound track %2 (it has %3)</source>
        <translation>« %1 » n&apos;a pas de piste son %2 (il en a %3)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds neither pictures nor sound</source>
        <translation>« %1 » ne contient ni image ni son</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>Impossible de créer « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: no random numbers for a private file name</source>
        <translation>Impossible de créer « %1 »&#xa0;: aucun nombre aléatoire pour un nom de fichier privé</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: no free temporary name</source>
        <translation>Impossible de créer « %1 »&#xa0;: aucun nom temporaire libre</translation>
    </message>
    <message>
        <source>not a plain file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>the output is not complete</source>
        <translation>la sortie n&apos;est pas complète</translation>
    </message>
    <message>
        <source>no free name beside it</source>
        <translation>aucun nom libre à côté</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is longer than its folder allows; the output is &quot;%2&quot;</source>
        <translation>« %1 » est plus long que son dossier ne le permet&#xa0;; la sortie est « %2 »</translation>
    </message>
    <message>
        <source>only a single chain of filters is accepted, without labels</source>
        <translation>seule une chaîne de filtres unique, sans étiquettes, est acceptée</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>un guillemet n&apos;est pas fermé</translation>
    </message>
    <message>
        <source>entry %1 is empty</source>
        <translation>l&apos;entrée %1 est vide</translation>
    </message>
    <message>
        <source>the filter library cannot be loaded: %1</source>
        <translation>la bibliothèque de filtres ne peut pas être chargée&#xa0;: %1</translation>
    </message>
    <message>
        <source>the filter library %1 lacks a function the engine uses</source>
        <translation>il manque à la bibliothèque de filtres %1 une fonction que le moteur utilise</translation>
    </message>
    <message>
        <source>the filters &quot;%1&quot; cannot be set up: %2</source>
        <translation>les filtres « %1 » ne peuvent pas être mis en place&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: cannot be created</source>
        <translation>%1&#xa0;: ne peut pas être créé</translation>
    </message>
    <message>
        <source>the native filters cannot work on %1 pictures</source>
        <translation>les filtres natifs ne peuvent pas traiter des images %1</translation>
    </message>
    <message>
        <source>the native filters cannot work on this format pictures</source>
        <translation>les filtres natifs ne peuvent pas traiter des images de ce format</translation>
    </message>
    <message>
        <source>pictures of format %1 cannot be adjusted</source>
        <translation>les images au format %1 ne peuvent pas être ajustées</translation>
    </message>
    <message>
        <source>Invalid filter chain &quot;%1&quot;: %2</source>
        <translation>Chaîne de filtres « %1 » non valide&#xa0;: %2</translation>
    </message>
    <message>
        <source>the input pictures have no valid size or format</source>
        <translation>les images d&apos;entrée n&apos;ont pas de taille ou de format valide</translation>
    </message>
    <message>
        <source>the input has no valid time base</source>
        <translation>l&apos;entrée n&apos;a pas de base de temps valide</translation>
    </message>
    <message>
        <source>the output format is not valid</source>
        <translation>le format de sortie n&apos;est pas valide</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>there is no filter named &quot;%1&quot;</source>
        <translation>il n&apos;existe aucun filtre nommé « %1 »</translation>
    </message>
    <message>
        <source>the native filters have no pixel format in common</source>
        <translation>les filtres natifs n&apos;ont aucun format de pixel en commun</translation>
    </message>
    <message>
        <source>the subtitles cannot be laid over the picture: %1</source>
        <translation>les sous-titres ne peuvent pas être superposés à l&apos;image&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: seek to %1 us failed: %2</source>
        <translation>Lecteur&#xa0;: le déplacement à %1 µs a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>Player: reading stopped: %1</source>
        <translation>Lecteur&#xa0;: la lecture du fichier s&apos;est arrêtée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: the picture filters cannot run: %1</source>
        <translation>Lecteur&#xa0;: les filtres d&apos;image ne peuvent pas fonctionner&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: a damaged picture was skipped: %1</source>
        <translation>Lecteur&#xa0;: une image endommagée a été sautée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: %1; pictures only</source>
        <translation>Lecteur&#xa0;: %1&#xa0;; images seulement</translation>
    </message>
    <message>
        <source>Player: damaged sound was skipped: %1</source>
        <translation>Lecteur&#xa0;: un son endommagé a été sauté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: the sound cannot be converted for the device</source>
        <translation>Lecteur&#xa0;: le son ne peut pas être converti pour le périphérique</translation>
    </message>
    <message>
        <source>Player: playing sound only: %1</source>
        <translation>Lecteur&#xa0;: lecture du son seul&#xa0;: %1</translation>
    </message>
    <message>
        <source>Player: playing pictures only: %1</source>
        <translation>Lecteur&#xa0;: lecture des images seules&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no video or audio stream that can be played</source>
        <translation>« %1 » n&apos;a aucun flux vidéo ou audio qui puisse être lu</translation>
    </message>
    <message>
        <source>Cannot decode the video of &quot;%1&quot;: %2</source>
        <translation>Impossible de décoder la vidéo de « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot decode the sound of &quot;%1&quot;: %2</source>
        <translation>Impossible de décoder le son de « %1 »&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a video stream without a picture size</source>
        <translation>« %1 » a un flux vidéo sans taille d&apos;image</translation>
    </message>
    <message>
        <source>no decoder for %1</source>
        <translation>aucun décodeur pour %1</translation>
    </message>
    <message>
        <source>The SDL library lacks %1</source>
        <translation>Il manque %1 à la bibliothèque SDL</translation>
    </message>
    <message>
        <source>No SDL library is loaded</source>
        <translation>Aucune bibliothèque SDL n&apos;est chargée</translation>
    </message>
    <message>
        <source>No sound output: %1</source>
        <translation>Pas de sortie audio&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Cannot load the SDL library: %1</source>
        <translation>Impossible de charger la bibliothèque SDL&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot load the SDL library: %1 is not an SDL library</source>
        <translation>Impossible de charger la bibliothèque SDL&#xa0;: %1 n&apos;est pas une bibliothèque SDL</translation>
    </message>
</context>
</TS>
