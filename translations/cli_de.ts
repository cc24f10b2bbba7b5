<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ConvertCli</name>
    <message>
        <source>--after takes done or move:DIR, not &quot;%1&quot;</source>
        <translation>--after nimmt done oder move:DIR, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--shard takes I/N, a share I from 1 to N of N shares, not &quot;%1&quot;</source>
        <translation>--shard nimmt I/N, einen Anteil I von 1 bis N von N Anteilen, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--shard needs a list to share out: give it with --files-from LIST</source>
        <translation>--shard braucht eine aufzuteilende Liste: geben Sie sie mit --files-from LIST an</translation>
    </message>
    <message>
        <source>-0 belongs to --files-from LIST</source>
        <translation>-0 gehört zu --files-from LIST</translation>
    </message>
    <message>
        <source>--watch takes its files from the folder; give no other inputs</source>
        <translation>--watch nimmt seine Dateien aus dem Ordner; geben Sie keine anderen Eingaben an</translation>
    </message>
    <message>
        <source>--merge writes one file and cannot be combined with --shard, --keep-folders, --skip-done or --watch</source>
        <translation>--merge schreibt eine Datei und lässt sich nicht mit --shard, --keep-folders, --skip-done oder --watch kombinieren</translation>
    </message>
    <message>
        <source>--files-from: standard input cannot be read</source>
        <translation>--files-from: die Standardeingabe kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>--files-from %1 cannot be read</source>
        <translation>--files-from %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: the folder holds no media files</source>
        <translation>%1: der Ordner enthält keine Mediendateien</translation>
    </message>
    <message>
        <source>
Many files, many machines:
      --files-from LIST   convert the files named in LIST, one per line
                          (&quot;-&quot;: standard input); a relative name is
                          relative to the folder of LIST
  -0, --null              names in LIST end with a NUL byte, not a line end
      --shard I/N         only share I of N: the files at positions I, I+N,
                          I+2N, ... of LIST; N runs convert each file once
  -r, --recursive         a FILE that is a folder stands for the media
                          files in it and its sub-folders (by the add
                          dialog&apos;s types, in natural order)
      --keep-folders      write each output into the same sub-folder of DIR
                          as its input has under the base: the folder of
                          LIST (or the deepest folder holding every listed
                          file, when some lie outside it); without a list,
                          the deepest folder holding every input (a folder
                          of -r counts as one)
      --report FILE       add one JSON line per file to FILE: input,
                          output, status (done, failed, skipped,
                          interrupted), seconds, message
      --skip-done         skip a file whose output is already whole: a mark
                          &quot;.NAME.done&quot; is written beside each output once it
                          is in place, and checked against its size
      --summary REPORT... gather reports: the latest line per input, failures
                          listed; with --files-from, files never reported
                          too; exit 0 only when nothing failed or is missing
      --cores-per-file    print the cores one file of -p/-f keeps busy:
                          1, or all for x264/x265/VP8/VP9/AV1
      --watch DIR         keep converting each file that appears in DIR
                          into -o, once its size and time stayed the same
                          over two looks 1 s apart and it can be opened;
                          hidden names are left alone; each file once
                          (recorded in .quorrel-watch in the -o folder);
                          SIGTERM or Ctrl+C stops it with status 0
      --after done|move:D after a file of --watch is converted, leave it
                          where it is (done, the default) or move it into
                          folder D; a file that failed always stays
</source>
        <translation>
