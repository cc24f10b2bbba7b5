<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalog</name>
    <message>
        <source>The format line holds control characters</source>
        <translation>Die Formatzeile enthält Steuerzeichen</translation>
    </message>
    <message>
        <source>The format line has no %1 attribute</source>
        <translation>Die Formatzeile hat kein Attribut %1</translation>
    </message>
    <message>
        <source>Error loading profiles</source>
        <translation>Fehler beim Laden der Profile</translation>
    </message>
    <message>
        <source>Formats.dat line %1 is damaged</source>
        <translation>Zeile %1 von Formats.dat ist beschädigt</translation>
    </message>
    <message>
        <source>Formats.dat line %1: %2; the format is not offered</source>
        <translation>Zeile %1 von Formats.dat: %2; das Format wird nicht angeboten</translation>
    </message>
    <message>
        <source>Error loading formats</source>
        <translation>Fehler beim Laden der Formate</translation>
    </message>
    <message>
        <source>Error initialising profiles</source>
        <translation>Fehler beim Einrichten der Profile</translation>
    </message>
    <message>
        <source>The remembered format &quot;%1&quot; moved from profile %2, format %3 to profile %4, format %5 of the catalogue; it was found by its title</source>
        <translation>Das gemerkte Format &quot;%1&quot; ist von Profil %2, Format %3 zu Profil %4, Format %5 des Katalogs gewandert; es wurde an seinem Titel erkannt</translation>
    </message>
    <message>
        <source>The last edited format &quot;%1&quot; moved from profile %2, format %3 to profile %4, format %5 of the catalogue; it was found by its title</source>
        <translation>Das zuletzt bearbeitete Format &quot;%1&quot; ist von Profil %2, Format %3 zu Profil %4, Format %5 des Katalogs gewandert; es wurde an seinem Titel erkannt</translation>
    </message>
</context>
<context>
    <name>ConversionRun</name>
    <message>
        <source>Conversion successfully done.</source>
        <translation>Umwandlung erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Conversion failed: %1 was not converted.</source>
        <translation>Umwandlung fehlgeschlagen: %1 wurde nicht umgewandelt.</translation>
    </message>
    <message>
        <source>Conversion finished: %1 of %2 files failed (%3).</source>
        <translation>Umwandlung beendet: %1 von %2 Dateien fehlgeschlagen (%3).</translation>
    </message>
    <message>
        <source>Conversion finished with errors</source>
        <translation>Umwandlung mit Fehlern beendet</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Umwandlung beendet</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted, %1 failed.</source>
        <translation>
            <numerusform>%n Datei umgewandelt, %1 fehlgeschlagen.</numerusform>
            <numerusform>%n Dateien umgewandelt, %1 fehlgeschlagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted.</source>
        <translation>
            <numerusform>%n Datei umgewandelt.</numerusform>
            <numerusform>%n Dateien umgewandelt.</numerusform>
        </translation>
    </message>
    <message>
        <source>the conversion did not finish</source>
        <translation>die Umwandlung wurde nicht abgeschlossen</translation>
    </message>
