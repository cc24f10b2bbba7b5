<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ConvertCli</name>
    <message>
        <source>--after takes done or move:DIR, not &quot;%1&quot;</source>
        <translation>--after prend done ou move:DIR, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--shard takes I/N, a share I from 1 to N of N shares, not &quot;%1&quot;</source>
        <translation>--shard prend I/N, une part I de 1 à N sur N parts, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--shard needs a list to share out: give it with --files-from LIST</source>
        <translation>--shard a besoin d&apos;une liste à répartir&#xa0;: donnez-la avec --files-from LIST</translation>
    </message>
    <message>
        <source>-0 belongs to --files-from LIST</source>
        <translation>-0 va avec --files-from LIST</translation>
    </message>
    <message>
        <source>--watch takes its files from the folder; give no other inputs</source>
        <translation>--watch prend ses fichiers dans le dossier&#xa0;; ne donnez pas d&apos;autres entrées</translation>
    </message>
    <message>
        <source>--merge writes one file and cannot be combined with --shard, --keep-folders, --skip-done or --watch</source>
        <translation>--merge écrit un seul fichier et ne peut pas être combiné avec --shard, --keep-folders, --skip-done ou --watch</translation>
    </message>
    <message>
        <source>--files-from: standard input cannot be read</source>
        <translation>--files-from&#xa0;: l&apos;entrée standard ne peut pas être lue</translation>
    </message>
    <message>
        <source>--files-from %1 cannot be read</source>
        <translation>--files-from %1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>%1: the folder holds no media files</source>
        <translation>%1&#xa0;: le dossier ne contient aucun fichier multimédia</translation>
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
Beaucoup de fichiers, beaucoup de machines&#xa0;:
      --files-from LIST   convertir les fichiers nommés dans LIST, un par ligne
                          (&quot;-&quot;&#xa0;: entrée standard)&#xa0;; un nom relatif l&apos;est par
                          rapport au dossier de LIST
  -0, --null              les noms de LIST finissent par un octet NUL, pas par
                          une fin de ligne
      --shard I/N         seulement la part I sur N&#xa0;: les fichiers aux
                          positions I, I+N, I+2N, ... de LIST&#xa0;; N exécutions
                          convertissent chaque fichier une fois
  -r, --recursive         un FILE qui est un dossier représente les fichiers
                          multimédias qu&apos;il contient, lui et ses sous-dossiers
                          (selon les types de la boîte d&apos;ajout, dans l&apos;ordre
                          naturel)
      --keep-folders      écrire chaque sortie dans le même sous-dossier de DIR
                          que celui de son entrée sous la base&#xa0;: le dossier de
                          LIST (ou le dossier le plus profond contenant chaque
                          fichier listé, si certains sont en dehors)&#xa0;; sans
                          liste, le dossier le plus profond contenant chaque
                          entrée (un dossier de -r compte pour une)
      --report FILE       ajouter une ligne JSON par fichier à FILE&#xa0;: input,
                          output, status (done, failed, skipped, interrupted),
                          seconds, message
      --skip-done         sauter un fichier dont la sortie est déjà complète&#xa0;:
                          une marque &quot;.NAME.done&quot; est écrite à côté de chaque
                          sortie une fois en place, et comparée à sa taille
      --summary REPORT... rassembler des rapports&#xa0;: la dernière ligne par
                          entrée, échecs listés&#xa0;; avec --files-from, aussi les
                          fichiers jamais signalés&#xa0;; état 0 seulement si rien
                          n&apos;a échoué ni ne manque
      --cores-per-file    afficher les cœurs qu&apos;un fichier de -p/-f occupe&#xa0;: 1,
                          ou all pour x264/x265/VP8/VP9/AV1
      --watch DIR         convertir sans fin vers -o chaque fichier qui
                          apparaît dans DIR, dès que sa taille et son heure
                          sont restées les mêmes sur deux regards à 1 s d&apos;écart
                          et qu&apos;il peut être ouvert&#xa0;; les noms cachés sont
                          laissés de côté&#xa0;; chaque fichier une fois (noté dans
                          .quorrel-watch du dossier de -o)&#xa0;; SIGTERM ou Ctrl+C
                          l&apos;arrête avec l&apos;état 0
      --after done|move:D après la conversion d&apos;un fichier de --watch, le
                          laisser en place (done, par défaut) ou le déplacer
                          dans le dossier D&#xa0;; un fichier en échec reste
                          toujours
