#include "model/Catalog.h"

#include "model/Decryptor.h"
#include "platform/Common.h"
#include "platform/SafeFiles.h"

#include <QFile>

namespace {

// Trims spaces and control characters at both ends, as a text line is trimmed
// before it is searched.
QString TrimControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Control characters (other than tab) never stand in catalogue text; a line
// holding one comes from a damaged, binary or unscrambled file.
bool HasControlCharacters(const QString& line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7f && u < 0xa0) || u == 0xfffd)
            return true;
    }
    return false;
}

QString Attr(const char* name) { return QString::fromLatin1(name) + QStringLiteral("=\""); }

QStringList ReadTextFileLines(const QString& path)
{
    return SplitTextLines(DecodeCatalogText(ReadCatalogFile(path)));
}

// A damaged line keeps its place: its id, when still readable, puts it in its
// own profile, so the formats after it keep their positions there too.
Format UnusableFormat(const QString& line)
{
    Format f;
    f.Unusable = true;
    if (!HasControlCharacters(line)) {
        f.Category = ExtractAttribute(line, QStringLiteral(" id=\""));
        f.Title = ExtractAttribute(line, QStringLiteral(" name=\""));
    }
    return f;
}

} // namespace

QString ExtractAttribute(const QString& line, const QString& searchText, qsizetype from, qsizetype* closingQuote)
{
    if (closingQuote)
        *closingQuote = -1;
    const qsizetype at = line.indexOf(searchText, qMax<qsizetype>(from, 0), Qt::CaseSensitive);
    if (at < 0)
        return {};
    const qsizetype start = at + searchText.size();
    const qsizetype end = line.indexOf(u'"', start);
    if (end < 0)
        return {};
    if (closingQuote)
        *closingQuote = end;
    return line.mid(start, end - start);
}

Format ParseFormat(const QString& line)
{
    // A line without these is no format: a damaged file or a stray line. It is
    // refused rather than listed as a nameless format that cannot convert.
    if (HasControlCharacters(line))
        throw QmError(QStringLiteral("The format line holds control characters"));
    for (const char* required : {"format_ext", "audio_format", "name"}) {
        if (!line.contains(Attr(required)))
            throw QmError(QStringLiteral("The format line has no %1 attribute").arg(QLatin1String(required)));
    }
    auto v = [&line](const char* name) { return ExtractAttribute(line, Attr(name)); };
    Format f;
    f.FormatExt = v("format_ext");
    f.IsAudioFormat = v("audio_format");
    f.Icon = v("icon");
    f.Category = v("id");
    // "name" also ends "video_codec_name" and "audio_codec_name": the
    // catalogue writes it before both, so its first occurrence is the title.
    f.Title = v("name");
    f.Description = v("description");
    f.Resolutions = v("resolutions");
    f.FrameRates = v("frame_rates");
    f.VideoBitRates = v("video_bitrates");
    f.AudioBitRates = v("audio_bitrates");
    f.SampleRates = v("sample_rates");
    f.Channels = v("channels");
    f.VideoCodecs = v("video_codecs");
    f.AudioCodecs = v("audio_codecs");
    f.VideoCodecName = v("video_codec_name");
    f.Width = v("width");
    f.Height = v("height");
    f.KeepOriFrameRate = v("keep_ori_frame_rate");
    // The leading space keeps "keep_ori_frame_rate" from matching.
    f.FrameRate = ExtractAttribute(line, QStringLiteral(" frame_rate=\""));
    f.VideoBitRate = v("video_bitrate");
    f.AudioCodecName = v("audio_codec_name");
    f.SampleRate = v("sample_rate");
    f.AudioBitRate = v("audio_bitrate");
    f.Channel = v("channel");
    f.ExtraParam = v("extra_param");
    // Written after every older attribute, so older readers skip them.
    f.RateMode = v("rate_mode");
    f.Quality = v("quality_level");
    f.TargetSize = v("target_size");
    return f;
}