Viele Dateien, viele Rechner:
      --files-from LIST   die in LIST genannten Dateien umwandeln, eine je
                          Zeile (&quot;-&quot;: Standardeingabe); ein relativer Name gilt
                          relativ zum Ordner von LIST
  -0, --null              Namen in LIST enden mit einem NUL-Byte, nicht mit
                          einem Zeilenende
      --shard I/N         nur Anteil I von N: die Dateien an den Stellen I,
                          I+N, I+2N, ... von LIST; N Läufe wandeln jede Datei
                          einmal um
  -r, --recursive         eine Datei FILE, die ein Ordner ist, steht für die
                          Mediendateien darin und in seinen Unterordnern (nach
                          den Typen des Hinzufügen-Dialogs, in natürlicher
                          Reihenfolge)
      --keep-folders      jede Ausgabe in denselben Unterordner von DIR
                          schreiben, den ihre Eingabe unter der Basis hat: dem
                          Ordner von LIST (oder dem tiefsten Ordner, der jede
                          gelistete Datei enthält, wenn manche außerhalb
                          liegen); ohne Liste der tiefste Ordner, der jede
                          Eingabe enthält (ein Ordner von -r zählt als eine)
      --report FILE       eine JSON-Zeile je Datei an FILE anhängen: input,
                          output, status (done, failed, skipped, interrupted),
                          seconds, message
      --skip-done         eine Datei überspringen, deren Ausgabe schon
                          vollständig ist: eine Marke &quot;.NAME.done&quot; wird neben
                          jede Ausgabe geschrieben, sobald sie an ihrem Platz
                          ist, und mit ihrer Größe verglichen
      --summary REPORT... Berichte zusammenfassen: die letzte Zeile je Eingabe,
                          Fehlschläge aufgelistet; mit --files-from auch nie
                          gemeldete Dateien; Status 0 nur, wenn nichts
                          fehlschlug oder fehlt
      --cores-per-file    die Kerne ausgeben, die eine Datei von -p/-f
                          auslastet: 1, oder all für x264/x265/VP8/VP9/AV1
      --watch DIR         jede Datei, die in DIR erscheint, fortlaufend nach -o
                          umwandeln, sobald Größe und Zeit bei zwei Blicken im
                          Abstand von 1 s gleich blieben und sie sich öffnen
                          lässt; versteckte Namen bleiben unberührt; jede Datei
                          einmal (vermerkt in .quorrel-watch im Ordner von -o);
                          SIGTERM oder Strg+C beendet es mit Status 0
      --after done|move:D nachdem eine Datei von --watch umgewandelt ist, sie
                          liegen lassen (done, die Vorgabe) oder in den Ordner
                          D verschieben; eine fehlgeschlagene Datei bleibt
                          immer liegen
</translation>
    </message>
    <message>
        <source>%1 takes a whole number from -100 to 100, not &quot;%2&quot;</source>
        <translation>%1 nimmt eine ganze Zahl von -100 bis 100, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--crop takes four margins in pixels, L:T:R:B, each 0 or more, not &quot;%1&quot;</source>
        <translation>--crop nimmt vier Ränder in Pixeln, L:T:R:B, jeder 0 oder mehr, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--aspect takes keep, full, 4:3 or 16:9, not &quot;%1&quot;</source>
        <translation>--aspect nimmt keep, full, 4:3 oder 16:9, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>interrupted; unfinished outputs were not kept</source>
        <translation>unterbrochen; unfertige Ausgaben wurden nicht behalten</translation>
    </message>
    <message>
        <source>standard output was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation>die Standardausgabe wurde geschlossen; die Umwandlung wurde angehalten, keine weitere Datei wurde begonnen und unfertige Ausgaben wurden nicht behalten</translation>
    </message>
    <message>
        <source>standard error was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation>die Standardfehlerausgabe wurde geschlossen; die Umwandlung wurde angehalten, keine weitere Datei wurde begonnen und unfertige Ausgaben wurden nicht behalten</translation>
    </message>
    <message>
        <source>%1 takes a time as HH:MM:SS, not &quot;%2&quot;</source>
        <translation>%1 nimmt eine Zeit als HH:MM:SS, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>-j takes a number of files at once from 1 to 64, or auto, not &quot;%1&quot;</source>
        <translation>-j nimmt eine Anzahl gleichzeitiger Dateien von 1 bis 64 oder auto, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot be given together</source>
        <translation>--quiet und --verbose können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>no output folder: give one with -o DIR</source>
        <translation>kein Ausgabeordner: geben Sie einen mit -o DIR an</translation>
    </message>
    <message>
        <source>--list-file takes the files and each one&apos;s trim, crop and picture settings from the list; give no files, --files-from, --watch, --preset, --start, --end, --crop, --aspect, --brightness, --contrast or --saturation</source>
        <translation>--list-file nimmt die Dateien und für jede Schnitt, Zuschnitt und Bildeinstellungen aus der Liste; geben Sie keine Dateien, --files-from, --watch, --preset, --start, --end, --crop, --aspect, --brightness, --contrast oder --saturation an</translation>
    </message>
    <message>
        <source>no input files</source>
        <translation>keine Eingabedateien</translation>
    </message>
    <message>
        <source>--skip-done looks for outputs named after their inputs; it cannot be given with --name</source>
        <translation>--skip-done sucht nach Ausgaben, die nach ihren Eingaben benannt sind; es kann nicht mit --name angegeben werden</translation>
    </message>
    <message>
        <source>--end must come after --start</source>
        <translation>--end muss nach --start liegen</translation>
    </message>
    <message>
        <source>Usage: quorrel-convert [options] -o DIR FILE...
