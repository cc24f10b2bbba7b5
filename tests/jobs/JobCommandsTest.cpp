// The job list commands on the real main window, with generated clips.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "platform/Common.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include "jobs/JobGrid.h"
#include "catalog/FormatSettingsWindow.h"
#include "catalog/ProfileChooser.h"
#include "editing/CropEditor.h"
#include "editing/TrimEditor.h"
#include "engine/MediaEncoder.h"
#include "jobs/JobListHost.h"
#include <QDropEvent>
#include <QMimeData>
#include <QSlider>
#include <QTest>

namespace {

// ffmpeg generates both inputs, so no media has to be stored with the tests. The 160x120 size and
// the one second length come back as expected values in the adding test.
const QStringList kPicture{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1"};
const QStringList kSound{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1"};

// Without -map, ffmpeg writes the video stream before the audio stream, so a job made from this
// clip counts as video. The audio-first test needs explicit -map options to get the other order.
QString AvClip()
{
    return qmtest::Clip("jobs_av_1s.mp4", kPicture + kSound + QStringList{"-c:v", "libx264", "-c:a", "aac", "-shortest"});
}

// Gives the tests two ways to fill the list: Add goes through the dialog and the real probing of
// files, while MakeJobs writes jobs straight into the model for commands that never read the
// media.
class JobsTest : public AppTest {
protected:
    // A copy of `clip` under `name` in the test's own folder.
    QString CopyAs(const QString& clip, const QString& name)
    {
        const QString path = m_tmp.filePath(name);
        // QFile::copy refuses to overwrite, so a file left under this name would make the copy
        // fail.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(clip, path)) << name.toStdString();
        return path;
    }

    // Answers the open dialog with `files` and runs Add video.
    void Add(MainWindow& form, const QStringList& files)
    {
        // The answer has to be queued before the command opens the dialog. The files are added
        // after the command returns, hence the wait before a test looks at the jobs.
        m_fake->fileAnswers << files;
        form.fileAdding()->addVideoFiles();
        WaitForAdding(form);
    }

    // Jobs without files behind them, for the list commands.
    void MakeJobs(MainWindow& form, const QStringList& titles)
    {
        for (const QString& t : titles) {
            Job job;
            job.source = "/media/" + t + ".avi";
            job.sourceTitleExt = t + ".avi";
            job.destinationTitle = t;
            // Lengths are in microseconds, so this is one minute.
            job.trimmedLength = 60'000'000;
            // Appending here bypasses the job list's own add, so the grid learns of the new jobs
            // only from the changedAll call after the loop.
            Jobs() << job;
        }
        form.model().jobs.changedAll();
        form.fileAdding()->addFiles({}); // enables the commands as a confirmed dialog does
    }

    // Reads the titles from the model and not from the grid. Tests that care about the grid check
    // its row count as well.
    QStringList Titles() const
    {
        QStringList t;
        for (const Job& j : m_model->jobs.jobs())
            t << j.destinationTitle;
        return t;
    }

    // Filters by icon, so warnings and other boxes the fake recorded do not disturb a comparison
    // of the whole list.
    QStringList InformationBoxes() const
    {
        QStringList texts;
        for (const MessageRequest& m : m_fake.fake.messages)
            if (m.icon == QMessageBox::Information)
                texts << m.text;
        return texts;
    }
};

} // namespace

// The bad file stands in the middle to show that a failure neither stops the files after it nor
// leaves a job behind.
TEST_F(JobsTest, AddingThreeFilesOfWhichTheSecondIsNoMedia)
{
    MainWindow& form = Start();
    const QString first = CopyAs(AvClip(), "first.mp4");
    const QString notes = m_tmp.filePath("notes.txt");
    {
        // The inner block closes the file, so its text is written out before the adding tries to
        // open it.
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some words, not a picture\n");
    }
    const QString third = CopyAs(AvClip(), "third.mp4");
    // Starting the window may log lines of its own. Only what comes after this point is compared.
    const qsizetype logBefore = EventsLog().size();

    Add(form, {first, notes, third});

    ASSERT_EQ(Jobs().size(), 2);
    EXPECT_EQ(Jobs()[0].source, first);
    EXPECT_EQ(Jobs()[1].source, third);
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 2);
    EXPECT_EQ(InformationBoxes(),
              QStringList{"File notes.txt is not a valid media file or its format is not supported."});

    // Three files give five entries, because the error line has an empty entry before and after
    // it. The order of the entries also shows that the files were handled in the order chosen.
    const QStringList log = EventsLog().mid(logBefore);
    ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].endsWith("-> File added: " + first));
    EXPECT_TRUE(log[1].isEmpty());
    EXPECT_TRUE(log[2].contains("-> File load error: ")) << log[2].toStdString();
    EXPECT_TRUE(log[3].isEmpty());
    EXPECT_TRUE(log[4].endsWith("-> File added: " + third));

    const Job& job = Jobs()[0];
    EXPECT_EQ(job.sourceTitleExt, "first.mp4");
    EXPECT_EQ(job.destinationTitle, "first");
    EXPECT_EQ(job.status, JobStatus::Waiting);
    EXPECT_FALSE(job.isSourceAudioFormat);
    EXPECT_EQ(job.sourceWidth, 160);
    EXPECT_EQ(job.sourceHeight, 120);
    // The length is measured from the encoded clip, whose streams need not end exactly at one
    // second, so a tenth of a second either way is allowed.
    EXPECT_NEAR(double(job.trimmedLength), 1e6, 1e5);
    EXPECT_EQ(job.timeStart, 0);
    // A new job is untrimmed: its range runs from 0 to the full length.
    EXPECT_EQ(job.timeEnd, job.trimmedLength);
    EXPECT_EQ(job.profileInd, Choices().currentProfile);
    EXPECT_EQ(job.formatInd, Choices().currentFormat);

    EXPECT_TRUE(form.jobListPanel()->GettingStartedPanel()->isHidden());
    EXPECT_EQ(form.jobListPanel()->currentIndex(), 1);
    // Adding the first jobs must switch on the commands in the list menu, the main menus and the
    // preview alike. The action's text in the message tells which one was missed.
    for (QAction* a : {form.jobListPanel()->ListMenu()->listRemoveAction(), form.jobListPanel()->ListMenu()->listClearAllAction(), form.menus()->startConversionAction(), form.menus()->fileInformationAction(), form.menus()->removeAction(),
                       form.menus()->cropVideoAction(), form.previewPanel()->snapshotAction()})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(form.jobListPanel()->EditButton()->isEnabled());
    EXPECT_TRUE(form.outputPanel()->SettingsButton()->isEnabled());
}

