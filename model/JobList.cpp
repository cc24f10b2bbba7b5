/*
 * Keeps the ordered jobs and the values derived from them. The free functions work out titles,
 * lengths and sizes from their arguments alone; the JobList methods store edits, refresh what
 * depends on them and then signal, so a slot already sees the new state. Edits by index go through
 * the checked at(), so a bad index changes nothing. Ids come from a counter that only grows, which
 * lets a job be found again after the list was reordered.
 */
#include "model/JobList.h"

#include "model/VideoQuality.h"

#include "model/Catalog.h"
#include "platform/Common.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

namespace {
struct ListText {
    Q_DECLARE_TR_FUNCTIONS(JobList)
};
} // namespace

QString DestinationTitleOf(const QString& fileName)
{
    // Only the last dot counts: "clip.final.mov" gives "clip.final".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

Job NewJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height, int profileInd,
                  int formatInd, bool lengthEstimated)
{
    const QString fileName = QFileInfo(path).fileName();
    Job job;
    job.source = path;
    job.sourceTitleExt = fileName;
    job.destinationTitle = DestinationTitleOf(fileName);
    job.trimmedLength = duration;
    job.isSourceAudioFormat = !hasVideo;
    job.sourceWidth = hasVideo ? width : -1;
    job.sourceHeight = hasVideo ? height : -1;
    job.timeStart = 0;
    // The same value goes into probedLength below, and this equality is what marks the job as
    // untrimmed.
    job.timeEnd = duration;
    job.profileInd = profileInd;
    job.formatInd = formatInd;
    job.probedLength = duration;
    job.lengthEstimated = lengthEstimated;
    return job;
}

bool JobEndIsTrim(const Job& job)
{
    return job.timeEnd >= 0 && job.timeEnd != job.probedLength;
}

