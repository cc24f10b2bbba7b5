/*
 * Turns the command line's format options into a FormatOverrides record and lays that record over
 * a Format. The work runs in stages: ParseFormatOption takes one option at a time and checks its
 * shape and range without knowing the format, CheckFormatOverrides rules out options that
 * conflict, and ApplyFormatOverrides compares the record with what the format offers and writes
 * the values in. A field counts as given only when it passes its "> 0", ">= 0" or "not empty"
 * test, so an untouched record changes nothing. Bad input leaves by a thrown CliUsageError that
 * names the option. FormatSettingsListing prints the current values and offers from the same
 * choice lists that the apply step searches.
 */
#include "cli/FormatOverrides.h"

#include "cli/ConvertCli.h"
#include "model/VideoQuality.h"
#include "platform/Common.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {
// Gives the free functions here a tr() whose translation context is "ConvertCli"; renaming that
// context would detach the existing translations.
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

namespace {

struct Choice {
    QString value;
    QString label;
};

// The "value$label,value$label" list of a format field, as the settings
// window offers it.
QList<Choice> ChoicesOf(const QString& list)
{
    // Only the first "$" divides a piece, so a label may hold further ones but no comma. A piece
    // without "$", or with nothing before it, is dropped: "1$mono,x,$y" yields the single choice
    // 1/mono. An empty list gives no choices, which callers read as "no such setting".
    QList<Choice> out;
    for (const QString& piece : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype dollar = piece.indexOf(QLatin1Char('$'));
        if (dollar > 0)
            out.append({piece.left(dollar), piece.mid(dollar + 1)});
    }
    return out;
}

QString Offered(const QList<Choice>& choices, bool labels = false)
{
    QStringList names;
    for (const Choice& c : choices)
        names << (labels ? c.label : c.value);
    return names.join(QStringLiteral(", "));
}

// The value of the choice named by its value or (without regard to case) its label.
QString PickChoice(const QString& list, const QString& given, const QString& option, const QString& format,
                   bool labels = false)
{
    // The value must match exactly, while the label is trimmed and compared without case; the
    // first match wins. With "1$mono,2$stereo", both "2" and " Stereo" return "2". The return is
    // always the listed value and not the typed text, so the format only receives what its own
    // list holds. The labels flag alters only the wording of the error.
    const QList<Choice> choices = ChoicesOf(list);
    if (choices.isEmpty())
        throw CliUsageError(CliText::tr("%1: format \"%2\" has no such setting").arg(option, format));
    for (const Choice& c : choices)
        if (c.value == given || c.label.compare(given.trimmed(), Qt::CaseInsensitive) == 0)
            return c.value;
    throw CliUsageError(CliText::tr("%1 \"%2\" is not offered by format \"%3\"; it offers %4")
                            .arg(option, given, format, Offered(choices, labels)));
}

bool IsVideoFormat(const Format& f) { return !f.isAudioOnly(); }

// A choice's value as the number it stands for.
int ChoiceNumber(const QString& value) { return StrToInt(value); }

// Returns -1 for text that is no whole number as well as for one out of range, so the low bound
// must not be negative or a valid result could pass for a failure.
int WholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= low && v <= high ? v : -1;
}

// The engine's bounds for rates a format does not list.
constexpr int kVideoBitrateLow = 16000, kVideoBitrateHigh = 200000000;
// The limits are repeated by hand as text in ParseFormatOption's messages and in
// FormatSettingsListing, so a change here has to be made there too.
constexpr int kSoundBitrateLow = 8000, kSoundBitrateHigh = 1536000;

} // namespace

bool FormatOverrides::any() const
{
    // Quality is tested with >= 0 because level 0 is a real choice, the first of the level names.
    // Height is not tested, since --frame-size sets it together with width. A new field has to be
    // added here as well, or a run that gives only that option would look as if it had no
    // overrides.
    return !videoCodec.isEmpty() || videoBitrate > 0 || qualityLevel >= 0 || sizeMb > 0 || width > 0 ||
           frameRateMilli > 0 || !soundCodec.isEmpty() || soundBitrate > 0 || !channels.isEmpty() || sampleRate > 0;
}

// Reads a number with up to three decimals and an optional decimal k or M: "1200k" gives 1200000,
// "1.5M" gives 1500000, "800000" stays as it is. Returns -1 for anything else, which falls below
// both callers' lower bounds, so they need no separate test for malformed text.
int ParseBitrate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9}(?:\\.\\d{1,3})?)([kKmM]?)$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    const QString unit = m.captured(2).toLower();
    const double v = m.captured(1).toDouble() * (unit == QLatin1String("k") ? 1e3 : unit == QLatin1String("m") ? 1e6 : 1);
    // The range is checked on the double before the cast: nine digits with an M reach about 1e15,
    // far beyond an int, while 2e9 still fits.
    return v >= 1 && v <= 2e9 ? static_cast<int>(std::lround(v)) : -1;
}