</translation>
    </message>
    <message>
        <source>%1 takes a whole number from -100 to 100, not &quot;%2&quot;</source>
        <translation>%1 prend un nombre entier de -100 à 100, pas &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--crop takes four margins in pixels, L:T:R:B, each 0 or more, not &quot;%1&quot;</source>
        <translation>--crop prend quatre marges en pixels, L:T:R:B, chacune 0 ou plus, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--aspect takes keep, full, 4:3 or 16:9, not &quot;%1&quot;</source>
        <translation>--aspect prend keep, full, 4:3 ou 16:9, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>interrupted; unfinished outputs were not kept</source>
        <translation>interrompu&#xa0;; les sorties inachevées n&apos;ont pas été gardées</translation>
    </message>
    <message>
        <source>standard output was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation>la sortie standard a été fermée&#xa0;; la conversion a été arrêtée, aucun autre fichier n&apos;a été commencé et les sorties inachevées n&apos;ont pas été gardées</translation>
    </message>
    <message>
        <source>standard error was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation>la sortie d&apos;erreur a été fermée&#xa0;; la conversion a été arrêtée, aucun autre fichier n&apos;a été commencé et les sorties inachevées n&apos;ont pas été gardées</translation>
    </message>
    <message>
        <source>%1 takes a time as HH:MM:SS, not &quot;%2&quot;</source>
        <translation>%1 prend une durée au format HH:MM:SS, pas &quot;%2&quot;</translation>
    </message>
    <message>
        <source>-j takes a number of files at once from 1 to 64, or auto, not &quot;%1&quot;</source>
        <translation>-j prend un nombre de fichiers à la fois de 1 à 64, ou auto, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot be given together</source>
        <translation>--quiet et --verbose ne peuvent pas être donnés ensemble</translation>
    </message>
    <message>
        <source>no output folder: give one with -o DIR</source>
        <translation>aucun dossier de sortie&#xa0;: donnez-en un avec -o DIR</translation>
    </message>
    <message>
        <source>--list-file takes the files and each one&apos;s trim, crop and picture settings from the list; give no files, --files-from, --watch, --preset, --start, --end, --crop, --aspect, --brightness, --contrast or --saturation</source>
        <translation>--list-file prend les fichiers et, pour chacun, le découpage, le recadrage et les réglages d&apos;image dans la liste&#xa0;; ne donnez ni fichiers, ni --files-from, --watch, --preset, --start, --end, --crop, --aspect, --brightness, --contrast ou --saturation</translation>
    </message>
    <message>
        <source>no input files</source>
        <translation>aucun fichier d&apos;entrée</translation>
    </message>
    <message>
        <source>--skip-done looks for outputs named after their inputs; it cannot be given with --name</source>
        <translation>--skip-done cherche des sorties nommées d&apos;après leurs entrées&#xa0;; il ne peut pas être donné avec --name</translation>
    </message>
    <message>
        <source>--end must come after --start</source>
        <translation>--end doit venir après --start</translation>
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
        <translation>Utilisation&#xa0;: quorrel-convert [options] -o DIR FILE...
Convertit chaque fichier FILE dans le dossier DIR avec un profil et un format
du catalogue de Tarnwell Quorrel.

  -o, --output DIR        dossier des sorties (créé s&apos;il manque)
  -p, --profile N|TITLE   profil par index (voir --list) ou par titre&#xa0;;
                          &quot;All Profiles&quot; est le dernier
  -f, --format N|TITLE    format par index dans le profil ou par titre&#xa0;; par
                          défaut&#xa0;: le dernier choix du convertisseur, sinon 0
                          et 0&#xa0;; &quot;My presets&quot; (après lui) contient les
                          préréglages de l&apos;utilisateur
      --preset FILE       convertir avec le préréglage de FILE (pas avec -p/-f)
      --list-file LIST    convertir les tâches d&apos;une liste enregistrée par la
                          fenêtre (Fichier &gt; Enregistrer la liste sous…),
                          chacune avec son découpage, son recadrage, ses
                          réglages d&apos;image et son format&#xa0;; -p/-f donnent un
                          autre format à chaque tâche
      --list              lister les profils et les formats avec leurs index
      --list-settings     lister les réglages de -p/-f et ce qu&apos;il propose
      --start HH:MM:SS    début de la partie à convertir
      --end HH:MM:SS      fin de la partie à convertir
      --crop L:T:R:B      pixels à retirer à gauche, en haut, à droite et en
                          bas
      --aspect A          keep, full, 4:3 ou 16:9 (par défaut keep)
      --brightness N      -100..100
      --contrast N        -100..100
      --saturation N      -100..100
      --merge             joindre tous les fichiers en une sortie nommée
                          &quot;Joined&quot;
      --overwrite         remplacer les fichiers déjà présents sous les noms de
                          sortie
      --name PATTERN      nommer les sorties selon PATTERN (par défaut {name},
                          le nom de l&apos;entrée) avec {name}, {profile}, {format},
                          {width}x{height}, {date} et {n}, la place du fichier
                          dans la conversion&#xa0;; les fichiers de même nom sont
                          numérotés