TEST_F(JobsTest, CancelledDialogChangesNothing)
{
    MainWindow& form = Start();
    form.fileAdding()->addVideoFiles(); // the fake dialog is cancelled
    WaitForAdding(form);
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_FALSE(form.jobListPanel()->EditButton()->isEnabled());
    // The recorded request proves that the dialog was asked for, so the empty list comes from the
    // cancel and not from a command that did nothing.
    ASSERT_EQ(m_fake->fileRequests.size(), 1);
    EXPECT_EQ(m_fake->fileRequests[0].title, "Open file");
    EXPECT_EQ(m_fake->fileRequests[0].filter, m_model->openDialogFilter);
}

// Covers sources that leave a job with unusual values: sound ahead of the picture, a stream
// without a known length, and names with several dots, none, or only an extension.
TEST_F(JobsTest, AudioFirstUnknownLengthAndTitles)
{
    MainWindow& form = Start();
    // The -map order makes sound stream 0 and the picture stream 1.
    const QString audioFirst = qmtest::Clip(
        "jobs_audio_first.mkv",
        kSound + kPicture + QStringList{"-map", "0:a", "-map", "1:v", "-c:a", "libvorbis", "-c:v", "libx264", "-shortest"});
    // A bare H.264 stream has no container around it to state a length.
    const QString raw =
        qmtest::Clip("jobs_raw.h264", kPicture + QStringList{"-c:v", "libx264", "-f", "h264"});
    const QString clip = AvClip();
    // The last three are the same mp4 clip under other names. Five jobs are expected, so neither a
    // misleading extension nor a missing one may keep a file out.
    Add(form, {audioFirst, raw, CopyAs(clip, "clip.final.avi"), CopyAs(clip, "noext"), CopyAs(clip, ".avi")});
    ASSERT_EQ(Jobs().size(), 5);

    // Sound in front makes this an audio job even though the file has a picture, and the source
    // size then stays at -1.
    EXPECT_TRUE(Jobs()[0].isSourceAudioFormat);
    EXPECT_EQ(Jobs()[0].sourceWidth, -1);
    EXPECT_EQ(Jobs()[0].sourceHeight, -1);

    // -1 means the length is unknown. Code that uses these fields must allow for it: the size
    // estimate becomes 0 and the duration text reads as zero, not as a negative time.
    EXPECT_EQ(Jobs()[1].trimmedLength, -1);
    EXPECT_EQ(Jobs()[1].timeEnd, -1);
    EXPECT_EQ(Jobs()[1].estimatedSize, 0.0);
    EXPECT_EQ(FormatDuration(Jobs()[1].trimmedLength), "00:00:00");

    // Only the last extension is dropped. For ".avi" nothing is left, so an empty title is a valid
    // result.
    EXPECT_EQ(Titles().mid(2), (QStringList{"clip.final", "noext", ""}));
}