// Returns false for an option it does not know, without calling value() or touching the record, so
// the caller can try the argument elsewhere. value() is called once, and only after the name has
// matched. A repeated option overwrites the earlier one. Some fields are assigned before their
// check, so the record must not be used after a throw.
bool ParseFormatOption(const QString& arg, const std::function<QString()>& value, FormatOverrides& o)
{
    if (arg == QLatin1String("--video-codec")) {
        o.videoCodec = value().trimmed();
        if (o.videoCodec.isEmpty())
            throw CliUsageError(CliText::tr("--video-codec takes a codec name (see --list-settings)"));
    } else if (arg == QLatin1String("--video-bitrate")) {
        const QString v = value();
        o.videoBitrate = ParseBitrate(v);
        if (o.videoBitrate < kVideoBitrateLow || o.videoBitrate > kVideoBitrateHigh)
            throw CliUsageError(
                CliText::tr("--video-bitrate takes bits per second from 16k to 200M (\"1200k\", \"2M\"), not \"%1\"")
                    .arg(v));
    } else if (arg == QLatin1String("--quality")) {
        const QString v = value();
        // Hyphens become spaces so that a two-word level needs no quotes in a shell:
        // "Visually-Lossless" is looked up as "visually lossless". The names must therefore stay
        // lower case and free of hyphens.
        QString name = v.trimmed().toLower();
        name.replace(QLatin1Char('-'), QLatin1Char(' '));
        // The position in the name list is the stored level, so reordering the names changes what
        // each level means. An unknown name gives -1 and is refused below.
        o.qualityLevel = static_cast<int>(QualityLevelNames().indexOf(name));
        if (o.qualityLevel < 0)
            throw CliUsageError(CliText::tr("--quality takes one of %1, not \"%2\"")
                                    .arg(QualityLevelNames().join(QStringLiteral(", ")), v));
    } else if (arg == QLatin1String("--size-mb")) {
        const QString v = value();
        bool ok = false;
        o.sizeMb = v.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(o.sizeMb) || o.sizeMb < 0.1 || o.sizeMb > 1e6)
            throw CliUsageError(CliText::tr("--size-mb takes a size in megabytes from 0.1, not \"%1\"").arg(v));
    } else if (arg == QLatin1String("--frame-size")) {
        const QString v = value();
        static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX*](\\d{1,5})$"));
        const QRegularExpressionMatch m = re.match(v.trimmed());
        // Text that does not match becomes 0x0, which the range test below refuses, so a malformed
        // size and one out of range share one message.
        const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
        // The settings window's rule for a typed size.
        if (w < 64 || w > 1920 || h < 64 || h > 1280 || w % 2 != 0 || h % 2 != 0)
            throw CliUsageError(CliText::tr("--frame-size takes WxH, both even, from 64x64 to 1920x1280, not \"%1\"")
                                    .arg(v));
        o.width = w;
        o.height = h;
    } else if (arg == QLatin1String("--frame-rate")) {
        const QString v = value();
        static const QRegularExpression re(QStringLiteral("^(\\d{1,3}(?:\\.\\d{1,3})?)$"));
        const double fps = re.match(v.trimmed()).hasMatch() ? v.trimmed().toDouble() : 0;
        if (fps <= 0 || fps > 240)
            throw CliUsageError(CliText::tr("--frame-rate takes frames per second (\"25\", \"29.97\"), not \"%1\"")
                                    .arg(v));
        // Kept in thousandths of a frame per second, the unit of the format's list: "29.97"
        // becomes 29970. Rounding avoids losing one when the product lands just under a whole
        // number.
        o.frameRateMilli = static_cast<int>(std::lround(fps * 1000));
    } else if (arg == QLatin1String("--sound-codec")) {
        o.soundCodec = value().trimmed();
        if (o.soundCodec.isEmpty())
            throw CliUsageError(CliText::tr("--sound-codec takes a codec name (see --list-settings)"));
    } else if (arg == QLatin1String("--sound-bitrate")) {
        const QString v = value();
        o.soundBitrate = ParseBitrate(v);
        if (o.soundBitrate < kSoundBitrateLow || o.soundBitrate > kSoundBitrateHigh)
            throw CliUsageError(
                CliText::tr("--sound-bitrate takes bits per second from 8k to 1536k (\"128k\"), not \"%1\"").arg(v));
    } else if (arg == QLatin1String("--channels")) {
        const QString v = value().trimmed();
        if (v.isEmpty())
            throw CliUsageError(CliText::tr("--channels takes a number of channels, or mono or stereo"));
        // Kept as text because "mono" or "stereo" can be turned into a number only by the list of
        // the format, which is not known yet.
        o.channels = v;
    } else if (arg == QLatin1String("--sample-rate")) {
        const QString v = value();
        o.sampleRate = WholeNumber(v, 8000, 192000);
        if (o.sampleRate < 0)
            throw CliUsageError(CliText::tr("--sample-rate takes samples per second from 8000 to 192000, not \"%1\"")
                                    .arg(v));
    } else {
        return false;
    }
    return true;
}

