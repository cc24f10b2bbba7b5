// The main window as a new user meets it: a current job right after adding,
// commands that say when they have nothing to work on, settings that are only
// stored once read, a layout that holds at its minimum size and uses the room
// it gets, the keyboard, and a second Start while a run goes on.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "app/ErrorWindow.h"
#include "catalog/ProfileChooser.h"
#include "convert/ProgressWindow.h"
#include "engine/MediaEncoder.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include "jobs/JobGrid.h"
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// Starts the main window on a temporary model and drives it through its panels, menu actions and
// keys. The effects are read back from the job list, the widgets, the faked dialogs and the
// settings store. Most tests fill the list through Add(), which answers the file dialog and waits
// for the rows, so the jobs are there when the next step runs. Error reports are collected in
// m_reports, and many tests end by checking that it is empty.
const QString kKey = QStringLiteral("Software\\Tarnwell\\Tarnwell Quorrel");

QString SmallClip() { return SmallAvClip(QStringLiteral("firstuse_av_160x120_1s.mp4")); }

class FirstUseTest : public ReportingAppTest {
protected:
    // The answer has to be queued before addVideoFiles() asks for it. The wait matters as much:
    // rows arrive only as their probes finish, so without it Jobs() could still be short when the
    // caller looks.
    void Add(MainWindow& form, const QStringList& files)
    {
        m_fake->fileAnswers << files;
        form.fileAdding()->addVideoFiles();
        WaitForAdding(form);
    }

    // Returns the texts of all message boxes in the order they were shown, whatever their icon,
    // unlike ErrorBoxes(), which keeps only the critical ones. A caller interested in the latest
    // ones cuts the list at a count taken earlier.
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const MessageRequest& m : m_fake.fake.messages)
            texts << m.text;
        return texts;
    }
};

