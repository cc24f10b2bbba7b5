<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileAdding</name>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>File load error: %1 %2</source>
        <translation>Fehler beim Laden der Datei: %1 %2</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>File load error: %1</source>
        <translation>Fehler beim Laden der Datei: %1</translation>
    </message>
    <message>
        <source>File %1 is not a valid media file or its format is not supported.</source>
        <translation>Die Datei %1 ist keine gültige Mediendatei, oder ihr Format wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>File added: %1</source>
        <translation>Datei hinzugefügt: %1</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); the whole file is converted</source>
        <translation>%1: Die Länge ist nur geschätzt (~%2); die ganze Datei wird umgewandelt</translation>
    </message>
</context>
<context>
    <name>JobListMenu</name>
    <message>
        <source>Add Video Files...</source>
        <translation>Videodateien hinzufügen…</translation>
    </message>
    <message>
        <source>Crop Video...</source>
        <translation>Video zuschneiden…</translation>
    </message>
    <message>
        <source>Clip Video...</source>
        <translation>Video kürzen…</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>JobListPanel</name>
    <message>
        <source>Add video</source>
        <translation>Video hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show progress</source>
        <translation>Fortschritt anzeigen</translation>
    </message>
    <message>
        <source>Adding %1 of %2</source>
        <translation>%1 von %2 wird hinzugefügt</translation>
    </message>
    <message>
        <source>Converting in the background: %1% done</source>
        <translation>Umwandlung im Hintergrund: %1 % erledigt</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Destination File</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>Stops adding files</source>
        <translation>Beendet das Hinzufügen von Dateien</translation>
    </message>
    <message>
        <source>Add a file first</source>
        <translation>Zuerst eine Datei hinzufügen</translation>
    </message>
    <message>
        <source>Select a file in the list first.</source>
        <translation>Zuerst eine Datei in der Liste auswählen.</translation>
    </message>
</context>
<context>
    <name>ListFileCommands</name>
    <message>
        <source>Job lists|*.json|All files|*</source>
        <translation>Auftragslisten|*.json|Alle Dateien|*</translation>
    </message>
    <message>
        <source>Save list as</source>
        <translation>Liste speichern unter</translation>
    </message>
    <message>
        <source>Job list.json</source>
        <translation>Auftragsliste.json</translation>
    </message>
    <message>
        <source>The list could not be saved as %1: %2</source>
        <translation>Die Liste konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Job list saved as %1</source>
        <translation>Auftragsliste gespeichert als %1</translation>
    </message>
    <message>
        <source>Open list</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>it was written by another version of the program (%1)</source>
        <translation>sie wurde von einer anderen Programmversion geschrieben (%1)</translation>
    </message>
    <message>
        <source>The list %1 cannot be opened: %2.</source>
        <translation>Die Liste %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Job list opened: %1 (%2 jobs)</source>
        <translation>Auftragsliste geöffnet: %1 (%2 Aufträge)</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New list</source>
        <translation>Neue Liste</translation>
    </message>
    <message>
        <source>Add video files</source>
        <translation>Videodateien hinzufügen</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>Open list...</source>
        <translation>Liste öffnen…</translation>
    </message>
    <message>
        <source>Save list as...</source>
        <translation>Liste speichern unter…</translation>
    </message>
    <message>
        <source>Start Conversion</source>
        <translation>Umwandlung starten</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Crop Video...</source>
        <translation>Video zuschneiden…</translation>
    </message>
    <message>
        <source>Clip Video...</source>
        <translation>Video kürzen…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Suite</source>
        <translation>Suite</translation>
    </message>
    <message>
        <source>Switch Converter</source>
        <translation>Konverter wechseln</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Online Guide</source>
        <translation>Online-Anleitung</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Events Log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Suite</source>
        <translation>&amp;Suite</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Play/Pause the preview</source>
        <translation>Vorschau abspielen/anhalten</translation>
    </message>
    <message>
        <source>Open the profile list (on the profile field)</source>
        <translation>Profilliste öffnen (im Profilfeld)</translation>
    </message>
    <message>
        <source>Return, Space, F4</source>
        <translation>Eingabe, Leertaste, F4</translation>
    </message>
    <message>
        <source>Choose in the profile list</source>
        <translation>In der Profilliste wählen</translation>
    </message>
    <message>
        <source>Arrows, Return, Escape</source>
        <translation>Pfeiltasten, Eingabe, Esc</translation>
    </message>
    <message>
        <source>Pause the conversion (progress window)</source>
        <translation>Umwandlung anhalten (Fortschrittsfenster)</translation>
    </message>
    <message>
        <source>Next / previous control</source>
        <translation>Nächstes / vorheriges Bedienelement</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read</source>
        <translation>Das Bild %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>STREAMS</source>
        <translation>SPUREN</translation>
    </message>
    <message>
        <source>Conversion stopped: the program was asked to end.</source>
        <translation>Umwandlung angehalten: Das Programm sollte beendet werden.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be written to. Choose another output folder.</source>
        <translation>In den Ausgabeordner „%1“ kann nicht geschrieben werden. Bitte einen anderen Ausgabeordner wählen.</translation>
    </message>
    <message>
        <source>Output folder does not exist. Converting to &quot;%1&quot;.</source>
        <translation>Der Ausgabeordner existiert nicht. Es wird nach „%1“ umgewandelt.</translation>
    </message>
    <message>
        <source>Could not create temporary directory. Please choose another output folder.</source>
        <translation>Der temporäre Ordner konnte nicht angelegt werden. Bitte einen anderen Ausgabeordner wählen.</translation>
    </message>
    <message>
        <source>Add a file first</source>
        <translation>Zuerst eine Datei hinzufügen</translation>
    </message>
    <message>
        <source>The output names cannot be made: %1</source>
        <translation>Die Ausgabenamen können nicht gebildet werden: %1</translation>
    </message>
    <message>
        <source>Nothing was converted:
