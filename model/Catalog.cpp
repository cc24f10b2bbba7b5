/*
 * Turns Profiles.dat and Formats.dat into lists of profiles and formats, copies each format into
 * the profiles that show it, brings back the remembered choices, and writes formats out as text
 * lines again. Catalog::load takes three steps whose order matters: profiles, formats, then
 * linking, which needs both lists and the saved choices. Choices are kept as positions in those
 * lists, so a damaged format line still takes up its place as an unusable entry. Below the loading
 * steps errors travel as QmError; the three functions ending in "Into" catch them and pass them to
 * the Reporter, so a bad file still leaves a catalogue to work with.
 */
#include "model/Catalog.h"

#include "model/Decryptor.h"
#include "platform/Common.h"
#include "platform/SafeFiles.h"

#include "model/VideoQuality.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {
// Gives the free functions of this file a tr() with the translation context "Catalog", which they
// lack because they belong to no QObject.
struct CatalogText {
    Q_DECLARE_TR_FUNCTIONS(Catalog)
};
} // namespace

namespace {

// Trims spaces and control characters at both ends, as a text line is trimmed
// before it is searched.
QString TrimControls(const QString& s)
{
    // The part kept is b up to but not including e. The test b < e comes first in both loops, so a
    // line of nothing but blanks ends as an empty text without an index outside it.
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
        // Refused are the controls below space, DEL with the range up to 0x9f, and U+FFFD, the
        // character decoders put in place of bytes they cannot read.
        if ((u < 0x20 && u != u'\t') || (u >= 0x7f && u < 0xa0) || u == 0xfffd)
            return true;
    }
    return false;
}

QStringList ReadTextFileLines(const QString& path)
{
    return SplitTextLines(DecodeCatalogText(ReadCatalogFile(path)));
}

// With a repeated attribute the first one wins, and names are compared case-sensitively. An absent
// attribute and an empty one both return an empty text; only "found" tells them apart, which
// ParseFormat relies on.
QString AttributeValue(const QList<LineAttribute>& attributes, QLatin1String name, bool* found = nullptr)
{
    for (const LineAttribute& a : attributes)
        if (a.name == name) {
            if (found)
                *found = true;
            return a.value;
        }
    if (found)
        *found = false;
    return {};
}

// A damaged line keeps its place: its id, when still readable, puts it in its
// own profile, so the formats after it keep their positions there too.
Format UnusableFormat(const QString& line)
{
    // If the line holds control characters nothing is read from it and the category stays empty;
    // the place is then still kept in the profile with id "0", which takes every format.
    Format f;
    f.unusable = true;
    if (!HasControlCharacters(line)) {
        const QList<LineAttribute> attributes = ReadLineAttributes(line);
        f.category = AttributeValue(attributes, QLatin1String("id"));
        f.title = AttributeValue(attributes, QLatin1String("name"));
    }
    return f;
}

bool IsNameStart(QChar c) { return c.isLetter() || c == u'_' || c == u':'; }
// Besides finding where a name ends, this tells ReadLineAttributes whether a letter stands in the
// middle of a word.
bool IsNameChar(QChar c) { return IsNameStart(c) || c.isDigit() || c == u'-' || c == u'.'; }

// The five XML entities and character references; anything else after "&"
// stays as written.
QString DecodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    static const struct {
        const char16_t* name;
        char16_t ch;
    } kNamed[] = {{u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}};
    QString out;
    out.reserve(text.size());
    // The text is decoded in one pass and output is never looked at again, so "&amp;lt;" becomes
    // "&lt;" and not "<".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        const QStringView rest = text.mid(i + 1);
        bool done = false;
        for (const auto& e : kNamed) {
            const QStringView name(e.name);
            if (rest.startsWith(name)) {
                out += QChar(e.ch);
                // Skips the entity's name and semicolon; the loop's own step skips the "&". For
                // "&lt;" that is 3 + 1 characters.
                i += name.size();
                done = true;
                break;
            }
        }
        if (!done && rest.startsWith(u'#')) {
            const qsizetype semi = rest.indexOf(u';');
            const bool hex = rest.size() > 1 && (rest[1] == u'x' || rest[1] == u'X');
            bool ok = false;
            // For "&#65;" the rest is "#65;", semi is 3, and the two digits from position 1 give
            // 65, "A". For "&#x41;" semi is 4 and the digits from position 2 are read as
            // hexadecimal, again 65. With no semicolon, or no digits as in "&#;" and "&#x;", ok
            // stays false.
            const uint code = semi > 1 ? rest.mid(hex ? 2 : 1, semi - (hex ? 2 : 1)).toUInt(&ok, hex ? 16 : 10) : 0;
            // Zero, values above U+10FFFF and lone surrogates are no characters, so such a
            // reference stays as written. A code above U+FFFF is added as two UTF-16 units.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c32 = code;
                out += QString::fromUcs4(&c32, 1);
                i += semi + 1;
                done = true;
            }
        }
        // Only the "&" is added here; the characters behind it are copied by the next turns of the
        // loop.
        if (!done)
            out += u'&';
    }
    return out;
}