// One list is carried through the whole test, so each step depends on the order and the current
// row left by the one before it.
TEST_F(JobsTest, RemoveMoveAndClear)
{
    MainWindow& form = Start();
    MakeJobs(form, {"a", "b", "c"});

    form.jobListPanel()->sgList()->setCurrentJob(1);
    form.jobListPanel()->removeJob();
    EXPECT_EQ(Titles(), (QStringList{"a", "c"}));
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 2);

    // These values mark job "c". They must travel with it when it moves, which shows that whole
    // jobs change places and not just their titles.
    Jobs()[1].formatInd = 1;
    Jobs()[1].brightness = 30;
    form.jobListPanel()->sgList()->setCurrentJob(0);
    form.jobListPanel()->moveJobUp(); // row 1: nothing moves
    EXPECT_EQ(Titles(), (QStringList{"a", "c"}));
    form.jobListPanel()->sgList()->setCurrentJob(1);
    form.jobListPanel()->moveJobDown(); // last row: nothing moves
    EXPECT_EQ(Titles(), (QStringList{"a", "c"}));
    form.jobListPanel()->moveJobUp();
    EXPECT_EQ(Titles(), (QStringList{"c", "a"}));
    EXPECT_EQ(form.jobListPanel()->sgList()->currentJob(), 0); // the selection follows the job
    EXPECT_EQ(Jobs()[0].formatInd, 1);
    EXPECT_EQ(Jobs()[0].brightness, 30);
    form.jobListPanel()->moveJobDown();
    EXPECT_EQ(Titles(), (QStringList{"a", "c"}));
    EXPECT_EQ(form.jobListPanel()->sgList()->currentJob(), 1);

    // The current row is still 1 after the last move, so this removes "c".
    form.jobListPanel()->removeJob(); // the last job
    EXPECT_EQ(Titles(), QStringList{"a"});
    form.jobListPanel()->sgList()->setCurrentJob(0);
    form.jobListPanel()->removeJob(); // the only job: Clear All
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 0);
    // Emptying the list switches off its Edit button and Remove command, but the snapshot action
    // and the main menu's Remove stay on. Code behind those two must therefore cope with an empty
    // list.
    EXPECT_FALSE(form.jobListPanel()->EditButton()->isEnabled());
    EXPECT_FALSE(form.jobListPanel()->ListMenu()->listRemoveAction()->isEnabled());
    EXPECT_TRUE(form.previewPanel()->snapshotAction()->isEnabled());
    EXPECT_TRUE(form.menus()->removeAction()->isEnabled()); // the Edit menu keeps its state

    form.jobListPanel()->removeJob(); // empty list: nothing happens
    form.jobListPanel()->moveJobUp();
    EXPECT_TRUE(Jobs().isEmpty());
}

