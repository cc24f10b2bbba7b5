// The error window and the error report: its body, its mail and the
// "mailto:" fallback.

#include "platform/Common.h"
#include "tests/support/NamedChild.h"
#include "TestSmtpServer.h"

#include "app/ErrorWindow.h"
#include "ui/Skin.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Mail.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {

// Exercises the error report from its text builders up to a complete report shown, answered and
// sent. In the fixture tests a message and mark go through Report() into the window, the fake
// dialogs answer it, the sections join the workspace's report history, and the result goes out by
// mail or, if that fails, as a "mailto:" link to the shell handler. SetMail and Answer only
// prepare settings and a callback, so they have to come before Report, and the results are checked
// as soon as Report returns. The history list is shared state: each sent report adds to it, and
// the next one carries it along.
const QString kRule = QStringLiteral("-------------------------");

// --- The report's pure parts ---------------------------------------------------

TEST(ReportBody, SectionsFollowTheHistoryInOrder)
{
    // The empty last entry checks that a blank log line is kept and that the next rule line
    // follows it directly.
    const QStringList log{QStringLiteral("10:00:00-> File added: /a.mp4"), QStringLiteral("")};
    struct Case {
        QString name, details;
        QStringList tail;
    };
    const Case cases[] = {
        {QString(), QString(), {}},
        {QStringLiteral("Ann"), QString(), {QStringLiteral("USER NAME: Ann")}},
        {QString(), QStringLiteral("line 1\nline 2\n"),
         {QStringLiteral("PROBLEM DETAILS:"), QStringLiteral("line 1"), QStringLiteral("line 2")}},
        {QStringLiteral(" "), QStringLiteral("x"),
         {QStringLiteral("USER NAME:  "), QStringLiteral("PROBLEM DETAILS:"), QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        // The message keeps its "\r\n" inside a single list entry; the section builder does not
        // split it, unlike the details.
        const QStringList expected = QStringList{kRule, QStringLiteral("ACTION HISTORY:")} + log +
                                     QStringList{kRule, QStringLiteral("LAST ERROR MESSAGE: Bad\r\nthing"),
                                                 QStringLiteral("CODE LINE MARK: CLM_X")} +
                                     c.tail;
        EXPECT_EQ(ReportSections(QStringLiteral("Bad\r\nthing"), QStringLiteral("CLM_X"), log, c.name, c.details),
                  expected);
    }
    EXPECT_EQ(kRule.size(), 25);
}

TEST(ReportBody, TheSenderIsTheTypedAddressOnlyWhenItIsAPlainAddress)
{
    const QString account = QStringLiteral("reports@maker.test");
    // Blanks around a typed address are trimmed. The other rejected forms fall back to the
    // account: text without an address, a display name with angle brackets, two "@" signs, and a
    // line break, which would start a header line of its own in the mail.
    const std::pair<const char*, const char*> cases[] = {
        {"", "reports@maker.test"},
        {"no address", "reports@maker.test"},
        {"ann@example.org", "ann@example.org"},
        {"  ann@example.org ", "ann@example.org"},
        {"ann@example.org\r\nBcc: all@example.org", "reports@maker.test"},
        {"Ann <ann@example.org>", "reports@maker.test"},
        {"a@b@c", "reports@maker.test"},
    };
    for (const auto& [typed, sender] : cases)
        EXPECT_EQ(ReportSender(QString::fromUtf8(typed), account), QString::fromUtf8(sender)) << typed;
}

TEST(ReportBody, TheMailtoLinkCarriesSubjectAndBodyEncoded)
{
    // The message holds "&", "=" and a line break on purpose. Left unencoded, "&cc=" would end the
    // body early and become a third query item, which the count of two below would catch.
    const QString message = QStringLiteral("Cannot set output file: x&cc=evil@example.org\r\nPlease choose");
    const QByteArray link = ReportMailtoLink(QStringLiteral("support@maker.test"), message,
                                             QStringLiteral("CLM_SetOutputFile"));
    EXPECT_TRUE(link.startsWith("mailto:support@maker.test?subject=")) << link.constData();
    // The subject contains blanks and "|", and the message a line break, so finding none of them
    // raw shows that both values were percent-encoded.
    EXPECT_FALSE(link.contains('\r') || link.contains('\n') || link.contains(' ') || link.contains('|'));
    // Strict mode matters here: the default tolerant mode would quietly repair badly encoded
    // characters and hide a mistake in the link.
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItems().size(), 2); // nothing added by the message
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "ERROR REPORT | Tarnwell Quorrel");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              message + QStringLiteral(" ;CODE LINE MARK:CLM_SetOutputFile;  YOUR COMMENT (DETAILS):"));
    // A recipient setting that is no plain address adds nobody.
    EXPECT_TRUE(ReportMailtoLink(QStringLiteral("a@b.test?cc=c@d.test"), message, QStringLiteral("M"))
                    .startsWith("mailto:?subject="));
}

