#pragma once
// The job list kept on disk between runs: written after every change, read at
// the next start, so quitting, a crash or a power cut loses no job or edit.
//
// The file is a small JSON document, written whole through QSaveFile:
//   {
//     "version": 1,                      whole number; another number is not read
//     "merge": false,                    "Merge to one file"
//     "jobs": [ {                        in list order
//       "source": NAME,                  the input file
//       "sourceTitleExt": NAME,          its file name as the grid shows it
//       "destinationTitle": NAME,        the output title (no extension)
//       "audioOnly": false,              the source has no pictures
//       "hasAudio": true,
//       "pixelFormat": "yuv420p",        "" when not known
//       "sourceWidth": 640, "sourceHeight": 480,   -1 without pictures
//       "probedLength": 5000000,         microseconds, -1 unknown
//       "lengthEstimated": false,        the probed length is only a guess
//       "timeStart": 0, "timeEnd": 5000000,        the trim, microseconds
//       "trimmedLength": 5000000,
//       "estimatedSize": 0.61,           megabytes
//       "status": "-",                   "-" waiting, "done", "failed", "cancelled"
//       "failure": "",                   why a failed job was not converted
//       "crop": [left, top, right, bottom],        pixels cut from each side
//       "aspectRatio": 0, "brightness": 0, "saturation": 0, "contrast": 0,
//       "profile": 0, "format": 0,       indexes into the catalogue
//       "profileTitle": T, "formatTitle": T   their titles, which find the format
//                                        again when the catalogue's positions moved
//     } ]
//   }
// NAME is a JSON string, or {"bytes": "<base64>"} for a name whose bytes are
// not UTF-8 (JSON text cannot carry them unchanged). A missing member takes
// the value a new job has; a member of the wrong type makes the file damaged.
// Only a regular file of at most kJobListFileLimit (platform/SafeFiles.h) is
// read; the file is written with mode 0600.

#include "model/Job.h"

#include <QAtomicInt>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>

class Catalog;
class JobList;
class QTimer;
class Workspace;

// A job's profile and format by title, as saved beside their positions.
struct FormatTitles {
    QString profile;
    QString format;
};
// The titles of each job's profile and format in `catalog` ("" past its end).
QList<FormatTitles> JobFormatTitles(const QList<Job>& jobs, const Catalog& catalog);

class JobListFile {
public:
    static constexpr int kVersion = 1;

    enum class Status {
        Loaded,       // the list now holds the file's jobs
        NoFile,       // nothing saved yet; the list is untouched
        Damaged,      // not readable as a job list (cut short, not JSON, wrong types)
        OtherVersion, // written by a program with another file version
        NotRegular,   // a named pipe, device, folder or dangling link: not opened
    };
    struct LoadResult {
        Status status = Status::NoFile;
        int version = 0;  // the file's version, for OtherVersion
        QString problem;  // why a damaged file was not read, in words
        QList<FormatTitles> titles; // per job read; empty titles in older lists
    };

    // Writes the list and its merge choice to `path` atomically (the old file
    // stays whole until the new one is complete). Throws QmError on failure.
    // `titles` (by job, may be shorter) are stored beside the positions.
    // A path holding something other than a regular file is left alone (throws).
    static void save(const JobList& jobs, const QString& path, const QList<FormatTitles>& titles = {});
    static void save(const QList<Job>& jobs, bool mergeToOneFile, const QString& path,
                     const QList<FormatTitles>& titles = {});
    // Reads `path` into `jobs` (its jobs and merge choice replaced) when the
    // file is a job list of this version; otherwise the list is untouched.
    static LoadResult load(const QString& path, JobList& jobs);
};

// Restores the saved list at start-up into the workspace's (empty) job list,
// telling the events log what happened: jobs whose source file is gone are
// dropped; a format found by its titles at another position is taken there; a
// profile or format the catalogue no longer has (nor a usable one at the saved
// position) gives way to the current choice; a damaged file, or one of another
// version, is kept aside under the next free name ("<name>.damaged",
// "<name>.damaged.2", ..., "<name>.version-<n>") and the list starts empty;
// something other than a regular file is left as it is and not read.
void RestoreJobList(Workspace& model, const QString& path);
// The steps of that after reading: jobs whose source is gone dropped, formats
// found again by their titles, each step told to `log`.
void SettleLoadedJobs(JobList& list, Catalog& catalog, QList<FormatTitles> titles,
                      const std::function<void(const QString&)>& log);

// Saves the workspace's job list to `path` whenever it changes: a burst of
// changes in one turn of the event loop writes once, on a thread of its own.
// A failure is told to the events log once, until a save succeeds again.
class JobListKeeper : public QObject {
    Q_OBJECT
public:
    JobListKeeper(Workspace& model, const QString& path, QObject* parent = nullptr);
    ~JobListKeeper() override;

    const QString& path() const { return m_path; }
    // True while a change waits to be written or is being written.
    bool pending() const;
    // Writes now when a change waits (on closing).
    void flush();
    // Writes now, after the writes under way; true when it succeeded.
    bool saveNow();
    // Returns once the writes under way are on disk.
    void waitForWrites();
    // While held (many rows arriving), changes are only noted, so the whole
    // list is not written again for every few rows; letting go writes them once.
    void hold(bool held);

private:
    void schedule();
    void saveInBackground();
    void noteResult(const QString& problem);

    Workspace& m_model;
    QString m_path;
    QTimer* m_timer;
    QThreadPool m_writer;
    QAtomicInt m_writing; // writes started and not yet done
    bool m_failing = false;
    bool m_held = false;
    bool m_heldChange = false; // a change noted while held
};