void ReadProfilesFile(const QString& path, QList<Profile>& profiles, int& chooserHeight)
{
    const QStringList lines = ReadTextFileLines(path);
    // Line 1 is ignored, line 2 carries the chooser's height, line 3 is ignored.
    const QString heightText = ExtractAttribute(lines.value(1), Attr("height"));
    chooserHeight = StrToInt(heightText);

    const QString categoryText = Attr("<category id");
    const QString endText = QStringLiteral("</profile>");
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QString line = TrimControls(lines.at(i));
        if (line.contains(endText))
            break;
        if (!line.contains(categoryText))
            continue;
        qsizetype idEnd = -1, titleEnd = -1;
        Profile p;
        p.ID = ExtractAttribute(line, categoryText, 0, &idEnd);
        const qsizetype titleFrom = idEnd >= 0 ? idEnd : 0;
        p.Title = ExtractAttribute(line, Attr("title"), titleFrom, &titleEnd);
        p.Icon = ExtractAttribute(line, Attr("icon"), titleEnd >= 0 ? titleEnd : titleFrom);
        profiles.append(p);
    }
}

Profile AllProfilesEntry()
{
    Profile p;
    p.Title = QStringLiteral("All Profiles");
    p.ID = QStringLiteral("0");
    p.Icon = QStringLiteral("menuall");
    return p;
}

const QStringList& SavedFormatValueNames()
{
    static const QStringList names{QStringLiteral("videocodecname"), QStringLiteral("videobitrate"),
                                   QStringLiteral("framerate"),      QStringLiteral("videowidth"),
                                   QStringLiteral("videoheight"),    QStringLiteral("audiocodecname"),
                                   QStringLiteral("audiobitrate"),   QStringLiteral("samplerate"),
                                   QStringLiteral("channels")};
    return names;
}

