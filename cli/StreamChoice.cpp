/*
 * Turns the command line's choice of tracks, subtitles, chapters and tags into settings of a job,
 * in two steps. ParseStreamOption has no file at hand and checks only the shape of a value;
 * ApplyStreamChoice then checks the numbers against the decoder's tracks and fills the job.
 * Numbers the user types or reads count from 1 within each kind of track, while CliStreamChoice
 * and Job count from 0.
 */
#include "cli/StreamChoice.h"

#include "cli/ConvertCli.h"
#include "engine/MediaDecoder.h"
#include "platform/Common.h"

#include <QCoreApplication>

namespace {
// Gives the free functions below a tr() that looks texts up under the context ConvertCli;
// translations depend on that name.
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

namespace {

int CountSoundTracks(const MediaDecoder& decoder)
{
    int n = 0;
    for (const TrackDetails& t : decoder.Tracks())
        n += t.trackKind == TrackDetails::Sound ? 1 : 0;
    return n;
}

// Brings its own separators, so callers append it directly: , language eng, title "Main"
// (default). It is empty when nothing is set.
QString Tags(const TrackDetails& t)
{
    QString s;
    if (!t.language.isEmpty())
        s += QStringLiteral(", language %1").arg(t.language);
    if (!t.title.isEmpty())
        s += QStringLiteral(", title \"%1\"").arg(t.title);
    if (t.isDefault)
        s += QStringLiteral(" (default)");
    return s;
}

QString ClockMs(std::int64_t us)
{
    // Milliseconds are cut, not rounded, and padded to three digits: 1234567 us ends in ".234",
    // 5000 us in ".005".
    return FormatDuration(us) + QStringLiteral(".%1").arg(us / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

// The callbacks run only once an option is recognised, so other arguments leave them alone. A
// repeated option overrides its earlier value.
bool ParseStreamOption(const QString& arg, const std::function<QString()>& value,
                       const std::function<void()>& noValue, CliStreamChoice& choice)
{
    if (arg == QLatin1String("--sound")) {
        const QString v = value();
        if (v == QLatin1String("all")) {
            choice.allSoundTracks = true;
            choice.soundTrack = -1;
            return true;
        }
        bool ok = false;
        // "2" is stored as 1. A 0 parses but must be refused, since it would become -1, which
        // means the default track.
        const int n = v.toInt(&ok);
        if (!ok || n < 1)
            throw CliUsageError(
                CliText::tr("--sound takes a sound track number from 1 (see --list-streams), or all, not \"%1\"").arg(v));
        choice.soundTrack = n - 1;
        choice.allSoundTracks = false;
        return true;
    }
    if (arg == QLatin1String("--subtitles")) {
        const QString v = value();
        // Reset for every form, so a later keep or none also cancels an earlier burn:N.
        choice.burnSubtitle = -1;
        if (v == QLatin1String("keep"))
            choice.keepSubtitles = true;
        else if (v == QLatin1String("none"))
            choice.keepSubtitles = false;
        else if (v.startsWith(QLatin1String("burn:"))) {
            bool ok = false;
            // Dropping the 5 characters of "burn:" leaves the number: "burn:3" is stored as 2.
            const int n = v.mid(5).toInt(&ok);
            if (!ok || n < 1)
                throw CliUsageError(
                    CliText::tr("--subtitles burn:N takes a subtitle track number from 1 (see --list-streams), "
                                   "not \"%1\"")
                        .arg(v.mid(5)));
            choice.keepSubtitles = false;
            choice.burnSubtitle = n - 1;
        } else
            throw CliUsageError(CliText::tr("--subtitles takes keep, none or burn:N, not \"%1\"").arg(v));
        return true;
    }
    if (arg == QLatin1String("--no-chapters")) {
        // Comes first, so an inline value is refused before the choice changes.
        noValue();
        choice.keepChapters = false;
        return true;
    }
    if (arg == QLatin1String("--no-tags")) {
        noValue();
        choice.keepTags = false;
        return true;
    }
    if (arg == QLatin1String("--list-streams")) {
        choice.listStreams = value();
        return true;
    }
    return false;
}

QString StreamOptionsUsage()
{
    // The pieces join into one source text, so editing any of them changes the key its translation
    // is found by. An option added to ParseStreamOption needs its lines here.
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
    // Both checks come before the first assignment, so a throw leaves the job as it was. With two
    // sound tracks, --sound 3 is stored as 2, and 2 >= 2 throws. The default track and "all" pass
    // even without any sound track.
    const int tracks = CountSoundTracks(decoder);
    if (choice.soundTrack >= 0 && choice.soundTrack >= tracks)
        throw CliUsageError(tracks == 0 ? CliText::tr("%1: --sound %2: the file has no sound track")
                                              .arg(shownName)
                                              .arg(choice.soundTrack + 1)
                                        : CliText::tr("%1: --sound %2: the file has sound tracks 1 to %3")
                                              .arg(shownName)
                                              .arg(choice.soundTrack + 1)
                                              .arg(tracks));
    if (choice.burnSubtitle >= 0) {
        QList<TrackDetails> subtitles;
        for (const TrackDetails& t : decoder.Tracks())
            if (t.trackKind == TrackDetails::Subtitles)
                subtitles << t;
        const int n = choice.burnSubtitle + 1;
        if (choice.burnSubtitle >= subtitles.size())
            throw CliUsageError(subtitles.isEmpty()
                                    ? CliText::tr("%1: --subtitles burn:%2: the file has no subtitle track")
                                          .arg(shownName)
                                          .arg(n)
                                    : CliText::tr("%1: --subtitles burn:%2: the file has subtitle tracks 1 to %3")
                                          .arg(shownName)
                                          .arg(n)
                                          .arg(subtitles.size()));
    }
    // Still a position among the subtitle tracks alone, not in decoder.Tracks(); the sound track
    // likewise counts only sound tracks.
    job.burnSubtitle = choice.burnSubtitle;
    job.soundTrack = choice.soundTrack;
    job.allSoundTracks = choice.allSoundTracks;
    job.keepSubtitles = choice.keepSubtitles;
    job.keepChapters = choice.keepChapters;
    job.keepTags = choice.keepTags;
}

QString StreamListing(const MediaDecoder& decoder)
{
    QString out;
    // One counter per kind: in a file with video, sound, subtitles, sound, the fourth track is
    // listed as "sound 2".
    int video = 0, sound = 0, subtitles = 0;
    for (const TrackDetails& t : decoder.Tracks()) {
        switch (t.trackKind) {
        case TrackDetails::Video:
            // The tags go in last, because a later arg() would fill any place marker that a title
            // happens to contain.
            out += QStringLiteral("video %1: %2, %3x%4%5\n")
                       .arg(++video)
                       .arg(t.codecName)
                       .arg(t.width)
                       .arg(t.height)
                       .arg(Tags(t));
            break;
        case TrackDetails::Sound:
            out += QStringLiteral("sound %1: %2, %3, %4 Hz%5\n")
                       .arg(++sound)
                       .arg(t.codecName)
                       .arg(t.channels == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(t.channels))
                       .arg(t.sampleRate)
                       .arg(Tags(t));
            break;
        case TrackDetails::Subtitles:
            out += QStringLiteral("subtitles %1: %2, %3%4\n")
                       .arg(++subtitles)
                       .arg(t.codecName, t.bitmap ? QStringLiteral("pictures") : QStringLiteral("text"), Tags(t));
            break;
        // Neither listed nor numbered, so such a track shifts no other number.
        case TrackDetails::Other:
            break;
        }
    }
    const QList<ChapterDetails> chapters = decoder.Chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        const ChapterDetails& c = chapters[i];
        // The space and quotes belong to the inner text, so a chapter without a title ends right
        // after its times.
        out += QStringLiteral("chapter %1: %2 - %3%4\n")
                   .arg(i + 1)
                   .arg(ClockMs(c.start), ClockMs(c.end),
                        c.title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(c.title));
    }
    return out;
}
