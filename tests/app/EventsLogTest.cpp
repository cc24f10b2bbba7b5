// The events log: action lines, plain lines, the engine's lines, the window.

#include "AppFixture.h"
#include "app/MainMenus.h"
#include "tests/support/NamedChild.h"

#include "app/EventsLogWindow.h"
#include "engine/MediaLogger.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

// Checks how log lines are put together and where they end up. The first tests call the formatting
// functions directly with fixed input, while the AppTest ones start a window on a temporary model.
// There, logLine() and logAction() add to the model's event lines, which the window's "mmoLog"
// field mirrors, and lines from the engine's logger go to a separate report history. Starting the
// program can log lines of its own, so these tests note the log's state after Start() and compare
// against that.
TEST(ActionLineTest, TimeInTheLocaleLongFormatThenTheArrow)
{
    // An afternoon hour with a one-digit minute and second tells the formats apart: 13 becomes 1
    // with PM in the US locale and stays 13 in the others, and 5 and 9 must be padded to 05 and
    // 09.
    const QTime t(13, 5, 9);
    const struct {
        QLocale locale;
        QString expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1:05:09\u202fPM-> File added: /a b.mp4")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("13:05:09-> File added: /a b.mp4")},
        {QLocale::c(), QStringLiteral("13:05:09-> File added: /a b.mp4")},
    };
    // Applied to both the actual and the expected text, so that a narrow no-break space, a
    // no-break space and a plain space compare equal while every other character must still match.
    auto spaces = [](QString s) {
        // Locale data differ in the kind of space before the day period.
        s.replace(QChar(0x202f), QLatin1Char(' '));
        s.replace(QChar(0x00a0), QLatin1Char(' '));
        return s;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spaces(FormatActionLine(t, QStringLiteral("File added: /a b.mp4"), c.locale)), spaces(c.expected))
            << c.locale.name().toStdString();
        // A lower-case "t" stands for the time zone in Qt's time formats, so none may be left in
        // the format of these locales.
        EXPECT_FALSE(LongTimeFormatWithoutZone(c.locale).contains(QLatin1Char('t'))) << c.locale.name().toStdString();
    }
}