TEST(ReportMail, QuotedPrintableKeepsEveryLineAndStaysWithinLineLimits)
{
    // Each line tries one rule of the encoding: a leading dot, a blank at the line end, a literal
    // "=", characters of two and three UTF-8 bytes, 300 characters that need soft line breaks, and
    // an empty last line that must not get lost.
    const QStringList lines{QStringLiteral("plain"), QStringLiteral(".leading dot"), QStringLiteral("trailing space "),
                            QStringLiteral("a=b \u00e9\u4e2d"), QString(QStringLiteral("x")).repeated(300),
                            QString()};
    const QByteArray enc = EncodeQuotedPrintable(lines);
    for (const QByteArray& l : enc.split('\n')) {
        // Quoted-printable allows 76 characters to a line. Splitting at "\n" alone leaves the "\r"
        // of a CRLF ending on the piece, which makes 77.
        EXPECT_LE(l.size(), 77);
        // SMTP treats a dot at the start of a line specially, and a line holding just a dot ends
        // the message. This covers lines begun by a soft break as well as the source line
        // ".leading dot".
        EXPECT_FALSE(l.startsWith('.'));
    }
    // The decoder is also used on whole received messages, so a small header and the blank line
    // that ends it are put in front. The round trip then has to give back the same list, the empty
    // last line included.
    EXPECT_EQ(DecodedBodyLines("H: v\r\n\r\n" + enc), lines);
}

// --- The window and the whole report -------------------------------------------

