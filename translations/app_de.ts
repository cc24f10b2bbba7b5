<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Copyright © 2009-2026 Tarnwell Software. All rights reserved.</source>
        <translation>Copyright © 2009-2026 Tarnwell Software. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>This program is protected by copyright law.
Copying or passing it on without the maker&apos;s
permission is not allowed.</source>
        <translation>Dieses Programm ist urheberrechtlich geschützt.
Kopieren oder Weitergeben ohne Erlaubnis
des Herstellers ist nicht gestattet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cannot open the picture &quot;%1&quot;: %2</source>
        <translation>Das Bild „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: quorrel [FILE]...
Converts video and audio files into formats for portable players: the
Tarnwell Quorrel window, with its job list, profiles, crop, trim and preview.

Each FILE (or file:// address) is added to the job list, as if dropped on
the window. When a converter of this user already runs, the files join its
list and no second window opens.

  -h, --help     show this text and exit
      --version  show the version and exit

Settings are kept in ~/.config/Tarnwell/, the job list in
~/.local/share/quorrel/. quorrel-convert converts without a window.
</source>
        <translation>Aufruf: quorrel [DATEI]...
Wandelt Video- und Audiodateien in Formate für tragbare Abspielgeräte um:
das Fenster von Tarnwell Quorrel, mit Auftragsliste, Profilen, Zuschneiden,
Kürzen und Vorschau.

Jede DATEI (oder file://-Adresse) wird der Auftragsliste hinzugefügt, als
wäre sie auf das Fenster gezogen worden. Läuft bereits ein Konverter dieses
Benutzers, kommen die Dateien in seine Liste, und kein zweites Fenster öffnet
sich.

  -h, --help     diesen Text anzeigen und beenden
      --version  die Version anzeigen und beenden

Die Einstellungen liegen in ~/.config/Tarnwell/, die Auftragsliste in
~/.local/share/quorrel/. quorrel-convert wandelt ohne Fenster um.
</translation>
    </message>
</context>
<context>
    <name>ErrorWindow</name>
    <message>
        <source>The error report could not be sent, and no mail program could be opened for it. Please send the details to %1.</source>
        <translation>Der Fehlerbericht konnte nicht gesendet werden, und es ließ sich kein E-Mail-Programm dafür öffnen. Bitte senden Sie die Details an %1.</translation>
    </message>
    <message>
        <source>The error report could not be sent, and no mail program could be opened for it.</source>
        <translation>Der Fehlerbericht konnte nicht gesendet werden, und es ließ sich kein E-Mail-Programm dafür öffnen.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The following error occurred:</source>
        <translation>Folgender Fehler ist aufgetreten:</translation>
    </message>
    <message>
        <source>Error report is generated. Please send it to developers to fix the problem.</source>
        <translation>Fehlerbericht erstellt. Bitte senden Sie ihn zur Behebung an die Entwickler.</translation>
    </message>
    <message>
        <source>If you want to be notified when the problem is fixed, you can leave</source>
        <translation>Wenn Sie benachrichtigt werden möchten, sobald es behoben ist, können Sie</translation>
    </message>
    <message>
        <source>your contact information. You can also provide details of the problem. </source>
        <translation>Ihre Kontaktdaten angeben und das Problem auch näher beschreiben. </translation>
    </message>
    <message>
        <source>Your Name:</source>
        <translation>Ihr Name:</translation>
    </message>
    <message>
        <source>Your E-Mail:</source>
        <translation>Ihre E-Mail:</translation>
    </message>
    <message>
        <source>Details:</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EventsLogWindow</name>
    <message>
        <source>Events Log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FileAdder</name>
    <message>
        <source>The file&apos;s streams could not be read</source>
        <translation>Die Datenströme der Datei konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>is a folder without media files</source>
        <translation>ist ein Ordner ohne Mediendateien</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The main window does not exist</source>
        <translation>Das Hauptfenster existiert nicht</translation>
    </message>
    <message>
        <source>Error writing data to Registry</source>
        <translation>Fehler beim Schreiben der Einstellungen</translation>
    </message>
</context>
<context>
    <name>ShortcutsWindow</name>
    <message>
        <source>%1 menu</source>
        <translation>Menü %1</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