// The counterpart of DecodeEntities. The "&" must be escaped too, or a title that really contains
// "&lt;" would come back as "<". Apostrophes can stay, because FormatLine puts its values in
// double quotes.
QString EncodeEntities(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// A whole number as the catalogue writes it; an empty text is unset.
FormatNumber ReadNumber(const QString& text, const char* attribute)
{
    // An absent attribute also arrives here as an empty text, so absent and empty both read as
    // unset and neither is an error.
    if (text.isEmpty())
        return std::nullopt;
    try {
        return StrToInt(text);
    } catch (const QmError& e) {
        // StrToInt knows only the text, so the attribute's name is added here to show which value
        // of the line was bad.
        throw QmError(QStringLiteral("%1 (%2)").arg(e.text, QLatin1String(attribute)));
    }
}

std::optional<double> ReadDecimal(const QString& text, const char* attribute)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw QmError(QStringLiteral("'%1' is not a valid number (%2)").arg(text, QLatin1String(attribute)));
    return v;
}

// The attributes written after every older one: older readers skip them, and
// a format that sets none of them is written without them.
constexpr int kNewerAttributes = 3;

} // namespace

// For callers that cannot go on without the value: an unset number becomes a QmError they can
// report, where reading an empty optional would be undefined.
int RequiredNumber(const FormatNumber& n)
{
    if (!n)
        throw QmError(QStringLiteral("'' is not a valid integer value"));
    return *n;
}

// Scans forward once and skips what it cannot use, so tag names, "<" and "/>" need no handling of
// their own. Attributes come back in line order, duplicates included. A negative start counts as
// 0, and one past the end gives an empty list.
QList<LineAttribute> ReadLineAttributes(const QString& line, qsizetype from)
{
    QList<LineAttribute> out;
    const qsizetype n = line.size();
    qsizetype i = qMax<qsizetype>(from, 0);
    const auto skipSpaces = [&] {
        while (i < n && line.at(i).isSpace())
            ++i;
    };
    while (i < n) {
        const QChar c = line.at(i);
        // Without this, a text such as "id='5'" inside stray quotes would be taken for a real
        // attribute.
        if (c == u'"' || c == u'\'') {
            // A quoted text that belongs to no attribute is passed over whole.
            const qsizetype close = line.indexOf(c, i + 1);
            if (close < 0)
                break;
            i = close + 1;
            continue;
        }
        // A name must begin at the start of a word. In 1id="5" the "i" follows a digit, so no id
        // is found; the quoted "5" is then passed over as a text of its own.
        if (!IsNameStart(c) || (i > 0 && IsNameChar(line.at(i - 1)))) {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < n && IsNameChar(line.at(i)))
            ++i;
        const QString name = line.mid(nameStart, i - nameStart);
        skipSpaces();
        // The position is not moved on here, because it may already be the start of the next name:
        // in <format id="5" the word "format" is dropped and the scan goes on at "id".
        if (i >= n || line.at(i) != u'=')
            continue; // a bare word: no attribute
        ++i;
        skipSpaces();
        // A value without quotes makes no attribute: width=640 is dropped, and the scan goes on at
        // the 6.
        if (i >= n || (line.at(i) != u'"' && line.at(i) != u'\''))
            continue;
        // Only the same kind of quote closes the value, so name='a "b"' keeps its inner double
        // quotes.
        const QChar quote = line.at(i);
        const qsizetype close = line.indexOf(quote, i + 1);
        if (close < 0)
            break; // the value never ends: nothing after it is read
        // Entities are decoded only after the closing quote has been found, so a &quot; inside the
        // value cannot end it early.
        out.append({name, DecodeEntities(QStringView(line).mid(i + 1, close - i - 1))});
        i = close + 1;
    }
    return out;
}