class ErrorReportTest : public ::testing::Test {
protected:
    // The settings file is moved into the temporary folder before the window is built, so the
    // tests work on their own settings. The shell handler records each link and returns true, as
    // if a mail program had opened; a test that needs a failure installs its own.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Registry::SetStoreFile(m_dir.filePath(QStringLiteral("settings.ini")));
        History() = QStringList{QStringLiteral("FFLOGGER HISTORY:"), QStringLiteral("engine line")};
        SetShellOpenHandler([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
        m_window = std::make_unique<ErrorWindow>(m_model);
        m_form = m_window.get();
    }
    // The window goes first, while the handler and settings it may use are still in place. The
    // handler captures this fixture and would outlive it, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override
    {
        m_window.reset();
        SetShellOpenHandler({});
        Registry::SetStoreFile(QString());
    }
    // Returns the live list, not a copy. SetUp assigns through it, and a test that wants to
    // compare before and after has to take its own copy first.
    QStringList& History() { return m_model.events.reportHistory(); }
    // A caught failure, as the program reports it when the window is its listener.
    void Report(const QString& message, const QString& mark) { m_form->report(message, mark); }
    // Writes the mail settings straight into the current store file, so SetStoreFile must have
    // run. The local QSettings writes its values out when it is destroyed at the end of this
    // method, which is before a following Report needs them. One timeout value serves both
    // connecting and the later exchange.
    void SetMail(const QString& server, int port, const QString& caFile = QString(), int timeout = 10)
    {
        QSettings s(Registry::StoreFile(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("ReportMail"));
        s.setValue(QStringLiteral("ReportMailServer"), server);
        s.setValue(QStringLiteral("ReportMailPort"), port);
        s.setValue(QStringLiteral("ReportMailAccount"), QStringLiteral("reports@maker.test"));
        s.setValue(QStringLiteral("ReportMailPassword"), QStringLiteral("s3cret pass"));
        s.setValue(QStringLiteral("ReportMailRecipient"), QStringLiteral("support@maker.test"));
        s.setValue(QStringLiteral("ReportMailCaFile"), caFile);
        s.setValue(QStringLiteral("ReportMailConnectTimeout"), timeout);
        s.setValue(QStringLiteral("ReportMailTimeout"), timeout);
    }
    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort()
    {
        // Listening without a port number lets the system pick a free one. The probe closes when
        // the method returns, so a connection to that port is refused at once and the test need
        // not wait for a timeout.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }
    // Answers the window: types into it, then presses Send or Cancel.
    void Answer(bool send, const QString& name = QString(), const QString& email = QString(),
                const QString& details = QString())
    {
        // Only installs the callback; it runs later, when Report opens the window. The texts are
        // captured by value because the parameters are gone by then. It stays in force for further
        // reports until another callback replaces it.
        m_fake->onModal = [=, this](QDialog* d) {
            EXPECT_EQ(d, m_form);
            // The text is read while the window is open, so m_shown gets one entry for each window
            // answered this way, in the order shown.
            m_shown << qmtest::Named<QLabel>(m_form, "lblErrorText")->text();
            qmtest::Named<QLineEdit>(m_form, "edName")->setText(name);
            qmtest::Named<QLineEdit>(m_form, "edEmail")->setText(email);
            qmtest::Named<QPlainTextEdit>(m_form, "memDetails")->setPlainText(details);
            return send ? QDialog::Accepted : QDialog::Rejected;
        };
    }

    QTemporaryDir m_dir;
    ScopedFakeDialogs m_fake;
    // Declared before m_window because the window is built on this workspace; members are
    // destroyed in reverse order, so the workspace outlives it.
    Workspace m_model;
    std::unique_ptr<ErrorWindow> m_window;
    // The same window as m_window, which owns it. Null before SetUp and dangling once TearDown has
    // reset m_window.
    ErrorWindow* m_form = nullptr;
    // Links the report passed to the shell handler, in order. An empty list means the "mailto:"
    // fallback was not used.
    QList<QUrl> m_opened;
    QStringList m_shown;
};

TEST_F(ErrorReportTest, WithoutAMailProgramEitherTheUserIsToldWhereToSend)
{
    // The refused connection forces the fallback, and the handler below then refuses the link too,
    // so both ways of sending have failed.
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    SetShellOpenHandler([this](const QUrl& url) {
        m_opened << url;
        return false;
    });
    Answer(true);
    Report(QStringLiteral("Error loading formats"), QStringLiteral("CLM_LoadFormats"));
    ASSERT_EQ(m_opened.size(), 1);
    // One attempt with the link, then one warning that names the recipient, so the user can still
    // write by hand.
    ASSERT_EQ(m_fake->messages.size(), 1);
    EXPECT_EQ(m_fake->messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(m_fake->messages[0].text.contains(QStringLiteral("support@maker.test")))
        << m_fake->messages[0].text.toStdString();
}

TEST_F(ErrorReportTest, CancelSendsNothingAndKeepsTheHistory)
{
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    Answer(false);
    // A real copy is needed: History() gives a reference, and comparing the list with itself would
    // pass whatever Report did.
    const QStringList before = History();
    Report(QStringLiteral("Error loading formats"), QStringLiteral("CLM_LoadFormats"));
    EXPECT_EQ(m_fake->modalTitles, QStringList{"Error!"});
    EXPECT_EQ(m_shown, QStringList{"Error loading formats"});
    EXPECT_EQ(History(), before);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(ErrorReportTest, WithoutAServerTheMailProgramGetsThePreparedReport)
{
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    // The e-mail text is no address on purpose; it must not stop the report from reaching the mail
    // program.
    Answer(true, QStringLiteral("Ann"), QStringLiteral("not-an-address"), QStringLiteral("It broke"));
    Report(QStringLiteral("Error writing data to Registry"), QStringLiteral("CLM_RegDataWrite"));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].scheme(), "mailto");
    EXPECT_EQ(m_opened[0].path(), "support@maker.test");
    const QUrlQuery q(m_opened[0]);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "ERROR REPORT | Tarnwell Quorrel");
    // The link carries just the message and the mark. The typed name and "It broke" are absent
    // here and are looked for in the history below instead.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              "Error writing data to Registry ;CODE LINE MARK:CLM_RegDataWrite;  YOUR COMMENT (DETAILS):");
    EXPECT_FALSE(m_opened[0].toString().contains(QStringLiteral("s3cret")));
    // The sections were appended all the same.
    EXPECT_EQ(History().mid(0, 4),
              (QStringList{"FFLOGGER HISTORY:", "engine line", kRule, "ACTION HISTORY:"}));
    EXPECT_TRUE(History().contains(QStringLiteral("USER NAME: Ann")));
    // Details are the last section, so their last line ends the history.
    EXPECT_EQ(History().last(), "It broke");
    EXPECT_FALSE(History().join(u'\n').contains(QStringLiteral("s3cret")));
}

TEST_F(ErrorReportTest, AReportIsMailedOverStartTlsWithTheWholeHistory)
{
    TestSmtpServer server(TestSmtpServer::OffersStartTls);
    // The certificate is made before the server listens, and its file is passed on as the CA file,
    // so that the client can verify a certificate no public authority has signed.
    ASSERT_TRUE(server.MakeCertificate(m_dir.path()));
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The port is known only once the server listens, so the settings have to be written after
    // that.
    SetMail(QStringLiteral("127.0.0.1"), server.serverPort(), server.certificateFile);

    Answer(true, QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QStringLiteral("first"));
    Report(QStringLiteral("Error loading profiles"), QStringLiteral("CLM_LoadProfiles"));
    // Nothing here runs the event loop after Report, so the whole exchange must be complete when
    // Report returns. On failure the received commands show how far it got.
    ASSERT_TRUE(server.finished) << server.commands.join(u'|').toStdString();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(server.anythingBeforeTls);
    EXPECT_TRUE(server.authOverTls);
    // The login stays the configured account even though the envelope sender below is the address
    // the user typed.
    EXPECT_EQ(server.authUser, "reports@maker.test");
    EXPECT_EQ(server.authPassword, "s3cret pass");
    EXPECT_EQ(server.mailFrom, "<ann@example.org>");
    EXPECT_EQ(server.recipients, QStringList{"<support@maker.test>"});
    EXPECT_EQ(HeaderValue(server.data, "Subject"), "ERROR REPORT | Tarnwell Quorrel");
    const QStringList first = DecodedBodyLines(server.data);
    // The mailed body equals the history as it stands after the report, so the new sections were
    // added before the mail was built, not after it was sent.
    EXPECT_EQ(first, History());
    EXPECT_FALSE(server.data.contains("ann@example.org\r\nUSER")); // the address is the sender, not body text
    EXPECT_TRUE(first.contains(QStringLiteral("LAST ERROR MESSAGE: Error loading profiles")));

    // A second report carries the first one's sections again, then its own.
    server.close();
    // The server object is reused. Without these resets the checks below could pass on the flag
    // and the data left from the first mail.
    server.finished = false;
    server.data.clear();
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Listening again may give another port, so the settings are written anew.
    SetMail(QStringLiteral("127.0.0.1"), server.serverPort(), server.certificateFile);
    // "nobody" is no address, so the sender falls back to the account. Empty name and details add
    // no sections, which leaves the code line mark as the last line.
    Answer(true, QString(), QStringLiteral("nobody"), QString());
    Report(QStringLiteral("Error setting profile"), QStringLiteral("CLM_SettingProfile"));
    ASSERT_TRUE(server.finished);
    EXPECT_EQ(server.mailFrom, "<reports@maker.test>");
    const QStringList both = DecodedBodyLines(server.data);
    ASSERT_GT(both.size(), first.size());
    // The first mail's lines come back unchanged as the beginning of the second: sending does not
    // clear the history.
    EXPECT_EQ(both.mid(0, first.size()), first);
    EXPECT_EQ(both.last(), "CODE LINE MARK: CLM_SettingProfile");
}

TEST_F(ErrorReportTest, AServerWithoutStartTlsNeverSeesThePasswordAndTheMailProgramTakesOver)
{
    TestSmtpServer server(TestSmtpServer::PlainOnly);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    SetMail(QStringLiteral("127.0.0.1"), server.serverPort());
    Answer(true);
    Report(QStringLiteral("Error loading formats"), QStringLiteral("CLM_LoadFormats"));
    // When the server offers no STARTTLS the client has to give up before logging in, rather than
    // go on unencrypted. The empty password and the unfinished exchange below show the same, and
    // the link then takes the report over.
    EXPECT_FALSE(server.anythingBeforeTls) << server.commands.join(u'|').toStdString();
    EXPECT_TRUE(server.authPassword.isEmpty());
    EXPECT_FALSE(server.finished);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].scheme(), "mailto");
}

