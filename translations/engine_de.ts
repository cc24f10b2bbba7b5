<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileNames</name>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>is a folder, not a media file</source>
        <translation>ist ein Ordner, keine Mediendatei</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a media file</source>
        <translation>ist eine benannte Pipe (FIFO), keine Mediendatei</translation>
    </message>
    <message>
        <source>is a device, not a media file</source>
        <translation>ist ein Gerät, keine Mediendatei</translation>
    </message>
    <message>
        <source>is a socket, not a media file</source>
        <translation>ist ein Socket, keine Mediendatei</translation>
    </message>
    <message>
        <source>is not a regular file, not a media file</source>
        <translation>ist keine reguläre Datei, keine Mediendatei</translation>
    </message>
    <message>
        <source>%1 is longer than its folder allows; the output is %2</source>
        <translation>%1 ist länger, als sein Ordner erlaubt; die Ausgabe ist %2</translation>
    </message>
    <message>
        <source>%1 already exists and was kept; the new output is %2</source>
        <translation>%1 existiert bereits und wurde behalten; die neue Ausgabe ist %2</translation>
    </message>
</context>
<context>
    <name>InstalledSDL</name>
    <message>
        <source>the SDL2 library libSDL2-2.0.so.0 is not installed (%1)</source>
        <translation>die SDL2-Bibliothek libSDL2-2.0.so.0 ist nicht installiert (%1)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>the dynamic loader does not say where libSDL2-2.0.so.0 lies</source>
        <translation>der dynamische Lader sagt nicht, wo libSDL2-2.0.so.0 liegt</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>Cannot load the media library: %1</source>
        <translation>Die Medienbibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Cannot load the media library: %1 is version %2, this program needs version %3</source>
        <translation>Die Medienbibliothek kann nicht geladen werden: %1 hat Version %2, dieses Programm braucht Version %3</translation>
    </message>
    <message>
        <source>The media library is not loaded</source>
        <translation>Die Medienbibliothek ist nicht geladen</translation>
    </message>
    <message>
        <source>The media library has no %1</source>
        <translation>Der Medienbibliothek fehlt: %1</translation>
    </message>
