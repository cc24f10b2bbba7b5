<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConvertCli</name>
    <message numerus="yes">
        <source>Job list %1: %n job(s)</source>
        <translation>
            <numerusform>Job list %1: %n job</numerusform>
            <numerusform>Job list %1: %n jobs</numerusform>
        </translation>
    </message>
</context>
</TS>