TEST_F(ErrorReportTest, AServerThatNeverAnswersIsGivenUpWithinTheTimeout)
{
    TestSmtpServer server(TestSmtpServer::Silent);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Here the port is open, unlike ClosedPort(), so the attempt cannot end by a refused
    // connection; it depends on the short timeout of 2.
    SetMail(QStringLiteral("127.0.0.1"), server.serverPort(), QString(), 2);
    Answer(true);
    QElapsedTimer t;
    t.start();
    Report(QStringLiteral("Error loading formats"), QStringLiteral("CLM_LoadFormats"));
    // The bound is 20 seconds, as elapsed() counts milliseconds. It is generous so that a slow
    // machine does not fail the test, yet it still catches a report that hangs.
    EXPECT_LT(t.elapsed(), 20000);
    EXPECT_EQ(m_opened.size(), 1);
}

TEST_F(ErrorReportTest, AReportDuringAnOpenReportIsShownAfterIt)
{
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    // The callback itself reports a second failure while the first window is open. That inner call
    // must return without touching the window; the second message is shown once the first window
    // has closed.
    m_fake->onModal = [this](QDialog*) {
        m_shown << qmtest::Named<QLabel>(m_form, "lblErrorText")->text();
        // Only the first window triggers the inner report. Without this condition each window
        // would report again and the test would not end.
        if (m_shown.size() == 1) {
            // e.g. a paint handler behind the window fails
            Report(QStringLiteral("Error Drawing Cell: profile 1, format 2"), QStringLiteral("CLM_FormatsDrawCell"));
            EXPECT_EQ(qmtest::Named<QLabel>(m_form, "lblErrorText")->text(), "first"); // not replaced while open
        }
        return QDialog::Rejected;
    };
    Report(QStringLiteral("first"), QStringLiteral("CLM_LoadProfiles"));
    // Two entries in this order: the waiting report was neither lost nor shown first.
    EXPECT_EQ(m_shown, (QStringList{"first", "Error Drawing Cell: profile 1, format 2"}));
}