QString JobStatusText(JobStatus status)
{
    switch (status) {
    case JobStatus::Waiting:
        return QStringLiteral("waiting");
    case JobStatus::Converting:
        return QStringLiteral("converting");
    case JobStatus::Done:
        return QStringLiteral("done");
    case JobStatus::Failed:
        return QStringLiteral("failed");
    case JobStatus::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

std::int64_t TrimmedLengthOf(const Job& job)
{
    // The start counts either way. With 10 s probed and a start of 2 s, an end of 7 s gives 5 s,
    // while the default end of 10 s gives 10 - 2 = 8 s.
    if (JobEndIsTrim(job))
        return job.timeEnd - job.timeStart;
    return job.probedLength >= 0 ? job.probedLength - job.timeStart : -1;
}

JobPicture PictureOf(const Job& job)
{
    // The values are matched by position and JobPicture has contrast before saturation, the
    // reverse of Job. Swapping two of these integers would still compile.
    return JobPicture{job.cropLeft,   job.cropTop,    job.cropRight, job.cropBottom,
                      job.aspectRatio, job.brightness, job.contrast,  job.saturation};
}

QString TrimmedLengthText(const Job& job)
{
    const QString text = FormatDuration(job.trimmedLength);
    // A trim sets a definite end, so the mark for a guessed length is dropped.
    return job.lengthEstimated && !JobEndIsTrim(job) ? QLatin1Char('~') + text : text;
}

double EstimateSize(std::int64_t trimmedLength, FormatNumber videoBitRate, FormatNumber audioBitRate)
{
    // The length goes through its hh:mm:ss text and back as a time of day, so
    // fractions of a second drop and a day or more is refused.
    const std::int64_t whole = trimmedLength < 1000000 ? 0 : trimmedLength / 1000000;
    // Lengths below one second, an unknown -1 among them, already count as 0 here. 86,400,000,000
    // microseconds give 86400 s, and 86400 / 3600 = 24 is refused.
    if (whole / 3600 >= 24)
        throw QmError(QStringLiteral("'%1' is not a valid time").arg(FormatDuration(trimmedLength)));
    const double seconds = static_cast<double>(whole);
    // Bits per second become units of 1000 bytes, and the sum is divided by 1024. 8,000,000 bit/s
    // for 10 s gives 1000 * 10 = 10000, then 10000 / 1024, shown as 9.77.
    double sum = 0;
    if (videoBitRate)
        sum += static_cast<double>(*videoBitRate) / 1000 / 8 * seconds;
    if (audioBitRate)
        sum += static_cast<double>(*audioBitRate) / 1000 / 8 * seconds;
    return sum / 1024;
}

QString FormatEstimatedSize(double megabytes, const QLocale& locale)
{
    // asprintf writes a point whatever the locale, so the one point in the text can be replaced.
    QString text = QString::asprintf("%.2f", megabytes);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return ListText::tr("%1 MB").arg(text);
}

QString EstimatedSizeText(const Job& job, const QLocale& locale)
{
    const QString text = FormatEstimatedSize(job.estimatedSize, locale);
    return job.estimateApproximate ? ListText::tr("about %1").arg(text) : text;
}

JobList::JobList(QObject* parent) : QObject(parent) {}

// Reuses the bounds check of the const overload. Casting const away is valid because this overload
// runs only on a non-const list.
Job& JobList::at(int index) { return const_cast<Job&>(std::as_const(*this).at(index)); }

const Job& JobList::at(int index) const
{
    if (index < 0 || index >= m_jobs.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_jobs[index];
}

int JobList::add(const Job& job)
{
    m_jobs.append(job);
    // The id is set before the signal, so a slot can already look the job up by it.
    m_jobs.last().id = ++m_lastId;
    const int index = count() - 1;
    emit jobAdded(index);
    return index;
}

void JobList::reset(const QList<Job>& jobs)
{
    m_jobs = jobs;
    // The counter carries on instead of restarting, so an id remembered from the old list does not
    // match a new job.
    for (Job& job : m_jobs)
        job.id = ++m_lastId;
    emit listReset();
}

int JobList::indexOf(std::uint64_t id) const
{
    // 0 marks a job that is in no list, so it is not searched for.
    if (id == 0)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_jobs[i].id == id)
            return i;
    return -1;
}

void JobList::remove(int index)
{
    // Called only for its bounds check, which throws before the list is touched.
    at(index);
    m_jobs.removeAt(index);
    emit jobRemoved(index);
}

void JobList::clear()
{
    m_jobs.clear();
    emit listReset();
}

void JobList::swap(int a, int b)
{
    // Whole jobs change places, ids included, so indexOf() finds each at its new position.
    std::swap(at(a), at(b));
    emit listReset();
}

void JobList::move(int from, int to)
{
    at(from);
    at(to);
    m_jobs.move(from, to);
    emit listReset();
}

void JobList::rename(int index, const QString& destinationTitle)
{
    at(index).destinationTitle = destinationTitle;
    emit jobChanged(index);
}

void JobList::setSoundChoice(int index, int track, bool allTracks)
{
    Job& job = at(index);
    job.soundTrack = track < 0 ? -1 : track;
    job.allSoundTracks = allTracks;
    emit jobChanged(index);
}

void JobList::setBurnedSubtitle(int index, int track)
{
    at(index).burnSubtitle = track < 0 ? -1 : track;
    emit jobChanged(index);
}

void JobList::setTrim(int index, std::int64_t start, std::int64_t end, const Catalog& catalog)
{
    Job& job = at(index);
    job.timeStart = start;
    job.timeEnd = end;
    // The order matters: the length is worked out from the new times, and the estimate comes after
    // both.
    job.trimmedLength = TrimmedLengthOf(job);
    estimate(job, catalog);
    emit jobChanged(index);
}

void JobList::setPicture(int index, const JobPicture& p)
{
    Job& job = at(index);
    job.cropLeft = p.cropLeft;
    job.cropTop = p.cropTop;
    job.cropRight = p.cropRight;
    job.cropBottom = p.cropBottom;
    job.aspectRatio = p.aspectRatio;
    job.brightness = p.brightness;
    job.contrast = p.contrast;
    job.saturation = p.saturation;
    emit jobChanged(index);
}

void JobList::setFormat(int index, int profile, int format, const Catalog& catalog)
{
    Job& job = at(index);
    // Both numbers must be stored before estimate(), which asks the catalogue for the format of
    // this job.
    job.profileInd = profile;
    job.formatInd = format;
    job.status = JobStatus::Waiting;
    job.failureText.clear();
    estimate(job, catalog);
    emit jobChanged(index);
}

void JobList::setFormatOfAll(int profile, int format, const Catalog& catalog)
{
    for (Job& job : m_jobs) {
        job.profileInd = profile;
        job.formatInd = format;
        estimate(job, catalog);
    }
    emit listReset();
}

void JobList::setStatus(int index, JobStatus status, const QString& failure)
{
    Job& job = at(index);
    // A reason is kept only with Failed; with another status it is dropped, which also clears the
    // text of an earlier failure. Comparing after this step means that reporting the same state
    // twice signals once.
    const QString text = status == JobStatus::Failed ? failure : QString();
    if (job.status == status && job.failureText == text)
        return;
    job.status = status;
    job.failureText = text;
    emit jobChanged(index);
}

// Does not signal, so that setTrim, setFormat and setFormatOfAll can each send one signal for the
// whole edit.
void JobList::estimate(Job& job, const Catalog& catalog)
{
    try {
        const Format& format = catalog.formatOf(job);
        bool approximate = false;
        // The results go to locals first, so a throw leaves size and approximate mark as the pair
        // they were.
        const double size = EstimateJobSize(job, format, &approximate);
        job.estimatedSize = size;
        job.estimateApproximate = approximate;
    } catch (const std::exception&) {
        // The previous estimate stays.
    }
}

void JobList::updateEstimate(int index, const Catalog& catalog)
{
    try {
        Job& job = at(index);
        const Format& format = catalog.formatOf(job);
        job.estimatedSize = EstimateJobSize(job, format, &job.estimateApproximate);
    } catch (const std::exception&) {
        // The previous estimate stays.
        return;
    }
    emit jobChanged(index);
}

void JobList::updateEstimates(const Catalog& catalog)
{
    // Signals per job, and one job whose estimate fails does not stop the others.
    for (int i = 0; i < count(); ++i)
        updateEstimate(i, catalog);
}

void JobList::changed(int index)
{
    at(index);
    emit jobChanged(index);
}

void JobList::setMergeToOneFile(bool merge)
{
    // Setting the same value again is silent, so a view that writes the flag back from its own
    // slot does not loop.
    if (merge == m_merge)
        return;
    m_merge = merge;
    emit mergeChanged(merge);
}
