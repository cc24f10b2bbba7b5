// Reading the catalogue files into the model and linking formats into profiles.

#include "platform/Common.h"
#include "catalog/Catalog.h"
#include "model/Decryptor.h"
#include "model/Workspace.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests how the catalogue files become profiles, formats and icons, and how errors in those files
// are told to the user. The fixture writes small files into a temporary folder, points a new
// Workspace at it and collects what the model's reporter sends as Report entries, while line-level
// detail is looked up in the model's event log. Formats are stored byte-complemented and profiles
// as plain text. Both lists must be filled before LinkFormatsToProfiles copies formats into the
// profiles whose id they name. The linking tests fill the lists directly, and the icon tests add
// BMP files to the same folder.
struct Report {
    QString message, mark;
};

// A complete format line; `extra` is added before the closing of the line.
QString FormatLine(const QString& id, const QString& name, const QString& ext = QStringLiteral(".mp4"))
{
    // The three-argument arg() fills the places by number in one pass, so %3 may stand before %1,
    // and a percent sign inside a value is not filled in again.
    return QStringLiteral("<format format_ext=\"%3\" audio_format=\"0\" icon=\"Phone\" id=\"%1\" name=\"%2\" "
                          "description=\"d %2\" resolutions=\"320*240,640*480\" "
                          "frame_rates=\"25000$25 fps,29970$29.97 fps\" video_bitrates=\"512000$512 kbps\" "
                          "audio_bitrates=\"128000$128 kbps\" sample_rates=\"44100$44100 Hz\" "
                          "channels=\"1$Mono,2$Stereo\" video_codecs=\"libx264$H.264\" audio_codecs=\"aac$AAC\" "
                          "video_codec_name=\"libx264\" width=\"320\" height=\"240\" keep_ori_frame_rate=\"1\" "
                          "frame_rate=\"25000\" video_bitrate=\"512000\" audio_codec_name=\"aac\" "
                          "sample_rate=\"44100\" audio_bitrate=\"128000\" channel=\"2\" extra_param=\"\" />")
        .arg(id, name, ext);
}

