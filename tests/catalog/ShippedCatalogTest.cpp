// The catalogue shipped beside the program: it loads without a report, and
// every format offers consistent defaults and choices.

#include "catalog/Catalog.h"
#include "model/Decryptor.h"
#include "model/TaskBuilder.h"
#include "model/Workspace.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace {

// Values (before "$") and labels of a choice list.
QStringList Values(const QString& list)
{
    // Items without a "$" are left out instead of being returned whole, so a list written without
    // labels gives no values and a search for a default in it fails. With "44100$44.1 kHz,48000$48
    // kHz" the result is "44100" and "48000".
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (item.contains(u'$'))
            out << item.section(u'$', 0, 0);
    return out;
}

// Every test reads the catalogue afresh through the program's own loaders into a Workspace of its
// own, and whatever the loaders report is gathered in m_reports instead of being shown.
class ShippedCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and the report handler are set before the loaders run: LoadProfiles and
        // LoadFormats are given nothing but the model, and a report raised before the handler is
        // in place would not reach m_reports.
        m_folder = qmtest::BinDir() + QStringLiteral("/quorrel-profiles");
        m_model.folders.profiles = m_folder;
        m_model.reporter.onError = [this](const QString& m, const QString& k) { m_reports << m + QStringLiteral(" / ") + k; };
        LoadProfileIcons(m_folder + QStringLiteral("/Icons"), m_icons);
        LoadProfiles(m_model);
        LoadFormats(m_model);
        // Linking joins the two lists, so it has to follow both loads.
        LinkFormatsToProfiles(m_model);
    }
    const QList<Profile>& Profiles() const { return m_model.catalog.profiles(); }
    const QList<Format>& Formats() const { return m_model.catalog.formats(); }

    Workspace m_model;
    QList<ProfileIcon> m_icons;
    QString m_folder;
    QStringList m_reports;
};

TEST_F(ShippedCatalog, LoadsWithoutAReportAndFillsEveryProfile)
{
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
    // These are lower limits, not exact counts, so the catalogue can grow without a change here.
    EXPECT_GE(Profiles().size(), 9);
    EXPECT_GE(Formats().size(), 40);
    EXPECT_GT(m_model.catalog.chooserHeight(), 100);
    // The profile with id "0" closes the list and holds every format, which is why its count must
    // equal that of the whole catalogue.
    EXPECT_EQ(Profiles().last().id, "0");
    EXPECT_EQ(Profiles().last().formats.size(), Formats().size());
    // The expected list has one true for each format, so a flag that is false and a list of the
    // wrong length both fail.
    EXPECT_EQ(m_model.catalog.formatAssigned(), QList<bool>(Formats().size(), true)) << "a format names no profile";
    QSet<QString> ids;
    for (const Profile& p : Profiles()) {
        EXPECT_FALSE(p.formats.isEmpty()) << p.title.toStdString();
        EXPECT_FALSE(ids.contains(p.id)) << "duplicate id " << p.id.toStdString();
        ids.insert(p.id);
    }
    // The first start shows the first format of the first profile.
    EXPECT_EQ(m_model.catalog.choices().currentProfile, 0);
    EXPECT_EQ(m_model.catalog.choices().currentFormat, 0);
}

TEST_F(ShippedCatalog, EveryFormatOffersItsDefaultsAmongItsChoices)
{
    // The anchors make the whole item match: "720*480" gives 720 and 480, while a stray blank or a
    // label after the size is refused.
    const QRegularExpression size(QStringLiteral("^(\\d+)\\*(\\d+)$"));
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    QSet<QString> titles;
    for (const Format& f : Formats()) {
        const std::string t = f.title.toStdString();
        EXPECT_FALSE(titles.contains(f.title)) << "duplicate title " << t;
        titles.insert(f.title);
        EXPECT_TRUE(f.formatExt.startsWith(u'.')) << t;
        EXPECT_FALSE(f.description.isEmpty()) << t;
        EXPECT_TRUE(Values(f.audioCodecs).contains(f.audioCodecName)) << t;
        // Numbers are compared as text, so the default must be spelled exactly as the list spells
        // it.
        EXPECT_TRUE(Values(f.sampleRates).contains(FormatNumberText(f.sampleRate))) << t;
        EXPECT_TRUE(Values(f.audioBitRates).contains(FormatNumberText(f.audioBitRate))) << t;
        EXPECT_TRUE(Values(f.channels).contains(FormatNumberText(f.channel))) << t;
        for (const QString& v : Values(f.audioBitRates) + Values(f.sampleRates) + Values(f.channels))
            EXPECT_TRUE(number.match(v).hasMatch()) << t << " " << v.toStdString();
        // An audio format must leave its video fields empty or zero, and the video checks below
        // are skipped because it has nothing to offer them.
        if (f.isAudioFormat == 1) {
            EXPECT_TRUE(!f.width && !f.height && f.videoCodecName.isEmpty()) << t;
            continue;
        }
        // Any value other than 0 or 1 ends the test here, since the checks that follow make sense
        // for video formats only.
        ASSERT_EQ(f.isAudioFormat, 0) << t;
        EXPECT_TRUE(Values(f.videoCodecs).contains(f.videoCodecName)) << t;
        EXPECT_TRUE(Values(f.frameRates).contains(FormatNumberText(f.frameRate))) << t;
        EXPECT_TRUE(Values(f.videoBitRates).contains(FormatNumberText(f.videoBitRate))) << t;
        // Resolutions carry no "$" label, so they are split directly; Values would drop every one
        // of them.
        EXPECT_TRUE(f.resolutions.split(u',').contains(FormatNumberText(f.width) + u'*' + FormatNumberText(f.height))) << t;
        for (const QString& r : f.resolutions.split(u',')) {
            const auto m = size.match(r);
            ASSERT_TRUE(m.hasMatch()) << t << " " << r.toStdString();
            // A number too large for an int reads as 0 and so fails the lower limit of 64.
            const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
            // The settings window accepts even sizes from 64*64 to 1920*1280.
            EXPECT_TRUE(w % 2 == 0 && h % 2 == 0 && w >= 64 && h >= 64 && w <= 1920 && h <= 1280) << t;
        }
        // Frame rates are frames per second times 1000.
        for (const QString& v : Values(f.frameRates))
            EXPECT_TRUE(v.toInt() >= 10000 && v.toInt() <= 60000) << t;
        // Text that is no number reads as 0 here, so this limit refuses it too.
        for (const QString& v : Values(f.videoBitRates))
            EXPECT_GE(v.toInt(), 64000) << t;
    }
}

