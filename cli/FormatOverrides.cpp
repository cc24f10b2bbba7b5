#include "cli/FormatOverrides.h"

#include "cli/ConvertCli.h"
#include "model/VideoQuality.h"
#include "platform/Common.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

namespace {

struct Choice {
    QString Value;
    QString Label;
};

// The "value$label,value$label" list of a format field, as the settings
// window offers it.
QList<Choice> ChoicesOf(const QString& list)
{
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
        names << (labels ? c.Label : c.Value);
    return names.join(QStringLiteral(", "));
}

// The value of the choice named by its value or (without regard to case) its label.
QString PickChoice(const QString& list, const QString& given, const QString& option, const QString& format,
                   bool labels = false)
{
    const QList<Choice> choices = ChoicesOf(list);
    if (choices.isEmpty())
        throw CliUsageError(CliText::tr("%1: format \"%2\" has no such setting").arg(option, format));
    for (const Choice& c : choices)
        if (c.Value == given || c.Label.compare(given.trimmed(), Qt::CaseInsensitive) == 0)
            return c.Value;
    throw CliUsageError(CliText::tr("%1 \"%2\" is not offered by format \"%3\"; it offers %4")
                            .arg(option, given, format, Offered(choices, labels)));
}

bool IsVideoFormat(const Format& f) { return !f.isAudioOnly(); }

// A choice's value as the number it stands for.
int ChoiceNumber(const QString& value) { return StrToInt(value); }

int WholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= low && v <= high ? v : -1;
}

// The engine's bounds for rates a format does not list.
constexpr int kVideoBitrateLow = 16000, kVideoBitrateHigh = 200000000;
constexpr int kSoundBitrateLow = 8000, kSoundBitrateHigh = 1536000;

} // namespace

bool FormatOverrides::any() const
{
    return !VideoCodec.isEmpty() || VideoBitrate > 0 || QualityLevel >= 0 || SizeMb > 0 || Width > 0 ||
           FrameRateMilli > 0 || !SoundCodec.isEmpty() || SoundBitrate > 0 || !Channels.isEmpty() || SampleRate > 0;
}

int ParseBitrate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9}(?:\\.\\d{1,3})?)([kKmM]?)$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    const QString unit = m.captured(2).toLower();
    const double v = m.captured(1).toDouble() * (unit == QLatin1String("k") ? 1e3 : unit == QLatin1String("m") ? 1e6 : 1);
    return v >= 1 && v <= 2e9 ? static_cast<int>(std::lround(v)) : -1;
}