Converts each FILE into DIR with a profile and format of the Tarnwell
Quorrel catalogue.

  -o, --output DIR        folder for the outputs (made when missing)
  -p, --profile N|TITLE   profile by index (see --list) or title;
                          &quot;All Profiles&quot; is the last
  -f, --format N|TITLE    format by index within the profile or title;
                          default: the converter&apos;s last choice, else 0 and 0
                          &quot;My presets&quot; (after it) holds the user&apos;s presets
      --preset FILE       convert with the preset in FILE (not with -p/-f)
      --list-file LIST    convert the jobs of a job list saved by the
                          window (File &gt; Save list as...), each with its
                          trim, crop, picture settings and format; -p/-f
                          give every job another format
      --list              list profiles and formats with their indices
      --list-settings     list the settings of -p/-f and what it offers
      --start HH:MM:SS    start of the part to convert
      --end HH:MM:SS      end of the part to convert
      --crop L:T:R:B      pixels to cut from the left, top, right and bottom
      --aspect A          keep, full, 4:3 or 16:9 (default keep)
      --brightness N      -100..100
      --contrast N        -100..100
      --saturation N      -100..100
      --merge             join all files into one output named &quot;Joined&quot;
      --overwrite         replace files already at the output names
      --name PATTERN      name the outputs by PATTERN (default {name}, the
                          input&apos;s name) of {name}, {profile}, {format},
                          {width}x{height}, {date} and {n}, the file&apos;s place
                          in the run; files named alike are numbered
%1  -j, --jobs N|auto       files converted at once (default auto: one per
                          core for sound and single-core video encoders,
                          more than one x264/x265/VP8/VP9/AV1 file only
                          while cores are idle); a merge is one file
      --nice              convert at low CPU and disk priority, so that
                          other programs stay responsive
  -q, --quiet             print errors only
  -v, --verbose           print the media engine&apos;s log lines as well
  -h, --help              show this text and exit
      --version           show the version and exit
Short options go together: -qj2 is -q -j 2.
</source>
        <translation>Aufruf: quorrel-convert [Optionen] -o DIR FILE...