TEST_F(ErrorReportTest, TheWindowKeepsWhatTheUserTyped)
{
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    // The first callback types a name and cancels; the second, installed before the next report,
    // only reads. Finding "Ann" shows that the same window is reused and that neither cancelling
    // nor a new message clears the fields.
    m_fake->onModal = [this](QDialog*) {
        qmtest::Named<QLineEdit>(m_form, "edName")->setText(QStringLiteral("Ann"));
        return QDialog::Rejected;
    };
    Report(QStringLiteral("one"), QStringLiteral("CLM_A"));
    m_fake->onModal = [this](QDialog*) {
        m_shown << qmtest::Named<QLineEdit>(m_form, "edName")->text();
        return QDialog::Rejected;
    };
    Report(QStringLiteral("two"), QStringLiteral("CLM_B"));
    EXPECT_EQ(m_shown, QStringList{"Ann"});
}

TEST_F(ErrorReportTest, TheWindowShowsItsTextsAndATwoLineMessage)
{
    QLabel* errorText = qmtest::Named<QLabel>(m_form, "lblErrorText");
    // The text is set on the label directly, without Report, so the window can be opened with
    // show() and measured without a modal run.
    errorText->setText(QStringLiteral("Cannot set output file: Permission denied\r\n"
                                      "Please choose other output folder or rename output file."));
    m_form->show();
    // Sizes and positions are reliable only after the pending show and layout events have run.
    QApplication::processEvents();
    EXPECT_EQ(m_form->windowTitle(), "Error!");
    EXPECT_EQ(qmtest::Named<QPushButton>(m_form, "sendButton")->text(), "Send");
    EXPECT_EQ(qmtest::Named<QPushButton>(m_form, "cancelButton")->text(), "Cancel");
    EXPECT_EQ(qmtest::Named<QLabel>(m_form, "notifyLabel")->text(),
              "If you want to be notified when the problem is fixed, you can leave");
    EXPECT_EQ(qmtest::Named<QLabel>(m_form, "contactLabel")->text(),
              "your contact information. You can also provide details of the problem. ");
    // Every control lies inside the client area and the message shows both lines.
    const QWidget* client = errorText->parentWidget();
    EXPECT_EQ(client->width(), 375);
    // The details show six lines at least, without scroll bars in the way.
    const QPlainTextEdit* details = qmtest::Named<QPlainTextEdit>(m_form, "memDetails");
    const QFontMetrics fm(details->font());
    // The viewport is the text area without frame and scroll bars, so a visible horizontal scroll
    // bar would count against the six lines.
    EXPECT_GE(details->viewport()->height(), 6 * fm.lineSpacing());
    // Direct children only, because geometry() is relative to the parent. A deeper child's
    // position could not be compared with the client rectangle.
    for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client->rect().contains(w->geometry()))
            << w->objectName().toStdString() << " " << w->geometry().x() << "," << w->geometry().y() << " "
            << w->width() << "x" << w->height() << " in " << client->width() << "x" << client->height();
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would cut off the second line.
    EXPECT_GE(errorText->height(), errorText->heightForWidth(errorText->width()));
    // With QM_GRAB_DIR set, a picture of the window is saved there for viewing. It has no effect
    // on the result.
    const QString png = qEnvironmentVariable("QM_GRAB_DIR");
    if (!png.isEmpty())
        m_form->grab().save(png + QStringLiteral("/error-window.png"));
    m_form->hide();
}

