#include "catalog/Catalog.h"

#include "app/Common.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "catalog/Decryptor.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {

QString gCatalogFolder;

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QmError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    const QByteArray raw = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QmError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return SplitTextLines(DecodeCatalogText(raw));
}

} // namespace

// The picture as the small profile field shows it: the plain background around
// the icon (the colour of its corners, flooded inwards from them) becomes
// transparent, and a picture larger than the field is scaled down to fit.
QPixmap FieldPicture(const QPixmap& picture, const QSize& box)
{
    if (picture.isNull())
        return picture;
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    const QRgb key = img.pixel(0, h - 1);
    QList<QPoint> todo{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || img.pixel(p) != key)
            continue;
        img.setPixel(p, qRgba(0, 0, 0, 0));
        todo << QPoint(p.x() + 1, p.y()) << QPoint(p.x() - 1, p.y()) << QPoint(p.x(), p.y() + 1)
             << QPoint(p.x(), p.y() - 1);
    }
    QPixmap out = QPixmap::fromImage(img);
    if (box.isValid() && (w > box.width() || h > box.height()))
        out = out.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

QString CatalogFolder()
{
    if (!gCatalogFolder.isEmpty())
        return gCatalogFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorrel-profiles");
}

void SetCatalogFolder(const QString& folder) { gCatalogFolder = folder; }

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

void LoadProfileIcons(const QString& iconFolder)
{
    // Name order, as the original platform lists a folder: entry 0 is the
    // fallback picture, so it must not depend on the file system's whims.
    const QFileInfoList files = QDir(iconFolder).entryInfoList(
        {QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    QStringList unreadable;
    for (const QFileInfo& fi : files) {
        ProfileIcon icon;
        if (!icon.Picture.load(fi.absoluteFilePath())) {
            unreadable << fi.fileName();
            continue;
        }
        const QString name = fi.fileName();
        icon.ID = name.left(qMax<qsizetype>(0, name.size() - 4));
        ProfileIcons.append(icon);
    }
    if (!unreadable.isEmpty())
        throw QmError(QStringLiteral("Cannot load the icon picture(s) %1 from \"%2\"")
                          .arg(unreadable.join(QStringLiteral(", ")), iconFolder));
}

void LoadProfiles()
{
    try {
        int height = ProfileChooserHeight;
        try {
            ReadProfilesFile(CatalogFolder() + QStringLiteral("/Profiles.dat"), ProfileCatalog, height);
        } catch (...) {
            ProfileChooserHeight = height;
            throw;
        }
        ProfileChooserHeight = height;
    } catch (const QmError& e) {
        LogAction(e.text);
        ReportError(QStringLiteral("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Error loading profiles"), QString::fromLatin1(kLoadProfilesMark));
    }
    ProfileCatalog.append(AllProfilesEntry());
}

void ParseFormatLine(const QString& line, int index)
{
    if (index < 0 || index >= FormatCatalog.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FormatCatalog[index] = ParseFormat(line);
}

void LoadFormats()
{
    QStringList problems;
    try {
        QStringList lines;
        LoadScrambledTextFile(CatalogFolder() + QStringLiteral("/Formats.dat"), lines);
        const qsizetype n = lines.size();
        for (qsizetype i = 0; i < n; ++i) {
            if ((i < 3 || i > n - 3) && HasControlCharacters(lines.at(i)))
                problems << QStringLiteral("Formats.dat line %1 is damaged").arg(i + 1);
        }
        // Three heading lines and two closing lines frame the format lines.
        if (n >= 6) {
            for (qsizetype i = 3; i <= n - 3; ++i) {
                FormatCatalog.append(Format{});
                const int index = static_cast<int>(FormatCatalog.size() - 1);
                try {
                    ParseFormatLine(lines.at(i), index);
                } catch (const QmError& e) {
                    // A damaged line is dropped; the lines after it still load.
                    FormatCatalog.removeLast();
                    problems << QStringLiteral("Formats.dat line %1: %2").arg(i + 1).arg(e.text);
                }
            }
        }
    } catch (const QmError& e) {
        problems << e.text;
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
    FormatAssigned = QList<bool>(FormatCatalog.size(), false);
    if (!problems.isEmpty()) {
        // The details go to the events log, which travels with the report.
        for (const QString& p : std::as_const(problems).first(qMin<qsizetype>(problems.size(), 20)))
            LogAction(p);
        ReportError(QStringLiteral("Error loading formats"), QString::fromLatin1(kLoadFormatsMark));
    }
}

int ProfileIconIndex(const QString& iconId, Qt::CaseSensitivity cs)
{
    if (ProfileIcons.isEmpty())
        return -1;
    for (qsizetype i = 0; i < ProfileIcons.size(); ++i) {
        if (ProfileIcons.at(i).ID.compare(iconId, cs) == 0)
            return static_cast<int>(i);
    }
    return 0;
}

void ShowProfileOn(QLabel* lblProfile, QLabel* imgProfileIcon, int profileInd, int formatInd)
{
    const Format& format = FormatOf(profileInd, formatInd);
    if (lblProfile)
        lblProfile->setText(format.Title);
    // Without any icon the field keeps the picture it shows.
    const int icon = ProfileIconIndex(ProfileAt(profileInd).Icon, Qt::CaseInsensitive);
    if (icon >= 0 && imgProfileIcon)
        imgProfileIcon->setPixmap(FieldPicture(ProfileIcons.at(icon).Picture, imgProfileIcon->size()));
    if (lblProfile)
        lblProfile->update();
}

void LinkFormatsToProfiles(const std::function<void()>& currentChosen)
{
    try {
        if (FormatAssigned.size() != FormatCatalog.size())
            FormatAssigned = QList<bool>(FormatCatalog.size(), false);
        for (qsizetype pi = 0; pi < ProfileCatalog.size(); ++pi) {
            Profile& p = ProfileCatalog[pi];
            const bool takesAll = p.ID == QStringLiteral("0");
            for (qsizetype fi = 0; fi < FormatCatalog.size(); ++fi) {
                const Format& f = FormatCatalog.at(fi);
                if (!(takesAll || (!FormatAssigned.at(fi) && f.Category == p.ID)))
                    continue;
                FormatAssigned[fi] = true;
                p.Formats.append(f);
                const qsizetype k = p.Formats.size() - 1;
                if (pi == RecentProfileInd && k == RecentFormatInd) {
                    CurrentProfileInd = static_cast<int>(pi);
                    CurrentFormatInd = static_cast<int>(k);
                    if (currentChosen)
                        currentChosen();
                }
                if (pi == LastEditedProfileInd && k == LastEditedFormatInd) {
                    // Absent saved values read as empty, as they were loaded.
                    Format& copy = p.Formats[k];
                    const QStringList& s = SavedFormatSettings;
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
            }
        }
    } catch (const QmError& e) {
        LogAction(e.text);
        ReportError(QStringLiteral("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Error initialising profiles"), QString::fromLatin1(kInitProfilesMark));
    }
}