</context>
<context>
    <name>Decryptor</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>MOD files</source>
        <translation>MOD-Dateien</translation>
    </message>
    <message>
        <source>High-definition files</source>
        <translation>HD-Dateien</translation>
    </message>
    <message>
        <source>AVI files</source>
        <translation>AVI-Dateien</translation>
    </message>
    <message>
        <source>MPEG-4 files</source>
        <translation>MPEG-4-Dateien</translation>
    </message>
    <message>
        <source>MPEG files</source>
        <translation>MPEG-Dateien</translation>
    </message>
    <message>
        <source>3GP files</source>
        <translation>3GP-Dateien</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media Video</translation>
    </message>
    <message>
        <source>Real Media files</source>
        <translation>Real-Media-Dateien</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Video-CD-Dateien</translation>
    </message>
    <message>
        <source>Quick Time files</source>
        <translation>QuickTime-Dateien</translation>
    </message>
    <message>
        <source>Flash Video files</source>
        <translation>Flash-Video-Dateien</translation>
    </message>
    <message>
        <source>Matroska files</source>
        <translation>Matroska-Dateien</translation>
    </message>
    <message>
        <source>Digital Video files</source>
        <translation>DV-Dateien</translation>
    </message>
    <message>
        <source>NUT files</source>
        <translation>NUT-Dateien</translation>
    </message>
    <message>
        <source>Raw h.264 video files</source>
        <translation>Rohe H.264-Videodateien</translation>
    </message>
    <message>
        <source>Nullsoft Stream Video</source>
        <translation>Nullsoft Stream Video</translation>
    </message>
    <message>
        <source>Video Object files</source>
        <translation>Video-Object-Dateien</translation>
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
        <translation>MPEG-Audio</translation>
    </message>
    <message>
        <source>MP2 MPEG-1 layer 2 audio</source>
        <translation>MP2 MPEG-1 Layer 2 Audio</translation>
    </message>
    <message>
        <source>MP3 MPEG-1 layer 3 audio</source>
        <translation>MP3 MPEG-1 Layer 3 Audio</translation>
    </message>
    <message>
        <source>MPEG-4 Audio</source>
        <translation>MPEG-4-Audio</translation>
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
        <translation>Ogg Vorbis Audio</translation>
    </message>
    <message>
        <source>RealAudio files</source>
        <translation>RealAudio-Dateien</translation>
    </message>
    <message>
        <source>The True Audio</source>
        <translation>The True Audio</translation>
    </message>
    <message>
        <source>Waveform files</source>
        <translation>Wave-Dateien</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>All Supported Formats</source>
        <translation>Alle unterstützten Formate</translation>
    </message>
    <message>
        <source>Video Formats</source>
        <translation>Videoformate</translation>
    </message>
    <message>
        <source>Audio Formats</source>
        <translation>Audioformate</translation>
    </message>
</context>
<context>
    <name>JobList</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>etwa %1</translation>
    </message>