// One temporary folder serves the whole test, while the model can be replaced within it. Tests
// that loop over cases depend on this split: files written for one case are still there for the
// next unless overwritten or removed.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid folder the file paths below mean nothing, so the assertion leaves before
        // a model is made.
        ASSERT_TRUE(m_dir.isValid());
        Fresh();
    }
    // An empty model, as a new run starts with, whose catalogue is this folder.
    void Fresh()
    {
        // Replacing the model ends the life of the old one, so references taken earlier through
        // Profiles(), Formats(), Assigned() or Choices() must not be used after this call.
        m_model = std::make_unique<Workspace>();
        m_model->folders.profiles = m_dir.path();
        // Errors land in m_reports, which Fresh() does not empty. A loop that counts reports per
        // case has to clear the list itself.
        m_model->reporter.onError = [this](const QString& m, const QString& k) { m_reports.append({m, k}); };
        m_icons.clear();
    }
    // These accessors return references into the current model, so tests can both inspect the
    // lists and fill them without going through a file.
    QList<Profile>& Profiles() { return m_model->catalog.profiles(); }
    QList<Format>& Formats() { return m_model->catalog.formats(); }
    QList<bool>& Assigned() { return m_model->catalog.formatAssigned(); }
    CatalogChoices& Choices() { return m_model->catalog.choices(); }
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // Opening with WriteOnly truncates, so a second call replaces the file. The QFile is flushed
    // and closed when it goes out of scope, which makes the bytes ready for the loader at once. A
    // failed assertion leaves only this helper, not the calling test.
    void WriteRaw(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void WriteFormats(const QStringList& lines) const
    {
        // Complementing is its own inverse, so the loader gets the readable lines back by the same
        // operation. The final line break adds no line of its own: the line counts in the
        // LoadFormats tests depend on that.
        WriteRaw(QStringLiteral("Formats.dat"), ComplementBytes(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"));
    }
    // Three heading lines, the format lines, two closing lines.
    void WriteFormatLines(const QStringList& formatLines) const
    {
        WriteFormats(QStringList{QStringLiteral("<?xml?>"), QStringLiteral("<formats>"), QStringLiteral("<!-- -->")} +
                     formatLines + QStringList{QStringLiteral("<!-- end -->"), QStringLiteral("</formats>")});
    }
    void WriteProfiles(const QStringList& lines) const
    {
        // Unlike the formats, the profiles are written as they are, with no complementing.
        WriteRaw(QStringLiteral("Profiles.dat"), lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    static QString Category(const QString& id, const QString& title, const QString& icon)
    {
        return QStringLiteral("  <category id=\"%1\" title=\"%2\" icon=\"%3\" />").arg(id, title, icon);
    }
    // Ids in list order, so one comparison checks the number, the order and the closing "0" entry
    // of "All Profiles".
    QStringList Ids() const
    {
        QStringList ids;
        for (const Profile& p : m_model->catalog.profiles())
            ids << p.id;
        return ids;
    }
    // The titles tell the formats apart, so comparing these lists shows which formats a profile
    // got and in what order.
    static QStringList Titles(const Profile& p)
    {
        QStringList t;
        for (const Format& f : p.formats)
            t << f.title;
        return t;
    }

    // The folder and its contents are deleted with the fixture object, after each test.
    QTemporaryDir m_dir;
    std::unique_ptr<Workspace> m_model;
    // The icons are kept beside the model, not in it, and are handed to the icon functions as an
    // argument. Linking takes only the model.
    QList<ProfileIcon> m_icons;
    QList<Report> m_reports;
};

// --- Scrambled text and lines -------------------------------------------------

TEST(Decryptor, ComplementsEveryByteAndSplitsEveryKindOfLineBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The input mixes CR LF, LF and CR. A CR LF pair counts as one break, so "four\r\n\r\nsix"
    // gives exactly one empty line, and "six" is kept though no break follows it.
    f.write(ComplementBytes(QByteArray("one\r\ntwo\nthree\rfour\r\n\r\nsix")));
    // Closing writes out the buffered bytes; without it the loader could read an empty file.
    f.close();
    // The old entry shows that loading replaces the list and does not append to it.
    QStringList lines{QStringLiteral("stale")};
    LoadScrambledTextFile(path, lines);
    EXPECT_EQ(lines, (QStringList{"one", "two", "three", "four", "", "six"}));
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end. 0x00 becomes 0xff, 0xff becomes 0x00 and 0x0f becomes 0xf0.
    EXPECT_EQ(ComplementBytes(QByteArray("\x00\xff\x0f", 3)), QByteArray("\xff\x00\xf0", 3));
}

TEST(Decryptor, ByteOrderMarksSelectTheEncoding)
{
    const QString text = QStringLiteral("Caf\u00e9 \u2014 ok");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    // Each 16-bit unit is split by hand into its two bytes. The dash U+2014 is appended as 14 20
    // in little-endian order and as 20 14 in big-endian order.
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    EXPECT_EQ(DecodeCatalogText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(DecodeCatalogText(utf16le), text);
    EXPECT_EQ(DecodeCatalogText(utf16be), text);
    EXPECT_EQ(DecodeCatalogText(text.toUtf8()), text);
    // Unmarked bytes that are no UTF-8 read as a Western code page.
    EXPECT_EQ(DecodeCatalogText(QByteArray("Caf\xe9")), QStringLiteral("Caf\u00e9"));
}

TEST(Decryptor, AMissingFileRaisesAnErrorNamingIt)
{
    QStringList lines;
    // Caught by hand because EXPECT_THROW checks only the type, and the message has to name the
    // path.
    try {
        LoadScrambledTextFile(QStringLiteral("/nonexistent/Formats.dat"), lines);
        FAIL() << "no error";
    } catch (const QmError& e) {
        EXPECT_TRUE(e.text.contains(QStringLiteral("/nonexistent/Formats.dat")));
    }
}

// --- Attribute values and format lines -------------------------------------

// Each line read as "name=value name=value ..." pairs.
QString Pairs(const QList<LineAttribute>& attributes)
{
    QStringList out;
    for (const LineAttribute& a : attributes)
        out << a.name + u'=' + a.value;
    return out.join(u' ');
}

TEST(ReadLineAttributes, HonoursQuotesAndEntities)
{
    // `from` is a character position. In the second case position 5 is the blank before y, so x
    // has already been passed and only y=2 is returned.
    const struct {
        const char* what;
        // In the case of the open value, y runs on to the next double quote, the one before 3, so
        // its value is "open z=". The rest, 3 and a lone quote, forms no attribute.
        QString line;
        qsizetype from;
        // Entities are decoded only after the end of a value is found. That is why &quot; can
        // stand inside a double-quoted value and come out as a quote without ending it.
        QString pairs;
    } cases[] = {
        {"in order, duplicates kept", R"(a x="1" x="2")", 0, "x=1 x=2"},
        {"from a position", R"(x="1" y="2")", 5, "y=2"},
        {"a value never closed ends the reading", R"(x="1" y="open z="3")", 0, "x=1 y=open z="},
        {"single quotes and spaces round =", R"(x = 'a "q" b' y="it's")", 0, "x=a \"q\" b y=it's"},
        {"bare words and stray quotes are passed over", R"(<format junk "w=9" x="1" more)", 0, "x=1"},
        {"a name inside a value is no attribute", R"(d="x=&quot;2&quot; y='3'" x="1")", 0, "d=x=\"2\" y='3' x=1"},
        {"entities decoded", R"(x="&amp;&lt;&gt;&quot;&apos;&#233;&#x263A;")", 0, QStringLiteral("x=&<>\"'\u00e9\u263a")},
        {"unknown or broken entities kept", R"(x="a &nbsp; &#xZZ; & b")", 0, "x=a &nbsp; &#xZZ; & b"},
        {"case counts", R"(X="1")", 0, "X=1"},
        {"empty", "", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(ReadLineAttributes(c.line, c.from)), c.pairs) << c.what;
}

TEST(ParseFormat, ReadsEveryFieldExactlyAsWritten)
{
    // The choice lists, such as resolutions and frame rates, stay one text each, with their commas
    // and dollar signs. Only the single settings become numbers.
    const Format f = ParseFormat(FormatLine(QStringLiteral("phones"), QStringLiteral("Phone MP4")));
    EXPECT_EQ(f.formatExt, ".mp4");
    EXPECT_EQ(f.isAudioFormat, 0);
    EXPECT_EQ(f.icon, "Phone");
    EXPECT_EQ(f.category, "phones");
    EXPECT_EQ(f.title, "Phone MP4");
    EXPECT_EQ(f.description, "d Phone MP4");
    EXPECT_EQ(f.resolutions, "320*240,640*480");
    EXPECT_EQ(f.frameRates, "25000$25 fps,29970$29.97 fps");
    EXPECT_EQ(f.videoBitRates, "512000$512 kbps");
    EXPECT_EQ(f.audioBitRates, "128000$128 kbps");
    EXPECT_EQ(f.sampleRates, "44100$44100 Hz");
    EXPECT_EQ(f.channels, "1$Mono,2$Stereo");
    EXPECT_EQ(f.videoCodecs, "libx264$H.264");
    EXPECT_EQ(f.audioCodecs, "aac$AAC");
    EXPECT_EQ(f.videoCodecName, "libx264");
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 240);
    EXPECT_EQ(f.keepOriFrameRate, 1);
    EXPECT_EQ(f.frameRate, 25000);
    EXPECT_EQ(f.videoBitRate, 512000);
    EXPECT_EQ(f.audioCodecName, "aac");
    EXPECT_EQ(f.sampleRate, 44100);
    EXPECT_EQ(f.audioBitRate, 128000);
    EXPECT_EQ(f.channel, 2);
    EXPECT_EQ(f.extraParam, "");
}

TEST(ParseFormat, NamesThatEndOtherNamesAndNamesInsideValuesAreReadAsThemselves)
{
    // keep_ori_frame_rate first and frame_rate at the very start; the codec
    // names and an id-ending name before the title and the id; a description
    // that holds other attributes' names.
    const QString line = QStringLiteral(
        R"(frame_rate="30000" keep_ori_frame_rate="9" video_codec_name="libx264" audio_codec_name="aac" )"
        R"(video_codec_id="v" format_ext=".a" audio_format="0" description="name=&quot;Fake&quot; id=&quot;x&quot; )"
        R"(width=&quot;1&quot; Tom &amp; Jerry &lt;HD&gt;" name="Title" id="cat" width='640' />)");
    // The line gives names that share an ending different values, 30000 and 9, so a search for
    // "frame_rate" that stopped inside "keep_ori_frame_rate" would be noticed. Likewise width must
    // come out as 640 and not as the 1 quoted in the description.
    const Format f = ParseFormat(line);
    EXPECT_EQ(f.frameRate, 30000);
    EXPECT_EQ(f.keepOriFrameRate, 9);
    EXPECT_EQ(f.title, "Title");
    EXPECT_EQ(f.videoCodecName, "libx264");
    EXPECT_EQ(f.audioCodecName, "aac");
    EXPECT_EQ(f.category, "cat");
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.description, R"(name="Fake" id="x" width="1" Tom & Jerry <HD>)");
    // A title attribute missing is missing, though video_codec_name ends in "name".
    EXPECT_THROW(ParseFormat(R"(format_ext=".a" audio_format="1" audio_codec_name="aac")"), QmError);
}

TEST(ParseFormat, WrittenLinesReadBackWithEveryField)
{
    Format f = ParseFormat(FormatLine(QStringLiteral("p"), QStringLiteral("A & B <\"HD\">")));
    f.extraParam = QStringLiteral("-movflags +faststart");
    // One Format is used for all three modes, so quality and target size are set or emptied in
    // each round. Otherwise the 3 from the quality round would still be set in the size round.
    for (const auto mode : {VideoRateMode::Bitrate, VideoRateMode::Quality, VideoRateMode::Size}) {
        SCOPED_TRACE(static_cast<int>(mode));
        f.rateMode = mode;
        f.quality = mode == VideoRateMode::Quality ? FormatNumber(3) : std::nullopt;
        f.targetSize = mode == VideoRateMode::Size ? std::optional<double>(12.5) : std::nullopt;
        // This is the overload that writes a Format out as a line, not the helper above that
        // builds one from an id and a name.
        const QString line = FormatLine(f);
        // Older readers find nothing new in a format that sets nothing new.
        EXPECT_EQ(line.contains(QStringLiteral("rate_mode=")), mode != VideoRateMode::Bitrate);
        const Format back = ParseFormat(line);
        // Formats are compared as lists of "name=value" texts, so a mismatch prints the attribute
        // that differs. Writing the parsed format again must also give the identical line.
        const auto texts = [](const Format& g) {
            QStringList t;
            for (const LineAttribute& a : FormatAttributes(g))
                t << a.name + u'=' + a.value;
            return t;
        };
        EXPECT_EQ(texts(back), texts(f));
        EXPECT_EQ(FormatLine(back), line);
    }
}

TEST(ParseFormat, ALineThatIsNoFormatIsRefused)
{
    // The third text has well-formed attributes but lacks others, such as the extension and the
    // id: looking like attributes is not enough to be a format.
    for (const QString& line : {QString(), QStringLiteral("<!-- comment -->"),
                                QStringLiteral("name=\"x\" audio_format=\"0\""), QStringLiteral("\x01\x02garbage")})
        EXPECT_THROW(ParseFormat(line), QmError) << line.toStdString();
}

// --- LoadFormats --------------------------------------------------------------

TEST_F(CatalogTest, FormatsAreTheLinesBetweenThreeHeadingAndTwoClosingLines)
{
    struct Case {
        int lines;
        int formats;
    };
    // The count is the number of lines less five, and never below zero: 5 lines give 0 formats, 6
    // give 1 and 9 give 4. Too few lines are not an error.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{5, 0}, Case{6, 1}, Case{9, 4}}) {
        Fresh();
        QStringList lines;
        // Heading and closing lines are valid format lines here too, so they can only be left out
        // by their position. With 9 lines, F3 to F6 are loaded.
        for (int i = 0; i < c.lines; ++i)
            lines << FormatLine(QStringLiteral("p"), QStringLiteral("F%1").arg(i));
        // WriteFormats would end even an empty list with a line break, so the file of zero bytes
        // is written directly.
        if (c.lines == 0)
            WriteRaw(QStringLiteral("Formats.dat"), QByteArray());
        else
            WriteFormats(lines);
        LoadFormats(*m_model);
        ASSERT_EQ(Formats().size(), c.formats) << c.lines << " lines";
        // The assigned flags run parallel to the formats: one for each, false until linking.
        EXPECT_EQ(Assigned(), QList<bool>(c.formats, false));
        if (c.formats > 0)
            EXPECT_EQ(Formats().first().title, "F3"); // the fourth line
    }
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(CatalogTest, MissingFormatsFileIsReportedAndLeavesAnEmptyCatalogue)
{
    // No file has been written, so the loader has to turn the failure into a report; an exception
    // escaping here would fail the test.
    LoadFormats(*m_model);
    EXPECT_TRUE(Formats().isEmpty());
    EXPECT_TRUE(Assigned().isEmpty());
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports[0].message, "Error loading formats");
    EXPECT_EQ(m_reports[0].mark, "CLM_LoadFormats");
}

TEST_F(CatalogTest, CatalogueFilesThatAreNoRegularFilesAreReportedUnread)
{
    for (const char* name : {"Formats.dat", "Profiles.dat"}) {
        // Opening a pipe that has no writer blocks, and /dev/zero never ends. The loaders must
        // therefore find out the kind of file before reading, or this test would hang or run out
        // of memory.
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(name) + (pipe ? " as a named pipe" : " as a link to /dev/zero"));
            Fresh();
            m_reports.clear();
            const QByteArray path = QFile::encodeName(PathOf(QString::fromLatin1(name)));
            // Both calls below fail if the name already exists.
            QFile::remove(PathOf(QString::fromLatin1(name)));
            ASSERT_EQ(pipe ? ::mkfifo(path.constData(), 0600) : ::symlink("/dev/zero", path.constData()), 0);
            LoadProfiles(*m_model);
            LoadFormats(*m_model);
            EXPECT_TRUE(Formats().isEmpty());
            EXPECT_EQ(Profiles().size(), 1); // "All Profiles" only
            // The other file is missing and reported too.
            const QString mark = QString::fromLatin1(name) == "Formats.dat" ? "CLM_LoadFormats" : "CLM_LoadProfiles";
            // Two reports are expected in each round, one for the file under test and one for the
            // missing one, so the test looks for the right mark and does not count.
            EXPECT_TRUE(std::any_of(m_reports.begin(), m_reports.end(), [&](const Report& r) { return r.mark == mark; }));
            const QString log = m_model->events.lines().join(u'\n');
            EXPECT_TRUE(log.contains(QString::fromLatin1(name) + QStringLiteral("\": it is"))) << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("not a regular file"))) << log.toStdString();
            // Removed so that in the next round only the file under test exists.
            QFile::remove(PathOf(QString::fromLatin1(name)));
        }
    }
}

TEST_F(CatalogTest, DamagedFormatLinesAreReportedWithoutLosingTheOthers)
{
    WriteFormatLines({FormatLine("p", "A"), QStringLiteral("<format garbled"), FormatLine("p", "C")});
    LoadFormats(*m_model);
    // The damaged line keeps its place, unusable, so "C" stays the third format.
    ASSERT_EQ(Formats().size(), 3);
    EXPECT_EQ(Formats()[0].title, "A");
    EXPECT_TRUE(Formats()[1].unusable);
    EXPECT_EQ(Formats()[2].title, "C");
    EXPECT_FALSE(Formats()[0].unusable || Formats()[2].unusable);
    EXPECT_EQ(Assigned().size(), 3);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports[0].mark, "CLM_LoadFormats");
    EXPECT_TRUE(m_model->events.lines().join(u'\n').contains(QStringLiteral("line 5"))) << m_model->events.lines().join(u'\n').toStdString();
}

