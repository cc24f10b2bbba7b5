<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ConvertCli</name>
    <message>
        <source>--after takes done or move:DIR, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard takes I/N, a share I from 1 to N of N shares, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard needs a list to share out: give it with --files-from LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-0 belongs to --files-from LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--watch takes its files from the folder; give no other inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--merge writes one file and cannot be combined with --shard, --keep-folders, --skip-done or --watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--files-from: standard input cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--files-from %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder holds no media files</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a whole number from -100 to 100, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--crop takes four margins in pixels, L:T:R:B, each 0 or more, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--aspect takes keep, full, 4:3 or 16:9, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted; unfinished outputs were not kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard error was closed; the conversion was stopped, no further file was started and unfinished outputs were not kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a time as HH:MM:SS, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-j takes a number of files at once from 1 to 64, or auto, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot be given together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no output folder: give one with -o DIR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--list-file takes the files and each one&apos;s trim, crop and picture settings from the list; give no files, --files-from, --watch, --preset, --start, --end, --crop, --aspect, --brightness, --contrast or --saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no input files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--skip-done looks for outputs named after their inputs; it cannot be given with --name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--end must come after --start</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no profile %1: there are profiles 0 to %2 (see --list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no format %1 in profile &quot;%2&quot;: there are formats 0 to %3 (see --list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no profile titled &quot;%1&quot; (see --list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no format titled &quot;%1&quot; in profile &quot;%2&quot; (see --list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the catalogue holds no profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>profile &quot;%1&quot; has no formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format %1 in profile &quot;%2&quot; is a damaged catalogue line (see --list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --start %2 is not before the end of the file (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --crop leaves no picture of %2x%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two inputs would both be written to %1; convert them in separate runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(all %1%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time left estimating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time left %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already converted: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--preset cannot be given with -p or -f</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: the converter&apos;s settings could not be read (%1); using profile 0, format 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the catalogue in %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a valid media file or its format is not supported (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file has no sound, so the audio format &quot;%2&quot; has nothing to write; choose a video format for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); --start and --end are used as given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its length is only an estimate (~%2); the whole file is converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--list-file %1: no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--list-file %1: a job list of another version (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting &quot;%1&quot; (file %2 of %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the mark %1 could not be written; a rerun with --skip-done converts the file again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the conversion could not start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted by signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no files in share %1/%2 of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the report %1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the media engine could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--merge: not every input can be read; nothing was converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output folder %1 cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two jobs of the list would both be written to %1; rename one in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Job list %1: %n job(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot;, format &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format &quot;%1&quot; cannot be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--summary: the report %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;quorrel-convert --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: format &quot;%2&quot; has no such setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered by format &quot;%3&quot;; it offers %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--video-codec takes a codec name (see --list-settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--video-bitrate takes bits per second from 16k to 200M (&quot;1200k&quot;, &quot;2M&quot;), not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quality takes one of %1, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--size-mb takes a size in megabytes from 0.1, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frame-size takes WxH, both even, from 64x64 to 1920x1280, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frame-rate takes frames per second (&quot;25&quot;, &quot;29.97&quot;), not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sound-codec takes a codec name (see --list-settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sound-bitrate takes bits per second from 8k to 1536k (&quot;128k&quot;), not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--channels takes a number of channels, or mono or stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sample-rate takes samples per second from 8000 to 192000, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--video-bitrate, --quality and --size-mb each choose how the video bits are spent; give one of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format &quot;%1&quot; writes sound only; it has no video settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frame-size: format &quot;%1&quot; has no such setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frame-rate: format &quot;%1&quot; has no such setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frame-rate %1 is not offered by format &quot;%2&quot;; it offers %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quality: the video codec %1 has no constant quality; give --video-bitrate or --size-mb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sound-bitrate: format &quot;%1&quot; has no such setting</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sound takes a sound track number from 1 (see --list-streams), or all, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--subtitles burn:N takes a subtitle track number from 1 (see --list-streams), not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--subtitles takes keep, none or burn:N, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has no sound track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --sound %2: the file has sound tracks 1 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has no subtitle track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --subtitles burn:%2: the file has subtitle tracks 1 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--after move: the folder must not be the watched folder itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>watching %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moved: %1 -&gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be moved into %2; it stays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped watching %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