void CheckFormatOverrides(const FormatOverrides& o)
{
    // Each comparison adds 0 or 1, so "--video-bitrate 2M --quality high" counts 2 and is refused.
    // No format is needed for this check.
    const int modes = (o.videoBitrate > 0) + (o.qualityLevel >= 0) + (o.sizeMb > 0);
    if (modes > 1)
        throw CliUsageError(CliText::tr("--video-bitrate, --quality and --size-mb each choose how the video bits are "
                                           "spent; give one of them"));
}

// Run CheckFormatOverrides first: with two rate modes given, the later block here would silently
// win. The format is changed step by step, so after a throw it may already hold some of the
// overrides; work on a copy if the original still matters.
void ApplyFormatOverrides(Format& f, const FormatOverrides& o)
{
    const bool videoAsked = !o.videoCodec.isEmpty() || o.videoBitrate > 0 || o.qualityLevel >= 0 || o.sizeMb > 0 ||
                            o.width > 0 || o.frameRateMilli > 0;
    if (videoAsked && !IsVideoFormat(f))
        throw CliUsageError(CliText::tr("format \"%1\" writes sound only; it has no video settings").arg(f.title));
    // The codec goes first because the --quality check further down asks about f.videoCodecName,
    // which must already be the newly chosen one.
    if (!o.videoCodec.isEmpty())
        f.videoCodecName = PickChoice(f.videoCodecs, o.videoCodec, QStringLiteral("--video-codec"), f.title);
    if (o.width > 0) {
        // As the settings window: a format that keeps the source's size has no size field.
        if (!f.width && !f.height)
            throw CliUsageError(CliText::tr("--frame-size: format \"%1\" has no such setting").arg(f.title));
        f.width = o.width;
        f.height = o.height;
    }
    if (o.frameRateMilli > 0) {
        const QList<Choice> rates = ChoicesOf(f.frameRates);
        QString picked;
        // 29.97 names the catalogue's 29970, as 30000/1001 rounds.
        for (const Choice& c : rates)
            if (std::abs(c.value.toInt() - o.frameRateMilli) <= 1)
                picked = c.value;
        if (rates.isEmpty())
            throw CliUsageError(CliText::tr("--frame-rate: format \"%1\" has no such setting").arg(f.title));
        if (picked.isEmpty())
            throw CliUsageError(CliText::tr("--frame-rate %1 is not offered by format \"%2\"; it offers %3")
                                    .arg(o.frameRateMilli / 1000.0)
                                    .arg(f.title, Offered(rates, true)));
        // The listed rate is stored, not the typed one: 29.971 is held as 29971, lies within 1 of
        // a listed 29970, and is written as 29970. A typed 29.98 is 10 away and is refused.
        f.frameRate = ChoiceNumber(picked);
    }
    if (o.videoBitrate > 0) {
        // The rate is not looked up in a list; the bounds checked while parsing are the only
        // limit. Setting the mode with it makes this rate count even if the format was set to
        // quality or size before.
        f.videoBitRate = o.videoBitrate;
        f.rateMode = VideoRateMode::Bitrate;
    }
    if (o.qualityLevel >= 0) {
        // A negative answer means that the codec has no constant-quality scale, so the request is
        // refused before the mode is switched.
        if (CodecQuality(f.videoCodecName, o.qualityLevel) < 0)
            throw CliUsageError(CliText::tr("--quality: the video codec %1 has no constant quality; give "
                                               "--video-bitrate or --size-mb")
                                    .arg(f.videoCodecName));
        f.rateMode = VideoRateMode::Quality;
        f.quality = o.qualityLevel;
    }
    if (o.sizeMb > 0) {
        f.rateMode = VideoRateMode::Size;
        f.targetSize = o.sizeMb;
    }
    if (!o.soundCodec.isEmpty())
        f.audioCodecName = PickChoice(f.audioCodecs, o.soundCodec, QStringLiteral("--sound-codec"), f.title);
    if (o.soundBitrate > 0) {
        if (!f.audioBitRate)
            throw CliUsageError(CliText::tr("--sound-bitrate: format \"%1\" has no such setting").arg(f.title));
        f.audioBitRate = o.soundBitrate;
    }
    // The final true makes the error list labels such as mono and stereo instead of bare numbers;
    // either form is accepted as input.
    if (!o.channels.isEmpty())
        f.channel = ChoiceNumber(PickChoice(f.channels, o.channels, QStringLiteral("--channels"), f.title, true));
    // The parsed number is turned back into text so that it can match a listed value exactly,
    // whatever spaces or leading zeros were typed.
    if (o.sampleRate > 0)
        f.sampleRate = ChoiceNumber(
            PickChoice(f.sampleRates, QString::number(o.sampleRate), QStringLiteral("--sample-rate"), f.title));
}