TEST_F(CatalogTest, ADamagedLineKeepsTheIndicesOfTheFormatsAfterItInItsProfileAndInAllProfiles)
{
    WriteProfiles({QStringLiteral("<?xml?>"), QStringLiteral("<profile height=\"300\">"), QStringLiteral("<!-- -->"),
                   Category(QStringLiteral("p"), QStringLiteral("Phones"), QStringLiteral("phone")),
                   Category(QStringLiteral("q"), QStringLiteral("Discs"), QStringLiteral("disc")),
                   QStringLiteral("</profile>")});
    // The damaged line still names its profile: it lacks only its extension.
    QString damaged = FormatLine("p", "B");
    // The misspelt name makes the extension a missing attribute, while the id and the title can
    // still be read from the line.
    damaged.replace(QStringLiteral("format_ext="), QStringLiteral("format_xt="));
    WriteFormatLines({FormatLine("p", "A"), damaged, FormatLine("p", "C"), FormatLine("q", "D"),
                      QStringLiteral("\x01\x02 binary"), FormatLine("q", "E")});
    LoadProfiles(*m_model);
    LoadFormats(*m_model);
    // Linking works on what is already in the model, so both loaders have to run first.
    LinkFormatsToProfiles(*m_model);
    ASSERT_EQ(Profiles().size(), 3);
    const struct {
        int profile;
        QStringList titles;
        QList<bool> unusable;
    } cases[] = {
        {0, {"A", "B", "C"}, {false, true, false}},
        {1, {"D", "E"}, {false, false}},
        {2, {"A", "B", "C", "D", "", "E"}, {false, true, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const Profile& p = Profiles()[c.profile];
        EXPECT_EQ(Titles(p), c.titles);
        QList<bool> unusable;
        for (qsizetype i = 0; i < p.formats.size(); ++i) {
            unusable << p.formats[i].unusable;
            // The catalogue's own answer has to agree with the flag on the linked copy, in the
            // same profile and at the same index.
            EXPECT_EQ(m_model->catalog.isUsable(c.profile, static_cast<int>(i)), !p.formats[i].unusable);
        }
        EXPECT_EQ(unusable, c.unusable);
    }
    const QString log = m_model->events.lines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("Formats.dat line 5: The format line has no format_ext attribute")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Formats.dat line 8"))) << log.toStdString();
}

TEST_F(CatalogTest, ANumberThatIsNoWholeNumberMakesItsLineUnusableAndIsReported)
{
    // The values cover a word, a fraction and a number too large for a 32-bit integer: 99999999999
    // is above 2147483647. None may be rounded, cut short or taken as zero.
    const struct {
        const char* attribute;
        const char* value;
        const char* logged;
    } cases[] = {
        {"width", "wide", "'wide' is not a valid integer value (width)"},
        {"audio_bitrate", "lots", "'lots' is not a valid integer value (audio_bitrate)"},
        {"frame_rate", "29.97", "'29.97' is not a valid integer value (frame_rate)"},
        {"channel", "99999999999", "'99999999999' is not a valid integer value (channel)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        Fresh();
        m_reports.clear();
        QString bad = FormatLine("p", "B");
        // The leading blank and the =" after the name make the match exact: "frame_rate" hits
        // neither "keep_ori_frame_rate" nor "frame_rates".
        const QRegularExpression attribute(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(c.attribute)));
        // If the pattern matched nothing, the replacement would silently leave a good line and the
        // case would test nothing.
        ASSERT_TRUE(bad.contains(attribute));
        bad.replace(attribute, QStringLiteral(" %1=\"%2\"").arg(QLatin1String(c.attribute), QLatin1String(c.value)));
        WriteFormatLines({FormatLine("p", "A"), bad, FormatLine("p", "C")});
        LoadFormats(*m_model);
        ASSERT_EQ(Formats().size(), 3);
        EXPECT_TRUE(Formats()[1].unusable);
        EXPECT_EQ(Formats()[1].title, "B"); // still found by its title
        EXPECT_FALSE(Formats()[0].unusable || Formats()[2].unusable);
        ASSERT_EQ(m_reports.size(), 1);
        EXPECT_EQ(m_reports[0].mark, "CLM_LoadFormats");
        const QString log = m_model->events.lines().join(u'\n');
        EXPECT_TRUE(log.contains(QStringLiteral("Formats.dat line 5: %1; the format is not offered").arg(QLatin1String(c.logged))))
            << log.toStdString();
    }
    // Empty numbers are unset, as the sound formats leave their picture's.
    QString empty = FormatLine("p", "E");
    empty.replace(QStringLiteral(" width=\"320\""), QStringLiteral(" width=\"\""));
    EXPECT_FALSE(ParseFormat(empty).width);
}

TEST_F(CatalogTest, BinaryOrUnscrambledFormatsFileLoadsNoGarbage)
{
    QByteArray binary;
    // A fixed formula gives the same bytes on every run. As 7919 is odd, each run of 256 bytes
    // holds every byte value once, line breaks and zero included.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) & 0xff));
    // The second input is readable text that was never complemented, so the loader's complementing
    // turns it into noise. In both cases one report stands for the whole file.
    for (const QByteArray& bytes : {binary, (FormatLine("p", "A") + "\r\n").repeated(8).toUtf8()}) {
        Fresh();
        m_reports.clear();
        WriteRaw(QStringLiteral("Formats.dat"), bytes);
        LoadFormats(*m_model);
        EXPECT_TRUE(Formats().isEmpty());
        EXPECT_EQ(Assigned().size(), Formats().size());
        ASSERT_EQ(m_reports.size(), 1);
        EXPECT_EQ(m_reports[0].message, "Error loading formats");
    }
}

TEST_F(CatalogTest, ParseFormatLineChecksItsIndex)
{
    // ParseFormatLine fills an existing entry and does not extend the list, so index 0 is out of
    // range until a Format has been appended.
    EXPECT_THROW(ParseFormatLine(*m_model, FormatLine("p", "A"), 0), QmError);
    Formats().append(Format{});
    ParseFormatLine(*m_model, FormatLine("p", "A"), 0);
    EXPECT_EQ(Formats()[0].title, "A");
}

// --- LoadProfiles -------------------------------------------------------------

TEST_F(CatalogTest, ProfilesAreReadUpToTheEndLineAndAllProfilesComesLast)
{
    WriteProfiles({QStringLiteral("<?xml?>"), QStringLiteral("<profiles height=\"333\">"), Category("x", "Ignored", "i"),
                   QStringLiteral("\t  ") + Category("a", "Alpha", "ia") + QStringLiteral(" \t"),
                   QStringLiteral("not a category"), Category("b", "Beta", "ib"),
                   QStringLiteral("</profile>") + Category("c", "Gamma", "ic"), Category("d", "Delta", "id")});
    LoadProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(m_model->catalog.chooserHeight(), 333);
    EXPECT_EQ(Ids(), (QStringList{"a", "b", "0"}));
    EXPECT_EQ(Profiles()[0].title, "Alpha");
    EXPECT_EQ(Profiles()[0].icon, "ia");
    EXPECT_EQ(Profiles().last().title, "All Profiles");
    EXPECT_EQ(Profiles().last().icon, "menuall");
}

TEST_F(CatalogTest, ProfilesWithoutAnEndLineKeepEveryCategoryUpToTheLastLine)
{
    // Plain LF breaks are used, and the last category has no break after it; it must still be
    // read.
    WriteRaw(QStringLiteral("Profiles.dat"),
             "l1\nheight=\"10\"\nl3\n" + Category("a", "A", "i").toUtf8() + "\n" + Category("b", "B", "i").toUtf8());
    LoadProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(Ids(), (QStringList{"a", "b", "0"}));
}

TEST_F(CatalogTest, ProfileFailuresAreReportedAndAllProfilesStillAppears)
{
    struct Case {
        const char* what;
        QByteArray content; // empty: no file
    };
    QByteArray binary;
    // Repeatable noise, as in the formats test; 31 is odd, so all byte values occur.
    for (int i = 0; i < 2048; ++i)
        binary.append(char((i * 31 + 7) & 0xff));
    // An empty content means that no file is written, so the "empty" case holds a single line
    // break to make the file exist.
    for (const Case& c : {Case{"missing", {}}, Case{"height not a number", "l1\nheight=\"tall\"\nl3\n"},
                           Case{"empty", "\n"}, Case{"binary", binary}}) {
        Fresh();
        m_reports.clear();
        // Fresh() keeps the folder, so the file of the case before would otherwise still be there
        // for the "missing" check.
        QFile::remove(PathOf(QStringLiteral("Profiles.dat")));
        if (!c.content.isEmpty())
            WriteRaw(QStringLiteral("Profiles.dat"), c.content);
        LoadProfiles(*m_model);
        EXPECT_EQ(Ids(), QStringList{"0"}) << c.what;
        ASSERT_EQ(m_reports.size(), 1) << c.what;
        EXPECT_EQ(m_reports[0].message, "Error loading profiles");
        EXPECT_EQ(m_reports[0].mark, "CLM_LoadProfiles");
    }
}

TEST_F(CatalogTest, CategoryAttributesAreReadInTheirOrder)
{
    // title and icon are searched after the id's closing quote: a title= inside
    // the text before the id is not taken.
    WriteProfiles({"l1", "height=\"1\"", "l3",
                   QStringLiteral("<x title=\"no\" icon=\"no\"/><category id=\"a\" title=\"T\" icon=\"I\"/>"),
                   QStringLiteral("<category id=\"b\" junk title=\"U\" more icon=\"J\" tail"), "</profile>"});
    LoadProfiles(*m_model);
    ASSERT_EQ(Profiles().size(), 3);
    EXPECT_EQ(Profiles()[0].title, "T");
    EXPECT_EQ(Profiles()[0].icon, "I");
    EXPECT_EQ(Profiles()[1].title, "U");
    EXPECT_EQ(Profiles()[1].icon, "J");
}

// --- Linking --------------------------------------------------------------------

class LinkTest : public CatalogTest {
protected:
    // Each pair is given as id, then title, while Profile takes the title first. The formats are
    // named F0, F1 and so on by position, which lets the tests follow them through linking. The
    // function appends, so it is meant for an empty model.
    void Build(const QList<QPair<QString, QString>>& profiles, const QStringList& formatIds)
    {
        for (const auto& p : profiles)
            Profiles().append(Profile{p.second, p.first, QStringLiteral("icon"), {}});
        // "All Profiles" has to be the last entry, as LoadProfiles leaves it.
        Profiles().append(AllProfilesEntry());
        for (int i = 0; i < formatIds.size(); ++i) {
            Format f = ParseFormat(FormatLine(formatIds[i], QStringLiteral("F%1").arg(i)));
            Formats().append(f);
        }
        // The flags must match the formats in number; the loader that would normally size them is
        // not run here.
        Assigned() = QList<bool>(Formats().size(), false);
    }
};

TEST_F(LinkTest, FormatsGoToTheFirstMatchingProfileAndToAllProfiles)
{
    // Id "a" occurs twice and the first profile gets both of its formats. F2 names no profile, so
    // it appears only under "All Profiles", yet it is marked assigned like the rest.
    Build({{"a", "A"}, {"b", "B"}, {"a", "A again"}, {"empty", "Empty"}}, {"a", "b", "nobody", "a"});
    LinkFormatsToProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(Titles(Profiles()[0]), (QStringList{"F0", "F3"}));
    EXPECT_EQ(Titles(Profiles()[1]), (QStringList{"F1"}));
    EXPECT_TRUE(Profiles()[2].formats.isEmpty()); // duplicate id
    EXPECT_TRUE(Profiles()[3].formats.isEmpty()); // named by no format
    EXPECT_EQ(Titles(Profiles()[4]), (QStringList{"F0", "F1", "F2", "F3"}));
    EXPECT_EQ(Assigned(), QList<bool>(4, true));
}

TEST_F(LinkTest, ACategoryWithIdZeroReceivesEveryFormat)
{
    // The first profile has the id "0" and takes F0 and F1 although neither names it. That marks
    // them as assigned, so "A" gets nothing, but the closing "All Profiles" entry is filled all
    // the same.
    Build({{"0", "Everything"}, {"a", "A"}}, {"a", "b"});
    LinkFormatsToProfiles(*m_model);
    EXPECT_EQ(Titles(Profiles()[0]), (QStringList{"F0", "F1"}));
    EXPECT_TRUE(Profiles()[1].formats.isEmpty()); // already assigned
    EXPECT_EQ(Titles(Profiles()[2]), (QStringList{"F0", "F1"}));
}

TEST_F(LinkTest, TheRecentPairBecomesCurrentAndTheEditedCopyAloneGetsTheSavedValues)
{
    Build({{"a", "A"}, {"b", "B"}}, {"a", "b", "a"});
    Choices().recentProfile = 0;
    // The format index counts within the profile, not within the catalogue: profile 0 holds F0 and
    // F2, so its format 1 is F2.
    Choices().recentFormat = 1;
    Choices().lastEditedProfile = 0;
    Choices().lastEditedFormat = 1;
    // The values are told apart by position only: video codec, video bit rate, frame rate, width,
    // height, audio codec, audio bit rate, sample rate, channels.
    Choices().savedFormatSettings =
        QStringList{"mpeg4", "900000", "30000", "640", "480", "libmp3lame", "192000", "48000", "1"};
    LinkFormatsToProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(Choices().currentProfile, 0);
    EXPECT_EQ(Choices().currentFormat, 1);
    const Format& edited = m_model->catalog.formatOf(0, 1);
    EXPECT_EQ(edited.title, "F2");
    EXPECT_EQ(edited.videoCodecName, "mpeg4");
    EXPECT_EQ(edited.videoBitRate, 900000);
    EXPECT_EQ(edited.frameRate, 30000);
    EXPECT_EQ(edited.width, 640);
    EXPECT_EQ(edited.height, 480);
    EXPECT_EQ(edited.audioCodecName, "libmp3lame");
    EXPECT_EQ(edited.audioBitRate, 192000);
    EXPECT_EQ(edited.sampleRate, 48000);
    EXPECT_EQ(edited.channel, 1);
    // The same format under "All Profiles" keeps its catalogue values.
    const Format& other = m_model->catalog.formatOf(2, 2);
    EXPECT_EQ(other.title, "F2");
    EXPECT_EQ(other.videoCodecName, "libx264");
    EXPECT_EQ(other.width, 320);
}

TEST_F(LinkTest, ARecentPairOutsideTheCatalogueLeavesTheCurrentPair)
{
    Build({{"a", "A"}}, {"a"});
    // Only two profiles exist, the second being "All Profiles", so the pair 5 and 9 points
    // outside. It is passed over without a report, and linking still completes.
    Choices().recentProfile = 5;
    Choices().recentFormat = 9;
    LinkFormatsToProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(Choices().currentProfile, 0);
    EXPECT_EQ(Choices().currentFormat, 0);
    EXPECT_EQ(Profiles()[1].formats.size(), 1);
}

// --- Icons and the profile field ------------------------------------------------

class IconTest : public CatalogTest {
protected:
    // The border of one white pixel leaves the colour at positions 1 to 6, which is why the tests
    // read pixel (1, 1) and not the corner.
    void WriteIcon(const QString& name, QColor colour) const
    {
        // A coloured tile on a white ground, as the shipped icons are drawn.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x)
                img.setPixelColor(x, y, colour);
        ASSERT_TRUE(img.save(PathOf(QStringLiteral("Icons/") + name), "BMP"));
    }
    void SetUp() override
    {
        // The base has to run first, since it checks the temporary folder in which Icons is made.
        CatalogTest::SetUp();
        QDir(m_dir.path()).mkpath(QStringLiteral("Icons"));
    }
};

TEST_F(IconTest, IconsAreLoadedInNameOrderWithTheirFileNamesAsIds)
{
    // The files are written out of name order, so the expected order cannot come from the order of
    // creation. The text file shows that other kinds of files are left out.
    WriteIcon(QStringLiteral("phone.bmp"), Qt::red);
    WriteIcon(QStringLiteral("Audio.bmp"), Qt::green);
    WriteIcon(QStringLiteral("menuall.bmp"), Qt::blue);
    WriteRaw(QStringLiteral("Icons/readme.txt"), "not a picture");
    LoadProfileIcons(PathOf(QStringLiteral("Icons")), m_icons);
    ASSERT_EQ(m_icons.size(), 3);
    EXPECT_EQ(m_icons[0].id, "Audio");
    EXPECT_EQ(m_icons[1].id, "menuall");
    EXPECT_EQ(m_icons[2].id, "phone");
    EXPECT_EQ(m_icons[2].picture.toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(ProfileIconIndex(m_icons, QStringLiteral("PHONE"), Qt::CaseInsensitive), 2);
    // Index 0 is returned both for a match on the first icon and for no match, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(ProfileIconIndex(m_icons, QStringLiteral("PHONE"), Qt::CaseSensitive), 0); // entry 0 when none
}

TEST_F(IconTest, AnUnreadableIconIsNamedAfterTheOthersAreLoaded)
{
    WriteIcon(QStringLiteral("a.bmp"), Qt::red);
    WriteRaw(QStringLiteral("Icons/broken.bmp"), "BM garbage");
    WriteIcon(QStringLiteral("c.bmp"), Qt::blue);
    try {
        // The error comes only after the whole folder has been gone through. The list is filled in
        // place, so it keeps the good icons, and the broken one takes no entry: "c" is at index 1.
        LoadProfileIcons(PathOf(QStringLiteral("Icons")), m_icons);
        FAIL() << "no error";
    } catch (const QmError& e) {
        EXPECT_TRUE(e.text.contains(QStringLiteral("broken.bmp")));
    }
    ASSERT_EQ(m_icons.size(), 2);
    EXPECT_EQ(m_icons[1].id, "c");
}

TEST_F(IconTest, TheProfileFieldShowsTheFormatTitleAndTheIconFoundIgnoringCase)
{
    // "a" sorts first and becomes the fallback entry 0 in red, so a real match, in green, can be
    // told from a failed search.
    WriteIcon(QStringLiteral("a.bmp"), Qt::red);
    WriteIcon(QStringLiteral("phone.bmp"), Qt::green);
    LoadProfileIcons(PathOf(QStringLiteral("Icons")), m_icons);
    Profiles().append(Profile{QStringLiteral("Phones"), QStringLiteral("p"), QStringLiteral("PHONE"), {}});
    Profiles().append(Profile{QStringLiteral("Odd"), QStringLiteral("q"), QStringLiteral("unknown"), {}});
    Format f;
    f.title = QStringLiteral("Phone MP4");
    Profiles()[0].formats.append(f);
    Profiles()[1].formats.append(f);
    QLabel label, icon;
    ShowProfileOn(m_model->catalog, m_icons, &label, &icon, 0, 0);
    EXPECT_EQ(label.text(), "Phone MP4");
    EXPECT_EQ(icon.pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    ShowProfileOn(m_model->catalog, m_icons, &label, &icon, 1, 0);
    EXPECT_EQ(icon.pixmap().toImage().pixelColor(1, 1), QColor(Qt::red)); // entry 0
    // Each profile holds a single format, so format index 1 is out of range and has to raise an
    // error.
    EXPECT_THROW(ShowProfileOn(m_model->catalog, m_icons, &label, &icon, 0, 1), QmError);
    // Without icons the field keeps its picture.
    m_icons.clear();
    // Profile 0 would show green if icons were there. The red left from the call before shows that
    // the picture was not touched.
    ShowProfileOn(m_model->catalog, m_icons, &label, &icon, 0, 0);
    EXPECT_EQ(icon.pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(IconTest, TheSmallProfileFieldGetsTheIconFittedWithAClearGround)
{
    LoadProfileIcons(qmtest::BinDir() + QStringLiteral("/quorrel-profiles/Icons"), m_icons);
    ASSERT_FALSE(m_icons.isEmpty());
    // The profile names the first loaded icon by its id, so the test does not depend on what the
    // icon files are called.
    Profiles().append(Profile{QStringLiteral("P"), QStringLiteral("p"), m_icons[0].id, {Format{}}});
    QLabel label, icon;
    // The size is set before the call because the picture is fitted to the label as it is at that
    // time.
    icon.resize(16, 19); // the main window's field
    ShowProfileOn(m_model->catalog, m_icons, &label, &icon, 0, 0);
    const QImage shown = icon.pixmap().toImage();
    EXPECT_LE(shown.width(), 16);
    EXPECT_LE(shown.height(), 19);
    // The corner belongs to the ground and must be fully transparent, while the centre belongs to
    // the drawing and must stay opaque.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(shown.width() / 2, shown.height() / 2)), 255);
}

TEST_F(LinkTest, MissingIconsDoNotStopLinkingAtTheRecentFormat)
{
    Build({{"a", "A"}, {"b", "B"}}, {"a", "b", "a"});
    Choices().recentProfile = 0;
    Choices().recentFormat = 0;
    // Profile 0 gets F0, the recent format, before F1 and F2 are handled. The counts of 1 and 3 at
    // the end show that linking went on past it.
    ASSERT_TRUE(m_icons.isEmpty());
    LinkFormatsToProfiles(*m_model);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(Profiles()[1].formats.size(), 1);
    EXPECT_EQ(Profiles()[2].formats.size(), 3);
}

TEST_F(CatalogTest, AnEmptyCatalogueFolderStillGivesAllProfiles)
{
    // The Icons folder does not exist in this test; loading from it must raise nothing and leave
    // the list empty.
    LoadProfileIcons(PathOf(QStringLiteral("Icons")), m_icons);
    LoadProfiles(*m_model);
    LoadFormats(*m_model);
    LinkFormatsToProfiles(*m_model);
    EXPECT_EQ(Ids(), QStringList{"0"});
    // One report comes from each of the two file loaders, in the order of the calls; linking an
    // empty catalogue adds none.
    ASSERT_EQ(m_reports.size(), 2);
    EXPECT_EQ(m_reports[0].mark, "CLM_LoadProfiles");
    EXPECT_EQ(m_reports[1].mark, "CLM_LoadFormats");
}

} // namespace