TEST_F(ErrorReportTest, TheThreeSentencesFitTheirLinesInASmallFontInEitherSkin)
{
    // Kept so that the window gets its own style back after the loop has replaced it twice.
    const QString own = m_form->styleSheet();
    QLabel* reportReady = qmtest::Named<QLabel>(m_form, "reportReadyLabel");
    QLabel* notify = qmtest::Named<QLabel>(m_form, "notifyLabel");
    QLabel* contact = qmtest::Named<QLabel>(m_form, "contactLabel");
    for (const Skin skin : {Skin::Dialogs, Skin::MainWindow}) {
        m_form->setStyleSheet(SkinStyleSheet(skin));
        // Shown and processed anew for each skin, since fonts and layout have to follow the new
        // style sheet before they are measured.
        m_form->show();
        QApplication::processEvents();
        // The caption's size is the measure for normal text and is read inside the loop because a
        // skin may change it. pointSizeF() gives -1 for a font set in pixels, so the comparison
        // needs sizes in points.
        const qreal textSize = qmtest::Named<QLabel>(m_form, "errorCaptionLabel")->font().pointSizeF();
        for (QLabel* l : {reportReady, notify, contact}) {
            const QFontMetrics fm(l->font());
            EXPECT_LT(l->font().pointSizeF(), textSize) << l->objectName().toStdString();
            // contentsRect leaves out the label's frame and margins, so this is the room the text
            // really has on its single line.
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->contentsRect().width()) << l->objectName().toStdString();
            EXPECT_LE(fm.height(), l->contentsRect().height()) << l->objectName().toStdString();
        }
        // The lines do not run into one another.
        EXPECT_LE(reportReady->geometry().bottom(), notify->geometry().top());
        EXPECT_LE(notify->geometry().bottom(), contact->geometry().top());
        const QString png = qEnvironmentVariable("QM_GRAB_DIR");
        if (!png.isEmpty())
            m_form->grab().save(png + (skin == Skin::Dialogs ? QStringLiteral("/error-window-skin.png")
                                                             : QStringLiteral("/error-window-skin4.png")));
        m_form->hide();
    }
    m_form->setStyleSheet(own);
}

