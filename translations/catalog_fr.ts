<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Catalog</name>
    <message>
        <source>Cannot load the icon picture(s) %1 from &quot;%2&quot;</source>
        <translation>Impossible de charger les images d’icônes %1 depuis « %2 »</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>A preset file could not be read:
</source>
        <translation>Un fichier de préréglage n’a pas pu être lu :
</translation>
    </message>
</context>
<context>
    <name>FormatSettingsWindow</name>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</source>
        <translation>Veuillez saisir une résolution valide. La largeur et la hauteur doivent être des multiples de 2, de 64*64 à 1920*1280.</translation>
    </message>
    <message>
        <source>The choice %1 of %2 has no value</source>
        <translation>Le choix %1 de %2 n’a pas de valeur</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Paramètres du profil</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encodeur :</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréquence d’images :</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Quality / Bit rate:</source>
        <translation>Qualité / débit :</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> Mo</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Échantillonnage :</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux :</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Save as preset...</source>
        <translation>Enregistrer comme préréglage...</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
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
        <source>%1: about %2 a minute</source>
        <translation>%1 : environ %2 par minute</translation>
    </message>
    <message>
        <source>Two passes, the sound included</source>
        <translation>Deux passes, son compris</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Enregistrer comme préréglage</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <source>Error setting profile</source>
        <translation>Erreur lors du réglage du profil</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
</context>
<context>
    <name>ProfileChooser</name>
    <message>
        <source>A preset file could not be read:
</source>
        <translation>Un fichier de préréglage n’a pas pu être lu :
</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Renommer...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Import preset...</source>
        <translation>Importer un préréglage...</translation>
    </message>
    <message>
        <source>Export preset...</source>
        <translation>Exporter le préréglage...</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Rename preset</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <source>Import preset</source>
        <translation>Importer un préréglage</translation>
    </message>
    <message>
        <source>Export preset</source>
        <translation>Exporter le préréglage</translation>
    </message>
    <message>
        <source>The main window does not exist</source>
        <translation>La fenêtre principale n’existe pas</translation>
    </message>
    <message>
        <source>Error on profile %1, format %2 choosing</source>
        <translation>Erreur lors du choix du profil %1, format %2</translation>
    </message>
    <message>
        <source>Error Drawing Cell: profile %1, format %2</source>
        <translation>Erreur de dessin de la cellule : profil %1, format %2</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formats</translation>
    </message>
</context>
</TS>