TEST_F(JobsTest, RenameCommitsWhatWasTypedEvenEmpty)
{
    MainWindow& form = Start();
    // isVisible is true only when every parent is shown too, so the checks on the title editor
    // need the window on screen.
    form.show();
    MakeJobs(form, {"a", "b"});
    form.jobListPanel()->sgList()->setCurrentJob(1);
    form.jobListPanel()->renameJob();
    ASSERT_TRUE(form.jobListPanel()->edDestinationTitle()->isVisible());
    EXPECT_EQ(form.jobListPanel()->edDestinationTitle()->text(), "b");
    // The whole title is selected, so the first key typed replaces it.
    EXPECT_EQ(form.jobListPanel()->edDestinationTitle()->selectedText(), "b");
    const int destination = static_cast<int>(JobTableModel::Column::DestinationFile);
    // The editor is laid over the cell: same left edge and width as the column, with its top one
    // pixel above the row.
    EXPECT_EQ(form.jobListPanel()->edDestinationTitle()->x(), form.jobListPanel()->sgList()->columnViewportPosition(destination));
    EXPECT_EQ(form.jobListPanel()->edDestinationTitle()->y(), form.jobListPanel()->sgList()->rowViewportPosition(1) - 1);
    EXPECT_EQ(form.jobListPanel()->edDestinationTitle()->width(), form.jobListPanel()->sgList()->columnWidth(destination));
    form.jobListPanel()->edDestinationTitle()->clear();
    // The field was just emptied, and Return commits that. The old title "b" must not come back.
    QTest::keyClick(form.jobListPanel()->edDestinationTitle(), Qt::Key_Return);
    EXPECT_FALSE(form.jobListPanel()->edDestinationTitle()->isVisible());
    EXPECT_EQ(Titles(), (QStringList{"a", ""}));

    // A press on the Destination File cell of a job row opens the editor there; leaving commits.
    const QRect cell = form.jobListPanel()->sgList()->visualRect(form.jobListPanel()->sgList()->model()->index(0, destination));
    // The click goes to the viewport because the table takes its mouse input there, and visualRect
    // is in viewport coordinates as well.
    QTest::mouseClick(form.jobListPanel()->sgList()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(form.jobListPanel()->edDestinationTitle()->isVisible());
    EXPECT_EQ(form.jobListPanel()->sgList()->currentJob(), 0);
    form.jobListPanel()->edDestinationTitle()->setText("renamed");
    // Calls the commit directly. No change of keyboard focus is simulated.
    form.jobListPanel()->finishTitleEdit();
    EXPECT_EQ(Titles(), (QStringList{"renamed", ""}));
}

TEST_F(JobsTest, SelectingARowMakesItsPairCurrentAndApplyToAllSpreadsIt)
{
    MainWindow& form = Start();
    ASSERT_GE(Profiles().size(), 2);
    ASSERT_GE(Profiles()[0].formats.size(), 2);
    MakeJobs(form, {"a", "b"});
    // Only the second job gets the pair 0/1. The first keeps format 0, so the later checks can
    // tell whether the pair was spread.
    Jobs()[1].profileInd = 0;
    Jobs()[1].formatInd = 1;
    JobGrid* grid = form.jobListPanel()->sgList();
    grid->setCurrentJob(1);
    // Moving the current row from code does not emit clicked, so the signal is sent by hand to
    // take the path of a user's click.
    emit grid->clicked(grid->currentIndex());
    EXPECT_EQ(Choices().currentProfile, 0);
    EXPECT_EQ(Choices().currentFormat, 1);
    EXPECT_EQ(form.outputPanel()->lblProfile()->text(), Profiles()[0].formats[1].title);

    // A click that unchecks "Apply to all" spreads nothing; one that checks it does.
    form.outputPanel()->chApplyToAll()->setChecked(true);
    form.outputPanel()->chApplyToAll()->click();
    EXPECT_EQ(Jobs()[0].formatInd, 0);
    form.outputPanel()->chApplyToAll()->click();
    EXPECT_EQ(Jobs()[0].formatInd, 1);
    // MakeJobs sets no estimate, so a size above zero shows that spreading the pair also worked
    // out the sizes anew.
    EXPECT_GT(Jobs()[0].estimatedSize, 0.0);
}

// The windows over the list ask the job list panel, which answers from the
// other panels and the engine.
TEST_F(JobsTest, TheJobListPanelAnswersTheWindowsOverTheList)
{
    MainWindow& form = Start();
    JobListPanel* panel = form.jobListPanel();
    // The four windows must share this one panel as host. The cast turns the panel into the base
    // pointer type, so that both sides compare the same kind of address.
    for (JobListHost* host : {form.profileChooser()->host(), form.formatSettingsWindow()->host(), form.trimEditor()->host(),
                              form.cropEditor()->host()})
        EXPECT_EQ(host, static_cast<JobListHost*>(panel));

    // -1 is the answer while no job is selected, so callers must check it before using it as an
    // index.
    EXPECT_EQ(panel->selectedJobIndex(), -1);
    MakeJobs(form, {"a", "b"});
    panel->sgList()->setCurrentJob(1);
    EXPECT_EQ(panel->selectedJobIndex(), 1);
    // Both states are tried, so an answer that never changes cannot pass.
    for (bool checked : {false, true}) {
        form.outputPanel()->chApplyToAll()->setChecked(checked);
        EXPECT_EQ(panel->appliesToAllJobs(), checked);
    }
    form.previewPanel()->VolumeTrackBar()->setValue(90);
    EXPECT_EQ(panel->previewVolume(), 90);
    ASSERT_NE(form.encoder(), nullptr);
    // Addresses are compared: the panel must hand out the encoder's own decoder and not another
    // instance.
    EXPECT_EQ(panel->probingDecoder(), &form.encoder()->decoder());

    ASSERT_GE(Profiles().size(), 1);
    ASSERT_GE(Profiles()[0].formats.size(), 2);
    Choices().currentProfile = 0;
    Choices().currentFormat = 1;
    // Changing the choices does not by itself promise a new label. The call has to read them and
    // show the title of format 1.
    panel->showCurrentProfile();
    EXPECT_EQ(form.outputPanel()->lblProfile()->text(), Profiles()[0].formats[1].title);

    panel->showWarning(QStringLiteral("careful"));
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().icon, QMessageBox::Warning);
    EXPECT_EQ(m_fake->messages.last().text, QStringLiteral("careful"));
}