// The names must match those FormatFromAttributes asks for, or a value is lost between writing and
// reading. The order matters as well: FormatLine cuts the last kNewerAttributes entries, so
// rate_mode, quality_level and target_size must stay at the end.
QList<LineAttribute> FormatAttributes(const Format& f)
{
    return {
        {QStringLiteral("format_ext"), f.formatExt},
        {QStringLiteral("audio_format"), FormatNumberText(f.isAudioFormat)},
        {QStringLiteral("icon"), f.icon},
        {QStringLiteral("id"), f.category},
        {QStringLiteral("name"), f.title},
        {QStringLiteral("description"), f.description},
        {QStringLiteral("resolutions"), f.resolutions},
        {QStringLiteral("frame_rates"), f.frameRates},
        {QStringLiteral("video_bitrates"), f.videoBitRates},
        {QStringLiteral("audio_bitrates"), f.audioBitRates},
        {QStringLiteral("sample_rates"), f.sampleRates},
        {QStringLiteral("channels"), f.channels},
        {QStringLiteral("video_codecs"), f.videoCodecs},
        {QStringLiteral("audio_codecs"), f.audioCodecs},
        {QStringLiteral("video_codec_name"), f.videoCodecName},
        {QStringLiteral("width"), FormatNumberText(f.width)},
        {QStringLiteral("height"), FormatNumberText(f.height)},
        {QStringLiteral("keep_ori_frame_rate"), FormatNumberText(f.keepOriFrameRate)},
        {QStringLiteral("frame_rate"), FormatNumberText(f.frameRate)},
        {QStringLiteral("video_bitrate"), FormatNumberText(f.videoBitRate)},
        {QStringLiteral("audio_codec_name"), f.audioCodecName},
        {QStringLiteral("sample_rate"), FormatNumberText(f.sampleRate)},
        {QStringLiteral("audio_bitrate"), FormatNumberText(f.audioBitRate)},
        {QStringLiteral("channel"), FormatNumberText(f.channel)},
        {QStringLiteral("extra_param"), f.extraParam},
        {QStringLiteral("rate_mode"), RateModeText(f.rateMode)},
        {QStringLiteral("quality_level"), FormatNumberText(f.quality)},
        {QStringLiteral("target_size"), FormatNumberText(f.targetSize)},
    };
}

// Where the values come from is left to the caller's function, which must return an empty text for
// an attribute it does not have. A bad number throws out of here, so a half-filled format is never
// returned.
Format FormatFromAttributes(const std::function<QString(QLatin1String)>& value)
{
    const auto v = [&value](const char* name) { return value(QLatin1String(name)); };
    // The name is passed twice, once to fetch the text and once to be named in the error message.
    const auto number = [&v](const char* name) { return ReadNumber(v(name), name); };
    Format f;
    f.formatExt = v("format_ext");
    f.isAudioFormat = number("audio_format");
    f.icon = v("icon");
    f.category = v("id");
    f.title = v("name");
    f.description = v("description");
    f.resolutions = v("resolutions");
    f.frameRates = v("frame_rates");
    f.videoBitRates = v("video_bitrates");
    f.audioBitRates = v("audio_bitrates");
    f.sampleRates = v("sample_rates");
    f.channels = v("channels");
    f.videoCodecs = v("video_codecs");
    f.audioCodecs = v("audio_codecs");
    f.videoCodecName = v("video_codec_name");
    f.width = number("width");
    f.height = number("height");
    f.keepOriFrameRate = number("keep_ori_frame_rate");
    f.frameRate = number("frame_rate");
    f.videoBitRate = number("video_bitrate");
    f.audioCodecName = v("audio_codec_name");
    f.sampleRate = number("sample_rate");
    f.audioBitRate = number("audio_bitrate");
    f.channel = number("channel");
    f.extraParam = v("extra_param");
    f.rateMode = RateModeFromText(v("rate_mode"));
    f.quality = number("quality_level");
    // The one number here that may have a fraction; the others are read as whole numbers.
    f.targetSize = ReadDecimal(v("target_size"), "target_size");
    return f;
}

