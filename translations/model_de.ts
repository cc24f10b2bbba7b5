<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalog</name>
    <message>
        <source>The format line holds control characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The format line has no %1 attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formats.dat line %1 is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formats.dat line %1: %2; the format is not offered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error initialising profiles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversionRun</name>
    <message>
        <source>Conversion successfully done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion failed: %1 was not converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion finished: %1 of %2 files failed (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion finished with errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted, %1 failed.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>the conversion did not finish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Decryptor</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobList</name>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobListFile</name>
    <message>
        <source>a job without &quot;source&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is left alone (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &quot;version&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a job is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job dropped from the list: %1 no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; moved from profile %3, format %4 to profile %5, format %6 of the catalogue; the format is kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its profile %2, format %3 no longer exists; the current one is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its format &quot;%2&quot; is no longer in the catalogue; &quot;%3&quot; at its place is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved job list %1 was not read: %2. It was left as it is, the list starts empty and is not saved there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved job list %1 is damaged (%2); it was kept as %3 and the list starts empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved job list %1 is of another version (%2); it was kept as %3 and the list starts empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Job list restored: %n job(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The job list could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputGeometry</name>
    <message>
        <source>%1 cannot be converted: its picture of %2x%3 pixels is too large; a side of at most %4 pixels can be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x%2 pixels after the crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x%2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as high as it is wide; at most %4 times can be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be converted: its picture (%2) shows %3 times as wide as it is high; at most %4 times can be converted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>A &quot;{&quot; has no &quot;}&quot; to end its field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown field {%1}. Use {name}, {profile}, {format}, {width}x{height}, {date} or {n}.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a preset file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a preset of a newer version (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the preset has no name or no format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field %1 is not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the preset names no file extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the preset &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file; it is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; it was set aside as &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; it could not be set aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A preset needs a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make the presets folder &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete the preset &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunClock</name>
    <message>
        <source>File %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time left: estimating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x realtime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted &quot;%1&quot; in %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundChoice</name>
    <message>
        <source>The %1 container carries one sound track</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartChecks</name>
    <message>
        <source>A name cannot contain &quot;/&quot;: the file is written into the output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name cannot begin with &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name cannot contain a null character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the source file %2; put it back or remove it from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the output name &quot;%2&quot; is refused. %3 Rename it (F2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its start (%2) is at or past the end of the file (%3); set the trim again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskBuilder</name>
    <message>
        <source>%1: left out %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no sound, so the audio format &quot;%2&quot; has nothing to write. Choose a video format for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set output file: %1<byte value="xd"/>
Please choose other output folder or rename output file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set output file (merged): %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>A target size needs the length of the source, which is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A target size of %1 MB is too small for %2 s of video and sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The format has no target size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
