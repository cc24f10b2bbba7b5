/*
 * Defines the program's shared lists, indexes, counters and folder paths, resets them, and gives
 * bounds-checked access to jobs, profiles and formats. The lookups build on each other: JobFormat
 * passes a job's two indexes to FormatOf, which finds the profile through ProfileAt. They return
 * references into the global lists, so a result must not be kept while its list changes.
 */
#include "app/ModuleState.h"

#include "platform/Common.h"

QList<Job> VideoFiles;
QList<Format> FormatCatalog;
QList<Profile> ProfileCatalog;
QList<ProfileIcon> ProfileIcons;
QList<bool> FormatAssigned;
std::int32_t CurrentProfileInd = 0, CurrentFormatInd = 0;
std::int32_t RecentProfileInd = 0, RecentFormatInd = 0;
// -1 matches no entry, whereas 0 in the indexes above names the first one.
std::int32_t LastEditedProfileInd = -1, LastEditedFormatInd = -1;
QStringList SavedFormatSettings;
QString ScreenShotsFolder;
QString TempFolder;
QStringList* ReportHistory = nullptr;
QString OpenDialogFilter;
std::int32_t ProfileChooserHeight = 0;
QString RegistryKeyPath;
std::int32_t SnapshotJpegCounter = 0, SnapshotBmpCounter = 0;
QString ProgramFolder, ProfilesFolder, CommonDataFolder, LibAVFolder;
QString DocumentsFolder, WorkFolder, DefaultOutputFolder, DefaultSnapshotFolder, VideosFolder;
MainWindow* TheMainWindow = nullptr;

void ResetModuleState()
{
    VideoFiles.clear();
    FormatCatalog.clear();
    ProfileCatalog.clear();
    ProfileIcons.clear();
    FormatAssigned.clear();
    CurrentProfileInd = CurrentFormatInd = 0;
    RecentProfileInd = RecentFormatInd = 0;
    LastEditedProfileInd = LastEditedFormatInd = -1;
    SavedFormatSettings.clear();
    ScreenShotsFolder.clear();
    TempFolder.clear();
    delete ReportHistory;
    // Without this a second reset would delete the same list twice.
    ReportHistory = nullptr;
    OpenDialogFilter.clear();
    ProfileChooserHeight = 0;
    RegistryKeyPath.clear();
    SnapshotJpegCounter = SnapshotBmpCounter = 0;
    for (QString* folder : {&ProgramFolder, &ProfilesFolder, &CommonDataFolder, &LibAVFolder, &DocumentsFolder,
                            &WorkFolder, &DefaultOutputFolder, &DefaultSnapshotFolder, &VideosFolder})
        folder->clear();
}

Job& JobAt(int index)
{
    if (index < 0 || index >= VideoFiles.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return VideoFiles[index];
}

Profile& ProfileAt(int index)
{
    if (index < 0 || index >= ProfileCatalog.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return ProfileCatalog[index];
}

Format& FormatOf(int profileInd, int formatInd)
{
    Profile& p = ProfileAt(profileInd);
    // The profile is checked first, then the format against that profile's own list: with three
    // formats, index 2 passes and 3 throws.
    if (formatInd < 0 || formatInd >= p.Formats.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(formatInd));
    return p.Formats[formatInd];
}

// The job is const but the format is not: a change made through this reference reaches every job
// with the same two indexes.
Format& JobFormat(const Job& job) { return FormatOf(job.ProfileInd, job.FormatInd); }