</context>
<context>
    <name>JobListFile</name>
    <message>
        <source>a job without &quot;source&quot;</source>
        <translation>ein Auftrag ohne &quot;source&quot;</translation>
    </message>
    <message>
        <source>%1 is left alone (%2)</source>
        <translation>%1 bleibt unberührt (%2)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>no &quot;version&quot;</source>
        <translation>keine &quot;version&quot;</translation>
    </message>
    <message>
        <source>a job is not an object</source>
        <translation>ein Auftrag ist kein Objekt</translation>
    </message>
    <message>
        <source>Job dropped from the list: %1 no longer exists</source>
        <translation>Auftrag aus der Liste entfernt: %1 existiert nicht mehr</translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; moved from profile %3, format %4 to profile %5, format %6 of the catalogue; the format is kept</source>
        <translation>%1: sein Format &quot;%2&quot; ist von Profil %3, Format %4 zu Profil %5, Format %6 des Katalogs gewandert; das Format bleibt erhalten</translation>
    </message>
    <message>
        <source>%1: its profile %2, format %3 no longer exists; the current one is used</source>
        <translation>%1: sein Profil %2, Format %3 existiert nicht mehr; das aktuelle wird verwendet</translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; is no longer in the catalogue; &quot;%3&quot; at its place is used</source>
        <translation>%1: sein Format &quot;%2&quot; ist nicht mehr im Katalog; &quot;%3&quot; an seiner Stelle wird verwendet</translation>
    </message>
    <message>
        <source>The saved job list %1 was not read: %2. It was left as it is, the list starts empty and is not saved there</source>
        <translation>Die gespeicherte Auftragsliste %1 wurde nicht gelesen: %2. Sie blieb unverändert, die Liste beginnt leer und wird dort nicht gespeichert</translation>
    </message>
    <message>
        <source>The saved job list %1 is damaged (%2); it was kept as %3 and the list starts empty</source>
        <translation>Die gespeicherte Auftragsliste %1 ist beschädigt (%2); sie wurde als %3 aufbewahrt und die Liste beginnt leer</translation>
    </message>
    <message>
        <source>The saved job list %1 is of another version (%2); it was kept as %3 and the list starts empty</source>
        <translation>Die gespeicherte Auftragsliste %1 hat eine andere Version (%2); sie wurde als %3 aufbewahrt und die Liste beginnt leer</translation>
    </message>
    <message numerus="yes">
        <source>Job list restored: %n job(s)</source>
        <translation>
            <numerusform>Auftragsliste wiederhergestellt: %n Auftrag</numerusform>
            <numerusform>Auftragsliste wiederhergestellt: %n Aufträge</numerusform>
        </translation>
    </message>
    <message>
        <source>The job list could not be saved to %1: %2</source>
        <translation>Die Auftragsliste konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>OutputGeometry</name>
    <message>
        <source>%1 cannot be converted: its picture of %2x%3 pixels is too large; a side of at most %4 pixels can be converted.</source>
        <translation>%1 kann nicht umgewandelt werden: sein Bild von %2x%3 Pixeln ist zu groß; eine Seite von höchstens %4 Pixeln kann umgewandelt werden.</translation>
    </message>
    <message>
        <source>%1x%2 pixels after the crop</source>
        <translation>%1x%2 Pixel nach dem Zuschnitt</translation>
    </message>
    <message>
        <source>%1x%2 pixels</source>
        <translation>%1x%2 Pixel</translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as high as it is wide; at most %4 times can be converted.</source>
        <translation>%1 kann nicht umgewandelt werden: sein Bild (%2) ist %3-mal so hoch wie breit; höchstens das %4-Fache kann umgewandelt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as wide as it is high; at most %4 times can be converted.</source>
        <translation>%1 kann nicht umgewandelt werden: sein Bild (%2) ist %3-mal so breit wie hoch; höchstens das %4-Fache kann umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>A &quot;{&quot; has no &quot;}&quot; to end its field.</source>
        <translation>Ein &quot;{&quot; hat kein &quot;}&quot;, das sein Feld beendet.</translation>
    </message>
    <message>
        <source>Unknown field {%1}. Use {name}, {profile}, {format}, {width}x{height}, {date} or {n}.</source>
        <translation>Unbekanntes Feld {%1}. Verwenden Sie {name}, {profile}, {format}, {width}x{height}, {date} oder {n}.</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>not a preset file</source>
        <translation>keine Voreinstellungsdatei</translation>
    </message>
    <message>
        <source>a preset of a newer version (%1)</source>
        <translation>eine Voreinstellung einer neueren Version (%1)</translation>
    </message>
    <message>
        <source>the preset has no name or no format</source>
        <translation>die Voreinstellung hat keinen Namen oder kein Format</translation>
    </message>
    <message>
        <source>the field %1 is not a text</source>
        <translation>das Feld %1 ist kein Text</translation>
    </message>
    <message>
        <source>the preset names no file extension</source>
        <translation>die Voreinstellung nennt keine Dateiendung</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation>&quot;%1&quot; ist beschädigt: %2</translation>
    </message>
    <message>
        <source>no object</source>
        <translation>kein Objekt</translation>
    </message>
    <message>
        <source>Cannot write the preset &quot;%1&quot;: %2</source>
        <translation>Die Voreinstellung &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file; it is not read</source>
        <translation>&quot;%1&quot; ist keine reguläre Datei; sie wird nicht gelesen</translation>
    </message>
    <message>
        <source>%1; it was set aside as &quot;%2&quot;</source>
        <translation>%1; sie wurde als &quot;%2&quot; beiseitegelegt</translation>
    </message>
    <message>
        <source>%1; it could not be set aside</source>
        <translation>%1; sie konnte nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>A preset needs a name</source>
        <translation>Eine Voreinstellung braucht einen Namen</translation>
    </message>
    <message>
        <source>Cannot make the presets folder &quot;%1&quot;</source>
        <translation>Der Ordner für Voreinstellungen &quot;%1&quot; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; already exists</source>
        <translation>Eine Voreinstellung namens &quot;%1&quot; existiert bereits</translation>
    </message>
    <message>
        <source>Cannot delete the preset &quot;%1&quot;: %2</source>
        <translation>Die Voreinstellung &quot;%1&quot; kann nicht gelöscht werden: %2</translation>
    </message>