// Translated, the window keeps its shape: captions whole, sentences on their lines.
TEST_F(ErrorReportTest, TheWindowSpeaksTheUsersLanguage)
{
    const struct {
        const char* locale;
        const char* send;
        const char* cancel;
        const char* nameField; // as a screen reader names it
    } languages[] = {
        {"fr_FR", "Envoyer", "Annuler", "Votre nom"},
        {"de_DE", "Senden", "Abbrechen", "Ihr Name"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.locale);
        // The return value is the language in use, "fr" for "fr_FR". Checking it first keeps a
        // missing translation from turning up as a string of wrong captions.
        ASSERT_EQ(qm::InstallTranslations(QLocale(QString::fromLatin1(l.locale))),
                  QString::fromLatin1(l.locale).left(2));
        // A window of its own is built after the translation is installed, because the fixture's
        // window was already created in SetUp with the earlier texts.
        ErrorWindow window(m_model);
        window.show();
        QApplication::processEvents();
        auto* send = qmtest::Named<QPushButton>(&window, "sendButton");
        auto* cancel = qmtest::Named<QPushButton>(&window, "cancelButton");
        ASSERT_TRUE(send && cancel);
        EXPECT_EQ(send->text(), QString::fromUtf8(l.send));
        EXPECT_EQ(cancel->text(), QString::fromUtf8(l.cancel));
        EXPECT_EQ(qmtest::Named<QLineEdit>(&window, "edName")->accessibleName(),
                  QString::fromUtf8(l.nameField));
        // A button narrower than its size hint would clip its caption, and translated captions
        // such as "Abbrechen" are longer than the English ones.
        for (QPushButton* b : {send, cancel})
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        for (const char* name : {"reportReadyLabel", "notifyLabel", "contactLabel", "errorCaptionLabel", "nameLabel",
                                 "emailLabel", "detailsLabel"}) {
            const QLabel* label = qmtest::Named<QLabel>(&window, name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << name;
        }
        const QString png = qEnvironmentVariable("QM_GRAB_DIR");
        if (!png.isEmpty())
            window.grab().save(png + QStringLiteral("/error-window-%1.png").arg(QString::fromLatin1(l.locale)));
    }
    // Translations apply to the whole application, and other tests here compare English captions
    // such as "Send".
    qm::InstallTranslations();
}

} // namespace

// A fault naming a huge file shows the message shortened; nothing lays it out whole.
TEST_F(ErrorReportTest, AHugeNameInTheMessageIsShownShortened)
{
    SetMail(QStringLiteral("127.0.0.1"), ClosedPort());
    Answer(false);
    // The name has 1 << 20 = 1,048,576 characters after a prefix of 24, far more than a label
    // should have to lay out.
    const QString huge = QStringLiteral("Cannot set output file: ") + QString(1 << 20, QLatin1Char('n'));
    Report(huge, QStringLiteral("CLM_SetOutputFile"));
    ASSERT_EQ(m_shown.size(), 1);
    // Answer recorded the label's text while the window was open, so this checks what was really
    // shown. The next check makes sure the shortening keeps the start of the message, which says
    // what failed.
    EXPECT_LE(m_shown[0].size(), kMessageLineChars);
    EXPECT_TRUE(m_shown[0].startsWith("Cannot set output file: nnn"));
}