bool ParseFormatOption(const QString& arg, const std::function<QString()>& value, FormatOverrides& o)
{
    if (arg == QLatin1String("--video-codec")) {
        o.VideoCodec = value().trimmed();
        if (o.VideoCodec.isEmpty())
            throw CliUsageError(CliText::tr("--video-codec takes a codec name (see --list-settings)"));
    } else if (arg == QLatin1String("--video-bitrate")) {
        const QString v = value();
        o.VideoBitrate = ParseBitrate(v);
        if (o.VideoBitrate < kVideoBitrateLow || o.VideoBitrate > kVideoBitrateHigh)
            throw CliUsageError(
                CliText::tr("--video-bitrate takes bits per second from 16k to 200M (\"1200k\", \"2M\"), not \"%1\"")
                    .arg(v));
    } else if (arg == QLatin1String("--quality")) {
        const QString v = value();
        QString name = v.trimmed().toLower();
        name.replace(QLatin1Char('-'), QLatin1Char(' '));
        o.QualityLevel = static_cast<int>(QualityLevelNames().indexOf(name));
        if (o.QualityLevel < 0)
            throw CliUsageError(CliText::tr("--quality takes one of %1, not \"%2\"")
                                    .arg(QualityLevelNames().join(QStringLiteral(", ")), v));
    } else if (arg == QLatin1String("--size-mb")) {
        const QString v = value();
        bool ok = false;
        o.SizeMb = v.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(o.SizeMb) || o.SizeMb < 0.1 || o.SizeMb > 1e6)
            throw CliUsageError(CliText::tr("--size-mb takes a size in megabytes from 0.1, not \"%1\"").arg(v));
    } else if (arg == QLatin1String("--frame-size")) {
        const QString v = value();
        static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX*](\\d{1,5})$"));
        const QRegularExpressionMatch m = re.match(v.trimmed());
        const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
        // The settings window's rule for a typed size.
        if (w < 64 || w > 1920 || h < 64 || h > 1280 || w % 2 != 0 || h % 2 != 0)
            throw CliUsageError(CliText::tr("--frame-size takes WxH, both even, from 64x64 to 1920x1280, not \"%1\"")
                                    .arg(v));
        o.Width = w;
        o.Height = h;
    } else if (arg == QLatin1String("--frame-rate")) {
        const QString v = value();
        static const QRegularExpression re(QStringLiteral("^(\\d{1,3}(?:\\.\\d{1,3})?)$"));
        const double fps = re.match(v.trimmed()).hasMatch() ? v.trimmed().toDouble() : 0;
        if (fps <= 0 || fps > 240)
            throw CliUsageError(CliText::tr("--frame-rate takes frames per second (\"25\", \"29.97\"), not \"%1\"")
                                    .arg(v));
        o.FrameRateMilli = static_cast<int>(std::lround(fps * 1000));
    } else if (arg == QLatin1String("--sound-codec")) {
        o.SoundCodec = value().trimmed();
        if (o.SoundCodec.isEmpty())
            throw CliUsageError(CliText::tr("--sound-codec takes a codec name (see --list-settings)"));
    } else if (arg == QLatin1String("--sound-bitrate")) {
        const QString v = value();
        o.SoundBitrate = ParseBitrate(v);
        if (o.SoundBitrate < kSoundBitrateLow || o.SoundBitrate > kSoundBitrateHigh)
            throw CliUsageError(
                CliText::tr("--sound-bitrate takes bits per second from 8k to 1536k (\"128k\"), not \"%1\"").arg(v));
    } else if (arg == QLatin1String("--channels")) {
        const QString v = value().trimmed();
        if (v.isEmpty())
            throw CliUsageError(CliText::tr("--channels takes a number of channels, or mono or stereo"));
        o.Channels = v;
    } else if (arg == QLatin1String("--sample-rate")) {
        const QString v = value();
        o.SampleRate = WholeNumber(v, 8000, 192000);
        if (o.SampleRate < 0)
            throw CliUsageError(CliText::tr("--sample-rate takes samples per second from 8000 to 192000, not \"%1\"")
                                    .arg(v));
    } else {
        return false;
    }
    return true;
}

void CheckFormatOverrides(const FormatOverrides& o)
{
    const int modes = (o.VideoBitrate > 0) + (o.QualityLevel >= 0) + (o.SizeMb > 0);
    if (modes > 1)
        throw CliUsageError(CliText::tr("--video-bitrate, --quality and --size-mb each choose how the video bits are "
                                           "spent; give one of them"));
}