%1  -j, --jobs N|auto       fichiers convertis à la fois (par défaut auto&#xa0;: un
                          par cœur pour le son et les encodeurs vidéo à un
                          cœur, plus d&apos;un fichier x264/x265/VP8/VP9/AV1
                          seulement tant que des cœurs sont libres)&#xa0;; une
                          fusion est un seul fichier
      --nice              convertir avec une faible priorité processeur et
                          disque, pour que les autres programmes restent
                          réactifs
  -q, --quiet             n&apos;afficher que les erreurs
  -v, --verbose           afficher aussi les lignes du journal du moteur
                          multimédia
  -h, --help              afficher ce texte et quitter
      --version           afficher la version et quitter
Les options courtes se regroupent&#xa0;: -qj2 équivaut à -q -j 2.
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
Sur un terminal, la progression est une ligne redessinée sur place&#xa0;:
&quot;fichier N sur M&quot;, le pourcentage de chaque fichier en cours, celui de toute la
conversion, les images par seconde et le temps restant. Quand la sortie
d&apos;erreur n&apos;est pas un terminal, une ligne au début et à la fin de chaque
fichier.
Chaque sortie est nommée d&apos;après son entrée (ou selon --name) avec l&apos;extension
du format. Un fichier déjà présent sous ce nom est conservé et la nouvelle
sortie prend le nom libre suivant, &quot;NAME (2).EXT&quot;, sauf avec --overwrite.
État de sortie&#xa0;: 0 si chaque sortie a été écrite entière, 1 si l&apos;une a échoué,
2 pour des arguments erronés, 128+N en cas de fin par le signal N (130 Ctrl+C,
143 SIGTERM, 129 SIGHUP&#xa0;; 141 si la sortie standard ou d&apos;erreur est fermée)&#xa0;;
aucune sortie partielle n&apos;est laissée.
</translation>
    </message>
    <message>
        <source>no profile %1: there are profiles 0 to %2 (see --list)</source>
        <translation>aucun profil %1&#xa0;: les profils vont de 0 à %2 (voir --list)</translation>
    </message>
    <message>
        <source>no format %1 in profile &quot;%2&quot;: there are formats 0 to %3 (see --list)</source>
        <translation>aucun format %1 dans le profil &quot;%2&quot;&#xa0;: les formats vont de 0 à %3 (voir --list)</translation>
    </message>
    <message>
        <source>no profile titled &quot;%1&quot; (see --list)</source>
        <translation>aucun profil intitulé &quot;%1&quot; (voir --list)</translation>
    </message>
    <message>
        <source>no format titled &quot;%1&quot; in profile &quot;%2&quot; (see --list)</source>
        <translation>aucun format intitulé &quot;%1&quot; dans le profil &quot;%2&quot; (voir --list)</translation>
    </message>
    <message>
        <source>the catalogue holds no profiles</source>
        <translation>le catalogue ne contient aucun profil</translation>
    </message>
    <message>
        <source>profile &quot;%1&quot; has no formats</source>
        <translation>le profil &quot;%1&quot; n&apos;a aucun format</translation>
    </message>
    <message>
        <source>format %1 in profile &quot;%2&quot; is a damaged catalogue line (see --list)</source>
        <translation>le format %1 du profil &quot;%2&quot; est une ligne de catalogue endommagée (voir --list)</translation>
    </message>
    <message>
        <source>%1: --start %2 is not before the end of the file (%3)</source>
        <translation>%1&#xa0;: --start %2 n&apos;est pas avant la fin du fichier (%3)</translation>
    </message>
    <message>
        <source>%1: --crop leaves no picture of %2x%3</source>
        <translation>%1&#xa0;: --crop ne laisse rien de l&apos;image de %2x%3</translation>
    </message>
    <message>
        <source>two inputs would both be written to %1; convert them in separate runs</source>
        <translation>deux entrées seraient toutes deux écrites dans %1&#xa0;; convertissez-les séparément</translation>
    </message>
    <message>
        <source>(all %1%)</source>
        <translation>(total %1%)</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <source>time left estimating...</source>
        <translation>temps restant en cours d&apos;estimation...</translation>
    </message>
    <message>
        <source>time left %1</source>
        <translation>temps restant %1</translation>
    </message>
    <message>
        <source>file %1 of %2</source>
        <translation>fichier %1 sur %2</translation>
    </message>
    <message>
        <source>files %1 of %2</source>
        <translation>fichiers %1 sur %2</translation>
    </message>
    <message>
        <source>%1 is already converted: %2</source>
        <translation>%1 est déjà converti&#xa0;: %2</translation>
    </message>
    <message>
        <source>--preset cannot be given with -p or -f</source>
        <translation>--preset ne peut pas être donné avec -p ou -f</translation>
    </message>
    <message>
        <source>warning: the converter&apos;s settings could not be read (%1); using profile 0, format 0</source>
        <translation>avertissement&#xa0;: les réglages du convertisseur n&apos;ont pas pu être lus (%1)&#xa0;; profil 0, format 0 utilisés</translation>
    </message>
    <message>
        <source>the catalogue in %1 could not be read</source>
        <translation>le catalogue de %1 n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1: not a valid media file or its format is not supported (%2)</source>
        <translation>%1&#xa0;: pas un fichier multimédia valide, ou son format n&apos;est pas pris en charge (%2)</translation>
    </message>
    <message>
        <source>%1: the file has no sound, so the audio format &quot;%2&quot; has nothing to write; choose a video format for it</source>
        <translation>%1&#xa0;: le fichier n&apos;a pas de son, le format audio &quot;%2&quot; n&apos;a donc rien à écrire&#xa0;; choisissez-lui un format vidéo</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); --start and --end are used as given</source>
        <translation>%1&#xa0;: sa durée n&apos;est qu&apos;une estimation (~%2)&#xa0;; --start et --end sont utilisés tels quels</translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); the whole file is converted</source>
        <translation>%1&#xa0;: sa durée n&apos;est qu&apos;une estimation (~%2)&#xa0;; tout le fichier est converti</translation>
    </message>
    <message>
        <source>--list-file %1: no such file</source>
        <translation>--list-file %1&#xa0;: fichier introuvable</translation>
    </message>
    <message>
        <source>--list-file %1: a job list of another version (%2)</source>
        <translation>--list-file %1&#xa0;: une liste de tâches d&apos;une autre version (%2)</translation>
    </message>
    <message>
        <source>Converting &quot;%1&quot; (file %2 of %3)</source>
        <translation>Conversion de &quot;%1&quot; (fichier %2 sur %3)</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 n&apos;a pas été écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>the mark %1 could not be written; a rerun with --skip-done converts the file again</source>
        <translation>la marque %1 n&apos;a pas pu être écrite&#xa0;; une nouvelle exécution avec --skip-done convertira le fichier à nouveau</translation>
    </message>
    <message>
        <source>the conversion could not start: %1</source>
        <translation>la conversion n&apos;a pas pu démarrer&#xa0;: %1</translation>
    </message>
    <message>
        <source>interrupted by signal %1</source>
        <translation>interrompu par le signal %1</translation>
    </message>
    <message>
        <source>no files in share %1/%2 of the list</source>
        <translation>aucun fichier dans la part %1/%2 de la liste</translation>
    </message>
    <message>
        <source>the report %1 cannot be written: %2</source>
        <translation>le rapport %1 ne peut pas être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>the media engine could not be loaded: %1</source>
        <translation>le moteur multimédia n&apos;a pas pu être chargé&#xa0;: %1</translation>
    </message>
    <message>
        <source>nothing to convert</source>
        <translation>rien à convertir</translation>
    </message>
    <message>
        <source>--merge: not every input can be read; nothing was converted</source>
        <translation>--merge&#xa0;: toutes les entrées ne peuvent pas être lues&#xa0;; rien n&apos;a été converti</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be made</source>
        <translation>le dossier de sortie %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>two jobs of the list would both be written to %1; rename one in the list</source>
        <translation>deux tâches de la liste seraient toutes deux écrites dans %1&#xa0;; renommez-en une dans la liste</translation>
    </message>
    <message numerus="yes">
        <source>Job list %1: %n job(s)</source>
        <translation>
            <numerusform>Liste de tâches %1&#xa0;: %n tâche</numerusform>
            <numerusform>Liste de tâches %1&#xa0;: %n tâches</numerusform>
        </translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot;, format &quot;%2&quot;</source>
        <translation>Profil &quot;%1&quot;, format &quot;%2&quot;</translation>
    </message>
    <message>
        <source>format &quot;%1&quot; cannot be used: %2</source>
        <translation>le format &quot;%1&quot; ne peut pas être utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>--summary: the report %1 cannot be read</source>
        <translation>--summary&#xa0;: le rapport %1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>Try &apos;quorrel-convert --help&apos;.</source>
        <translation>Essayez &apos;quorrel-convert --help&apos;.</translation>
    </message>
    <message>
        <source>%1: format &quot;%2&quot; has no such setting</source>
        <translation>%1&#xa0;: le format &quot;%2&quot; n&apos;a pas ce réglage</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered by format &quot;%3&quot;; it offers %4</source>
        <translation>%1 &quot;%2&quot; n&apos;est pas proposé par le format &quot;%3&quot;&#xa0;; il propose %4</translation>
    </message>
    <message>
        <source>--video-codec takes a codec name (see --list-settings)</source>
        <translation>--video-codec prend un nom de codec (voir --list-settings)</translation>
    </message>
    <message>
        <source>--video-bitrate takes bits per second from 16k to 200M (&quot;1200k&quot;, &quot;2M&quot;), not &quot;%1&quot;</source>
        <translation>--video-bitrate prend des bits par seconde de 16k à 200M (&quot;1200k&quot;, &quot;2M&quot;), pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--quality takes one of %1, not &quot;%2&quot;</source>
        <translation>--quality prend l&apos;un de %1, pas &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--size-mb takes a size in megabytes from 0.1, not &quot;%1&quot;</source>
        <translation>--size-mb prend une taille en mégaoctets à partir de 0.1, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--frame-size takes WxH, both even, from 64x64 to 1920x1280, not &quot;%1&quot;</source>
        <translation>--frame-size prend WxH, tous deux pairs, de 64x64 à 1920x1280, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--frame-rate takes frames per second (&quot;25&quot;, &quot;29.97&quot;), not &quot;%1&quot;</source>
        <translation>--frame-rate prend des images par seconde (&quot;25&quot;, &quot;29.97&quot;), pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--sound-codec takes a codec name (see --list-settings)</source>
        <translation>--sound-codec prend un nom de codec (voir --list-settings)</translation>
    </message>
    <message>
        <source>--sound-bitrate takes bits per second from 8k to 1536k (&quot;128k&quot;), not &quot;%1&quot;</source>
        <translation>--sound-bitrate prend des bits par seconde de 8k à 1536k (&quot;128k&quot;), pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--channels takes a number of channels, or mono or stereo</source>
        <translation>--channels prend un nombre de canaux, ou mono ou stereo</translation>
    </message>
    <message>
        <source>--sample-rate takes samples per second from 8000 to 192000, not &quot;%1&quot;</source>
        <translation>--sample-rate prend des échantillons par seconde de 8000 à 192000, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--video-bitrate, --quality and --size-mb each choose how the video bits are spent; give one of them</source>
        <translation>--video-bitrate, --quality et --size-mb choisissent chacun l&apos;emploi des bits vidéo&#xa0;; donnez-en un seul</translation>
    </message>
    <message>
        <source>format &quot;%1&quot; writes sound only; it has no video settings</source>
        <translation>le format &quot;%1&quot; n&apos;écrit que du son&#xa0;; il n&apos;a pas de réglages vidéo</translation>
    </message>
    <message>
        <source>--frame-size: format &quot;%1&quot; has no such setting</source>
        <translation>--frame-size&#xa0;: le format &quot;%1&quot; n&apos;a pas ce réglage</translation>
    </message>
    <message>
        <source>--frame-rate: format &quot;%1&quot; has no such setting</source>
        <translation>--frame-rate&#xa0;: le format &quot;%1&quot; n&apos;a pas ce réglage</translation>
    </message>
    <message>
        <source>--frame-rate %1 is not offered by format &quot;%2&quot;; it offers %3</source>
        <translation>--frame-rate %1 n&apos;est pas proposé par le format &quot;%2&quot;&#xa0;; il propose %3</translation>
    </message>
    <message>
        <source>--quality: the video codec %1 has no constant quality; give --video-bitrate or --size-mb</source>
        <translation>--quality&#xa0;: le codec vidéo %1 n&apos;a pas de qualité constante&#xa0;; donnez --video-bitrate ou --size-mb</translation>
    </message>
    <message>
        <source>--sound-bitrate: format &quot;%1&quot; has no such setting</source>
        <translation>--sound-bitrate&#xa0;: le format &quot;%1&quot; n&apos;a pas ce réglage</translation>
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
Les réglages du format, tels que la fenêtre des réglages les modifie (voir
--list-settings pour ce que propose -p/-f)&#xa0;:
      --video-codec C     codec vidéo, par nom (libx264) ou libellé
      --video-bitrate R   bits vidéo par seconde&#xa0;: 800000, 1200k, 2M
      --quality LEVEL     qualité constante au lieu d&apos;un débit&#xa0;: visually
                          lossless, high, good, medium ou small (CRF 18, 20,
                          23, 26, 30 avec x264&#xa0;; chaque codec a son échelle)
      --size-mb MB        deux passes visant un fichier de MB mégaoctets (de 1
                          048 576 octets), son compris
      --frame-size WxH    taille de l&apos;image, paires, de 64x64 à 1920x1280
      --frame-rate FPS    images par seconde parmi celles du format&#xa0;: 25, 29.97
      --sound-codec C     codec audio, par nom (aac) ou libellé
      --sound-bitrate R   bits audio par seconde&#xa0;: 128000, 128k
      --channels N        canaux parmi ceux du format&#xa0;: 1, 2, mono, stereo
      --sample-rate HZ    échantillons par seconde parmi ceux du format&#xa0;: 44100
</translation>
    </message>
    <message>
        <source>--sound takes a sound track number from 1 (see --list-streams), or all, not &quot;%1&quot;</source>
        <translation>--sound prend un numéro de piste son à partir de 1 (voir --list-streams), ou all, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--subtitles burn:N takes a subtitle track number from 1 (see --list-streams), not &quot;%1&quot;</source>
        <translation>--subtitles burn:N prend un numéro de piste de sous-titres à partir de 1 (voir --list-streams), pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--subtitles takes keep, none or burn:N, not &quot;%1&quot;</source>
        <translation>--subtitles prend keep, none ou burn:N, pas &quot;%1&quot;</translation>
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
        <translation>      --sound N|all       la piste son à convertir, numérotée à partir de 1
                          comme --list-streams (par défaut&#xa0;: celle marquée par
                          défaut, sinon la première), ou toutes là où le
                          conteneur du format en accepte plusieurs (MKV, MP4,
                          WebM, MOV)
      --subtitles keep|none|burn:N  garder les sous-titres que le format peut
                          porter (par défaut keep), les omettre, ou incruster
                          la piste de sous-titres N dans l&apos;image
      --no-chapters       omettre les chapitres
      --no-tags           omettre le titre et les autres étiquettes, ainsi que
                          les langues et titres des pistes
      --list-streams FILE lister les pistes du fichier avec leurs numéros,
                          langues et titres, et ses chapitres
</translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has no sound track</source>
        <translation>%1&#xa0;: --sound %2&#xa0;: le fichier n&apos;a pas de piste son</translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has sound tracks 1 to %3</source>
        <translation>%1&#xa0;: --sound %2&#xa0;: le fichier a les pistes son 1 à %3</translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has no subtitle track</source>
        <translation>%1&#xa0;: --subtitles burn:%2&#xa0;: le fichier n&apos;a pas de piste de sous-titres</translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has subtitle tracks 1 to %3</source>
        <translation>%1&#xa0;: --subtitles burn:%2&#xa0;: le fichier a les pistes de sous-titres 1 à %3</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>--after move: the folder must not be the watched folder itself</source>
        <translation>--after move&#xa0;: le dossier ne doit pas être le dossier surveillé lui-même</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 ne peut pas être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>watching %1</source>
        <translation>surveillance de %1</translation>
    </message>
    <message>
        <source>moved: %1 -&gt; %2</source>
        <translation>déplacé&#xa0;: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>%1 could not be moved into %2; it stays</source>
        <translation>%1 n&apos;a pas pu être déplacé dans %2&#xa0;; il reste en place</translation>
    </message>
    <message>
        <source>stopped watching %1</source>
        <translation>fin de la surveillance de %1</translation>
    </message>
</context>
</TS>
