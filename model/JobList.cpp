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
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

Job NewJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height, int profileInd,
                  int formatInd, bool lengthEstimated)
{
    const QString fileName = QFileInfo(path).fileName();
    Job job;
    job.Source = path;
    job.SourceTitleExt = fileName;
    job.DestinationTitle = DestinationTitleOf(fileName);
    job.TrimmedLength = duration;
    job.isSourceAudioFormat = !hasVideo;
    job.SourceWidth = hasVideo ? width : -1;
    job.SourceHeight = hasVideo ? height : -1;
    job.TimeStart = 0;
    job.TimeEnd = duration;
    job.ProfileInd = profileInd;
    job.FormatInd = formatInd;
    job.ProbedLength = duration;
    job.LengthEstimated = lengthEstimated;
    return job;
}

bool JobEndIsTrim(const Job& job)
{
    return job.TimeEnd >= 0 && job.TimeEnd != job.ProbedLength;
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
    if (JobEndIsTrim(job))
        return job.TimeEnd - job.TimeStart;
    return job.ProbedLength >= 0 ? job.ProbedLength - job.TimeStart : -1;
}

JobPicture PictureOf(const Job& job)
{
    return JobPicture{job.CropLeft,   job.CropTop,    job.CropRight, job.CropBottom,
                      job.AspectRatio, job.Brightness, job.Contrast,  job.Saturation};
}

QString TrimmedLengthText(const Job& job)
{
    const QString text = FormatDuration(job.TrimmedLength);
    return job.LengthEstimated && !JobEndIsTrim(job) ? QLatin1Char('~') + text : text;
}

double EstimateSize(std::int64_t trimmedLength, FormatNumber videoBitRate, FormatNumber audioBitRate)
{
    // The length goes through its hh:mm:ss text and back as a time of day, so
    // fractions of a second drop and a day or more is refused.
    const std::int64_t whole = trimmedLength < 1000000 ? 0 : trimmedLength / 1000000;
    if (whole / 3600 >= 24)
        throw QmError(QStringLiteral("'%1' is not a valid time").arg(FormatDuration(trimmedLength)));
    const double seconds = static_cast<double>(whole);
    double sum = 0;
    if (videoBitRate)
        sum += static_cast<double>(*videoBitRate) / 1000 / 8 * seconds;
    if (audioBitRate)
        sum += static_cast<double>(*audioBitRate) / 1000 / 8 * seconds;
    return sum / 1024;
}

QString FormatEstimatedSize(double megabytes, const QLocale& locale)
{
    QString text = QString::asprintf("%.2f", megabytes);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return ListText::tr("%1 MB").arg(text);
}

QString EstimatedSizeText(const Job& job, const QLocale& locale)
{
    const QString text = FormatEstimatedSize(job.EstimatedSize, locale);
    return job.EstimateApproximate ? ListText::tr("about %1").arg(text) : text;
}

JobList::JobList(QObject* parent) : QObject(parent) {}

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
    m_jobs.last().Id = ++m_lastId;
    const int index = count() - 1;
    emit jobAdded(index);
    return index;
}

void JobList::reset(const QList<Job>& jobs)
{
    m_jobs = jobs;
    for (Job& job : m_jobs)
        job.Id = ++m_lastId;
    emit listReset();
}

int JobList::indexOf(std::uint64_t id) const
{
    if (id == 0)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_jobs[i].Id == id)
            return i;
    return -1;
}

void JobList::remove(int index)
{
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
    at(index).DestinationTitle = destinationTitle;
    emit jobChanged(index);
}

void JobList::setSoundChoice(int index, int track, bool allTracks)
{
    Job& job = at(index);
    job.SoundTrack = track < 0 ? -1 : track;
    job.AllSoundTracks = allTracks;
    emit jobChanged(index);
}

void JobList::setBurnedSubtitle(int index, int track)
{
    at(index).BurnSubtitle = track < 0 ? -1 : track;
    emit jobChanged(index);
}

void JobList::setTrim(int index, std::int64_t start, std::int64_t end, const Catalog& catalog)
{
    Job& job = at(index);
    job.TimeStart = start;
    job.TimeEnd = end;
    job.TrimmedLength = TrimmedLengthOf(job);
    estimate(job, catalog);
    emit jobChanged(index);
}

void JobList::setPicture(int index, const JobPicture& p)
{
    Job& job = at(index);
    job.CropLeft = p.CropLeft;
    job.CropTop = p.CropTop;
    job.CropRight = p.CropRight;
    job.CropBottom = p.CropBottom;
    job.AspectRatio = p.AspectRatio;
    job.Brightness = p.Brightness;
    job.Contrast = p.Contrast;
    job.Saturation = p.Saturation;
    emit jobChanged(index);
}

void JobList::setFormat(int index, int profile, int format, const Catalog& catalog)
{
    Job& job = at(index);
    job.ProfileInd = profile;
    job.FormatInd = format;
    job.Status = JobStatus::Waiting;
    job.FailureText.clear();
    estimate(job, catalog);
    emit jobChanged(index);
}

void JobList::setFormatOfAll(int profile, int format, const Catalog& catalog)
{
    for (Job& job : m_jobs) {
        job.ProfileInd = profile;
        job.FormatInd = format;
        estimate(job, catalog);
    }
    emit listReset();
}

void JobList::setStatus(int index, JobStatus status, const QString& failure)
{
    Job& job = at(index);
    const QString text = status == JobStatus::Failed ? failure : QString();
    if (job.Status == status && job.FailureText == text)
        return;
    job.Status = status;
    job.FailureText = text;
    emit jobChanged(index);
}

void JobList::estimate(Job& job, const Catalog& catalog)
{
    try {
        const Format& format = catalog.formatOf(job);
        bool approximate = false;
        const double size = EstimateJobSize(job, format, &approximate);
        job.EstimatedSize = size;
        job.EstimateApproximate = approximate;
    } catch (const std::exception&) {
        // The previous estimate stays.
    }
}

void JobList::updateEstimate(int index, const Catalog& catalog)
{
    try {
        Job& job = at(index);
        const Format& format = catalog.formatOf(job);
        job.EstimatedSize = EstimateJobSize(job, format, &job.EstimateApproximate);
    } catch (const std::exception&) {
        // The previous estimate stays.
        return;
    }
    emit jobChanged(index);
}

void JobList::updateEstimates(const Catalog& catalog)
{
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
    if (merge == m_merge)
        return;
    m_merge = merge;
    emit mergeChanged(merge);
}