TEST(ActionLineTest, OnlyTheZoneIsDroppedFromTheFormat)
{
    // The space beside the zone goes with it: "HH:mm:ss t" leaves no blank at the end, and "tttt
    // HH:mm:ss" below leaves none at the start.
    EXPECT_EQ(TimeFormatWithoutZone(QStringLiteral("HH:mm:ss t")), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(TimeFormatWithoutZone(QStringLiteral("h:mm:ss AP t")), QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(TimeFormatWithoutZone(QStringLiteral("tttt HH:mm:ss")), QStringLiteral("HH:mm:ss"));
    // Quoted text stays, a "t" in it included.
    EXPECT_EQ(TimeFormatWithoutZone(QStringLiteral("HH 'h' mm 'it''s' ss t")), QStringLiteral("HH 'h' mm 'it''s' ss"));
}

TEST(EngineLogLineTest, ThreadLevelAndMessage)
{
    // The thread number needs more than 32 bits, so this also fails if it is cut down on its way
    // into the text.
    EXPECT_EQ(FormatEngineLogLine(140234567890123ULL, 5, QStringLiteral("Input #0, mov")),
              QStringLiteral("#140234567890123.5: Input #0, mov"));
    // An empty message still keeps the prefix with its colon and trailing space.
    EXPECT_EQ(FormatEngineLogLine(0, 3, QString()), QStringLiteral("#0.3: "));
}

TEST_F(AppTest, EventsLogKeepsLinesInOrderIncludingEmptyOnes)
{
    UseEmptyProgramFolder();
    // Without any data the loaders log their failures: the log's first lines.
    MainWindow& form = Start();
    // The index of the first line this test adds; mid(before) then holds just the four lines
    // logged below.
    const qsizetype before = EventsLog().size();
    m_model->logLine(QString());
    m_model->logAction(QStringLiteral("File load error: Invalid data"));
    m_model->logLine(QString());
    m_model->logLine(QStringLiteral("SDL could not be loaded"));
    const QStringList lines = EventsLog().mid(before);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d.*-> File load error: Invalid data$"))))
        << lines[1].toStdString();
    // The pattern above allows anything between the seconds and the arrow, to leave room for a day
    // period, so a space before the arrow has to be ruled out separately.
    EXPECT_FALSE(lines[1].contains(QStringLiteral(" -> ")));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(lines[3], QStringLiteral("SDL could not be loaded"));
    // The window lays out the lines logged while it was hidden when it is shown, then follows the log.
    EventsLogWindow& window = *form.eventsLogWindow();
    window.show();
    // split() keeps empty parts, so the empty log lines must show up as empty lines in the field
    // too.
    EXPECT_EQ(qmtest::Named<QPlainTextEdit>(&window, "mmoLog")->toPlainText().split(QLatin1Char('\n')), EventsLog());
    m_model->logAction(QStringLiteral("File added: a.mp4"));
    EXPECT_EQ(qmtest::Named<QPlainTextEdit>(&window, "mmoLog")->toPlainText().split(QLatin1Char('\n')), EventsLog());
    window.hide();
    // Many lines logged while hidden: shown again, the last line is in view.
    for (int i = 0; i < 300; ++i)
        m_model->logAction(QStringLiteral("File added: %1.mp4").arg(i));
    window.show();
    QApplication::processEvents();
    const QScrollBar* bar = qmtest::Named<QPlainTextEdit>(&window, "mmoLog")->verticalScrollBar();
    // Without this check the next one could pass on a field that does not scroll at all, where
    // value and maximum are both 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    window.hide();
}

TEST_F(AppTest, EngineLogLinesGoToTheReportHistoryOnly)
{
    MainWindow& form = Start();
    const QStringList history = m_model->events.reportHistory();
    const QStringList log = EventsLog();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.first(), QStringLiteral("FFLOGGER HISTORY:"));
    // The signal is emitted by hand, so no media has to be opened. The history is read on the next
    // line without running the event loop, so the line must arrive before emit returns.
    emit form.engineLogger()->OnLog(7, 4, QStringLiteral("deprecated pixel format"));
    EXPECT_EQ(m_model->events.reportHistory(), history + QStringList{QStringLiteral("#7.4: deprecated pixel format")});
    EXPECT_EQ(EventsLog(), log);
}

TEST_F(AppTest, EventsLogWindow)
{
    MainWindow& form = Start();
    EventsLogWindow& log = *form.eventsLogWindow();
    EXPECT_EQ(log.windowTitle(), QStringLiteral("Events Log"));
    EXPECT_TRUE(qmtest::Named<QPlainTextEdit>(&log, "mmoLog")->isReadOnly());
    EXPECT_EQ(qmtest::Named<QPlainTextEdit>(&log, "mmoLog")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(qmtest::Named<QPlainTextEdit>(&log, "mmoLog")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(qmtest::Named<QPushButton>(&log, "okButton")->text(), QStringLiteral("OK"));
    // Shown modally, closed by OK with the Cancel result; the lines survive.
    m_model->logAction(QStringLiteral("Started Conversion"));
    const qsizetype lines = EventsLog().size();
    // Starts at a value that is neither Accepted nor Rejected, so the test fails if the hook below
    // is never called.
    int result = -1;
    m_fake->onModal = [&](QDialog* d) {
        d->show();
        qmtest::Named<QPushButton>(&log, "okButton")->click();
        result = d->result();
        return result;
    };
    form.menus()->EventsLogMenuItem()->trigger();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(EventsLog().size(), lines);
    // The memo follows the window's size.
    const QSize before = qmtest::Named<QPlainTextEdit>(&log, "mmoLog")->size();
    // The window is resized while hidden; showing it and processing events lets the layout settle
    // before the field's width is read.
    log.resize(log.width() + 100, log.height() + 80);
    log.show();
    QApplication::processEvents();
    EXPECT_EQ(qmtest::Named<QPlainTextEdit>(&log, "mmoLog")->width(), before.width() + 100);
    log.hide();
}
