// The report of a failure carries the engine lines logged just before it: the
// converter runs with its real engine, which queues its lines for the
// user-interface thread, and a report follows before that queue was handed on.

#include "TestSmtpServer.h"

#include "app/ErrorWindow.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "tests/app/AppFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace {

class EngineLogReport : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        MediaComponent::ForgetMediaModuleForTests();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        MediaComponent::ForgetMediaModuleForTests();
    }
};

TEST_F(EngineLogReport, LinesQueuedBeforeTheFailureAreInTheMailedBodyBeforeTheReport)
{
    TestSmtpServer server(TestSmtpServer::OffersStartTls);
    ASSERT_TRUE(server.MakeCertificate(m_tmp.path()));
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    MainWindow& form = Start();
    ASSERT_TRUE(form.encoder()->AVLibLoaded()) << form.encoder()->LastErrMsg().toStdString();
    MediaLogger::DeliverPending(); // start-up's own lines out of the way
    {
        QSettings s(Registry::StoreFile(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("ReportMail"));
        s.setValue(QStringLiteral("ReportMailServer"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("ReportMailPort"), server.serverPort());
        s.setValue(QStringLiteral("ReportMailAccount"), QStringLiteral("reports@maker.test"));
        s.setValue(QStringLiteral("ReportMailRecipient"), QStringLiteral("support@maker.test"));
        s.setValue(QStringLiteral("ReportMailCaFile"), server.certificateFile);
    }

    // A damaged file makes the demuxer log an error; nothing runs the event
    // loop before the failure is reported.
    const QString bad = m_tmp.filePath(QStringLiteral("cut.mp4"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\0\0\x20" "ftypisom\0\0\x02\0isomiso2avc1mp41", 32));
    f.write(QByteArray(2000, '\0'));
    f.close();
    ASSERT_FALSE(form.encoder()->decoder().LoadFile(bad));
    m_fake->onModal = [](QDialog*) { return QDialog::Accepted; };
    m_model->reportError(form.encoder()->decoder().LastErrMsg(), QStringLiteral("CLM_ProbeLoadFile"));

    ASSERT_TRUE(server.finished) << server.commands.join(u'|').toStdString();
    const QStringList body = DecodedBodyLines(server.data);
    const qsizetype engineLine = body.indexOf(QRegularExpression(QStringLiteral("^#\\d+\\.3: .*moov atom not found")));
    const qsizetype sections = body.indexOf(QStringLiteral("ACTION HISTORY:"));
    ASSERT_GE(engineLine, 0) << body.join(u'\n').toStdString();
    EXPECT_GT(sections, engineLine);
    EXPECT_EQ(body.first(), QStringLiteral("FFLOGGER HISTORY:"));
    EXPECT_EQ(body.last(), QStringLiteral("CODE LINE MARK: CLM_ProbeLoadFile"));
}

} // namespace