Wandelt jede Datei FILE mit einem Profil und Format des Katalogs von Tarnwell
Quorrel in den Ordner DIR um.

  -o, --output DIR        Ordner für die Ausgaben (wird angelegt, wenn er
                          fehlt)
  -p, --profile N|TITLE   Profil nach Index (siehe --list) oder Titel;
                          &quot;All Profiles&quot; ist das letzte
  -f, --format N|TITLE    Format nach Index im Profil oder nach Titel; Vorgabe:
                          die letzte Wahl des Konverters, sonst 0 und 0;
                          &quot;My presets&quot; (danach) enthält die Voreinstellungen
                          des Benutzers
      --preset FILE       mit der Voreinstellung in FILE umwandeln (nicht mit
                          -p/-f)
      --list-file LIST    die Aufträge einer vom Fenster gespeicherten
                          Auftragsliste umwandeln (Datei &gt; Liste speichern
                          unter…), jeden mit seinem Schnitt, Zuschnitt,
                          seinen Bildeinstellungen und seinem Format; -p/-f
                          geben jedem Auftrag ein anderes Format
      --list              Profile und Formate mit ihren Indizes auflisten
      --list-settings     die Einstellungen von -p/-f auflisten und was es
                          anbietet
      --start HH:MM:SS    Anfang des umzuwandelnden Teils
      --end HH:MM:SS      Ende des umzuwandelnden Teils
      --crop L:T:R:B      Pixel, die links, oben, rechts und unten
                          abgeschnitten werden
      --aspect A          keep, full, 4:3 oder 16:9 (Vorgabe keep)
      --brightness N      -100..100
      --contrast N        -100..100
      --saturation N      -100..100
      --merge             alle Dateien zu einer Ausgabe namens &quot;Joined&quot;
                          verbinden
      --overwrite         Dateien ersetzen, die schon unter den Ausgabenamen
                          liegen
      --name PATTERN      die Ausgaben nach PATTERN benennen (Vorgabe {name},
                          der Name der Eingabe) aus {name}, {profile},
                          {format}, {width}x{height}, {date} und {n}, dem Platz
                          der Datei im Lauf; gleich benannte Dateien werden
                          nummeriert
%1  -j, --jobs N|auto       gleichzeitig umgewandelte Dateien (Vorgabe auto: eine
                          je Kern für Ton und Video-Encoder mit einem Kern,
                          mehr als eine x264/x265/VP8/VP9/AV1-Datei nur,
                          solange Kerne frei sind); eine Zusammenführung ist
                          eine Datei
      --nice              mit niedriger CPU- und Festplattenpriorität
                          umwandeln, damit andere Programme flüssig bleiben
  -q, --quiet             nur Fehler ausgeben
  -v, --verbose           auch die Protokollzeilen der Medien-Engine ausgeben
  -h, --help              diesen Text zeigen und beenden
      --version           die Version zeigen und beenden
Kurze Optionen lassen sich zusammenfassen: -qj2 ist -q -j 2.
</translation>
    </message>
    <message>
        <source>
On a terminal, the progress is one line redrawn in place: &quot;file N of M&quot;,
each running file&apos;s percent done, the whole run&apos;s percent, frames per
second and time left. When standard error is not a terminal, a line as
each file starts and as it ends.
Each output is named after its input (or by --name) with the format&apos;s
extension. A file already at that name is kept and the new output takes
the next free name, &quot;NAME (2).EXT&quot;, unless --overwrite is given.
Exit status: 0 when every output was written whole, 1 when any failed,
2 for bad arguments, 128+N when ended by signal N (130 Ctrl+C,
143 SIGTERM, 129 SIGHUP; 141 when standard output or error is closed);
no partial output is left.
</source>
        <translation>
