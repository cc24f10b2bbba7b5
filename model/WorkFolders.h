#pragma once
// The folders a run of the program works with: its own (catalogue, common
// data, media libraries), the temporary folder and the user's work folders
// under the documents folder.

#include <QString>

class WorkFolders {
public:
    // Folders of a program installed in `programFolder` (with or without a
    // trailing separator; empty: the running executable's folder).
    static WorkFolders forProgram(const QString& programFolder = QString());

    // The documents and videos folders and the work folders under them:
    // Documents/Tarnwell/Tarnwell Quorrel/{Output,ScreenShots}, made one level
    // at a time; a folder that cannot be made is simply missing. Without a
    // documents folder the home folder serves. When the desktop names a videos
    // folder (DesktopVideosFolder), the default output is "Tarnwell Quorrel"
    // in it instead of Output; a remembered output folder is the settings'
    // business and stays as it was.
    void prepareUserFolders();

    QString program;         // ends with a separator
    QString profiles;        // Program + "quorrel-profiles"
    QString commonData;      // Program + "common-data"
    QString libAV;           // Program + "libAV"
    QString temp;            // the system's temporary folder, with a separator
    QString documents;       // the user's documents
    QString videos;          // the user's videos
    QString work;            // Documents + "/Tarnwell/Tarnwell Quorrel"
    QString defaultOutput;   // Work + "/Output", or the desktop's videos folder + "/Tarnwell Quorrel"
    QString defaultSnapshot; // Work + "/ScreenShots"
    QString data;            // the program's own data: the saved job list; empty when there is none
    // The saved job list's file; empty without a data folder.
    QString jobListFile() const { return data.isEmpty() ? QString() : data + QStringLiteral("/joblist.json"); }
};
