// Pictures of every window for a person to look at (QM_GRAB_DIR=<folder>):
// each window opened by its own command on a program with two real jobs, in
// the skin it wears and again in the other skin.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"
#include "tests/support/NamedChild.h"
#include "tests/support/Fixtures.h"

#include "app/AboutWindow.h"
#include "app/MainMenus.h"
#include "platform/Translations.h"
#include "app/FileAdder.h"
#include <QLabel>
#include "app/ErrorWindow.h"
#include "app/EventsLogWindow.h"
#include "ui/Skin.h"
#include "catalog/ProfileChooser.h"
#include "catalog/FormatSettingsWindow.h"
#include "convert/ProgressWindow.h"
#include "editing/TrimEditor.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QSemaphore>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include "jobs/JobGrid.h"
#include <QThread>
#include <QTimer>

#include <functional>
#include "tests/support/NamedChild.h"

namespace {

using qmtest::Spin;

class WindowGrab : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_dir = qEnvironmentVariable("QM_GRAB_DIR");
        if (m_dir.isEmpty())
            GTEST_SKIP() << "set QM_GRAB_DIR to write the pictures";
        QDir().mkpath(m_dir);
    }

    // The window as it is, then dressed in the other skin.
    void Grab(QWidget* w, const QString& name, Skin worn)
    {
        Spin(100);
        EXPECT_TRUE(w->grab().save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        const QString own = w->styleSheet();
        w->setStyleSheet(SkinStyleSheet(worn == Skin::Dialogs ? Skin::MainWindow : Skin::Dialogs));
        Spin(100);
        EXPECT_TRUE(w->grab().save(m_dir + QLatin1Char('/') + name + QStringLiteral("-other-skin.png")));
        w->setStyleSheet(own);
        Spin(50);
    }

    // Two jobs of a real clip, added as the user adds them.
    void AddTwoJobs(MainWindow& form)
    {
        const QString clip = qmtest::Clip(
            QStringLiteral("grab_av_640x360_3s.mp4"),
            {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=3", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=44100:duration=3", "-c:v", "libx264", "-c:a", "aac", "-shortest"});
        m_fake->fileAnswers << QStringList{clip, clip};
        form.fileAdding()->addVideoFiles();
        WaitForAdding(form);
        ASSERT_EQ(Jobs().size(), 2);
    }

    // Runs a command that opens a modal window for real; after `settle` ms the
    // window is grabbed and closed.
    void GrabModal(const std::function<void()>& command, int settle = 1500)
    {
        m_fake->onModal = [](QDialog* d) { return d->exec(); };
        QTimer::singleShot(settle, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Grab(d, d->objectName(), Skin::Dialogs);
            d->reject();
        });
        command();
    }

    QString m_dir;
};

TEST_F(WindowGrab, EveryWindow)
{
    m_model->reporter.onError = [](const QString& message, const QString& mark) {
        ADD_FAILURE() << mark.toStdString() << ": " << message.toStdString();
    };
    MainWindow& form = Start();
    form.show();
    ASSERT_NO_FATAL_FAILURE(AddTwoJobs(form));
    form.jobListPanel()->sgList()->setCurrentJob(0);
    Grab(&form, QStringLiteral("main"), Skin::MainWindow);

    for (QMenu* menu : std::initializer_list<QMenu*>{form.menus()->fileMenu(), form.jobListPanel()->ListMenu()}) {
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        Spin(50);
        menu->grab().save(m_dir + QLatin1Char('/') + menu->objectName() + QStringLiteral(".png"));
        menu->hide();
    }

    form.openProfileChooser(nullptr);
    Spin(700); // past the chooser's delay
    Grab(form.profileChooser(), QStringLiteral("ProfileChooser"), Skin::Dialogs);
    form.profileChooser()->hide();

    GrabModal([&] { form.showFormatSettings(); });
    GrabModal([&] { form.openCropEditor(); });
    GrabModal([&] { form.openTrimEditor(); });
    GrabModal([&] { form.showFileInformation(); });
    GrabModal([&] { form.helpCommands()->showAbout(); });
    m_model->logAction(QStringLiteral("File load error: Invalid data found when processing input"));
    GrabModal([&] { form.helpCommands()->showEventsLog(); });
    // The error window itself, as a report without a listener shows it.
    GrabModal([&] {
        form.errorWindow()->report(QStringLiteral("Cannot set output file: Permission denied\r\n"
                                                  "Please choose other output folder or rename output file."),
                                   QStringLiteral("CLM_SetOutputFile"));
    });

    // The progress window while the first job converts; the run ends it.
    bool grabbed = false;
    form.outputPanel()->edDestinationFolder()->setText(m_tmp.filePath(QStringLiteral("out")));
    m_fake->onModal = [&](QDialog* d) {
        QTimer::singleShot(60000, d, [d] { d->reject(); });
        QTimer::singleShot(200, d, [&, d] {
            if (d->isVisible()) {
                Grab(d, d->objectName(), Skin::Dialogs);
                grabbed = true;
            }
        });
        return d->exec();
    };
    form.startConversion();
    EXPECT_TRUE(grabbed);
}

