<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FileInfoWindow</name>
    <message numerus="yes">
        <source>%n channel</source>
        <translation>
            <numerusform>%n channel</numerusform>
            <numerusform>%n channel</numerusform>
        </translation>
    </message>
</context>
</TS>
