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
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (item.contains(u'$'))
            out << item.section(u'$', 0, 0);
    return out;
}

class ShippedCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = qmtest::BinDir() + QStringLiteral("/quorrel-profiles");
        Model.folders.Profiles = Folder;
        Model.reporter.Error = [this](const QString& m, const QString& k) { Reports << m + QStringLiteral(" / ") + k; };
        LoadProfileIcons(Folder + QStringLiteral("/Icons"), Icons);
        LoadProfiles(Model);
        LoadFormats(Model);
        LinkFormatsToProfiles(Model);
    }
    const QList<Profile>& Profiles() const { return Model.catalog.profiles(); }
    const QList<Format>& Formats() const { return Model.catalog.formats(); }

    Workspace Model;
    QList<ProfileIcon> Icons;
    QString Folder;
    QStringList Reports;
};

TEST_F(ShippedCatalog, LoadsWithoutAReportAndFillsEveryProfile)
{
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u'\n').toStdString();
    EXPECT_GE(Profiles().size(), 9);
    EXPECT_GE(Formats().size(), 40);
    EXPECT_GT(Model.catalog.chooserHeight(), 100);
    EXPECT_EQ(Profiles().last().ID, "0");
    EXPECT_EQ(Profiles().last().Formats.size(), Formats().size());
    EXPECT_EQ(Model.catalog.formatAssigned(), QList<bool>(Formats().size(), true)) << "a format names no profile";
    QSet<QString> ids;
    for (const Profile& p : Profiles()) {
        EXPECT_FALSE(p.Formats.isEmpty()) << p.Title.toStdString();
        EXPECT_FALSE(ids.contains(p.ID)) << "duplicate id " << p.ID.toStdString();
        ids.insert(p.ID);
    }
    // The first start shows the first format of the first profile.
    EXPECT_EQ(Model.catalog.choices().CurrentProfile, 0);
    EXPECT_EQ(Model.catalog.choices().CurrentFormat, 0);
}

TEST_F(ShippedCatalog, EveryFormatOffersItsDefaultsAmongItsChoices)
{
    const QRegularExpression size(QStringLiteral("^(\\d+)\\*(\\d+)$"));
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    QSet<QString> titles;
    for (const Format& f : Formats()) {
        const std::string t = f.Title.toStdString();
        EXPECT_FALSE(titles.contains(f.Title)) << "duplicate title " << t;
        titles.insert(f.Title);
        EXPECT_TRUE(f.FormatExt.startsWith(u'.')) << t;
        EXPECT_FALSE(f.Description.isEmpty()) << t;
        EXPECT_TRUE(Values(f.AudioCodecs).contains(f.AudioCodecName)) << t;
        EXPECT_TRUE(Values(f.SampleRates).contains(FormatNumberText(f.SampleRate))) << t;
        EXPECT_TRUE(Values(f.AudioBitRates).contains(FormatNumberText(f.AudioBitRate))) << t;
        EXPECT_TRUE(Values(f.Channels).contains(FormatNumberText(f.Channel))) << t;
        for (const QString& v : Values(f.AudioBitRates) + Values(f.SampleRates) + Values(f.Channels))
            EXPECT_TRUE(number.match(v).hasMatch()) << t << " " << v.toStdString();
        if (f.IsAudioFormat == 1) {
            EXPECT_TRUE(!f.Width && !f.Height && f.VideoCodecName.isEmpty()) << t;
            continue;
        }
        ASSERT_EQ(f.IsAudioFormat, 0) << t;
        EXPECT_TRUE(Values(f.VideoCodecs).contains(f.VideoCodecName)) << t;
        EXPECT_TRUE(Values(f.FrameRates).contains(FormatNumberText(f.FrameRate))) << t;
        EXPECT_TRUE(Values(f.VideoBitRates).contains(FormatNumberText(f.VideoBitRate))) << t;
        EXPECT_TRUE(f.Resolutions.split(u',').contains(FormatNumberText(f.Width) + u'*' + FormatNumberText(f.Height))) << t;
        for (const QString& r : f.Resolutions.split(u',')) {
            const auto m = size.match(r);
            ASSERT_TRUE(m.hasMatch()) << t << " " << r.toStdString();
            const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
            // The settings window accepts even sizes from 64*64 to 1920*1280.
            EXPECT_TRUE(w % 2 == 0 && h % 2 == 0 && w >= 64 && h >= 64 && w <= 1920 && h <= 1280) << t;
        }
        // Frame rates are frames per second times 1000.
        for (const QString& v : Values(f.FrameRates))
            EXPECT_TRUE(v.toInt() >= 10000 && v.toInt() <= 60000) << t;
        for (const QString& v : Values(f.VideoBitRates))
            EXPECT_GE(v.toInt(), 64000) << t;
    }
}

// Its numbers read as numbers and written again give the file's very bytes.
TEST_F(ShippedCatalog, WritingTheReadFormatsGivesTheSameBytes)
{
    const QString path = Folder + QStringLiteral("/Formats.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList lines;
    LoadScrambledTextFile(path, lines);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(ScrambledFormatsFile(lines.mid(0, 3), Formats(), lines.mid(lines.size() - 2)), bytes);
    for (qsizetype i = 0; i < Formats().size(); ++i)
        EXPECT_EQ(FormatLine(Formats().at(i)), lines.at(i + 3)) << i;
}

// The rate a frame-rate choice names in the settings window ("29.97 fps") is
// the rate the task asks the engine for (30000/1001), for every choice offered.
TEST_F(ShippedCatalog, EveryFrameRateChoiceGivesTheRateItNames)
{
    int ntsc = 0;
    for (const Format& f : Formats()) {
        for (const QString& item : f.FrameRates.split(u',', Qt::SkipEmptyParts)) {
            const QString label = item.section(u'$', 1);
            ASSERT_TRUE(label.endsWith(QStringLiteral(" fps"))) << label.toStdString();
            const double named = label.chopped(4).toDouble();
            const qm::FrameRate rate = OutputFrameRate(item.section(u'$', 0, 0));
            const std::string text = rate.text();
            const double built = double(rate.num) / rate.den;
            // The label keeps three decimals of the exact rate.
            EXPECT_NEAR(built, named, 0.0005) << f.Title.toStdString() << " " << label.toStdString() << " -> "
                                              << text;
            ntsc += rate.den == 1001 ? 1 : 0;
        }
    }
    EXPECT_GT(ntsc, 0);
}

TEST_F(ShippedCatalog, EveryIconIdHasAPicture)
{
    ASSERT_FALSE(Icons.isEmpty());
    QSet<QString> have;
    for (const ProfileIcon& i : Icons) {
        have.insert(i.ID.toLower());
        EXPECT_FALSE(i.Picture.isNull()) << i.ID.toStdString();
    }
    for (const Profile& p : Profiles())
        EXPECT_TRUE(have.contains(p.Icon.toLower())) << p.Icon.toStdString();
    for (const Format& f : Formats())
        EXPECT_TRUE(have.contains(f.Icon.toLower())) << f.Icon.toStdString();
    for (const char* picture : {"gs.bmp", "logo.bmp"})
        EXPECT_FALSE(QImage(Folder + QLatin1Char('/') + QLatin1String(picture)).isNull()) << picture;
    EXPECT_FALSE(QImage(qmtest::BinDir() + QStringLiteral("/common-data/preview.bmp")).isNull());
}

} // namespace