</context>
<context>
    <name>MediaModule</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the file holds no streams</source>
        <translation>die Datei enthält keine Datenströme</translation>
    </message>
    <message>
        <source>the file holds no audio or video stream the engine can read</source>
        <translation>die Datei enthält keinen Ton- oder Videostrom, den die Engine lesen kann</translation>
    </message>
    <message>
        <source>No file name was given</source>
        <translation>Es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>it is a folder, not a media file</source>
        <translation>es ist ein Ordner, keine Mediendatei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>unknown input format &quot;%1&quot;</source>
        <translation>unbekanntes Eingabeformat &quot;%1&quot;</translation>
    </message>
    <message>
        <source>reading the file took too long</source>
        <translation>das Lesen der Datei hat zu lange gedauert</translation>
    </message>
    <message>
        <source>it is a text file, not a media file</source>
        <translation>es ist eine Textdatei, keine Mediendatei</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2)</source>
        <translation>das Bild ist zu groß (%1x%2)</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Task %1: &quot;%2&quot; is the same conversion as &quot;%3&quot;; linked, not converted again</source>
        <translation>Aufgabe %1: &quot;%2&quot; ist dieselbe Umwandlung wie &quot;%3&quot;; verknüpft, nicht erneut umgewandelt</translation>
    </message>
    <message>
        <source>Task %1: &quot;%2&quot; is the same conversion as &quot;%3&quot;; copied, not converted again</source>
        <translation>Aufgabe %1: &quot;%2&quot; ist dieselbe Umwandlung wie &quot;%3&quot;; kopiert, nicht erneut umgewandelt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder</source>
        <translation>&quot;%1&quot; ist ein Ordner</translation>
    </message>
    <message>
        <source>Cannot add a task while converting</source>
        <translation>Während einer Umwandlung kann keine Aufgabe hinzugefügt werden</translation>
    </message>
    <message>
        <source>A task can read at most %1 input files</source>
        <translation>Eine Aufgabe kann höchstens %1 Eingabedateien lesen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an output of the same task</source>
        <translation>&quot;%1&quot; ist eine Ausgabe derselben Aufgabe</translation>
    </message>
    <message>
        <source>A conversion is already running</source>
        <translation>Es läuft bereits eine Umwandlung</translation>
    </message>
    <message>
        <source>No task to convert</source>
        <translation>Keine Aufgabe zum Umwandeln</translation>
    </message>
    <message>
        <source>Task %1 has no output file</source>
        <translation>Aufgabe %1 hat keine Ausgabedatei</translation>
    </message>
    <message>
        <source>The output file &quot;%1&quot; is a source of this run and would be replaced; convert without overwriting or into another folder</source>
        <translation>Die Ausgabedatei &quot;%1&quot; ist eine Quelle dieses Durchlaufs und würde ersetzt; wandeln Sie ohne Überschreiben oder in einen anderen Ordner um</translation>
    </message>
    <message>
        <source>Cannot change tasks while converting</source>
        <translation>Während einer Umwandlung können Aufgaben nicht geändert werden</translation>
    </message>
    <message>
        <source>No task %1</source>
        <translation>Keine Aufgabe %1</translation>
    </message>
    <message>
        <source>Task %1: converting into &quot;%2&quot;</source>
        <translation>Aufgabe %1: Umwandlung in &quot;%2&quot;</translation>
    </message>
    <message>
        <source>No output file name</source>
        <translation>Kein Name für die Ausgabedatei</translation>
    </message>
    <message>
        <source>The task has no input file</source>
        <translation>Die Aufgabe hat keine Eingabedatei</translation>
    </message>
    <message>
        <source>The output file &quot;%1&quot; is an input of the same task and would be replaced by it; convert without overwriting (the output then takes the next free name) or into another folder</source>
        <translation>Die Ausgabedatei &quot;%1&quot; ist eine Eingabe derselben Aufgabe und würde durch sie ersetzt; wandeln Sie ohne Überschreiben (die Ausgabe erhält dann den nächsten freien Namen) oder in einen anderen Ordner um</translation>
    </message>
    <message>
        <source>No container is known for the extension &quot;%1&quot;</source>
        <translation>Für die Endung &quot;%1&quot; ist kein Container bekannt</translation>
    </message>
    <message>
        <source>Nothing to convert: the output would hold no stream</source>
        <translation>Nichts umzuwandeln: die Ausgabe enthielte keinen Datenstrom</translation>
    </message>
    <message>
        <source>Unknown video encoder &quot;%1&quot;</source>
        <translation>Unbekannter Video-Encoder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unknown audio encoder &quot;%1&quot;</source>
        <translation>Unbekannter Audio-Encoder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The %1 container cannot hold %2 video</source>
        <translation>Der Container %1 kann kein %2-Video aufnehmen</translation>
    </message>
    <message>
        <source>The %1 container cannot hold %2 sound</source>
        <translation>Der Container %1 kann keinen %2-Ton aufnehmen</translation>
    </message>
    <message>
        <source>Invalid further option &quot;%1&quot;: expected -NAME VALUE</source>
        <translation>Ungültige weitere Option &quot;%1&quot;: erwartet wird -NAME WERT</translation>
    </message>
    <message>
        <source>Further option &quot;%1&quot; has no value</source>
        <translation>Die weitere Option &quot;%1&quot; hat keinen Wert</translation>
    </message>
    <message>
        <source>Invalid stream in further option &quot;%1&quot;: use :v or :a</source>
        <translation>Ungültiger Datenstrom in der weiteren Option &quot;%1&quot;: verwenden Sie :v oder :a</translation>
    </message>
    <message>
        <source>Invalid further option &quot;%1&quot;</source>
        <translation>Ungültige weitere Option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Further option -%1 needs video and a positive number</source>
        <translation>Die weitere Option -%1 braucht Video und eine positive Zahl</translation>
    </message>
    <message>
        <source>Unknown further option &quot;-%1&quot;</source>
        <translation>Unbekannte weitere Option &quot;-%1&quot;</translation>
    </message>
    <message>
        <source>Invalid value &quot;%1&quot; for further option &quot;-%2&quot;: %3</source>
        <translation>Ungültiger Wert &quot;%1&quot; für die weitere Option &quot;-%2&quot;: %3</translation>
    </message>
    <message>
        <source>Further option -%1: %2</source>
        <translation>Weitere Option -%1: %2</translation>
    </message>
    <message>
        <source>Invalid number of sound channels: %1</source>
        <translation>Ungültige Anzahl von Tonkanälen: %1</translation>
    </message>
    <message>
        <source>Invalid sample rate: %1</source>
        <translation>Ungültige Abtastrate: %1</translation>
    </message>
    <message>
        <source>The %1 encoder cannot use the sample rate %2</source>
        <translation>Der Encoder %1 kann die Abtastrate %2 nicht verwenden</translation>
    </message>
    <message>
        <source>Invalid bit rate</source>
        <translation>Ungültige Bitrate</translation>
    </message>
    <message>
        <source>Invalid frame rate &quot;%1&quot;</source>
        <translation>Ungültige Bildrate &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Invalid frame size &quot;%1&quot;</source>
        <translation>Ungültige Bildgröße &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Invalid display aspect &quot;%1&quot;</source>
        <translation>Ungültiges Anzeige-Seitenverhältnis &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Invalid video tag &quot;%1&quot;: four characters are needed</source>
        <translation>Ungültige Videokennung &quot;%1&quot;: vier Zeichen sind nötig</translation>
    </message>
    <message>
        <source>The video tag &quot;%1&quot; cannot be used for %2 in the %3 container</source>
        <translation>Die Videokennung &quot;%1&quot; kann für %2 im Container %3 nicht verwendet werden</translation>
    </message>
    <message>
        <source>Unknown video preset &quot;%1&quot;</source>
        <translation>Unbekannte Video-Voreinstellung &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Invalid video rate mode %1</source>
        <translation>Ungültiger Video-Ratenmodus %1</translation>
    </message>
    <message>
        <source>The %1 encoder has no constant quality mode</source>
        <translation>Der Encoder %1 hat keinen Modus mit konstanter Qualität</translation>
    </message>
    <message>
        <source>Invalid video quality %1 for %2 (%3 to %4)</source>
        <translation>Ungültige Videoqualität %1 für %2 (%3 bis %4)</translation>
    </message>
    <message>
        <source>Two-pass encoding needs a video bit rate</source>
        <translation>Die Kodierung in zwei Durchgängen braucht eine Video-Bitrate</translation>
    </message>
    <message>
        <source>The %1 encoder cannot encode in two passes</source>
        <translation>Der Encoder %1 kann nicht in zwei Durchgängen kodieren</translation>
    </message>
    <message>
        <source>Cannot create a folder for the two-pass statistics in &quot;%1&quot;: %2</source>
        <translation>In &quot;%1&quot; kann kein Ordner für die Statistik der zwei Durchgänge angelegt werden: %2</translation>
    </message>
    <message>
        <source>The %1 encoder gave no first-pass statistics</source>
        <translation>Der Encoder %1 hat keine Statistik des ersten Durchgangs geliefert</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (the %3 container carries one)</source>
        <translation>%1 von %2 Tonspuren (der Container %3 trägt eine)</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (a merge takes one sound track from each part)</source>
        <translation>%1 von %2 Tonspuren (eine Zusammenführung nimmt aus jedem Teil eine Tonspur)</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks (one sound track was chosen)</source>
        <translation>%1 von %2 Tonspuren (eine Tonspur wurde gewählt)</translation>
    </message>
    <message>
        <source>1 subtitle track (a sound format shows none)</source>
        <translation>1 Untertitelspur (ein Tonformat zeigt keine)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (a sound format shows none)</source>
        <translation>%1 Untertitelspuren (ein Tonformat zeigt keine)</translation>
    </message>
    <message>
        <source>1 subtitle track (a merge keeps none)</source>
        <translation>1 Untertitelspur (eine Zusammenführung behält keine)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (a merge keeps none)</source>
        <translation>%1 Untertitelspuren (eine Zusammenführung behält keine)</translation>
    </message>
    <message>
        <source>1 subtitle track (the %1 container carries no bitmap subtitles)</source>
        <translation>1 Untertitelspur (der Container %1 trägt keine Bild-Untertitel)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (the %2 container carries no bitmap subtitles)</source>
        <translation>%1 Untertitelspuren (der Container %2 trägt keine Bild-Untertitel)</translation>
    </message>
    <message>
        <source>1 subtitle track (the %1 container carries none)</source>
        <translation>1 Untertitelspur (der Container %1 trägt keine)</translation>
    </message>
    <message>
        <source>%1 subtitle tracks (the %2 container carries none)</source>
        <translation>%1 Untertitelspuren (der Container %2 trägt keine)</translation>
    </message>
    <message>
        <source>1 chapter (the %1 container carries none)</source>
        <translation>1 Kapitel (der Container %1 trägt keine)</translation>
    </message>
    <message>
        <source>%1 chapters (the %2 container carries none)</source>
        <translation>%1 Kapitel (der Container %2 trägt keine)</translation>
    </message>
    <message>
        <source>No decoder for %1</source>
        <translation>Kein Decoder für %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Out of memory: %1</source>
        <translation>Nicht genug Arbeitsspeicher: %1</translation>
    </message>
    <message>
        <source>Cannot open the %1 decoder: %2</source>
        <translation>Der Decoder %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Unknown input format &quot;%1&quot;</source>
        <translation>Unbekanntes Eingabeformat &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the streams of &quot;%1&quot;: %2</source>
        <translation>Die Datenströme von &quot;%1&quot; können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Sound conversion failed: %1</source>
        <translation>Die Tonumwandlung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot seek in &quot;%1&quot;: %2</source>
        <translation>In &quot;%1&quot; kann nicht gesprungen werden: %2</translation>
    </message>
    <message>
        <source>Cannot open the %1 encoder (%2x%3): %4</source>
        <translation>Der Encoder %1 kann nicht geöffnet werden (%2x%3): %4</translation>
    </message>
    <message>
        <source>Video stream: %1</source>
        <translation>Videostrom: %1</translation>
    </message>
    <message>
        <source>Audio stream: %1</source>
        <translation>Tonstrom: %1</translation>
    </message>
    <message>
        <source>Subtitle stream: %1</source>
        <translation>Untertitelstrom: %1</translation>
    </message>
    <message>
        <source>The %1 encoder cannot write %2 channels</source>
        <translation>Der Encoder %1 kann keine %2 Kanäle schreiben</translation>
    </message>
    <message>
        <source>Cannot open the %1 encoder: %2</source>
        <translation>Der Encoder %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Subtitle track %1 of &quot;%2&quot; cannot be converted; it is left out</source>
        <translation>Die Untertitelspur %1 von &quot;%2&quot; kann nicht umgewandelt werden; sie wird weggelassen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a picture of unknown size</source>
        <translation>&quot;%1&quot; hat ein Bild unbekannter Größe</translation>
    </message>
    <message>
        <source>The %1 container writes files of its own; it cannot be used here</source>
        <translation>Der Container %1 schreibt eigene Dateien; er kann hier nicht verwendet werden</translation>
    </message>
    <message>
        <source>Cannot create the output: %1</source>
        <translation>Die Ausgabe kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Nothing to convert: the inputs hold no stream the output can take</source>
        <translation>Nichts umzuwandeln: die Eingaben enthalten keinen Datenstrom, den die Ausgabe aufnehmen kann</translation>
    </message>
    <message>
        <source>Cannot write the header of &quot;%1&quot;: %2</source>
        <translation>Der Kopf von &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Encoding with %1 failed: %2</source>
        <translation>Die Kodierung mit %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Cannot write to &quot;%1&quot;: %2</source>
        <translation>In &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The encoders are not running</source>
        <translation>Die Encoder laufen nicht</translation>
    </message>
    <message>
        <source>Filtering failed: %1</source>
        <translation>Das Filtern ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Sound buffer error</source>
        <translation>Fehler im Tonpuffer</translation>
    </message>
    <message>
        <source>Cannot decode &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht dekodiert werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no subtitle track %2 to burn in (it has %3)</source>
        <translation>&quot;%1&quot; hat keine Untertitelspur %2 zum Einbrennen (vorhanden: %3)</translation>
    </message>
    <message>
        <source>Burning the subtitles in failed: %1</source>
        <translation>Das Einbrennen der Untertitel ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no picture: %2</source>
        <translation>&quot;%1&quot; hat kein Bild geliefert: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no picture: nothing was decoded</source>
        <translation>&quot;%1&quot; hat kein Bild geliefert: nichts wurde dekodiert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; gave no sound: nothing was decoded</source>
        <translation>&quot;%1&quot; hat keinen Ton geliefert: nichts wurde dekodiert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends at %2 of its %3 (%4 s missing): the file is damaged or incomplete</source>
        <translation>&quot;%1&quot; endet bei %2 von %3 (%4 s fehlen): die Datei ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>Cannot make a black picture: %1</source>
        <translation>Es kann kein schwarzes Bild erzeugt werden: %1</translation>
    </message>
    <message>
        <source>Cannot finish &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht abgeschlossen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound track %2 (it has %3)</source>
        <translation>&quot;%1&quot; hat keine Tonspur %2 (vorhanden: %3)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds neither pictures nor sound</source>
        <translation>&quot;%1&quot; enthält weder Bild noch Ton</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: no random numbers for a private file name</source>
        <translation>&quot;%1&quot; kann nicht angelegt werden: keine Zufallszahlen für einen privaten Dateinamen</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: no free temporary name</source>
        <translation>&quot;%1&quot; kann nicht angelegt werden: kein freier temporärer Name</translation>
    </message>
    <message>
        <source>not a plain file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>the output is not complete</source>
        <translation>die Ausgabe ist nicht vollständig</translation>
    </message>
    <message>
        <source>no free name beside it</source>
        <translation>kein freier Name daneben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is longer than its folder allows; the output is &quot;%2&quot;</source>
        <translation>&quot;%1&quot; ist länger, als sein Ordner erlaubt; die Ausgabe ist &quot;%2&quot;</translation>
    </message>
    <message>
        <source>only a single chain of filters is accepted, without labels</source>
        <translation>nur eine einzelne Filterkette ohne Beschriftungen ist erlaubt</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>ein Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>entry %1 is empty</source>
        <translation>Eintrag %1 ist leer</translation>
    </message>
    <message>
        <source>the filter library cannot be loaded: %1</source>
        <translation>die Filterbibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the filter library %1 lacks a function the engine uses</source>
        <translation>der Filterbibliothek %1 fehlt eine Funktion, die die Engine verwendet</translation>
    </message>
    <message>
        <source>the filters &quot;%1&quot; cannot be set up: %2</source>
        <translation>die Filter &quot;%1&quot; können nicht eingerichtet werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot be created</source>
        <translation>%1: kann nicht erzeugt werden</translation>
    </message>
    <message>
        <source>the native filters cannot work on %1 pictures</source>
        <translation>die eigenen Filter können nicht mit %1-Bildern arbeiten</translation>
    </message>
    <message>
        <source>the native filters cannot work on this format pictures</source>
        <translation>die eigenen Filter können nicht mit Bildern dieses Formats arbeiten</translation>
    </message>
    <message>
        <source>pictures of format %1 cannot be adjusted</source>
        <translation>Bilder im Format %1 können nicht angepasst werden</translation>
    </message>
    <message>
        <source>Invalid filter chain &quot;%1&quot;: %2</source>
        <translation>Ungültige Filterkette &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the input pictures have no valid size or format</source>
        <translation>die Eingabebilder haben keine gültige Größe oder kein gültiges Format</translation>
    </message>
    <message>
        <source>the input has no valid time base</source>
        <translation>die Eingabe hat keine gültige Zeitbasis</translation>
    </message>
    <message>
        <source>the output format is not valid</source>
        <translation>das Ausgabeformat ist nicht gültig</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>there is no filter named &quot;%1&quot;</source>
        <translation>es gibt keinen Filter namens &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the native filters have no pixel format in common</source>
        <translation>die eigenen Filter haben kein gemeinsames Pixelformat</translation>
    </message>
    <message>
        <source>the subtitles cannot be laid over the picture: %1</source>
        <translation>die Untertitel können nicht über das Bild gelegt werden: %1</translation>
    </message>
    <message>
        <source>Player: seek to %1 us failed: %2</source>
        <translation>Wiedergabe: Sprung zu %1 µs fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Player: reading stopped: %1</source>
        <translation>Wiedergabe: das Lesen wurde beendet: %1</translation>
    </message>
    <message>
        <source>Player: the picture filters cannot run: %1</source>
        <translation>Wiedergabe: die Bildfilter können nicht laufen: %1</translation>
    </message>
    <message>
        <source>Player: a damaged picture was skipped: %1</source>
        <translation>Wiedergabe: ein beschädigtes Bild wurde übersprungen: %1</translation>
    </message>
    <message>
        <source>Player: %1; pictures only</source>
        <translation>Wiedergabe: %1; nur Bilder</translation>
    </message>
    <message>
        <source>Player: damaged sound was skipped: %1</source>
        <translation>Wiedergabe: beschädigter Ton wurde übersprungen: %1</translation>
    </message>
    <message>
        <source>Player: the sound cannot be converted for the device</source>
        <translation>Wiedergabe: der Ton kann nicht für das Gerät umgewandelt werden</translation>
    </message>
    <message>
        <source>Player: playing sound only: %1</source>
        <translation>Wiedergabe: nur Ton wird abgespielt: %1</translation>
    </message>
    <message>
        <source>Player: playing pictures only: %1</source>
        <translation>Wiedergabe: nur Bilder werden abgespielt: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no video or audio stream that can be played</source>
        <translation>&quot;%1&quot; hat keinen Video- oder Tonstrom, der abgespielt werden kann</translation>
    </message>
    <message>
        <source>Cannot decode the video of &quot;%1&quot;: %2</source>
        <translation>Das Video von &quot;%1&quot; kann nicht dekodiert werden: %2</translation>
    </message>
    <message>
        <source>Cannot decode the sound of &quot;%1&quot;: %2</source>
        <translation>Der Ton von &quot;%1&quot; kann nicht dekodiert werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a video stream without a picture size</source>
        <translation>&quot;%1&quot; hat einen Videostrom ohne Bildgröße</translation>
    </message>
    <message>
        <source>no decoder for %1</source>
        <translation>kein Decoder für %1</translation>
    </message>
    <message>
        <source>The SDL library lacks %1</source>
        <translation>Der SDL-Bibliothek fehlt %1</translation>
    </message>
    <message>
        <source>No SDL library is loaded</source>
        <translation>Es ist keine SDL-Bibliothek geladen</translation>
    </message>
    <message>
        <source>No sound output: %1</source>
        <translation>Keine Tonausgabe: %1</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Cannot load the SDL library: %1</source>
        <translation>Die SDL-Bibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Cannot load the SDL library: %1 is not an SDL library</source>
        <translation>Die SDL-Bibliothek kann nicht geladen werden: %1 ist keine SDL-Bibliothek</translation>
    </message>
</context>
</TS>