Auf einem Terminal ist der Fortschritt eine Zeile, die an ihrem Platz neu
gezeichnet wird: &quot;Datei N von M&quot;, der Anteil jeder laufenden Datei, der Anteil
des ganzen Laufs, Bilder pro Sekunde und die Restzeit. Ist die
Standardfehlerausgabe kein Terminal, eine Zeile, wenn jede Datei beginnt und
endet.
Jede Ausgabe wird nach ihrer Eingabe (oder mit --name) mit der Endung des
Formats benannt. Eine Datei, die schon unter diesem Namen liegt, bleibt
erhalten, und die neue Ausgabe erhält den nächsten freien Namen,
&quot;NAME (2).EXT&quot;, außer mit --overwrite.
Exit-Status: 0, wenn jede Ausgabe vollständig geschrieben wurde, 1, wenn eine
fehlschlug, 2 bei falschen Argumenten, 128+N bei Ende durch Signal N (130
Strg+C, 143 SIGTERM, 129 SIGHUP; 141, wenn die Standardausgabe oder
Standardfehlerausgabe geschlossen wird); keine unvollständige Ausgabe bleibt
zurück.
</translation>
    </message>
    <message>
        <source>no profile %1: there are profiles 0 to %2 (see --list)</source>
        <translation>kein Profil %1: es gibt die Profile 0 bis %2 (siehe --list)</translation>
    </message>
    <message>
        <source>no format %1 in profile &quot;%2&quot;: there are formats 0 to %3 (see --list)</source>
        <translation>kein Format %1 im Profil &quot;%2&quot;: es gibt die Formate 0 bis %3 (siehe --list)</translation>
    </message>
    <message>
        <source>no profile titled &quot;%1&quot; (see --list)</source>
        <translation>kein Profil mit dem Titel &quot;%1&quot; (siehe --list)</translation>
    </message>
    <message>
        <source>no format titled &quot;%1&quot; in profile &quot;%2&quot; (see --list)</source>
        <translation>kein Format mit dem Titel &quot;%1&quot; im Profil &quot;%2&quot; (siehe --list)</translation>
    </message>
    <message>
        <source>the catalogue holds no profiles</source>
        <translation>der Katalog enthält keine Profile</translation>
    </message>
    <message>
        <source>profile &quot;%1&quot; has no formats</source>
        <translation>das Profil &quot;%1&quot; hat keine Formate</translation>
    </message>
    <message>
        <source>format %1 in profile &quot;%2&quot; is a damaged catalogue line (see --list)</source>
        <translation>das Format %1 im Profil &quot;%2&quot; ist eine beschädigte Katalogzeile (siehe --list)</translation>
    </message>
    <message>
        <source>%1: --start %2 is not before the end of the file (%3)</source>
        <translation>%1: --start %2 liegt nicht vor dem Ende der Datei (%3)</translation>
    </message>
    <message>
        <source>%1: --crop leaves no picture of %2x%3</source>
        <translation>%1: --crop lässt von %2x%3 kein Bild übrig</translation>
    </message>
    <message>
        <source>two inputs would both be written to %1; convert them in separate runs</source>
        <translation>zwei Eingaben würden beide nach %1 geschrieben; wandeln Sie sie in getrennten Läufen um</translation>
    </message>
    <message>
        <source>(all %1%)</source>
        <translation>(gesamt %1%)</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>time left estimating...</source>
        <translation>Restzeit wird geschätzt...</translation>
    </message>
    <message>
        <source>time left %1</source>
        <translation>Restzeit %1</translation>
    </message>
    <message>
        <source>file %1 of %2</source>
        <translation>Datei %1 von %2</translation>
    </message>
    <message>
        <source>files %1 of %2</source>
        <translation>Dateien %1 von %2</translation>
    </message>
    <message>
        <source>%1 is already converted: %2</source>
        <translation>%1 ist bereits umgewandelt: %2</translation>
    </message>
    <message>
        <source>--preset cannot be given with -p or -f</source>
        <translation>--preset kann nicht mit -p oder -f angegeben werden</translation>
    </message>
    <message>
        <source>warning: the converter&apos;s settings could not be read (%1); using profile 0, format 0</source>
        <translation>Warnung: die Einstellungen des Konverters konnten nicht gelesen werden (%1); Profil 0, Format 0 wird verwendet</translation>
    </message>
    <message>
        <source>the catalogue in %1 could not be read</source>
        <translation>der Katalog in %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>%1: not a valid media file or its format is not supported (%2)</source>
        <translation>%1: keine gültige Mediendatei, oder ihr Format wird nicht unterstützt (%2)</translation>
    </message>
    <message>
        <source>%1: the file has no sound, so the audio format &quot;%2&quot; has nothing to write; choose a video format for it</source>
        <translation>%1: die Datei hat keinen Ton, also hat das Audioformat &quot;%2&quot; nichts zu schreiben; wählen Sie ein Videoformat dafür</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); --start and --end are used as given</source>
        <translation>%1: seine Länge ist nur geschätzt (~%2); --start und --end werden wie angegeben verwendet</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); the whole file is converted</source>
        <translation>%1: seine Länge ist nur geschätzt (~%2); die ganze Datei wird umgewandelt</translation>
    </message>
    <message>
        <source>--list-file %1: no such file</source>
        <translation>--list-file %1: keine solche Datei</translation>
    </message>
    <message>
        <source>--list-file %1: a job list of another version (%2)</source>
        <translation>--list-file %1: eine Auftragsliste einer anderen Version (%2)</translation>
    </message>
    <message>
        <source>Converting &quot;%1&quot; (file %2 of %3)</source>
        <translation>&quot;%1&quot; wird umgewandelt (Datei %2 von %3)</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>the mark %1 could not be written; a rerun with --skip-done converts the file again</source>
        <translation>die Marke %1 konnte nicht geschrieben werden; ein neuer Lauf mit --skip-done wandelt die Datei erneut um</translation>
    </message>
    <message>
        <source>the conversion could not start: %1</source>
        <translation>die Umwandlung konnte nicht beginnen: %1</translation>
    </message>
    <message>
        <source>interrupted by signal %1</source>
        <translation>durch Signal %1 unterbrochen</translation>
    </message>
    <message>
        <source>no files in share %1/%2 of the list</source>
        <translation>keine Dateien im Anteil %1/%2 der Liste</translation>
    </message>
    <message>
        <source>the report %1 cannot be written: %2</source>
        <translation>der Bericht %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the media engine could not be loaded: %1</source>
        <translation>die Medien-Engine konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>nothing to convert</source>
        <translation>nichts umzuwandeln</translation>
    </message>
    <message>
        <source>--merge: not every input can be read; nothing was converted</source>
        <translation>--merge: nicht jede Eingabe kann gelesen werden; nichts wurde umgewandelt</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be made</source>
        <translation>der Ausgabeordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>two jobs of the list would both be written to %1; rename one in the list</source>
        <translation>zwei Aufträge der Liste würden beide nach %1 geschrieben; benennen Sie einen in der Liste um</translation>
    </message>
    <message numerus="yes">
        <source>Job list %1: %n job(s)</source>
        <translation>
            <numerusform>Auftragsliste %1: %n Auftrag</numerusform>
            <numerusform>Auftragsliste %1: %n Aufträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot;, format &quot;%2&quot;</source>
        <translation>Profil &quot;%1&quot;, Format &quot;%2&quot;</translation>
    </message>
    <message>
        <source>format &quot;%1&quot; cannot be used: %2</source>
        <translation>das Format &quot;%1&quot; kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>--summary: the report %1 cannot be read</source>
        <translation>--summary: der Bericht %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Try &apos;quorrel-convert --help&apos;.</source>
        <translation>Versuchen Sie &apos;quorrel-convert --help&apos;.</translation>
    </message>
    <message>
        <source>%1: format &quot;%2&quot; has no such setting</source>
        <translation>%1: das Format &quot;%2&quot; hat keine solche Einstellung</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered by format &quot;%3&quot;; it offers %4</source>
        <translation>%1 &quot;%2&quot; wird vom Format &quot;%3&quot; nicht angeboten; es bietet %4</translation>
    </message>
    <message>
        <source>--video-codec takes a codec name (see --list-settings)</source>
        <translation>--video-codec nimmt einen Codec-Namen (siehe --list-settings)</translation>
    </message>
    <message>
        <source>--video-bitrate takes bits per second from 16k to 200M (&quot;1200k&quot;, &quot;2M&quot;), not &quot;%1&quot;</source>
        <translation>--video-bitrate nimmt Bits pro Sekunde von 16k bis 200M (&quot;1200k&quot;, &quot;2M&quot;), nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--quality takes one of %1, not &quot;%2&quot;</source>
        <translation>--quality nimmt eines von %1, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--size-mb takes a size in megabytes from 0.1, not &quot;%1&quot;</source>
        <translation>--size-mb nimmt eine Größe in Megabyte ab 0.1, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--frame-size takes WxH, both even, from 64x64 to 1920x1280, not &quot;%1&quot;</source>
        <translation>--frame-size nimmt WxH, beide gerade, von 64x64 bis 1920x1280, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--frame-rate takes frames per second (&quot;25&quot;, &quot;29.97&quot;), not &quot;%1&quot;</source>
        <translation>--frame-rate nimmt Bilder pro Sekunde (&quot;25&quot;, &quot;29.97&quot;), nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--sound-codec takes a codec name (see --list-settings)</source>
        <translation>--sound-codec nimmt einen Codec-Namen (siehe --list-settings)</translation>
    </message>
    <message>
        <source>--sound-bitrate takes bits per second from 8k to 1536k (&quot;128k&quot;), not &quot;%1&quot;</source>
        <translation>--sound-bitrate nimmt Bits pro Sekunde von 8k bis 1536k (&quot;128k&quot;), nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--channels takes a number of channels, or mono or stereo</source>
        <translation>--channels nimmt eine Anzahl Kanäle oder mono oder stereo</translation>
    </message>
    <message>
        <source>--sample-rate takes samples per second from 8000 to 192000, not &quot;%1&quot;</source>
        <translation>--sample-rate nimmt Abtastwerte pro Sekunde von 8000 bis 192000, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--video-bitrate, --quality and --size-mb each choose how the video bits are spent; give one of them</source>
        <translation>--video-bitrate, --quality und --size-mb bestimmen jeweils, wie die Video-Bits verwendet werden; geben Sie eines davon an</translation>
    </message>
    <message>
        <source>format &quot;%1&quot; writes sound only; it has no video settings</source>
        <translation>das Format &quot;%1&quot; schreibt nur Ton; es hat keine Videoeinstellungen</translation>
    </message>
    <message>
        <source>--frame-size: format &quot;%1&quot; has no such setting</source>
        <translation>--frame-size: das Format &quot;%1&quot; hat keine solche Einstellung</translation>
    </message>
    <message>
        <source>--frame-rate: format &quot;%1&quot; has no such setting</source>
        <translation>--frame-rate: das Format &quot;%1&quot; hat keine solche Einstellung</translation>
    </message>
    <message>
        <source>--frame-rate %1 is not offered by format &quot;%2&quot;; it offers %3</source>
        <translation>--frame-rate %1 wird vom Format &quot;%2&quot; nicht angeboten; es bietet %3</translation>
    </message>
    <message>
        <source>--quality: the video codec %1 has no constant quality; give --video-bitrate or --size-mb</source>
        <translation>--quality: der Video-Codec %1 hat keine konstante Qualität; geben Sie --video-bitrate oder --size-mb an</translation>
    </message>
    <message>
        <source>--sound-bitrate: format &quot;%1&quot; has no such setting</source>
        <translation>--sound-bitrate: das Format &quot;%1&quot; hat keine solche Einstellung</translation>
    </message>
    <message>
        <source>