// The main window while files are being added: the progress line under the
// grid with its Cancel button, held at the third of four files.
TEST_F(WindowGrab, MainWhileAdding)
{
    const QString clip = qmtest::Clip(
        QStringLiteral("grab_av_640x360_3s.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=3", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=44100:duration=3", "-c:v", "libx264", "-c:a", "aac", "-shortest"});
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        files << m_tmp.filePath(QStringLiteral("holiday on the coast %1.mp4").arg(i));
        ASSERT_TRUE(QFile::copy(clip, files.last()));
    }
    QSemaphore gate;
    FileAdder::SetProbeHookForTests([&](const QString& path) {
        if (path == files[2])
            gate.tryAcquire(1, 60000);
    });
    MainWindow& form = Start();
    form.show();
    form.fileAdding()->addFiles(files);
    QDeadlineTimer limit(60000);
    while (Jobs().size() < 2 && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(Jobs().size(), 2);
    Grab(&form, QStringLiteral("main-adding"), Skin::MainWindow);
    form.resize(1, 1);
    Grab(&form, QStringLiteral("main-adding-minimum"), Skin::MainWindow);
    form.jobListPanel()->CancelAddingButton()->click();
    gate.release();
    m_window.reset(); // waits for the probes still holding the gate
    FileAdder::SetProbeHookForTests({});
}

// The main window at its smallest with a refused output name pattern and the
// message beside the field.
TEST_F(WindowGrab, MainWithARefusedOutputNamePattern)
{
    MainWindow& form = Start();
    form.show();
    form.resize(1, 1);
    form.outputPanel()->edOutputNames()->setText(QStringLiteral("{name}-{resolution}"));
    Grab(&form, QStringLiteral("main-output-names-refused"), Skin::MainWindow);
}

// The windows whose layout follows their size, at their minimum size and at a
// large one, in both skins.
TEST_F(WindowGrab, AtTheirMinimumAndLargeSizes)
{
    MainWindow& form = Start();
    form.show();
    ASSERT_NO_FATAL_FAILURE(AddTwoJobs(form));
    const struct {
        QWidget* window;
        const char* name;
        Skin worn;
    } windows[] = {
        {&form, "main", Skin::MainWindow},
        {form.errorWindow(), "ErrorWindow", Skin::Dialogs},
        {form.aboutWindow(), "AboutWindow", Skin::Dialogs},
        {form.progressWindow(), "ProgressWindow", Skin::Dialogs},
    };
    qmtest::Named<QLabel>(form.errorWindow(), "lblErrorText")
        ->setText(QStringLiteral("Cannot set output file: Permission denied\r\n"
                                 "Please choose other output folder or rename output file."));
    for (const auto& w : windows) {
        w.window->show();
        Spin(50);
        w.window->resize(1, 1);
        Grab(w.window, QString::fromLatin1(w.name) + QStringLiteral("-minimum"), w.worn);
        w.window->resize(1600, 1000);
        Grab(w.window, QString::fromLatin1(w.name) + QStringLiteral("-large"), w.worn);
        if (w.window != &form)
            w.window->hide();
    }
}

// The progress window in the middle of a run of five files, with every figure
// shown: the longest texts it normally holds.
TEST_F(WindowGrab, ProgressWindowWithItsFigures)
{
    MainWindow& form = Start();
    form.show();
    ProgressWindow& progress = *form.progressWindow();
    std::int64_t now = 0;
    progress.clock() = RunClock([&now] { return now; });
    const std::int64_t minute = 60000000;
    progress.run().plan(QList<RunTaskPlan>(5, RunTaskPlan{{}, {}, 5 * minute}));
    progress.PrepareForRun();
    qmtest::Named<QLabel>(progress, "lblConvertingTitle")->setText(
        QStringLiteral("Converting \"holiday on the coast.avi\" to \"holiday on the coast.mp4\""));
    ProgressInfo info;
    info.taskIndex = 1;
    info.fileIndex = 0;
    info.totalDuration = 5 * minute;
    info.currentDuration = 2 * minute;
    info.frameNumber = 3000;
    now = 40000;
    progress.onTaskFinished([] {
        TerminateInfo t;
        t.taskIndex = 0;
        t.finished = true;
        return t;
    }());
    now = 100000;
    progress.onTaskProgress(info);
    qmtest::Named<QLabel>(progress, "lblConvertingTitle")->setText(
        QStringLiteral("Converting \"holiday on the coast.avi\" to \"holiday on the coast.mp4\""));
    qmtest::Named<QCheckBox>(progress, "cbLowPriority")->setChecked(true);
    progress.show();
    Spin(50);
    EXPECT_EQ(qmtest::Named<QLabel>(progress, "lblFileCount")->text(), QStringLiteral("File 2 of 5"));
    Grab(&progress, QStringLiteral("ProgressWindow-figures"), Skin::Dialogs);
    qmtest::Named<QCheckBox>(progress, "cbLowPriority")->setChecked(false);
    progress.hide();
}

} // namespace

// Every kind of control with the keyboard's focus, in the window's own skin and
// in the other, side by side on one sheet; then the shortcuts list and the
// chooser opened by keys.
TEST_F(WindowGrab, FocusedControlsInBothSkins)
{
    MainWindow& form = Start();
    form.show();
    AddTwoJobs(form);
    form.jobListPanel()->sgList()->setCurrentJob(0);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QList<QWidget*> controls = {form.outputPanel()->StartButton(),    form.jobListPanel()->AddButton(),      form.jobListPanel()->sgList(),
                                      form.previewPanel()->VideoTrackBar(),  form.previewPanel()->PlayButton(),     form.previewPanel()->snapshotButton(),
                                      form.outputPanel()->imgProfileField(), form.outputPanel()->SettingsButton(), form.outputPanel()->chApplyToAll(),
                                      form.outputPanel()->edDestinationFolder(), form.outputPanel()->cbFilesAtOnce()};
    for (int skin = 0; skin < 2; ++skin) {
        const QString own = form.styleSheet();
        if (skin == 1) {
            // The other skin over the whole window, the panels included.
            form.setStyleSheet(SkinStyleSheet(Skin::Dialogs));
            form.outputPanel()->setStyleSheet(SkinStyleSheet(Skin::MainWindow));
        }
        QList<QImage> pieces;
        for (QWidget* c : controls) {
            c->setFocus(Qt::TabFocusReason);
            Spin(60);
            const QRect r = QRect(c->mapTo(&form, QPoint(0, 0)), c->size()).adjusted(-8, -8, 8, 8);
            pieces << form.grab(r.intersected(form.rect())).toImage();
        }
        int w = 0, h = 0;
        for (const QImage& p : pieces) {
            w = std::max(w, p.width());
            h += p.height() + 4;
        }
        QImage sheet(w, h, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage& p : pieces) {
            painter.drawImage(0, y, p);
            y += p.height() + 4;
        }
        painter.end();
        EXPECT_TRUE(sheet.save(m_dir + QStringLiteral("/main-focus-%1.png").arg(skin == 0 ? "own-skins" : "swapped-skins")));
        if (skin == 1) {
            form.setStyleSheet(own);
            form.outputPanel()->setStyleSheet(SkinStyleSheet(Skin::Dialogs));
        }
    }
    form.outputPanel()->imgProfileField()->setFocus(Qt::TabFocusReason);
    Spin(60);
    EXPECT_TRUE(form.grab().save(m_dir + QStringLiteral("/main-profile-field-focused.png")));
    QTest::keyClick(form.outputPanel()->imgProfileField(), Qt::Key_F4);
    Spin(100);
    ASSERT_TRUE(form.profileChooser()->isVisible());
    Grab(form.profileChooser(), QStringLiteral("chooser-by-keys"), Skin::Dialogs);
    QTest::keyClick(form.profileChooser()->focusWidget(), Qt::Key_Escape);
    GrabModal([&] { form.helpCommands()->showKeyboardShortcuts(); }, 400);
}

// The main window at its minimum size in German and in French, to look for cut captions.
TEST_F(WindowGrab, MainInGermanAndFrenchAtItsMinimumSize)
{
    for (const char* locale : {"de_DE", "fr_FR"}) {
        qm::InstallTranslations(QLocale(QString::fromLatin1(locale)));
        NewModel();
        MainWindow& form = Start();
        form.show();
        // The second start restores the first one's saved list.
        if (form.model().jobs.isEmpty())
            ASSERT_NO_FATAL_FAILURE(AddTwoJobs(form));
        form.resize(1, 1);
        Grab(&form, QStringLiteral("main-minimum-") + QString::fromLatin1(locale).left(2), Skin::MainWindow);
        for (QMenu* menu : std::initializer_list<QMenu*>{form.menus()->fileMenu(), form.menus()->editMenu()}) {
            menu->popup(form.mapToGlobal(QPoint(10, 30)));
            Spin(100);
            EXPECT_TRUE(menu->grab().save(m_dir + QLatin1Char('/') + menu->objectName() + QLatin1Char('-') +
                                          QString::fromLatin1(locale).left(2) + QStringLiteral(".png")));
            menu->hide();
        }
    }
    qm::RemoveTranslations();
    qm::InstallTranslations();
}