// Files dropped on the grid join the list as if chosen; a drop of nothing
// that is a local file or folder is refused.
TEST_F(JobsTest, DroppedFilesJoinTheListAndOtherDropsAreRefused)
{
    MainWindow& form = Start();
    const QString clip = CopyAs(AvClip(), QStringLiteral("dropped.mp4"));
    // Item views receive drag and drop events on their viewport, so the events are sent there and
    // not to the grid itself.
    QWidget* target = form.jobListPanel()->sgList()->viewport();
    struct Case {
        const char* what;
        QList<QUrl> urls;
        bool accepted;
    };
    const Case cases[] = {
        {"a web address", {QUrl(QStringLiteral("https://example.invalid/a.mp4"))}, false},
        {"a missing file", {QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("missing.mp4")))}, false},
        {"a media file", {QUrl::fromLocalFile(clip)}, true},
    };
    for (const Case& c : cases) {
        // The events keep only a pointer to the data, so it is declared before them and outlives
        // both.
        QMimeData data;
        data.setUrls(c.urls);
        // An enter event comes before the drop, as in a real drag. Both must agree on whether the
        // data is welcome.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.what;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_EQ(drop.isAccepted(), c.accepted) << c.what;
    }
    // The adding starts on the next turn of the event loop, not inside the drop.
    EXPECT_TRUE(m_model->jobs.isEmpty());
    // Waits first until the adding has begun or has already produced a job. Otherwise the wait
    // after it could run while nothing is under way yet.
    ASSERT_TRUE(AwaitCondition([&] { return form.fileAdding()->isAdding() || !m_model->jobs.isEmpty(); }, 30000));
    WaitForAdding(form);
    // A count of one also shows that the two refused drops added nothing later on.
    ASSERT_EQ(m_model->jobs.count(), 1);
    EXPECT_EQ(QFileInfo(m_model->jobs.at(0).source).fileName(), QStringLiteral("dropped.mp4"));
}

