// The engine as the converter's main window loads it at start-up, and the
// engine log on its way into the report history.
#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/MediaPlayer.h"
#include "tests/app/AppFixture.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class StartupLoading : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        MediaComponent::ForgetMediaModuleForTests();
    }
    void PrepareModel(Workspace& model) override
    {
        model.reporter.onError = [this, &model](const QString& message, const QString& mark) {
            m_reports.push_back({message, mark, static_cast<int>(model.events.lines().size())});
        };
    }
    void TearDown() override
    {
        AppTest::TearDown();
        MediaComponent::ForgetMediaModuleForTests();
    }
    struct Report {
        QString message, mark;
        int logLinesBefore;
    };
    std::vector<Report> m_reports;
};

TEST_F(StartupLoading, WithoutLibraryFolderTheWindowStillOpensAfterReportThenLog)
{
    UseEmptyProgramFolder();
    MainWindow& form = Start();
    ASSERT_NE(form.encoder(), nullptr);
    EXPECT_FALSE(form.encoder()->AVLibLoaded());
    const QString error = form.encoder()->LastErrMsg();
    EXPECT_TRUE(error.contains(m_model->folders.program + "LibAV/libquorrel-media.so")) << error.toStdString();
    // The catalogue is missing too; the engine's report is the last one.
    ASSERT_FALSE(m_reports.empty());
    const Report& r = m_reports.back();
    EXPECT_EQ(r.message, error);
    EXPECT_EQ(r.mark, "CLM_FFAVLibLoad");
    const QStringList log = EventsLog();
    ASSERT_GE(log.size(), 1);
    // Reported first, then logged: the line comes after the report.
    EXPECT_EQ(r.logLinesBefore, log.size() - 1);
    EXPECT_TRUE(log.last().endsWith("-> " + error)) << log.last().toStdString();
    EXPECT_FALSE(log.last().startsWith("-> "));
}

TEST_F(StartupLoading, LoadsBesideTheProgramAndEngineLogLinesFollowTheHeading)
{
    MainWindow& form = Start();
    ASSERT_NE(form.encoder(), nullptr);
    ASSERT_TRUE(form.encoder()->AVLibLoaded()) << form.encoder()->LastErrMsg().toStdString();
    ASSERT_NE(form.previewPlayer(), nullptr);
    EXPECT_TRUE(form.previewPlayer()->AVLibLoaded()); // one load serves every component
    EXPECT_TRUE(m_reports.empty());
    const QStringList& history = m_model->events.reportHistory();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.first(), "FFLOGGER HISTORY:");

    // A damaged file makes the demuxer log an error.
    const QString bad = m_tmp.filePath("cut.mp4");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\0\0\x20" "ftypisom\0\0\x02\0isomiso2avc1mp41", 32));
    f.write(QByteArray(2000, '\0'));
    f.close();
    const qsizetype before = history.size();
    EXPECT_FALSE(form.encoder()->decoder().LoadFile(bad));
    MediaLogger::DeliverPending();
    ASSERT_GT(history.size(), before);
    const QRegularExpression line("^#\\d+\\.[0-7]: .+$");
    bool sawError = false;
    for (qsizetype i = before; i < history.size(); ++i) {
        const QString& l = history.at(i);
        EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
        sawError = sawError || (l.contains(".3: ") && l.contains("moov atom not found"));
    }
    EXPECT_TRUE(sawError) << history.join("\n").toStdString();
    // The engine log never reaches the events log.
    EXPECT_TRUE(EventsLog().isEmpty());
}

} // namespace
