<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ShippedPictures</name>
    <message>
        <source>Getting started</source>
        <translation>Premiers pas</translation>
    </message>
    <message>
        <source>Convert your videos for any player in three steps</source>
        <translation>Convertissez vos vidéos pour tout lecteur en trois étapes</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Ajouter une vidéo</translation>
    </message>
    <message>
        <source>Click &quot;Add video&quot; or
choose File → Add
video files.</source>
        <translation>Cliquez sur « Ajouter
une vidéo » ou sur
Fichier → Ajouter des
fichiers vidéo.</translation>
    </message>
    <message>
        <source>Choose a profile</source>
        <translation>Choisir un profil</translation>
    </message>
    <message>
        <source>Pick a device and a
format in the Profile
field below.</source>
        <translation>Choisissez un appareil
et un format dans
le champ Profil
ci-dessous.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Click &quot;Start&quot;. The
files are saved to the
Output folder.</source>
        <translation>Cliquez sur
« Démarrer ». Les
fichiers vont dans le
dossier de sortie.</translation>
    </message>
    <message>
        <source>Tip: &quot;Edit&quot; crops and adjusts a video, &quot;Trim&quot; keeps just a part of it.</source>
        <translation>Astuce&#xa0;: « Modifier » recadre une vidéo, « Couper » n’en garde qu’une partie.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Select a file and press Play</source>
        <translation>Choisissez un fichier, puis Lecture</translation>
    </message>
</context>
</TS>