// The button is pressed for an existing folder, a web address and a missing folder. The single
// recorded opening must be the first, so text typed into the field is not simply passed on to the
// system.
TEST_F(JobsTest, FindTargetOpensOnlyAnExistingFolder)
{
    MainWindow& form = Start();
    form.outputPanel()->edDestinationFolder()->setText(m_tmp.path());
    form.outputPanel()->FindTargetButton()->click();
    form.outputPanel()->edDestinationFolder()->setText("https://example.invalid/run.sh");
    form.outputPanel()->FindTargetButton()->click();
    form.outputPanel()->edDestinationFolder()->setText(m_tmp.filePath("missing"));
    form.outputPanel()->FindTargetButton()->click();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(m_tmp.path()));
}

TEST_F(JobsTest, GridWithManyJobsDrawsAndScrolls)
{
    MainWindow& form = Start();
    form.resize(721, 606);
    form.show();
    QStringList titles;
    for (int i = 0; i < 1000; ++i)
        titles << QStringLiteral("a rather long source name number %1 that ends in an ellipsis").arg(i);
    // A thousand rows with titles too long for their column make the drawing go through both
    // shortening and scrolling.
    MakeJobs(form, titles);
    Jobs()[2].estimatedSize = 6.5625;
    form.jobListPanel()->sgList()->setCurrentJob(2);
    // grab paints the window at once, so the rows are drawn without waiting for the event loop.
    const QImage shot = form.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Saving the picture is optional, for looking at it by eye. It depends on the environment
    // variable and does not affect the result.
    if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR"))
        shot.save(qEnvironmentVariable("QM_GRAB_DIR") + "/main-window-jobs.png");
    form.jobListPanel()->sgList()->scrollToBottom();
    EXPECT_FALSE(form.grab().isNull());
}

// The light separator lines lie on the last pixel of each column, across the
// rows and the room below them, and none lies past the last column.
TEST_F(JobsTest, SeparatorLinesLieOnTheColumnBorders)
{
    MainWindow& form = Start();
    form.resize(721, 606);
    form.show();
    MakeJobs(form, {"a", "b"});
    // With a width other than the default, lines drawn at fixed places would miss the border. They
    // have to follow the header.
    form.jobListPanel()->sgList()->horizontalHeader()->resizeSection(1, 130); // a border the user moved
    // Lets the pending layout and resize events run before the picture is taken.
    QApplication::processEvents();
    const QImage shot = form.jobListPanel()->sgList()->viewport()->grab().toImage();
    const QColor line(0xE6, 0xE6, 0xE6);
    // Each border is the column's left edge plus its width minus 1; a column of 132 at 0 gives
    // 131. Borders right of the viewport are left out. The positions are used directly as image
    // pixels, which assumes a device pixel ratio of 1.
    QList<int> borders; // those in sight
    for (int c = 0; c < form.jobListPanel()->sgList()->model()->columnCount(); ++c)
        if (const int x = form.jobListPanel()->sgList()->columnViewportPosition(c) + form.jobListPanel()->sgList()->columnWidth(c) - 1; x < shot.width())
            borders << x;
    // A pixel row near the bottom, where no job is drawn. The assertion after it makes sure that
    // it really lies below the second row.
    const int below = shot.height() - 3;
    ASSERT_GT(below, form.jobListPanel()->sgList()->rowViewportPosition(1) + form.jobListPanel()->sgList()->rowHeight(1));
    // Works both ways: each border must have the line colour, and no other pixel across the full
    // width may have it. That also rules out a line past the last column.
    for (int x = 0; x < shot.width(); ++x)
        EXPECT_EQ(shot.pixelColor(x, below) == line, borders.contains(x)) << "x " << x;
    // Over a job row that is not current, too.
    const int row = form.jobListPanel()->sgList()->rowViewportPosition(1) + form.jobListPanel()->sgList()->rowHeight(1) / 2;
    // Only the borders are checked here, since text and cell backgrounds lie between them.
    for (int x : borders)
        EXPECT_EQ(shot.pixelColor(x, row), line) << "x " << x;
}