void LoadProfilesInto(const QString& folder, QList<Profile>& profiles, int& chooserHeight, const Reporter& reporter)
{
    try {
        int height = chooserHeight;
        try {
            ReadProfilesFile(folder + QStringLiteral("/Profiles.dat"), profiles, height);
        } catch (...) {
            chooserHeight = height;
            throw;
        }
        chooserHeight = height;
    } catch (const QmError& e) {
        reporter.action(e.text);
        reporter.error(QStringLiteral("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    } catch (const std::exception&) {
        reporter.error(QStringLiteral("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    }
    profiles.append(AllProfilesEntry());
}

void LoadFormatsInto(const QString& folder, QList<Format>& formats, QList<bool>& assigned, const Reporter& reporter)
{
    QStringList problems;
    try {
        QStringList lines;
        LoadScrambledTextFile(folder + QStringLiteral("/Formats.dat"), lines);
        const qsizetype n = lines.size();
        for (qsizetype i = 0; i < n; ++i) {
            if ((i < 3 || i > n - 3) && HasControlCharacters(lines.at(i)))
                problems << QStringLiteral("Formats.dat line %1 is damaged").arg(i + 1);
        }
        // Three heading lines and two closing lines frame the format lines.
        if (n >= 6) {
            QList<Format> read;
            bool anyFormat = false;
            for (qsizetype i = 3; i <= n - 3; ++i) {
                try {
                    read.append(ParseFormat(lines.at(i)));
                    anyFormat = true;
                } catch (const QmError& e) {
                    read.append(UnusableFormat(lines.at(i)));
                    problems << QStringLiteral("Formats.dat line %1: %2; the format is not offered").arg(i + 1).arg(e.text);
                }
            }
            // A file without a single format line (binary, unscrambled) holds no places to keep.
            if (anyFormat)
                formats += read;
        }
    } catch (const QmError& e) {
        problems << e.text;
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
    assigned = QList<bool>(formats.size(), false);
    if (!problems.isEmpty()) {
        // The details go to the events log, which travels with the report.
        for (const QString& p : std::as_const(problems).first(qMin<qsizetype>(problems.size(), 20)))
            reporter.action(p);
        reporter.error(QStringLiteral("Error loading formats"), QString::fromLatin1(kLoadFormatsMark));
    }
}

bool FindFormatByTitles(const QList<Profile>& profiles, const QString& profile, const QString& format, int& p, int& f)
{
    const auto matches = [&](int pi, int fi) {
        if (pi < 0 || pi >= profiles.size() || profiles.at(pi).Title != profile)
            return false;
        const QList<Format>& formats = profiles.at(pi).Formats;
        return fi >= 0 && fi < formats.size() && !formats.at(fi).Unusable && formats.at(fi).Title == format;
    };
    if (matches(p, f))
        return true;
    for (int pi = 0; pi < profiles.size(); ++pi) {
        if (profiles.at(pi).Title != profile)
            continue;
        for (int fi = 0; fi < profiles.at(pi).Formats.size(); ++fi) {
            if (matches(pi, fi)) {
                p = pi;
                f = fi;
                return true;
            }
        }
        return false;
    }
    return false;
}

namespace {

// A remembered pair: found by its titles where they moved, else its position.
void FindRemembered(const QList<Profile>& profiles, int& p, int& f, const QString& profileTitle,
                    const QString& formatTitle, const char* what, const Reporter& reporter)
{
    if (formatTitle.isEmpty())
        return;
    int np = p, nf = f;
    if (!FindFormatByTitles(profiles, profileTitle, formatTitle, np, nf) || (np == p && nf == f))
        return;
    reporter.action(QStringLiteral("The %1 format \"%2\" moved from profile %3, format %4 to profile %5, format %6 "
                                   "of the catalogue; it was found by its title")
                        .arg(QLatin1String(what), formatTitle)
                        .arg(p)
                        .arg(f)
                        .arg(np)
                        .arg(nf));
    p = np;
    f = nf;
}

} // namespace

bool LinkFormatsInto(QList<Profile>& profiles, const QList<Format>& formats, QList<bool>& assigned,
                     CatalogChoices& choices, const Reporter& reporter)
{
    bool currentSet = false;
    try {
        if (assigned.size() != formats.size())
            assigned = QList<bool>(formats.size(), false);
        for (qsizetype pi = 0; pi < profiles.size(); ++pi) {
            Profile& p = profiles[pi];
            const bool takesAll = p.ID == QStringLiteral("0");
            for (qsizetype fi = 0; fi < formats.size(); ++fi) {
                const Format& f = formats.at(fi);
                if (!(takesAll || (!assigned.at(fi) && f.Category == p.ID)))
                    continue;
                assigned[fi] = true;
                p.Formats.append(f);
            }
        }
        FindRemembered(profiles, choices.RecentProfile, choices.RecentFormat, choices.RecentProfileTitle,
                       choices.RecentFormatTitle, "remembered", reporter);
        FindRemembered(profiles, choices.LastEditedProfile, choices.LastEditedFormat, choices.LastEditedProfileTitle,
                       choices.LastEditedFormatTitle, "last edited", reporter);
        const auto usable = [&profiles](int pi, int fi) {
            return pi >= 0 && pi < profiles.size() && fi >= 0 && fi < profiles.at(pi).Formats.size() &&
                   !profiles.at(pi).Formats.at(fi).Unusable;
        };
        if (usable(choices.RecentProfile, choices.RecentFormat)) {
            choices.CurrentProfile = choices.RecentProfile;
            choices.CurrentFormat = choices.RecentFormat;
            currentSet = true;
        }
        if (usable(choices.LastEditedProfile, choices.LastEditedFormat)) {
            // Absent saved values read as empty, as they were loaded.
            Format& copy = profiles[choices.LastEditedProfile].Formats[choices.LastEditedFormat];
            const QStringList& s = choices.SavedFormatSettings;
            copy.Width = s.value(sfsVideoWidth);
            copy.Height = s.value(sfsVideoHeight);
            copy.VideoBitRate = s.value(sfsVideoBitRate);
            copy.FrameRate = s.value(sfsFrameRate);
            copy.SampleRate = s.value(sfsSampleRate);
            copy.AudioBitRate = s.value(sfsAudioBitRate);
            copy.Channel = s.value(sfsChannels);
            copy.VideoCodecName = s.value(sfsVideoCodecName);
            copy.AudioCodecName = s.value(sfsAudioCodecName);
        }
    } catch (const QmError& e) {
        reporter.action(e.text);
        reporter.error(QStringLiteral("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    } catch (const std::exception&) {
        reporter.error(QStringLiteral("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    }
    return currentSet;
}

Catalog::Catalog(QObject* parent) : QObject(parent) {}

void Catalog::load(const QString& folder, const Reporter& reporter)
{
    LoadProfilesInto(folder, m_profiles, m_chooserHeight, reporter);
    LoadFormatsInto(folder, m_formats, m_assigned, reporter);
    if (LinkFormatsInto(m_profiles, m_formats, m_assigned, m_choices, reporter))
        emit currentChanged(m_choices.CurrentProfile, m_choices.CurrentFormat);
}

void Catalog::clear()
{
    m_profiles.clear();
    m_formats.clear();
    m_assigned.clear();
    m_choices = CatalogChoices();
    m_chooserHeight = 0;
}

Profile& Catalog::profileAt(int index)
{
    return const_cast<Profile&>(std::as_const(*this).profileAt(index));
}

const Profile& Catalog::profileAt(int index) const
{
    if (index < 0 || index >= m_profiles.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_profiles[index];
}

Format& Catalog::formatOf(int profileInd, int formatInd)
{
    return const_cast<Format&>(std::as_const(*this).formatOf(profileInd, formatInd));
}

const Format& Catalog::formatOf(int profileInd, int formatInd) const
{
    const Profile& p = profileAt(profileInd);
    if (formatInd < 0 || formatInd >= p.Formats.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(formatInd));
    return p.Formats[formatInd];
}

bool Catalog::isUsable(int profileInd, int formatInd) const
{
    if (profileInd < 0 || profileInd >= m_profiles.size())
        return false;
    const QList<Format>& formats = m_profiles.at(profileInd).Formats;
    return formatInd >= 0 && formatInd < formats.size() && !formats.at(formatInd).Unusable;
}

void Catalog::setCurrent(int profileInd, int formatInd)
{
    m_choices.CurrentProfile = profileInd;
    m_choices.CurrentFormat = formatInd;
    emit currentChanged(profileInd, formatInd);
}

QStringList Catalog::choiceValueNames()
{
    return QStringList{QStringLiteral("recentformatind"),        QStringLiteral("recentprofileind"),
                       QStringLiteral("recentprofiletitle"),     QStringLiteral("recentformattitle"),
                       QStringLiteral("lasteditedformatind"),    QStringLiteral("lasteditedprofileind"),
                       QStringLiteral("lasteditedprofiletitle"), QStringLiteral("lasteditedformattitle")} +
           SavedFormatValueNames();
}

QList<QPair<QString, int>> CatalogChoiceIntegers(const CatalogChoices& c)
{
    QList<QPair<QString, int>> values{{QStringLiteral("recentformatind"), c.RecentFormat},
                                      {QStringLiteral("recentprofileind"), c.RecentProfile}};
    if (c.LastEditedFormat >= 0 && c.LastEditedProfile >= 0) {
        values.append({QStringLiteral("lasteditedformatind"), c.LastEditedFormat});
        values.append({QStringLiteral("lasteditedprofileind"), c.LastEditedProfile});
    }
    return values;
}

QList<QPair<QString, QString>> CatalogChoiceTitles(const CatalogChoices& c, const QList<Profile>& profiles)
{
    const auto titles = [&profiles](int p, int f) {
        QPair<QString, QString> t;
        if (p >= 0 && p < profiles.size()) {
            t.first = profiles.at(p).Title;
            if (f >= 0 && f < profiles.at(p).Formats.size())
                t.second = profiles.at(p).Formats.at(f).Title;
        }
        return t;
    };
    const auto recent = titles(c.RecentProfile, c.RecentFormat);
    QList<QPair<QString, QString>> values{{QStringLiteral("recentprofiletitle"), recent.first},
                                         {QStringLiteral("recentformattitle"), recent.second}};
    if (c.LastEditedFormat >= 0 && c.LastEditedProfile >= 0) {
        const auto edited = titles(c.LastEditedProfile, c.LastEditedFormat);
        values.append({QStringLiteral("lasteditedprofiletitle"), edited.first});
        values.append({QStringLiteral("lasteditedformattitle"), edited.second});
    }
    return values;
}

QList<QPair<QString, QString>> LastEditedFormatTexts(const Format& f)
{
    const QString values[sfsCount] = {f.VideoCodecName, f.VideoBitRate, f.FrameRate,  f.Width,  f.Height,
                                      f.AudioCodecName, f.AudioBitRate, f.SampleRate, f.Channel};
    QList<QPair<QString, QString>> out;
    const QStringList& names = SavedFormatValueNames();
    for (int i = 0; i < sfsCount; ++i)
        out.append({names[i], values[i]});
    return out;
}

QList<QPair<QString, QString>> Catalog::choiceTexts() const
{
    const CatalogChoices& c = m_choices;
    if (c.LastEditedFormat < 0 || c.LastEditedProfile < 0)
        return {};
    // Throws for a last-edited pair outside the catalogue, as writing it would.
    return LastEditedFormatTexts(formatOf(c.LastEditedProfile, c.LastEditedFormat));
}