The format&apos;s settings, as the settings window changes them (see
--list-settings for what -p/-f offers):
      --video-codec C     video codec, by name (libx264) or label
      --video-bitrate R   video bits per second: 800000, 1200k, 2M
      --quality LEVEL     constant quality instead of a bit rate: visually
                          lossless, high, good, medium or small (CRF 18,
                          20, 23, 26, 30 on x264; each codec its own scale)
      --size-mb MB        two passes aiming at a file of MB megabytes
                          (of 1,048,576 bytes), the sound included
      --frame-size WxH    picture size, both even, 64x64 to 1920x1280
      --frame-rate FPS    frames per second among the format&apos;s: 25, 29.97
      --sound-codec C     sound codec, by name (aac) or label
      --sound-bitrate R   sound bits per second: 128000, 128k
      --channels N        channels among the format&apos;s: 1, 2, mono, stereo
      --sample-rate HZ    samples per second among the format&apos;s: 44100
</source>
        <translation>
Die Einstellungen des Formats, wie das Einstellungsfenster sie ändert (siehe
--list-settings für das, was -p/-f anbietet):
      --video-codec C     Video-Codec, nach Name (libx264) oder Bezeichnung
      --video-bitrate R   Video-Bits pro Sekunde: 800000, 1200k, 2M
      --quality LEVEL     konstante Qualität statt einer Bitrate: visually
                          lossless, high, good, medium oder small (CRF 18, 20,
                          23, 26, 30 bei x264; jeder Codec mit eigener Skala)
      --size-mb MB        zwei Durchgänge mit dem Ziel einer Datei von MB
                          Megabyte (zu 1.048.576 Byte), den Ton eingeschlossen
      --frame-size WxH    Bildgröße, beide gerade, 64x64 bis 1920x1280
      --frame-rate FPS    Bilder pro Sekunde unter denen des Formats: 25, 29.97
      --sound-codec C     Ton-Codec, nach Name (aac) oder Bezeichnung
      --sound-bitrate R   Ton-Bits pro Sekunde: 128000, 128k
      --channels N        Kanäle unter denen des Formats: 1, 2, mono, stereo
      --sample-rate HZ    Abtastwerte pro Sekunde unter denen des Formats:
                          44100
