#include "cli/StreamChoice.h"

#include "cli/ConvertCli.h"
#include "engine/MediaDecoder.h"
#include "platform/Common.h"

#include <QCoreApplication>

namespace {
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

namespace {

int CountSoundTracks(const MediaDecoder& decoder)
{
    int n = 0;
    for (const TrackDetails& t : decoder.Tracks())
        n += t.TrackKind == TrackDetails::Sound ? 1 : 0;
    return n;
}

QString Tags(const TrackDetails& t)
{
    QString s;
    if (!t.Language.isEmpty())
        s += QStringLiteral(", language %1").arg(t.Language);
    if (!t.Title.isEmpty())
        s += QStringLiteral(", title \"%1\"").arg(t.Title);
    if (t.IsDefault)
        s += QStringLiteral(" (default)");
    return s;
}

QString ClockMs(std::int64_t us)
{
    return FormatDuration(us) + QStringLiteral(".%1").arg(us / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

bool ParseStreamOption(const QString& arg, const std::function<QString()>& value,
                       const std::function<void()>& noValue, CliStreamChoice& choice)
{
    if (arg == QLatin1String("--sound")) {
        const QString v = value();
        if (v == QLatin1String("all")) {
            choice.AllSoundTracks = true;
            choice.SoundTrack = -1;
            return true;
        }
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < 1)
            throw CliUsageError(
                CliText::tr("--sound takes a sound track number from 1 (see --list-streams), or all, not \"%1\"").arg(v));
        choice.SoundTrack = n - 1;
        choice.AllSoundTracks = false;
        return true;
    }
    if (arg == QLatin1String("--subtitles")) {
        const QString v = value();
        choice.BurnSubtitle = -1;
        if (v == QLatin1String("keep"))
            choice.KeepSubtitles = true;
        else if (v == QLatin1String("none"))
            choice.KeepSubtitles = false;
        else if (v.startsWith(QLatin1String("burn:"))) {
            bool ok = false;
            const int n = v.mid(5).toInt(&ok);
            if (!ok || n < 1)
                throw CliUsageError(
                    CliText::tr("--subtitles burn:N takes a subtitle track number from 1 (see --list-streams), "
                                   "not \"%1\"")
                        .arg(v.mid(5)));
            choice.KeepSubtitles = false;
            choice.BurnSubtitle = n - 1;
        } else
            throw CliUsageError(CliText::tr("--subtitles takes keep, none or burn:N, not \"%1\"").arg(v));
        return true;
    }
    if (arg == QLatin1String("--no-chapters")) {
        noValue();
        choice.KeepChapters = false;
        return true;
    }
    if (arg == QLatin1String("--no-tags")) {
        noValue();
        choice.KeepTags = false;
        return true;
    }
    if (arg == QLatin1String("--list-streams")) {
        choice.ListStreams = value();
        return true;
    }
    return false;
}

QString StreamOptionsUsage()
{
    return CliText::tr(
        "      --sound N|all       the sound track to convert, from 1 as --list-streams\n"
        "                          numbers them (default: the one marked default,\n"
        "                          else the first), or all of them where the\n"
        "                          format's container carries several (MKV, MP4,\n"
        "                          WebM, MOV)\n"
        "      --subtitles keep|none|burn:N  keep the subtitles the format can\n"
        "                          carry (default keep), leave them out, or draw\n"
        "                          subtitle track N into the picture instead\n"
        "      --no-chapters       leave the chapters out\n"
        "      --no-tags           leave the title and other tags, and the tracks'\n"
        "                          languages and titles, out\n"
        "      --list-streams FILE list the file's tracks with their numbers,\n"
        "                          languages and titles, and its chapters\n");
}

void ApplyStreamChoice(Job& job, const CliStreamChoice& choice, const MediaDecoder& decoder, const QString& shownName)
{
    const int tracks = CountSoundTracks(decoder);
    if (choice.SoundTrack >= 0 && choice.SoundTrack >= tracks)
        throw CliUsageError(tracks == 0 ? CliText::tr("%1: --sound %2: the file has no sound track")
                                              .arg(shownName)
                                              .arg(choice.SoundTrack + 1)
                                        : CliText::tr("%1: --sound %2: the file has sound tracks 1 to %3")
                                              .arg(shownName)
                                              .arg(choice.SoundTrack + 1)
                                              .arg(tracks));
    if (choice.BurnSubtitle >= 0) {
        QList<TrackDetails> subtitles;
        for (const TrackDetails& t : decoder.Tracks())
            if (t.TrackKind == TrackDetails::Subtitles)
                subtitles << t;
        const int n = choice.BurnSubtitle + 1;
        if (choice.BurnSubtitle >= subtitles.size())
            throw CliUsageError(subtitles.isEmpty()
                                    ? CliText::tr("%1: --subtitles burn:%2: the file has no subtitle track")
                                          .arg(shownName)
                                          .arg(n)
                                    : CliText::tr("%1: --subtitles burn:%2: the file has subtitle tracks 1 to %3")
                                          .arg(shownName)
                                          .arg(n)
                                          .arg(subtitles.size()));
    }
    job.BurnSubtitle = choice.BurnSubtitle;
    job.SoundTrack = choice.SoundTrack;
    job.AllSoundTracks = choice.AllSoundTracks;
    job.KeepSubtitles = choice.KeepSubtitles;
    job.KeepChapters = choice.KeepChapters;
    job.KeepTags = choice.KeepTags;
}

QString StreamListing(const MediaDecoder& decoder)
{
    QString out;
    int video = 0, sound = 0, subtitles = 0;
    for (const TrackDetails& t : decoder.Tracks()) {
        switch (t.TrackKind) {
        case TrackDetails::Video:
            out += QStringLiteral("video %1: %2, %3x%4%5\n")
                       .arg(++video)
                       .arg(t.CodecName)
                       .arg(t.Width)
                       .arg(t.Height)
                       .arg(Tags(t));
            break;
        case TrackDetails::Sound:
            out += QStringLiteral("sound %1: %2, %3, %4 Hz%5\n")
                       .arg(++sound)
                       .arg(t.CodecName)
                       .arg(t.Channels == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(t.Channels))
                       .arg(t.SampleRate)
                       .arg(Tags(t));
            break;
        case TrackDetails::Subtitles:
            out += QStringLiteral("subtitles %1: %2, %3%4\n")
                       .arg(++subtitles)
                       .arg(t.CodecName, t.Bitmap ? QStringLiteral("pictures") : QStringLiteral("text"), Tags(t));
            break;
        case TrackDetails::Other:
            break;
        }
    }
    const QList<ChapterDetails> chapters = decoder.Chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        const ChapterDetails& c = chapters[i];
        out += QStringLiteral("chapter %1: %2 - %3%4\n")
                   .arg(i + 1)
                   .arg(ClockMs(c.Start), ClockMs(c.End),
                        c.Title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(c.Title));
    }
    return out;
}