%1</source>
        <translation>Nichts wurde umgewandelt:
%1</translation>
    </message>
    <message>
        <source>The files could not be joined:
%1</source>
        <translation>Die Dateien konnten nicht zusammengefügt werden:
%1</translation>
    </message>
    <message>
        <source>Started Conversion</source>
        <translation>Umwandlung gestartet</translation>
    </message>
    <message>
        <source>Not converted: %1</source>
        <translation>Nicht umgewandelt: %1</translation>
    </message>
    <message>
        <source>File load error: %1</source>
        <translation>Fehler beim Laden der Datei: %1</translation>
    </message>
    <message>
        <source>The information for this media is unavailable.</source>
        <translation>Die Informationen zu diesem Medium sind nicht verfügbar.</translation>
    </message>
    <message>
        <source>Error writing file info</source>
        <translation>Fehler beim Schreiben der Dateiinformationen</translation>
    </message>
    <message>
        <source>Can&apos;t edit audio formats. You can click &quot;Trim&quot; button.</source>
        <translation>Audioformate können nicht bearbeitet werden. Sie können auf „Kürzen“ klicken.</translation>
    </message>
</context>
<context>
    <name>OutputPanel</name>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Ausgabe:</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Find target</source>
        <translation>Ziel öffnen</translation>
    </message>
    <message>
        <source>Output names:</source>
        <translation>Ausgabenamen:</translation>
    </message>
    <message>
        <source>How each output file is named: {name} (the job&apos;s Destination File), {profile}, {format}, {width}x{height} (the output picture&apos;s size; nothing for sound), {date} (the day of the run) and {n} (the job&apos;s place in the run). Outputs named alike are numbered &quot;NAME (2)&quot;.</source>
        <translation>Wie jede Ausgabedatei heißt: {name} (die Zieldatei des Auftrags), {profile}, {format}, {width}x{height} (die Bildgröße der Ausgabe; leer bei Ton), {date} (der Tag der Umwandlung) und {n} (die Stelle des Auftrags in der Umwandlung). Gleich benannte Ausgaben werden nummeriert: „NAME (2)“.</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Merge to one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <translation>Dateien gleichzeitig:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>How many files convert at the same time. Automatic: one per core for sound and for video encoders that use one core; files for x264, x265, VP8, VP9 or AV1 one at a time unless cores are idle. A merge is always one file. Applies from the next conversion.</source>
        <translation>Wie viele Dateien gleichzeitig umgewandelt werden. Automatisch: eine je Kern für Ton und für Video-Encoder, die einen Kern nutzen; Dateien für x264, x265, VP8, VP9 oder AV1 eine nach der anderen, solange keine Kerne frei sind. Ein Zusammenfügen ist immer eine Datei. Gilt ab der nächsten Umwandlung.</translation>
    </message>
    <message>
        <source>All sound tracks</source>
        <translation>Alle Tonspuren</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Return, Space or F4 lists the profiles</source>
        <translation>Eingabe, Leertaste oder F4 listet die Profile auf</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Output names</source>
        <translation>Ausgabenamen</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Dateien gleichzeitig</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Cannot take snapshot.
Make sure Snapshot Folder is available.</source>
        <translation>Standbild kann nicht aufgenommen werden.
Bitte prüfen, ob der Standbildordner verfügbar ist.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Standbild</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>Standbildordner öffnen</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>Standbildordner ändern</translation>
    </message>
    <message>
        <source>Change Snapshot Format</source>
        <translation>Standbildformat ändern</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Videospur</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Tonspur</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Press Play</source>
        <translation>Wiedergabe drücken</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Snapshot saved to %1</source>
        <translation>Standbild gespeichert unter %1</translation>
    </message>
</context>
<context>
    <name>StreamLists</name>
    <message>
        <source>The subtitles burned into the picture (Subtitle#-1: none)</source>
        <translation>Die ins Bild eingebrannten Untertitel (Subtitle#-1: keine)</translation>
    </message>
    <message>
        <source>The file has one sound track</source>
        <translation>Die Datei hat eine Tonspur</translation>
    </message>
    <message>
        <source>%1: the chosen one is converted</source>
        <translation>%1: Die gewählte wird umgewandelt</translation>
    </message>
    <message>
        <source>Convert every sound track, with its language and title</source>
        <translation>Jede Tonspur mit Sprache und Titel umwandeln</translation>
    </message>
</context>
</TS>