</translation>
    </message>
    <message>
        <source>--sound takes a sound track number from 1 (see --list-streams), or all, not &quot;%1&quot;</source>
        <translation>--sound nimmt eine Tonspurnummer ab 1 (siehe --list-streams) oder all, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--subtitles burn:N takes a subtitle track number from 1 (see --list-streams), not &quot;%1&quot;</source>
        <translation>--subtitles burn:N nimmt eine Untertitelspurnummer ab 1 (siehe --list-streams), nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--subtitles takes keep, none or burn:N, not &quot;%1&quot;</source>
        <translation>--subtitles nimmt keep, none oder burn:N, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>      --sound N|all       the sound track to convert, from 1 as --list-streams
                          numbers them (default: the one marked default,
                          else the first), or all of them where the
                          format&apos;s container carries several (MKV, MP4,
                          WebM, MOV)
      --subtitles keep|none|burn:N  keep the subtitles the format can
                          carry (default keep), leave them out, or draw
                          subtitle track N into the picture instead
      --no-chapters       leave the chapters out
      --no-tags           leave the title and other tags, and the tracks&apos;
                          languages and titles, out
      --list-streams FILE list the file&apos;s tracks with their numbers,
                          languages and titles, and its chapters
</source>
        <translation>      --sound N|all       die umzuwandelnde Tonspur, ab 1 nummeriert wie bei
                          --list-streams (Vorgabe: die als Standard markierte,
                          sonst die erste), oder alle, wo der Container des
                          Formats mehrere aufnimmt (MKV, MP4, WebM, MOV)
      --subtitles keep|none|burn:N  die Untertitel behalten, die das Format
                          aufnehmen kann (Vorgabe keep), weglassen oder
                          stattdessen Untertitelspur N ins Bild zeichnen
      --no-chapters       die Kapitel weglassen
      --no-tags           den Titel und andere Tags sowie Sprachen und Titel
                          der Spuren weglassen
      --list-streams FILE die Spuren der Datei mit ihren Nummern, Sprachen und
                          Titeln sowie ihre Kapitel auflisten
</translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has no sound track</source>
        <translation>%1: --sound %2: die Datei hat keine Tonspur</translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has sound tracks 1 to %3</source>
        <translation>%1: --sound %2: die Datei hat die Tonspuren 1 bis %3</translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has no subtitle track</source>
        <translation>%1: --subtitles burn:%2: die Datei hat keine Untertitelspur</translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has subtitle tracks 1 to %3</source>
        <translation>%1: --subtitles burn:%2: die Datei hat die Untertitelspuren 1 bis %3</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>--after move: the folder must not be the watched folder itself</source>
        <translation>--after move: der Ordner darf nicht der überwachte Ordner selbst sein</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>watching %1</source>
        <translation>%1 wird überwacht</translation>
    </message>
    <message>
        <source>moved: %1 -&gt; %2</source>
        <translation>verschoben: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>%1 could not be moved into %2; it stays</source>
        <translation>%1 konnte nicht nach %2 verschoben werden; die Datei bleibt</translation>
    </message>
    <message>
        <source>stopped watching %1</source>
        <translation>Überwachung von %1 beendet</translation>
    </message>
</context>
</TS>