TEST_F(FirstUseTest, AfterAddingTheFirstAddedJobIsCurrentAndAFormatCanBeChosenAtOnce)
{
    MainWindow& form = Start();
    form.show();
    ASSERT_GE(Profiles().size(), 1);
    // The test picks the format at index 1 of the first profile, so that profile needs at least
    // two.
    ASSERT_GE(Profiles()[0].formats.size(), 2);
    const QString clip = SmallClip();
    // The same file given twice makes two separate jobs; duplicates are not merged.
    Add(form, {clip, clip});
    ASSERT_EQ(Jobs().size(), 2);
    EXPECT_EQ(form.jobListPanel()->CurrentJobIndex(), 0);
    EXPECT_TRUE(form.previewPanel()->lblPreviewHint()->isVisibleTo(&form));
    EXPECT_EQ(form.previewPanel()->lblPreviewHint()->text(), QStringLiteral("Press Play"));

    // Choosing a format right away changes the current job, and every job with "Apply to all".
    ProfileChooser& chooser = *form.profileChooser();
    chooser.highlightFormat(0, 1);
    chooser.chooseHighlightedFormat();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(Jobs()[0].formatInd, 1);
    EXPECT_EQ(Jobs()[1].formatInd, 1);

    // Adding more makes the first of the new jobs current.
    Add(form, {clip});
    // Jobs 0 and 1 were there before, so the new one has index 2.
    EXPECT_EQ(form.jobListPanel()->CurrentJobIndex(), 2);
    // Removing keeps a job current: the one that took its place.
    form.jobListPanel()->sgList()->setCurrentJob(1);
    // Of jobs 0, 1 and 2 the middle one is removed. The former job 2 moves up to index 1, and that
    // index stays current.
    form.menus()->removeAction()->trigger();
    EXPECT_EQ(Jobs().size(), 2);
    EXPECT_EQ(form.jobListPanel()->CurrentJobIndex(), 1);
    form.menus()->clearAllAction()->trigger();
    // With the list empty there is no current job, which is expressed as -1.
    EXPECT_EQ(form.jobListPanel()->CurrentJobIndex(), -1);
    EXPECT_FALSE(form.previewPanel()->lblPreviewHint()->isVisibleTo(&form));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

TEST_F(FirstUseTest, CommandsWithoutACurrentJobSaySoAndChangeNothing)
{
    MainWindow& form = Start();
    form.show();
    const QString clip = SmallClip();
    Add(form, {clip, clip});
    ASSERT_EQ(Jobs().size(), 2);
    // The commands are called on the panel itself rather than through menu actions, so the answer
    // comes from the command whatever state its menu entry is in.
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"Remove", [&] { form.jobListPanel()->removeJob(); }},
        {"Rename", [&] { form.jobListPanel()->renameJob(); }},
        {"Move Up", [&] { form.jobListPanel()->moveJobUp(); }},
        {"Move Down", [&] { form.jobListPanel()->moveJobDown(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        form.jobListPanel()->sgList()->setCurrentJob(-1);
        // Messages pile up over the rounds of the loop. Counting them first lets the check below
        // see only this command's messages, and it must be exactly one.
        const qsizetype before = m_fake->messages.size();
        c.command();
        EXPECT_EQ(MessageTexts().mid(before), QStringList{QStringLiteral("Select a file in the list first.")});
        EXPECT_EQ(Jobs().size(), 2);
        // Rename must not open its edit field when there is no job to rename.
        EXPECT_FALSE(form.jobListPanel()->edDestinationTitle()->isVisible());
    }
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(FirstUseTest, StartWithAnEmptyListAsksForAFile)
{
    MainWindow& form = Start();
    form.startConversion();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Add a file first")});
    // The message has to come instead of the progress window, not in addition to it.
    EXPECT_FALSE(m_fake->modalTitles.contains(QStringLiteral("Conversion")));
}

TEST_F(FirstUseTest, AFailedStartThenCloseKeepsTheStoredSettings)
{
    {
        // These values go into the fixture's own settings file before the window exists. If
        // closing the window wrote out settings it had never read, they would no longer match at
        // the end.
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(QStringLiteral("OutputPath"), QStringLiteral("/users/own/output"));
        reg.WriteString(QStringLiteral("ScreenShotsPath"), QStringLiteral("/users/own/shots"));
        reg.WriteInteger(QStringLiteral("recentprofileind"), 3);
        reg.WriteInteger(QStringLiteral("recentformatind"), 2);
        reg.CloseKey();
    }
    // An unreadable picture in the catalogue folder ends the start early.
    UseEmptyProgramFolder();
    // Creating the Icons folder also creates its parent, which must exist before the picture file
    // can be opened for writing.
    QDir().mkpath(m_model->folders.program + QStringLiteral("quorrel-profiles/Icons"));
    QFile bad(m_model->folders.program + QStringLiteral("quorrel-profiles/gs.bmp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closing flushes the buffered text, so the file has its bad content on disk before Start()
    // reads it.
    bad.close();
    MainWindow& form = Start();
    ASSERT_TRUE(form.creationFailed());
    // This is the state the test is about: the settings were never loaded, so closing must leave
    // the stored ones alone.
    EXPECT_FALSE(form.settingsLoaded());
    form.show();
    form.close();

    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), QStringLiteral("/users/own/output"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ScreenShotsPath")), QStringLiteral("/users/own/shots"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("recentprofileind")), 3);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("recentformatind")), 2);
}

// The controls of the main window a user sees, in the window's coordinates.
QList<QWidget*> VisibleControls(MainWindow& form)
{
    QList<QWidget*> controls;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // Visibility is asked relative to the form, and widgets belonging to another top-level
        // window, such as a dialog owned by the form, are left out because they do not share its
        // area.
        if (!w->isVisibleTo(&form) || w->window() != &form)
            continue;
        // Only these kinds count as controls. Plain containers and frames are left out because
        // they cover their own children and would always be found overlapping.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QSlider*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
                             qobject_cast<QMenuBar*>(w);
        if (!control)
            continue;
        // Parts of a control are the control's business.
        bool part = false;
        // Climbs from the widget towards the form. Any control on the way makes the widget a part
        // of it, as with the line edit inside an editable combo box, which necessarily lies on top
        // of its owner.
        for (QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QLabel*>(p) ||
                qobject_cast<QAbstractButton*>(p) || p->objectName() == QLatin1String("CaptionBar"))
                part = true;
        // The caption bar is skipped along with its children, which the loop above has marked as
        // parts.
        if (!part && w->objectName() != QLatin1String("CaptionBar"))
            controls << w;
    }
    return controls;
}

TEST_F(FirstUseTest, AtItsMinimumSizeNoTwoControlsOfTheMainWindowOverlap)
{
    MainWindow& form = Start();
    form.show();
    const QString clip = SmallClip();
    Add(form, {clip});
    form.resize(1, 1); // held at the minimum size
    QApplication::processEvents();
    const QSize minimum = form.size();
    // expandedTo() takes the larger value for each dimension: a set minimum of 600x300 and a
    // layout hint of 500x400 would give 600x400.
    EXPECT_EQ(minimum, form.minimumSize().expandedTo(form.minimumSizeHint()));
    EXPECT_GE(minimum.width(), 600);
    EXPECT_GE(minimum.height(), 400);

    const QList<QWidget*> controls = VisibleControls(form);
    // Guards the checks below, which would pass without testing anything if the search found no
    // controls.
    ASSERT_GE(controls.size(), 20);
    const QRect window = form.rect();
    QList<QRect> rects;
    for (QWidget* w : controls) {
        // Controls sit in different parents, so their positions are mapped to the form; only then
        // can the rectangles be compared with each other.
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(r)) << w->objectName().toStdString() << " lies outside the window";
        EXPECT_GT(r.width(), 0) << w->objectName().toStdString();
        rects << r;
    }
    // Starting j at i + 1 compares each pair once and never a control with itself. Both lists
    // share their indexes, so rects[i] belongs to controls[i]. Rectangles that only touch, such as
    // columns 0 to 9 and 10 to 19, do not intersect and are allowed.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j]))
                << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
}

TEST_F(FirstUseTest, ABigWindowGivesTheRoomToTheGridsNamesAndThePreviewAndWidthsAreRemembered)
{
    MainWindow& form = Start();
    form.show();
    form.resize(721 + 8, 606 + 60);
    QApplication::processEvents();
    const int source = form.jobListPanel()->sgList()->columnWidth(0);
    const int destination = form.jobListPanel()->sgList()->columnWidth(3);
    const QSize preview = form.previewPanel()->PreviewFrame()->size();
    form.resize(1600, 1000);
    QApplication::processEvents();
    // The window grows from 729 to 1600 pixels, 871 more, and each of the two name columns must
    // gain over 300 of them.
    EXPECT_GT(form.jobListPanel()->sgList()->columnWidth(0), source + 300);
    EXPECT_GT(form.jobListPanel()->sgList()->columnWidth(3), destination + 300);
    // The other columns keep the widths set for them, so the extra room does not go there.
    for (int c : {1, 2, 4})
        EXPECT_EQ(form.jobListPanel()->sgList()->columnWidth(c), form.jobListPanel()->sgList()->ownColumnWidths()[c]);
    EXPECT_GT(form.previewPanel()->PreviewFrame()->width(), preview.width() + 100);
    EXPECT_GT(form.previewPanel()->PreviewFrame()->height(), preview.height() + 50);
    // The columns fill the grid: no empty band at its right.
    int total = 0;
    for (int c = 0; c < form.jobListPanel()->sgList()->model()->columnCount(); ++c)
        total += form.jobListPanel()->sgList()->columnWidth(c);
    // Up to 10 pixels may be missing before the gap at the right counts as an empty band.
    EXPECT_GE(total + 10, form.jobListPanel()->sgList()->viewport()->width());

    // A border dragged by the user sets that column's width, kept for the next start.
    form.jobListPanel()->sgList()->horizontalHeader()->resizeSection(1, 150);
    QList<int> widths = form.jobListPanel()->sgList()->ownColumnWidths();
    EXPECT_EQ(widths[1], 150);
    form.close();
    // Restart() destroys the first window before it builds the new one on the same settings file,
    // so "form" must not be used from here on; the widths were copied beforehand for that reason.
    MainWindow& again = Restart();
    EXPECT_EQ(again.jobListPanel()->sgList()->ownColumnWidths(), widths);
    EXPECT_EQ(again.jobListPanel()->sgList()->columnWidth(1), 150);
}

TEST_F(FirstUseTest, TheOutputFieldShowsTheStartOfALongPath)
{
    MainWindow& form = Start();
    form.show();
    const QString path = QStringLiteral("/home/someone/a/rather/long/path/to/the/folder/where/outputs/go/Output");
    form.outputPanel()->edDestinationFolder()->setText(path);
    // QLineEdit leaves the cursor at the end after setText(), which would scroll a long path to
    // its tail. Position 0 means the field has moved it back to the start.
    EXPECT_EQ(form.outputPanel()->edDestinationFolder()->cursorPosition(), 0);
}

TEST_F(FirstUseTest, KeysReachTheirCommands)
{
    MainWindow& form = Start();
    form.show();
    QApplication::setActiveWindow(&form);
    // Shortcuts are only delivered in the active window, so the key cases below mean nothing until
    // activation has happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QString clip = SmallClip();
    EXPECT_EQ(form.menus()->addVideoFilesAction()->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(form.menus()->removeAction()->shortcut(), QKeySequence(QKeySequence::Delete));
    EXPECT_EQ(form.menus()->renameAction()->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(form.menus()->exitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> done;
    } cases[] = {
        {"Delete removes the current job", Qt::Key_Delete, Qt::NoModifier, [&] { return Jobs().size() == 1; }},
        {"F2 renames", Qt::Key_F2, Qt::NoModifier, [&] { return form.jobListPanel()->edDestinationTitle()->isVisible(); }},
        {"Ctrl+O adds files", Qt::Key_O, Qt::ControlModifier, [&] { return m_fake->fileRequests.size() == 2; }},
        {"Space plays", Qt::Key_Space, Qt::NoModifier, [&] { return form.previewPanel()->PlayButton()->isChecked(); }},
        {"Ctrl+Q quits", Qt::Key_Q, Qt::ControlModifier, [&] { return !form.isVisible(); }},
    };
    // Every round empties the list, stops the preview and adds two jobs again, so no case depends
    // on what the previous key did. Ctrl+Q has to stay last because it closes the window the other
    // cases need visible.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Jobs().clear();
        form.jobListPanel()->clearJobs();
        form.previewPanel()->stopPreview();
        // Cleared before Add(), which asks for files once itself. The Ctrl+O case therefore
        // expects 2 requests: one from Add() and one from the key.
        m_fake->fileRequests.clear();
        Add(form, {clip, clip});
        ASSERT_EQ(Jobs().size(), 2);
        form.jobListPanel()->sgList()->setFocus();
        QTest::keyClick(form.jobListPanel()->sgList(), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(c.done());
        // F2 leaves the rename field open; hiding it keeps it from carrying over into the next
        // case.
        form.jobListPanel()->edDestinationTitle()->hide();
    }
}

TEST_F(FirstUseTest, EscapeClosesADialog)
{
    MainWindow& form = Start();
    form.show();
    int result = -1;
    m_fake->onModal = [&](QDialog* d) {
        // exec() blocks, so the key press is queued first and is delivered once the dialog's own
        // event loop runs. Binding the timer to the dialog drops the key press if the dialog is
        // gone by then.
        QTimer::singleShot(0, d, [d] { QTest::keyClick(d, Qt::Key_Escape); });
        result = d->exec();
        return result;
    };
    form.helpCommands()->showAbout();
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(FirstUseTest, StartWhileARunGoesOnShowsItsWindowAgain)
{
    MainWindow& form = Start();
    form.show();
    const QString clip = qmtest::Clip(QStringLiteral("firstuse_av_320x240_4s.mp4"),
                                      {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4", "-f", "lavfi",
                                       "-i", "sine=frequency=440:sample_rate=44100:duration=4", "-c:v", "libx264",
                                       "-c:a", "aac", "-shortest"});
    Add(form, {clip});
    form.outputPanel()->edDestinationFolder()->setText(m_tmp.filePath(QStringLiteral("out")));
    QDir().mkpath(m_tmp.filePath(QStringLiteral("out")));
    // The progress window is closed from its frame at once: the run goes on behind it, held paused.
    m_fake->onModal = [&](QDialog*) {
        form.encoder()->Pause();
        return int(QDialog::Rejected);
    };
    form.startConversion();
    // The rest needs a run still in progress; otherwise the second start would begin a new
    // conversion instead of showing the window of the current one.
    ASSERT_TRUE(form.encoder()->Running());
    EXPECT_EQ(m_fake->modalTitles.count(QStringLiteral("Conversion")), 1);

    form.startConversion();
    EXPECT_EQ(m_fake->modalTitles.count(QStringLiteral("Conversion")), 2);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    // The second start must not have queued the clip again.
    EXPECT_EQ(form.encoder()->TasksCount(), 1);

    form.encoder()->Stop(true);
    QDeadlineTimer deadline(30000);
    // Waits up to 30 seconds for the run to end before the fixture tears down the window. Events
    // are processed meanwhile so that work posted to this thread still gets done, and the limit
    // keeps a stuck encoder from hanging the suite.
    while (form.encoder()->Running() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace
