<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ProgressWindow</name>
    <message numerus="yes">
        <source>... and %n more (see the events log)</source>
        <translation>
            <numerusform>... and %n more (see the events log)</numerusform>
            <numerusform>... and %n more (see the events log)</numerusform>
        </translation>
    </message>
</context>
</TS>
