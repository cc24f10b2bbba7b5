<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConversionRun</name>
    <message numerus="yes">
        <source>%n file(s) converted, %1 failed.</source>
        <translation>
            <numerusform>%n file converted, %1 failed.</numerusform>
            <numerusform>%n files converted, %1 failed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted.</source>
        <translation>
            <numerusform>%n file converted.</numerusform>
            <numerusform>%n files converted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JobListFile</name>
    <message numerus="yes">
        <source>Job list restored: %n job(s)</source>
        <translation>
            <numerusform>Job list restored: %n job</numerusform>
            <numerusform>Job list restored: %n jobs</numerusform>
        </translation>
    </message>
</context>
</TS>