// Its numbers read as numbers and written again give the file's very bytes.
TEST_F(ShippedCatalog, WritingTheReadFormatsGivesTheSameBytes)
{
    const QString path = m_folder + QStringLiteral("/Formats.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are kept because the comparison below is with the stored file, not with its
    // decoded lines.
    const QByteArray bytes = file.readAll();
    QStringList lines;
    LoadScrambledTextFile(path, lines);
    // Six is the smallest file that makes sense here: three leading lines, one format and two
    // closing lines.
    ASSERT_GE(lines.size(), 6);
    // Only the format lines are written anew; the first three and the last two are passed through
    // as read. With 40 formats there are 45 lines, and the closing part starts at index 43.
    EXPECT_EQ(ScrambledFormatsFile(lines.mid(0, 3), Formats(), lines.mid(lines.size() - 2)), bytes);
    // The byte comparison only tells that something differs. This loop names the format, whose
    // line lies three further down than its index.
    for (qsizetype i = 0; i < Formats().size(); ++i)
        EXPECT_EQ(FormatLine(Formats().at(i)), lines.at(i + 3)) << i;
}

// The rate a frame-rate choice names in the settings window ("29.97 fps") is
// the rate the task asks the engine for (30000/1001), for every choice offered.
TEST_F(ShippedCatalog, EveryFrameRateChoiceGivesTheRateItNames)
{
    // Counts the choices whose rate is built on 1001, for the check after the loops.
    int ntsc = 0;
    for (const Format& f : Formats()) {
        for (const QString& item : f.frameRates.split(u',', Qt::SkipEmptyParts)) {
            // An item such as "29970$29.97 fps" gives the label "29.97 fps", and cutting its last
            // four characters leaves 29.97.
            const QString label = item.section(u'$', 1);
            ASSERT_TRUE(label.endsWith(QStringLiteral(" fps"))) << label.toStdString();
            const double named = label.chopped(4).toDouble();
            const qm::FrameRate rate = OutputFrameRate(item.section(u'$', 0, 0));
            const std::string text = rate.text();
            // The cast comes before the division; as whole numbers, 30000 / 1001 would give 29.
            const double built = double(rate.num) / rate.den;
            // The label keeps three decimals of the exact rate.
            EXPECT_NEAR(built, named, 0.0005) << f.title.toStdString() << " " << label.toStdString() << " -> "
                                              << text;
            ntsc += rate.den == 1001 ? 1 : 0;
        }
    }
    // The tolerance alone would also accept 29970/1000 for 29.97. This makes sure that exact rates
    // over 1001 really occur.
    EXPECT_GT(ntsc, 0);
}

TEST_F(ShippedCatalog, EveryIconIdHasAPicture)
{
    ASSERT_FALSE(m_icons.isEmpty());
    QSet<QString> have;
    for (const ProfileIcon& i : m_icons) {
        // Ids are lowered on both sides, so a difference in letter case alone passes.
        have.insert(i.id.toLower());
        EXPECT_FALSE(i.picture.isNull()) << i.id.toStdString();
    }
    for (const Profile& p : Profiles())
        EXPECT_TRUE(have.contains(p.icon.toLower())) << p.icon.toStdString();
    for (const Format& f : Formats())
        EXPECT_TRUE(have.contains(f.icon.toLower())) << f.icon.toStdString();
    // QImage is null both when a file is missing and when it cannot be decoded, so one check
    // covers both.
    for (const char* picture : {"gs.bmp", "logo.bmp"})
        EXPECT_FALSE(QImage(m_folder + QLatin1Char('/') + QLatin1String(picture)).isNull()) << picture;
    EXPECT_FALSE(QImage(qmtest::BinDir() + QStringLiteral("/common-data/preview.bmp")).isNull());
}

} // namespace
