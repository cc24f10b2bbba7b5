<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CropEditor</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Vorschau des Originals</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Vorschau der Ausgabe</translation>
    </message>
    <message>
        <source>Play full video</source>
        <translation>Ganzes Video abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Crop area left:</source>
        <translation>Ausschnitt links:</translation>
    </message>
    <message>
        <source>Crop area top:</source>
        <translation>Ausschnitt oben:</translation>
    </message>
    <message>
        <source>Crop area width:</source>
        <translation>Ausschnitt Breite:</translation>
    </message>
    <message>
        <source>Crop area height:</source>
        <translation>Ausschnitt Höhe:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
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
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Player %1 did not become ready to play within %2 seconds.</source>
        <translation>Player %1 war nicht innerhalb von %2 Sekunden zum Abspielen bereit.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
</context>
<context>
    <name>CropGeometry</name>
    <message>
        <source>Error painting Selection Area. BitmapWidth=%1; BitmapHeight=%2; AspectRatio=%3</source>
        <translation>Fehler beim Zeichnen des Auswahlbereichs. BitmapWidth=%1; BitmapHeight=%2; AspectRatio=%3</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
</context>
<context>
    <name>FileInfoWindow</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Subtitles (pictures)</source>
        <translation>Untertitel (Bilder)</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>is not preseted</source>
        <translation>ist nicht angegeben</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <translation>%1 Kb</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Media Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>#</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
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
            <numerusform>%n Kanal</numerusform>
            <numerusform>%n Kanäle</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>No chapters</source>
        <translation>Keine Kapitel</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
</context>
<context>
    <name>TrimEditor</name>
    <message>
        <source>Trim</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Start mark</source>
        <translation>Anfangsmarke</translation>
    </message>
    <message>
        <source>End mark</source>
        <translation>Endmarke</translation>
    </message>
    <message>
        <source>Play full video</source>
        <translation>Ganzes Video abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>[ Start</source>
        <translation>[ Anfang</translation>
    </message>
    <message>
        <source>Set start</source>
        <translation>Anfang setzen</translation>
    </message>
    <message>
        <source>End ]</source>
        <translation>Ende ]</translation>
    </message>
    <message>
        <source>Set end</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>Play trimmed video</source>
        <translation>Zugeschnittenes Video abspielen</translation>
    </message>
    <message>
        <source>Hours 0 to 99, minutes and seconds 0 to 59; Enter takes the time</source>
        <translation>Stunden 0 bis 99, Minuten und Sekunden 0 bis 59; die Eingabetaste übernimmt die Zeit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Take the start time</source>
        <translation>Anfangszeit übernehmen</translation>
    </message>
    <message>
        <source>Take the end time</source>
        <translation>Endzeit übernehmen</translation>
    </message>
    <message>
        <source>Set start time:</source>
        <translation>Anfangszeit:</translation>
    </message>
    <message>
        <source>Set end time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error open file: %1</source>
        <translation>Fehler beim Öffnen der Datei: %1</translation>
    </message>
    <message>
        <source>End time: %1. Type hh:mm:ss.</source>
        <translation>Endzeit: %1. Geben Sie hh:mm:ss ein.</translation>
    </message>
    <message>
        <source>Start time: %1. Type hh:mm:ss.</source>
        <translation>Anfangszeit: %1. Geben Sie hh:mm:ss ein.</translation>
    </message>
    <message>
        <source>End time: %1 is past the end of the file (%2). Type a time within it.</source>
        <translation>Endzeit: %1 liegt nach dem Ende der Datei (%2). Geben Sie eine Zeit innerhalb der Datei ein.</translation>
    </message>
    <message>
        <source>Start time: %1 is at or past the end of the file (%2). Type a time within it.</source>
        <translation>Anfangszeit: %1 liegt am oder nach dem Ende der Datei (%2). Geben Sie eine Zeit innerhalb der Datei ein.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Set start time</source>
        <translation>Anfangszeit</translation>
    </message>
    <message>
        <source>Set end time</source>
        <translation>Endzeit</translation>
    </message>
</context>
<context>
    <name>TrimMath</name>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>„%1“ ist keine gültige Zeit</translation>
    </message>
</context>
</TS>