void ApplyFormatOverrides(Format& f, const FormatOverrides& o)
{
    const bool videoAsked = !o.VideoCodec.isEmpty() || o.VideoBitrate > 0 || o.QualityLevel >= 0 || o.SizeMb > 0 ||
                            o.Width > 0 || o.FrameRateMilli > 0;
    if (videoAsked && !IsVideoFormat(f))
        throw CliUsageError(CliText::tr("format \"%1\" writes sound only; it has no video settings").arg(f.Title));
    if (!o.VideoCodec.isEmpty())
        f.VideoCodecName = PickChoice(f.VideoCodecs, o.VideoCodec, QStringLiteral("--video-codec"), f.Title);
    if (o.Width > 0) {
        // As the settings window: a format that keeps the source's size has no size field.
        if (!f.Width && !f.Height)
            throw CliUsageError(CliText::tr("--frame-size: format \"%1\" has no such setting").arg(f.Title));
        f.Width = o.Width;
        f.Height = o.Height;
    }
    if (o.FrameRateMilli > 0) {
        const QList<Choice> rates = ChoicesOf(f.FrameRates);
        QString picked;
        // 29.97 names the catalogue's 29970, as 30000/1001 rounds.
        for (const Choice& c : rates)
            if (std::abs(c.Value.toInt() - o.FrameRateMilli) <= 1)
                picked = c.Value;
        if (rates.isEmpty())
            throw CliUsageError(CliText::tr("--frame-rate: format \"%1\" has no such setting").arg(f.Title));
        if (picked.isEmpty())
            throw CliUsageError(CliText::tr("--frame-rate %1 is not offered by format \"%2\"; it offers %3")
                                    .arg(o.FrameRateMilli / 1000.0)
                                    .arg(f.Title, Offered(rates, true)));
        f.FrameRate = ChoiceNumber(picked);
    }
    if (o.VideoBitrate > 0) {
        f.VideoBitRate = o.VideoBitrate;
        f.RateMode = VideoRateMode::Bitrate;
    }
    if (o.QualityLevel >= 0) {
        if (CodecQuality(f.VideoCodecName, o.QualityLevel) < 0)
            throw CliUsageError(CliText::tr("--quality: the video codec %1 has no constant quality; give "
                                               "--video-bitrate or --size-mb")
                                    .arg(f.VideoCodecName));
        f.RateMode = VideoRateMode::Quality;
        f.Quality = o.QualityLevel;
    }
    if (o.SizeMb > 0) {
        f.RateMode = VideoRateMode::Size;
        f.TargetSize = o.SizeMb;
    }
    if (!o.SoundCodec.isEmpty())
        f.AudioCodecName = PickChoice(f.AudioCodecs, o.SoundCodec, QStringLiteral("--sound-codec"), f.Title);
    if (o.SoundBitrate > 0) {
        if (!f.AudioBitRate)
            throw CliUsageError(CliText::tr("--sound-bitrate: format \"%1\" has no such setting").arg(f.Title));
        f.AudioBitRate = o.SoundBitrate;
    }
    if (!o.Channels.isEmpty())
        f.Channel = ChoiceNumber(PickChoice(f.Channels, o.Channels, QStringLiteral("--channels"), f.Title, true));
    if (o.SampleRate > 0)
        f.SampleRate = ChoiceNumber(
            PickChoice(f.SampleRates, QString::number(o.SampleRate), QStringLiteral("--sample-rate"), f.Title));
}

QString FormatSettingsListing(const Format& f)
{
    QString out = QStringLiteral("Format \"%1\"\n").arg(f.Title);
    auto line = [&out](const char* option, const QString& current, const QString& offered) {
        out += QStringLiteral("  %1 %2").arg(QString::fromLatin1(option), -16).arg(current.isEmpty() ? QStringLiteral("-") : current);
        if (!offered.isEmpty())
            out += QStringLiteral("  (offers %1)").arg(offered);
        out += QLatin1Char('\n');
    };
    if (IsVideoFormat(f)) {
        line("--video-codec", f.VideoCodecName, Offered(ChoicesOf(f.VideoCodecs)));
        const VideoRateMode mode = RateModeOf(f);
        line("--video-bitrate", mode == VideoRateMode::Bitrate ? FormatNumberText(f.VideoBitRate) : QString(), QStringLiteral("16k to 200M"));
        line("--quality", mode == VideoRateMode::Quality ? QualityLevelNames().value(QualityLevelOf(f)) : QString(),
             QualityLevelNames().join(QStringLiteral(", ")));
        line("--size-mb", mode == VideoRateMode::Size ? FormatNumberText(f.TargetSize) : QString(), QString());
        line("--frame-size", !f.Width ? QString() : FormatNumberText(f.Width) + QLatin1Char('x') + FormatNumberText(f.Height),
             QStringLiteral("64x64 to 1920x1280"));
        QStringList rates;
        for (const Choice& c : ChoicesOf(f.FrameRates))
            rates << QString::number(c.Value.toInt() / 1000.0);
        line("--frame-rate", !f.FrameRate ? QString() : QString::number(*f.FrameRate / 1000.0),
             rates.join(QStringLiteral(", ")));
    }
    line("--sound-codec", f.AudioCodecName, Offered(ChoicesOf(f.AudioCodecs)));
    line("--sound-bitrate", FormatNumberText(f.AudioBitRate), QStringLiteral("8k to 1536k"));
    line("--channels", FormatNumberText(f.Channel), Offered(ChoicesOf(f.Channels)));
    line("--sample-rate", FormatNumberText(f.SampleRate), Offered(ChoicesOf(f.SampleRates)));
    return out;
}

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
