#include "jobs/JobList.h"

#include "app/Common.h"
#include "app/ModuleState.h"

#include <QFileInfo>
#include <utility>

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

QString TrimmedLengthText(const Job& job)
{
    const QString text = FormatDuration(job.TrimmedLength);
    return job.LengthEstimated && !JobEndIsTrim(job) ? QLatin1Char('~') + text : text;
}

double EstimateSize(std::int64_t trimmedLength, const QString& videoBitRate, const QString& audioBitRate)
{
    // The length goes through its hh:mm:ss text and back as a time of day, so
    // fractions of a second drop and a day or more is refused.
    const std::int64_t whole = trimmedLength < 1000000 ? 0 : trimmedLength / 1000000;
    if (whole / 3600 >= 24)
        throw QmError(QStringLiteral("'%1' is not a valid time").arg(FormatDuration(trimmedLength)));
    const double seconds = static_cast<double>(whole);
    double sum = 0;
    if (!videoBitRate.isEmpty())
        sum += static_cast<double>(StrToInt64(videoBitRate)) / 1000 / 8 * seconds;
    if (!audioBitRate.isEmpty())
        sum += static_cast<double>(StrToInt64(audioBitRate)) / 1000 / 8 * seconds;
    return sum / 1024;
}

void UpdateJobEstimates(int index)
{
    try {
        Job& job = JobAt(index);
        const Format& format = JobFormat(job);
        job.EstimatedSize = EstimateSize(job.TrimmedLength, format.VideoBitRate, format.AudioBitRate);
    } catch (const std::exception&) {
        // The previous estimate stays; an estimate is never worth a message.
    }
}

void SwapJobs(int a, int b)
{
    std::swap(JobAt(a), JobAt(b));
}

QString FormatEstimatedSize(double megabytes, const QLocale& locale)
{
    QString text = QString::asprintf("%.2f", megabytes);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text + QStringLiteral(" MB");
}

QList<int> SeparatorLinePositions(const QList<int>& widths)
{
    QList<int> lines;
    int x = 0;
    for (int c = 0; c <= 5; ++c) {
        x += (c < widths.size() ? widths[c] : 64) + 1;
        lines << x - 1;
    }
    return lines;
}
