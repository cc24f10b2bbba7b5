#pragma once
// The job list: the jobs to convert, in order, and their own arithmetic
// (titles, lengths, size estimates). Widget-free; the grid views it.

#include "model/CatalogRecords.h"
#include "model/Job.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <cstdint>

class Catalog;

// The output title a new job gets: the file name without its extension (from
// the last "."); a name without a dot keeps its whole length.
QString DestinationTitleOf(const QString& fileName);

// A new job for a probed file: whole length, no crop or picture changes, the
// given profile and format. A file without pictures keeps -1 for its size.
Job NewJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height, int profileInd,
                  int formatInd, bool lengthEstimated = false);

// True when the job's end was set by the user (a trim), so the output stops
// there; the default end, the probed length, limits nothing.
bool JobEndIsTrim(const Job& job);

// The length a job converts for its trim: end - start for an end the user
// set, else the rest of the probed length (-1 when that is unknown).
std::int64_t TrimmedLengthOf(const Job& job);

// What the crop editor sets of a job: margins cut from each side, the aspect
// choice and the picture adjustments.
struct JobPicture {
    std::int32_t cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    AspectChoice aspectRatio = AspectChoice::Original;
    std::int32_t brightness = 0, contrast = 0, saturation = 0;
    bool operator==(const JobPicture&) const = default;
};
JobPicture PictureOf(const Job& job);

// The grid's "Trimmed Length" text: "~00:00:04" when the length is only an
// estimate of an untrimmed file.
QString TrimmedLengthText(const Job& job);

// Estimated output size in the grid's megabytes for a length and the format's
// bit rates (bits per second; an unset one adds nothing). Throws QmError for a
// length of 24 hours or more.
double EstimateSize(std::int64_t trimmedLength, FormatNumber videoBitRate, FormatNumber audioBitRate);

// "6.56 MB": two decimals with the locale's decimal separator.
QString FormatEstimatedSize(double megabytes, const QLocale& locale = QLocale::system());
// The grid's size text: "about ..." for a guess (constant quality).
QString EstimatedSizeText(const Job& job, const QLocale& locale = QLocale::system());

class JobList : public QObject {
    Q_OBJECT
public:
    explicit JobList(QObject* parent = nullptr);

    const QList<Job>& jobs() const { return m_jobs; }
    // The list itself, for code that edits several jobs at once; say what
    // changed with changed() afterwards.
    QList<Job>& jobs() { return m_jobs; }
    int count() const { return static_cast<int>(m_jobs.size()); }
    bool isEmpty() const { return m_jobs.isEmpty(); }
    // Checked access: an index past the end throws QmError.
    Job& at(int index);
    const Job& at(int index) const;

    // Appends a job under a new id (whatever id it had); returns its index.
    int add(const Job& job);
    // The list replaced by these jobs, each under a new id.
    void reset(const QList<Job>& jobs);
    // The index of the job with this id; -1 when it is no longer listed.
    int indexOf(std::uint64_t id) const;
    void remove(int index);
    void clear();
    // Exchanges jobs a and b (both checked).
    void swap(int a, int b);
    // Moves the job at `from` to `to`, the others keeping their order.
    void move(int from, int to);
    // The output title of a job (its file name without extension).
    void rename(int index, const QString& destinationTitle);
    // The job's sound choice: track (from 0 among the source's sound tracks,
    // -1 the default one) and whether every track goes along where the
    // format's container carries several.
    void setSoundChoice(int index, int track, bool allTracks);
    // The subtitle track burned into the job's picture (from 0; -1 none).
    void setBurnedSubtitle(int index, int track);
    // The edits below keep the job consistent and signal once.
    // The trim (microseconds); the trimmed length and the size estimate follow.
    void setTrim(int index, std::int64_t start, std::int64_t end, const Catalog& catalog);
    // Crop, aspect choice and picture adjustments.
    void setPicture(int index, const JobPicture& picture);
    // The profile and format converted to; the estimate follows and the job
    // waits again (a changed job is to be converted anew).
    void setFormat(int index, int profile, int format, const Catalog& catalog);
    // Every job moved to one format, with one signal for the whole list; the
    // jobs keep their status (only the job the user chose it for waits again).
    void setFormatOfAll(int profile, int format, const Catalog& catalog);
    // Where the job stands in a run; failure says why a failed job was not converted.
    void setStatus(int index, JobStatus status, const QString& failure = QString());
    // Recomputes a job's EstimatedSize from its format's bit rates; any
    // failure keeps the old value (an estimate is never worth a message).
    void updateEstimate(int index, const Catalog& catalog);
    void updateEstimates(const Catalog& catalog);
    // Tells the views that job `index` changed (after an edit through at()).
    void changed(int index);
    // Tells the views that any number of jobs changed (after an edit through jobs()).
    void changedAll() { emit listReset(); }

    // "Merge to one file": the list is joined into one output.
    bool mergeToOneFile() const { return m_merge; }
    void setMergeToOneFile(bool merge);

signals:
    void jobAdded(int index);
    void jobRemoved(int index);
    void jobChanged(int index);
    // Several jobs changed at once (a swap, a move, clearing).
    void listReset();
    void mergeChanged(bool merge);

private:
    void estimate(Job& job, const Catalog& catalog);

    QList<Job> m_jobs;
    std::uint64_t m_lastId = 0;
    bool m_merge = false;
};