QString FormatSettingsListing(const Format& f)
{
    QString out = QStringLiteral("Format \"%1\"\n").arg(f.title);
    auto line = [&out](const char* option, const QString& current, const QString& offered) {
        // The name is padded to 16 characters, one more than "--video-bitrate", so the values line
        // up. An empty current value prints as "-", and an empty offer drops the bracketed part.
        out += QStringLiteral("  %1 %2").arg(QString::fromLatin1(option), -16).arg(current.isEmpty() ? QStringLiteral("-") : current);
        if (!offered.isEmpty())
            out += QStringLiteral("  (offers %1)").arg(offered);
        out += QLatin1Char('\n');
    };
    if (IsVideoFormat(f)) {
        line("--video-codec", f.videoCodecName, Offered(ChoicesOf(f.videoCodecs)));
        // Only the line of the mode in force shows a value; the other two of bit rate, quality and
        // size print "-".
        const VideoRateMode mode = RateModeOf(f);
        line("--video-bitrate", mode == VideoRateMode::Bitrate ? FormatNumberText(f.videoBitRate) : QString(), QStringLiteral("16k to 200M"));
        line("--quality", mode == VideoRateMode::Quality ? QualityLevelNames().value(QualityLevelOf(f)) : QString(),
             QualityLevelNames().join(QStringLiteral(", ")));
        line("--size-mb", mode == VideoRateMode::Size ? FormatNumberText(f.targetSize) : QString(), QString());
        line("--frame-size", !f.width ? QString() : FormatNumberText(f.width) + QLatin1Char('x') + FormatNumberText(f.height),
             QStringLiteral("64x64 to 1920x1280"));
        QStringList rates;
        // Thousandths are turned back into the form --frame-rate accepts, so a listed 29970 prints
        // as 29.97 and can be typed as shown.
        for (const Choice& c : ChoicesOf(f.frameRates))
            rates << QString::number(c.value.toInt() / 1000.0);
        line("--frame-rate", !f.frameRate ? QString() : QString::number(*f.frameRate / 1000.0),
             rates.join(QStringLiteral(", ")));
    }
    // The sound lines are printed for both kinds of format, while the video lines above are left
    // out for one that writes sound only.
    line("--sound-codec", f.audioCodecName, Offered(ChoicesOf(f.audioCodecs)));
    line("--sound-bitrate", FormatNumberText(f.audioBitRate), QStringLiteral("8k to 1536k"));
    line("--channels", FormatNumberText(f.channel), Offered(ChoicesOf(f.channels)));
    line("--sample-rate", FormatNumberText(f.sampleRate), Offered(ChoicesOf(f.sampleRates)));
    return out;
}

// The text is written by hand and not built from the parser, so an option added to or changed in
// ParseFormatOption needs its line edited here too.
QString FormatOptionsUsage()
{
    return CliText::tr(
        "\n"
        "The format's settings, as the settings window changes them (see\n"
        "--list-settings for what -p/-f offers):\n"
        "      --video-codec C     video codec, by name (libx264) or label\n"
        "      --video-bitrate R   video bits per second: 800000, 1200k, 2M\n"
        "      --quality LEVEL     constant quality instead of a bit rate: visually\n"
        "                          lossless, high, good, medium or small (CRF 18,\n"
        "                          20, 23, 26, 30 on x264; each codec its own scale)\n"
        "      --size-mb MB        two passes aiming at a file of MB megabytes\n"
        "                          (of 1,048,576 bytes), the sound included\n"
        "      --frame-size WxH    picture size, both even, 64x64 to 1920x1280\n"
        "      --frame-rate FPS    frames per second among the format's: 25, 29.97\n"
        "      --sound-codec C     sound codec, by name (aac) or label\n"
        "      --sound-bitrate R   sound bits per second: 128000, 128k\n"
        "      --channels N        channels among the format's: 1, 2, mono, stereo\n"
        "      --sample-rate HZ    samples per second among the format's: 44100\n");
}