Format ParseFormat(const QString& line)
{
    // A line without these is no format: a damaged file or a stray line. It is
    // refused rather than listed as a nameless format that cannot convert.
    if (HasControlCharacters(line))
        throw QmError(CatalogText::tr("The format line holds control characters"));
    // The line is split once, and both the check for required names and the lookups below use the
    // same list.
    const QList<LineAttribute> attributes = ReadLineAttributes(line);
    // Only presence counts: name="" passes, and audio_format="" passes and reads as unset. The
    // first one missing, in this order, is named in the message.
    for (const char* required : {"format_ext", "audio_format", "name"}) {
        bool found = false;
        AttributeValue(attributes, QLatin1String(required), &found);
        if (!found)
            throw QmError(CatalogText::tr("The format line has no %1 attribute").arg(QLatin1String(required)));
    }
    // The function holds a reference to the local list, which is fine because it is called only
    // while FormatFromAttributes runs.
    return FormatFromAttributes([&attributes](QLatin1String name) { return AttributeValue(attributes, name); });
}

QString FormatLine(const Format& format)
{
    QList<LineAttribute> attributes = FormatAttributes(format);
    // The two optional values are tested for being set, not for being nonzero, so a quality of 0
    // still counts. One of the three is enough to have all three written.
    const bool newer = format.rateMode != VideoRateMode::Bitrate || format.quality || format.targetSize;
    // The full list has 28 attributes; without the newer three it ends after the 25th,
    // extra_param.
    if (!newer)
        attributes.resize(attributes.size() - kNewerAttributes);
    QString line = QStringLiteral("<format");
    for (const LineAttribute& a : std::as_const(attributes))
        line += u' ' + a.name + QStringLiteral("=\"") + EncodeEntities(a.value) + u'"';
    return line + QStringLiteral(" />");
}

