/*
 * Answers from an output extension whether several sound tracks fit, and from a job and its
 * source's tracks which one is converted.
 */
#include "model/SoundChoice.h"

#include <QCoreApplication>

namespace {
struct SoundText {
    Q_DECLARE_TR_FUNCTIONS(SoundChoice)
};
} // namespace

namespace {

// Extensions come with or without a dot and in either case: ".MKV" becomes "mkv".
QString Bare(const QString& formatExt)
{
    QString ext = formatExt.trimmed().toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}

} // namespace

bool CarriesSeveralSoundTracks(const QString& formatExt)
{
    static const QStringList several{QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("mp4"),
                                     QStringLiteral("mov")};
    return several.contains(Bare(formatExt));
}

QString OneSoundTrackReason(const QString& formatExt)
{
    return SoundText::tr("The %1 container carries one sound track").arg(Bare(formatExt).toUpper());
}

int ConvertedSoundTrack(const Job& job, const QList<TrackDetails>& tracks)
{
    int count = 0, marked = -1;
    // Only sound tracks are counted, so a video track ahead of them does not shift the numbers;
    // the first default mark wins.
    for (const TrackDetails& t : tracks) {
        if (t.trackKind != TrackDetails::Sound)
            continue;
        if (t.isDefault && marked < 0)
            marked = count;
        ++count;
    }
    if (count == 0)
        return -1;
    // A choice past the last sound track falls through to the default.
    if (job.soundTrack >= 0 && job.soundTrack < count)
        return job.soundTrack;
    return marked >= 0 ? marked : 0;
}