</context>
<context>
    <name>RunClock</name>
    <message>
        <source>File %1 of %2</source>
        <translation>Datei %1 von %2</translation>
    </message>
    <message>
        <source>Files %1 of %2</source>
        <translation>Dateien %1 von %2</translation>
    </message>
    <message>
        <source>Elapsed: %1</source>
        <translation>Vergangen: %1</translation>
    </message>
    <message>
        <source>Time left: estimating...</source>
        <translation>Restzeit: wird geschätzt...</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Restzeit: %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1x realtime</source>
        <translation>%1-fache Echtzeit</translation>
    </message>
    <message>
        <source>Converted &quot;%1&quot; in %2</source>
        <translation>&quot;%1&quot; in %2 umgewandelt</translation>
    </message>
</context>
<context>
    <name>SoundChoice</name>
    <message>
        <source>The %1 container carries one sound track</source>
        <translation>Der Container %1 nimmt eine Tonspur auf</translation>
    </message>
</context>
<context>
    <name>StartChecks</name>
    <message>
        <source>A name cannot contain &quot;/&quot;: the file is written into the output folder.</source>
        <translation>Ein Name kann kein &quot;/&quot; enthalten: die Datei wird in den Ausgabeordner geschrieben.</translation>
    </message>
    <message>
        <source>A name cannot begin with &quot;..&quot;.</source>
        <translation>Ein Name kann nicht mit &quot;..&quot; beginnen.</translation>
    </message>
    <message>
        <source>A name cannot contain a null character.</source>
        <translation>Ein Name kann kein Nullzeichen enthalten.</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>%1: the source file %2; put it back or remove it from the list</source>
        <translation>%1: die Quelldatei %2; legen Sie sie zurück oder entfernen Sie sie aus der Liste</translation>
    </message>
    <message>
        <source>%1: the output name &quot;%2&quot; is refused. %3 Rename it (F2).</source>
        <translation>%1: der Ausgabename &quot;%2&quot; wird abgelehnt. %3 Benennen Sie ihn um (F2).</translation>
    </message>
    <message>
        <source>%1: its start (%2) is at or past the end of the file (%3); set the trim again</source>
        <translation>%1: sein Anfang (%2) liegt am oder nach dem Ende der Datei (%3); legen Sie den Schnitt neu fest</translation>
    </message>
</context>
<context>
    <name>TaskBuilder</name>
    <message>
        <source>%1: left out %2</source>
        <translation>%1: weggelassen: %2</translation>
    </message>
    <message>
        <source>%1 has no sound, so the audio format &quot;%2&quot; has nothing to write. Choose a video format for it.</source>
        <translation>%1 hat keinen Ton, also hat das Audioformat &quot;%2&quot; nichts zu schreiben. Wählen Sie ein Videoformat dafür.</translation>
    </message>
    <message>
        <source>Cannot set output file: %1<byte value="xd"/>
Please choose other output folder or rename output file.</source>
        <translation>Die Ausgabedatei kann nicht festgelegt werden: %1<byte value="xd"/>
Bitte wählen Sie einen anderen Ausgabeordner oder benennen Sie die Ausgabedatei um.</translation>
    </message>
    <message>
        <source>Cannot set output file (merged): %1</source>
        <translation>Die Ausgabedatei kann nicht festgelegt werden (zusammengeführt): %1</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>A target size needs the length of the source, which is not known</source>
        <translation>Eine Zielgröße braucht die Länge der Quelle, die nicht bekannt ist</translation>
    </message>
    <message>
        <source>A target size of %1 MB is too small for %2 s of video and sound</source>
        <translation>Eine Zielgröße von %1 MB ist zu klein für %2 s Video und Ton</translation>
    </message>
    <message>
        <source>The format has no target size</source>
        <translation>Das Format hat keine Zielgröße</translation>
    </message>
    <message>
        <source>visually lossless</source>
        <translation>visuell verlustfrei</translation>
    </message>
    <message>
        <source>high</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>mittel</translation>
    </message>
    <message>
        <source>small</source>
        <translation>klein</translation>
    </message>
</context>
</TS>