QByteArray ScrambledFormatsFile(const QStringList& heading, const QList<Format>& formats, const QStringList& closing)
{
    // LoadFormatsInto takes the first three lines as heading and the last two as closing, so the
    // two lists given here have to fit that frame for the formats to be read back from their
    // places.
    QStringList lines = heading;
    for (const Format& f : formats)
        lines << FormatLine(f);
    lines << closing;
    // The scrambling is applied last, to the finished UTF-8 bytes, so line ends are scrambled
    // along with the text. The last line gets its CR LF too.
    return ComplementBytes((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void ReadProfilesFile(const QString& path, QList<Profile>& profiles, int& chooserHeight)
{
    // lines.value(1) below returns an empty text when the file has fewer than two lines, so a
    // short file does not lead to an index past the end.
    const QStringList lines = ReadTextFileLines(path);
    // Line 1 is ignored, line 2 carries the chooser's height, line 3 is ignored.
    const QString heightText = AttributeValue(ReadLineAttributes(lines.value(1)), QLatin1String("height"));
    // The height is read before any profile is added, so if the number is bad and this throws, the
    // caller's list is unchanged.
    chooserHeight = StrToInt(heightText);

    const QString endText = QStringLiteral("</profile>");
    // White space must follow the word, so a longer tag name that merely begins with "category"
    // does not match.
    const QRegularExpression categoryTag(QStringLiteral("<category\\s"));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QString line = TrimControls(lines.at(i));
        // The end tag may stand anywhere in the line; a category on that same line is not read.
        if (line.contains(endText))
            break;
        const QRegularExpressionMatch tag = categoryTag.match(line);
        if (!tag.hasMatch())
            continue;
        // Starts behind the tag: in <category id="3" the match covers 10 characters, and the scan
        // begins at "id".
        const QList<LineAttribute> attributes = ReadLineAttributes(line, tag.capturedEnd());
        bool hasId = false;
        Profile p;
        p.id = AttributeValue(attributes, QLatin1String("id"), &hasId);
        // Formats are matched to profiles by id, so a category without one is left out. An empty
        // id="" is accepted.
        if (!hasId)
            continue;
        p.title = AttributeValue(attributes, QLatin1String("title"));
        p.icon = AttributeValue(attributes, QLatin1String("icon"));
        profiles.append(p);
    }
}

// The id "0" is what LinkFormatsInto recognises as the profile that takes every format. The title
// is also saved with the choices and compared on the next load, so after a change of title a
// remembered pair is found by position only.
Profile AllProfilesEntry()
{
    Profile p;
    p.title = QStringLiteral("All Profiles");
    p.id = QStringLiteral("0");
    p.icon = QStringLiteral("menuall");
    return p;
}

const QStringList& SavedFormatValueNames()
{
    // The order is shared: LastEditedFormatTexts pairs these names by index with its values, which
    // follow the sfs constants. A name moved here without its value would be saved under the wrong
    // heading.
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
        // Starts from the present height, so a file that cannot be read leaves the chooser's
        // height as it was.
        int height = chooserHeight;
        try {
            ReadProfilesFile(folder + QStringLiteral("/Profiles.dat"), profiles, height);
        } catch (...) {
            chooserHeight = height;
            throw;
        }
        chooserHeight = height;
    } catch (const QmError& e) {
        // The precise cause goes out as an action, ahead of the general error message.
        reporter.action(e.text);
        reporter.error(CatalogText::tr("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    } catch (const std::exception&) {
        reporter.error(CatalogText::tr("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    }
    // Runs after a failure too, so at least one profile exists. It has to be the last: linking it
    // marks every format as assigned, and an ordinary profile behind it would receive none.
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
            // Only the frame is checked here; ParseFormat checks the format lines itself. With 10
            // lines these are indexes 0 to 2 and 8 to 9, while the formats stand at 3 to 7. A
            // damaged frame line is reported but does not stop the loading.
            if ((i < 3 || i > n - 3) && HasControlCharacters(lines.at(i)))
                problems << CatalogText::tr("Formats.dat line %1 is damaged").arg(i + 1);
        }
        // Three heading lines and two closing lines frame the format lines.
        if (n >= 6) {
            // Collected apart from the result, so that a file in which no line can be parsed can
            // be dropped as a whole. The minimum of 6 lines is the frame of 5 plus one format; the
            // loop then runs once, for index 3.
            QList<Format> read;
            bool anyFormat = false;
            for (qsizetype i = 3; i <= n - 3; ++i) {
                try {
                    read.append(ParseFormat(lines.at(i)));
                    anyFormat = true;
                } catch (const QmError& e) {
                    // The place is filled even for a bad line, so the formats behind it do not
                    // move up and saved positions still point at the same ones.
                    read.append(UnusableFormat(lines.at(i)));
                    problems << CatalogText::tr("Formats.dat line %1: %2; the format is not offered").arg(i + 1).arg(e.text);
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
    // Outside the try block, so the flags match the list in length even after a failure, and
    // linking starts with nothing assigned.
    assigned = QList<bool>(formats.size(), false);
    // However many lines are bad, there is one error, preceded by at most the first 20 details.
    // qMin is needed because first() may not be asked for more entries than the list has.
    if (!problems.isEmpty()) {
        // The details go to the events log, which travels with the report.
        for (const QString& p : std::as_const(problems).first(qMin<qsizetype>(problems.size(), 20)))
            reporter.action(p);
        reporter.error(CatalogText::tr("Error loading formats"), QString::fromLatin1(kLoadFormatsMark));
    }
}

// On entry p and f hold the remembered position, on success the one found; on failure they are
// unchanged. Unusable formats never match.
bool FindFormatByTitles(const QList<Profile>& profiles, const QString& profile, const QString& format, int& p, int& f)
{
    // Checks its own bounds, so a position such as -1 or one from a larger, older catalogue simply
    // does not match.
    const auto matches = [&](int pi, int fi) {
        if (pi < 0 || pi >= profiles.size() || profiles.at(pi).title != profile)
            return false;
        const QList<Format>& formats = profiles.at(pi).formats;
        return fi >= 0 && fi < formats.size() && !formats.at(fi).unusable && formats.at(fi).title == format;
    };
    // The remembered place is tried first, so when several formats share a title the one chosen
    // before is kept and not swapped for the first of them.
    if (matches(p, f))
        return true;
    for (int pi = 0; pi < profiles.size(); ++pi) {
        if (profiles.at(pi).title != profile)
            continue;
        for (int fi = 0; fi < profiles.at(pi).formats.size(); ++fi) {
            if (matches(pi, fi)) {
                p = pi;
                f = fi;
                return true;
            }
        }
        // The search covers the first profile with this title and ends there.
        return false;
    }
    return false;
}

namespace {

// A remembered pair: found by its titles where they moved, else its position.
void FindRemembered(const QList<Profile>& profiles, int& p, int& f, const QString& profileTitle,
                    const QString& formatTitle, const QString& movedText, const Reporter& reporter)
{
    // Without a saved title there is nothing to search by, and the position is left as it is.
    if (formatTitle.isEmpty())
        return;
    int np = p, nf = f;
    // When the titles are not found the old position stays too; LinkFormatsInto then decides
    // whether it can still be used.
    if (!FindFormatByTitles(profiles, profileTitle, formatTitle, np, nf) || (np == p && nf == f))
        return;
    // Must come before the assignments, since p and f still hold the old position. Passing all
    // texts to one arg() call keeps a title that contains "%2" from being filled in as a
    // placeholder.
    reporter.action(movedText.arg(formatTitle, QString::number(p), QString::number(f), QString::number(np),
                                  QString::number(nf)));
    p = np;
    f = nf;
}

} // namespace

// Returns true when the remembered format became the current one; the caller announces the change
// only then. Profiles receive their own copies of the formats.
bool LinkFormatsInto(QList<Profile>& profiles, const QList<Format>& formats, QList<bool>& assigned,
                     CatalogChoices& choices, const Reporter& reporter)
{
    bool currentSet = false;
    try {
        // The flags are indexed by format below, so a list of another length is replaced by a
        // fresh one.
        if (assigned.size() != formats.size())
            assigned = QList<bool>(formats.size(), false);
        for (qsizetype pi = 0; pi < profiles.size(); ++pi) {
            Profile& p = profiles[pi];
            const bool takesAll = p.id == QStringLiteral("0");
            for (qsizetype fi = 0; fi < formats.size(); ++fi) {
                const Format& f = formats.at(fi);
                // A format goes to the first profile whose id equals its category, and also to the
                // profile with id "0", whatever the flag says. One with category "3" thus appears
                // under profile "3" and again under the one for all.
                if (!(takesAll || (!assigned.at(fi) && f.category == p.id)))
                    continue;
                assigned[fi] = true;
                p.formats.append(f);
            }
        }
        // Positions inside a profile exist only once the loop above has filled it, so the
        // remembered pairs are looked up here and not earlier.
        FindRemembered(profiles, choices.recentProfile, choices.recentFormat, choices.recentProfileTitle,
                       choices.recentFormatTitle,
                       CatalogText::tr("The remembered format \"%1\" moved from profile %2, format %3 to profile %4, "
                                       "format %5 of the catalogue; it was found by its title"),
                       reporter);
        FindRemembered(profiles, choices.lastEditedProfile, choices.lastEditedFormat, choices.lastEditedProfileTitle,
                       choices.lastEditedFormatTitle,
                       CatalogText::tr("The last edited format \"%1\" moved from profile %2, format %3 to profile "
                                       "%4, format %5 of the catalogue; it was found by its title"),
                       reporter);
        const auto usable = [&profiles](int pi, int fi) {
            return pi >= 0 && pi < profiles.size() && fi >= 0 && fi < profiles.at(pi).formats.size() &&
                   !profiles.at(pi).formats.at(fi).unusable;
        };
        // If the remembered format is gone or damaged, the current pair is left untouched and the
        // result stays false.
        if (usable(choices.recentProfile, choices.recentFormat)) {
            choices.currentProfile = choices.recentProfile;
            choices.currentFormat = choices.recentFormat;
            currentSet = true;
        }
        if (usable(choices.lastEditedProfile, choices.lastEditedFormat)) {
            // Absent saved values read as unset, as they were loaded; a
            // saved number that is none changes nothing and is reported.
            const QStringList& s = choices.savedFormatSettings;
            const auto number = [&s](int at, const char* name) {
                // value() returns an empty text beyond the end of the list, so a shorter list of
                // saved settings reads as unset values.
                const QString text = s.value(at);
                if (text.isEmpty())
                    return FormatNumber();
                try {
                    return FormatNumber(StrToInt(text));
                } catch (const QmError& e) {
                    throw QmError(QStringLiteral("The saved %1: %2").arg(QLatin1String(name), e.text));
                }
            };
            // All seven numbers are read before the first is stored. If one is bad, the exception
            // leaves the format with its catalogue values and not a mixture.
            const FormatNumber width = number(sfsVideoWidth, "videowidth"), height = number(sfsVideoHeight, "videoheight"),
                               videoBitRate = number(sfsVideoBitRate, "videobitrate"),
                               frameRate = number(sfsFrameRate, "framerate"),
                               sampleRate = number(sfsSampleRate, "samplerate"),
                               audioBitRate = number(sfsAudioBitRate, "audiobitrate"),
                               channel = number(sfsChannels, "channels");
            // Only the copy at the edited position changes; the same format's copy in another
            // profile keeps its own values, and so does the list the copies came from.
            Format& copy = profiles[choices.lastEditedProfile].formats[choices.lastEditedFormat];
            copy.width = width;
            copy.height = height;
            copy.videoBitRate = videoBitRate;
            copy.frameRate = frameRate;
            copy.sampleRate = sampleRate;
            copy.audioBitRate = audioBitRate;
            copy.channel = channel;
            // Codec names are taken over as they are, so an absent saved name clears the one from
            // the catalogue.
            copy.videoCodecName = s.value(sfsVideoCodecName);
            copy.audioCodecName = s.value(sfsAudioCodecName);
        }
    } catch (const QmError& e) {
        // The current pair may already be set when a saved number fails, so the function can
        // report an error and still return true.
        reporter.action(e.text);
        reporter.error(CatalogText::tr("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    } catch (const std::exception&) {
        reporter.error(CatalogText::tr("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    }
    return currentSet;
}

Catalog::Catalog(QObject* parent) : QObject(parent) {}

// The saved choices must be in m_choices before this is called, because linking reads them. The
// lists are added to and not replaced, so a reload starts with clear(), which also resets the
// choices. The signal comes last, when the lists are complete.
void Catalog::load(const QString& folder, const Reporter& reporter)
{
    LoadProfilesInto(folder, m_profiles, m_chooserHeight, reporter);
    LoadFormatsInto(folder, m_formats, m_assigned, reporter);
    if (LinkFormatsInto(m_profiles, m_formats, m_assigned, m_choices, reporter))
        emit currentChanged(m_choices.currentProfile, m_choices.currentFormat);
}

// Emits no signal. References obtained earlier from profileAt() or formatOf() are no longer valid
// afterwards.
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
    // Uses the const version so that the bounds check exists once. Casting the const away is
    // allowed because this object is not const here.
    return const_cast<Profile&>(std::as_const(*this).profileAt(index));
}

const Profile& Catalog::profileAt(int index) const
{
    // A bad index becomes a QmError that callers can catch, where the list's own operator would
    // not throw.
    if (index < 0 || index >= m_profiles.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_profiles[index];
}

Format& Catalog::formatOf(int profileInd, int formatInd)
{
    // The reference points into the profile's own list, so a change made through it reaches that
    // copy of the format only, and it lasts only until the list changes.
    return const_cast<Format&>(std::as_const(*this).formatOf(profileInd, formatInd));
}

const Format& Catalog::formatOf(int profileInd, int formatInd) const
{
    // A bad profile index throws here first; the message below therefore always concerns the
    // format index.
    const Profile& p = profileAt(profileInd);
    if (formatInd < 0 || formatInd >= p.formats.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(formatInd));
    return p.formats[formatInd];
}

bool Catalog::isUsable(int profileInd, int formatInd) const
{
    // Answers false where formatOf() would throw, and also for damaged entries, which formatOf()
    // does return.
    if (profileInd < 0 || profileInd >= m_profiles.size())
        return false;
    const QList<Format>& formats = m_profiles.at(profileInd).formats;
    return formatInd >= 0 && formatInd < formats.size() && !formats.at(formatInd).unusable;
}

void Catalog::setCurrent(int profileInd, int formatInd)
{
    // The pair is stored as given, without a range check, and before the signal, so that a slot
    // asking the catalogue sees the new choice.
    m_choices.currentProfile = profileInd;
    m_choices.currentFormat = formatInd;
    emit currentChanged(profileInd, formatInd);
}

QStringList Catalog::choiceValueNames()
{
    // These are the names used by CatalogChoiceIntegers, CatalogChoiceTitles and
    // LastEditedFormatTexts together; a value added to one of them needs its name here as well.
    return QStringList{QStringLiteral("recentformatind"),        QStringLiteral("recentprofileind"),
                       QStringLiteral("recentprofiletitle"),     QStringLiteral("recentformattitle"),
                       QStringLiteral("lasteditedformatind"),    QStringLiteral("lasteditedprofileind"),
                       QStringLiteral("lasteditedprofiletitle"), QStringLiteral("lasteditedformattitle")} +
           SavedFormatValueNames();
}

QList<QPair<QString, int>> CatalogChoiceIntegers(const CatalogChoices& c)
{
    QList<QPair<QString, int>> values{{QStringLiteral("recentformatind"), c.recentFormat},
                                      {QStringLiteral("recentprofileind"), c.recentProfile}};
    // The recent pair is always listed, but the last edited one only when both parts are set: a
    // negative index means that nothing was edited.
    if (c.lastEditedFormat >= 0 && c.lastEditedProfile >= 0) {
        values.append({QStringLiteral("lasteditedformatind"), c.lastEditedFormat});
        values.append({QStringLiteral("lasteditedprofileind"), c.lastEditedProfile});
    }
    return values;
}

QList<QPair<QString, QString>> CatalogChoiceTitles(const CatalogChoices& c, const QList<Profile>& profiles)
{
    // Positions outside the lists give empty texts. If only the format is out of range the
    // profile's title is still returned, and the empty format title makes the next load go by
    // position.
    const auto titles = [&profiles](int p, int f) {
        QPair<QString, QString> t;
        if (p >= 0 && p < profiles.size()) {
            t.first = profiles.at(p).title;
            if (f >= 0 && f < profiles.at(p).formats.size())
                t.second = profiles.at(p).formats.at(f).title;
        }
        return t;
    };
    const auto recent = titles(c.recentProfile, c.recentFormat);
    QList<QPair<QString, QString>> values{{QStringLiteral("recentprofiletitle"), recent.first},
                                         {QStringLiteral("recentformattitle"), recent.second}};
    // The same condition as in CatalogChoiceIntegers, so positions and titles of the last edited
    // format are saved together or not at all.
    if (c.lastEditedFormat >= 0 && c.lastEditedProfile >= 0) {
        const auto edited = titles(c.lastEditedProfile, c.lastEditedFormat);
        values.append({QStringLiteral("lasteditedprofiletitle"), edited.first});
        values.append({QStringLiteral("lasteditedformattitle"), edited.second});
    }
    return values;
}

QList<QPair<QString, QString>> LastEditedFormatTexts(const Format& f)
{
    // The values stand in the order of the sfs constants, which is also that of
    // SavedFormatValueNames(). A new setting needs an entry in both lists and a larger sfsCount,
    // because the loop below pairs them by index alone.
    const QString values[sfsCount] = {f.videoCodecName,
                                      FormatNumberText(f.videoBitRate),
                                      FormatNumberText(f.frameRate),
                                      FormatNumberText(f.width),
                                      FormatNumberText(f.height),
                                      f.audioCodecName,
                                      FormatNumberText(f.audioBitRate),
                                      FormatNumberText(f.sampleRate),
                                      FormatNumberText(f.channel)};
    QList<QPair<QString, QString>> out;
    const QStringList& names = SavedFormatValueNames();
    for (int i = 0; i < sfsCount; ++i)
        out.append({names[i], values[i]});
    return out;
}

QList<QPair<QString, QString>> Catalog::choiceTexts() const
{
    const CatalogChoices& c = m_choices;
    // With no edited format the list is empty, which is different from a list of names with empty
    // values.
    if (c.lastEditedFormat < 0 || c.lastEditedProfile < 0)
        return {};
    // Throws for a last-edited pair outside the catalogue, as writing it would.
    return LastEditedFormatTexts(formatOf(c.lastEditedProfile, c.lastEditedFormat));
}
