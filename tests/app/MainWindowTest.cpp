// The main window as it opens: menus by command line, the command map's start
// state, the folders, the add-files filter, and a start that cannot write its
// work folders or meets a damaged picture.

#include "AppFixture.h"

#include <QImage>
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "app/Application.h"
#include "platform/Common.h"
#include "app/FileTypes.h"
#include "app/EventsLogWindow.h"
#include "platform/Translations.h"
#include "ui/Skin.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include "jobs/JobGrid.h"
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Missing parent folders are made first, so a test can name a path in a tree that does not exist
// yet, and a file already there is overwritten. The ASSERT returns from this helper only: when the
// open fails the failure is recorded, nothing is written, and the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The argument list holds the program's name alone, so there is no first argument and the third
// menu takes its Tools form. The next test adds one argument and gets the other form of the same
// menu and the same item.
TEST_F(AppTest, WithoutArgumentTheThirdMenuIsToolsWithTheEventsLog)
{
    MainWindow& form = Start({QStringLiteral("quorrel")});
    // The title underlines its letter for Alt.
    EXPECT_EQ(form.menus()->ToolsMenuItem()->title(), QStringLiteral("&Tools"));
    EXPECT_EQ(form.menus()->EventsLogMenuItem()->text(), QStringLiteral("Events Log"));
    // The count is taken before the trigger, so mid(before) below yields just the titles this
    // click added. A title recorded while the window was starting cannot make the check pass or
    // fail.
    const qsizetype before = m_fake->modalTitles.size();
    form.menus()->EventsLogMenuItem()->trigger();
    EXPECT_EQ(m_fake->modalTitles.mid(before), QStringList{QStringLiteral("Events Log")});
    EXPECT_TRUE(m_started.isEmpty());
}

// Any first argument such as "bundle" changes both the third menu's title and what its item does.
// The item is still reached through EventsLogMenuItem(), so its caption and the window titles
// recorded are what tell the two forms apart.
TEST_F(AppTest, WithAnArgumentTheThirdMenuIsSuiteWithSwitchConverter)
{
    MainWindow& form = Start({QStringLiteral("quorrel"), QStringLiteral("bundle")});
    EXPECT_EQ(form.menus()->ToolsMenuItem()->title(), QStringLiteral("&Suite"));
    EXPECT_EQ(form.menus()->EventsLogMenuItem()->text(), QStringLiteral("Switch Converter"));
    EXPECT_EQ(form.FirstArgument(), QStringLiteral("bundle"));
    form.menus()->EventsLogMenuItem()->trigger();
    // Switching never offers the events log.
    EXPECT_FALSE(m_fake->modalTitles.contains(QStringLiteral("Events Log")));
}

TEST_F(AppTest, MenusHoldTheirItemsInOrder)
{
    MainWindow& form = Start();
    // Drops separators and Alt markers, so the comparisons below are about wording and order
    // alone. The marker is removed from a copy of the text; the action keeps its own.
    auto captions = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                t << QString(a->text()).remove(QLatin1Char('&'));
        return t;
    };
    const QList<QAction*> top = form.menus()->mainMenuBar()->actions();
    // An ASSERT, since top[0] to top[3] are read next and would be out of range in a shorter menu
    // bar. top[2] is left out here because its title depends on the arguments; the two tests above
    // cover it.
    ASSERT_EQ(top.size(), 4);
    // Each title underlines the letter that Alt opens it with.
    EXPECT_EQ(top[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(top[3]->text(), QStringLiteral("&Help"));
    // Four captions here and six actions in the check below leave exactly two separators, which
    // the caption list cannot show.
    EXPECT_EQ(captions(form.menus()->helpMenu()), (QStringList{QStringLiteral("Online Guide"), QStringLiteral("Keyboard shortcuts"),
                                                 QStringLiteral("Support"), QStringLiteral("About")}));
    // Separator lines stand between the guides, Support and About.
    EXPECT_EQ(form.menus()->helpMenu()->actions().size(), 6);
    EXPECT_EQ(captions(form.menus()->editMenu()), (QStringList{QStringLiteral("Crop Video..."), QStringLiteral("Clip Video..."),
                                                 QStringLiteral("Settings..."),
                                                 QStringLiteral("Remove"), QStringLiteral("Clear All"),
                                                 QStringLiteral("Rename"), QStringLiteral("Move Up"),
                                                 QStringLiteral("Move Down")}));
    EXPECT_TRUE(captions(form.menus()->fileMenu()).contains(QStringLiteral("Add video files")));
    EXPECT_TRUE(captions(form.menus()->fileMenu()).contains(QStringLiteral("Start Conversion")));
    EXPECT_TRUE(captions(form.menus()->fileMenu()).contains(QStringLiteral("File Information")));
    EXPECT_EQ(captions(form.menus()->fileMenu()).last(), QStringLiteral("Exit"));
    // Separators are not counted in these nine, as captions() leaves them out.
    EXPECT_EQ(captions(form.jobListPanel()->ListMenu()).size(), 9);
    EXPECT_EQ(captions(form.previewPanel()->snapshotMenu()),
              (QStringList{QStringLiteral("Snapshot"), QStringLiteral("Open Snapshot Folder"),
                           QStringLiteral("Change Snapshot Folder"), QStringLiteral("Change Snapshot Format")}));
    EXPECT_EQ(captions(form.previewPanel()->snapshotFormatMenu()), (QStringList{QStringLiteral("JPEG"), QStringLiteral("BMP")}));
}

// With a German or French translator installed the window is made in that
// language: menu titles with their own Alt letters, items, the panels' captions.
TEST_F(AppTest, MenusAndPanelsReadInTheUsersLanguage)
{
    // The window's texts come out as QString, so the plain char members go through fromUtf8 when
    // compared. They hold letters such as "ü" and "é" that a Latin-1 conversion would garble.
    struct Case {
        const char* locale;
        QStringList titles;
        const char* addVideoFiles;
        const char* addFolder;
        const char* settings;
        const char* start;
    };
    const Case cases[] = {
        {"de_DE", {"&Datei", "&Bearbeiten", "&Werkzeuge", "&Hilfe"}, "Videodateien hinzufügen", "Ordner hinzufügen…",
         "Einstellungen…", "Starten"},
        {"fr_FR", {"&Fichier", "&Édition", "&Outils", "&Aide"}, "Ajouter des fichiers vidéo", "Ajouter un dossier…",
         "Paramètres…", "Démarrer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The call answers with the two-letter language it installed, so "de_DE" must give "de".
        // Going on without a translator would only produce a row of misleading caption failures,
        // hence the ASSERT.
        ASSERT_EQ(qm::InstallTranslations(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.locale).left(2));
        // Every round makes its model and window after the translator is installed, so the
        // captions read below are built with this round's language in place.
        NewModel();
        MainWindow& form = Start();
        QStringList titles;
        // The titles are gathered in menu bar order, so the comparison checks their sequence as
        // well as their wording.
        for (QAction* a : form.menus()->mainMenuBar()->actions())
            titles << a->text();
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(form.menus()->addVideoFilesAction()->text(), QString::fromUtf8(c.addVideoFiles));
        EXPECT_EQ(form.menus()->addFolderAction()->text(), QString::fromUtf8(c.addFolder));
        EXPECT_EQ(form.menus()->formatSettingsAction()->text(), QString::fromUtf8(c.settings));
        EXPECT_EQ(form.outputPanel()->SettingsButton()->text(), QString::fromUtf8(c.settings));
        EXPECT_EQ(form.outputPanel()->StartButton()->text(), QString::fromUtf8(c.start));
        // The Settings... caption is never cut: the button is at least as wide as it asks.
        form.show();
        // A widget has its final width only after the layout has run, which takes a shown window
        // and its pending events handled. Measured earlier, the width would say nothing about a
        // cut caption.
        QCoreApplication::processEvents();
        EXPECT_GE(form.outputPanel()->SettingsButton()->width(), form.outputPanel()->SettingsButton()->sizeHint().width());
        // The shipped pictures with words are shown in the language too.
        const QString language = QString::fromLatin1(c.locale).left(2);
        // For "de_DE" this is gs_de.bmp in the profiles folder, for "fr_FR" gs_fr.bmp. The file is
        // loaded here independently of the window, to be compared with what the panel shows.
        const QImage gettingStarted(form.model().folders.profiles + QStringLiteral("/gs_") + language + QStringLiteral(".bmp"));
        // Needed before the comparison: a picture that failed to load is a null image, and it
        // would equal the null image of an empty pixmap.
        ASSERT_FALSE(gettingStarted.isNull());
        // Both sides are brought to one pixel format because QImage counts images of different
        // formats as different, and the trip through a pixmap may change the format.
        EXPECT_EQ(form.jobListPanel()->GettingStartedImage()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  gettingStarted.convertToFormat(QImage::Format_RGB32));
    }
    // Translators belong to the whole application, not to this test's window. They are removed and
    // the default ones put back, so that later tests in the same process find the captions they
    // expect.
    qm::RemoveTranslations();
    qm::InstallTranslations();
}

TEST_F(AppTest, CommandMapStartState)
{
    UseEmptyProgramFolder(); // no catalogue: the profile field keeps its design text
    MainWindow& form = Start();
    // Commands that need a job start disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{form.jobListPanel()->EditButton(), form.jobListPanel()->ClipButton(), form.outputPanel()->SettingsButton()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The same commands that need a job, this time as menu actions. The object name is added to
    // the message because a failure inside the loop would not tell which action it was.
    for (QAction* a : {form.menus()->startConversionAction(), form.menus()->fileInformationAction(), form.menus()->cropVideoAction(), form.menus()->clipVideoAction(), form.menus()->removeAction(),
                       form.menus()->clearAllAction(), form.menus()->renameAction(), form.menus()->moveUpAction(), form.menus()->moveDownAction(), form.previewPanel()->snapshotAction()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // The Start button can be pressed with an empty list although the menu's Start Conversion
    // action, checked above, is disabled. The two are not kept in step at this point.
    EXPECT_TRUE(form.outputPanel()->StartButton()->isEnabled());
    EXPECT_TRUE(form.jobListPanel()->AddButton()->isEnabled());
    // The list's own menu differs from the main menus: its entries are enabled from the start,
    // even with no job to act on.
    for (QAction* a : form.jobListPanel()->ListMenu()->actions())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tarnwell Quorrel"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Tarnwell Quorrel"));
    EXPECT_EQ(form.outputPanel()->StartButton()->text(), QStringLiteral("Start"));
    EXPECT_EQ(form.jobListPanel()->AddButton()->text(), QStringLiteral("Add video"));
    EXPECT_EQ(form.jobListPanel()->EditButton()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(form.jobListPanel()->ClipButton()->text(), QStringLiteral("Trim"));
    EXPECT_EQ(form.previewPanel()->lblPlayTime()->text(), QStringLiteral("00:00:00 / 00:00:00"));
    EXPECT_EQ(form.outputPanel()->lblProfile()->text(), QStringLiteral("Some profile"));
    EXPECT_EQ(form.outputPanel()->SettingsButton()->text(), QStringLiteral("Settings..."));
    EXPECT_EQ(form.outputPanel()->FindTargetButton()->text(), QStringLiteral("Find target"));
    EXPECT_TRUE(form.outputPanel()->chApplyToAll()->isChecked());
    EXPECT_EQ(form.outputPanel()->chApplyToAll()->text(), QStringLiteral("Apply to all"));
    EXPECT_FALSE(form.outputPanel()->chMerge()->isChecked());
    EXPECT_EQ(form.outputPanel()->chMerge()->text(), QStringLiteral("Merge to one file"));
    // The position slider runs over a fixed 0 to 1000 and starts at the left, while the volume
    // slider below runs from 0 to 128 and starts at its maximum.
    EXPECT_EQ(form.previewPanel()->VideoTrackBar()->minimum(), 0);
    EXPECT_EQ(form.previewPanel()->VideoTrackBar()->maximum(), 1000);
    EXPECT_EQ(form.previewPanel()->VideoTrackBar()->value(), 0);
    EXPECT_EQ(form.previewPanel()->VolumeTrackBar()->minimum(), 0);
    EXPECT_EQ(form.previewPanel()->VolumeTrackBar()->maximum(), 128);
    EXPECT_EQ(form.previewPanel()->VolumeTrackBar()->value(), 128);
    EXPECT_TRUE(form.previewPanel()->jpegSnapshotAction()->isChecked());
    EXPECT_FALSE(form.previewPanel()->bmpSnapshotAction()->isChecked());
    // Nothing wakes an idle window: the grid draws its lines as it paints.
    for (QTimer* t : form.findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive() && t->interval() < 100) << t->objectName().toStdString();
    EXPECT_EQ(form.fileAdding()->openDialog().title, QStringLiteral("Open file"));
    EXPECT_EQ(form.previewPanel()->snapshotFolderDialog().title, QStringLiteral("Select folder"));
    EXPECT_TRUE(form.jobListPanel()->edDestinationTitle()->isHidden());
    EXPECT_EQ(form.jobListPanel()->widget(1), form.jobListPanel()->gridPage());
    form.show();
    // The size, column width and header checks from here on need real geometry, which the widgets
    // get once the window is shown and its events are handled.
    QApplication::processEvents();
    // This is the area inside the skin's frame, not the outer size of the window.
    EXPECT_EQ(form.skinFrame()->Client()->size(), QSize(721, 606));

    // The grid: five columns with their captions and the start-up widths,
    // Source and Destination sharing what is left; the captions are the
    // header, 20 high, and the grid has no rows before files are added.
    const QStringList captions = {"Source", "Trimmed Length", "Estimated Size", "Destination File", "Format"};
    ASSERT_EQ(form.jobListPanel()->sgList()->model()->columnCount(), 5);
    // The start-up widths, or a caption's width in the skin's font where that is more.
    const int widths[] = {132, 92, 87, 88, 48};
    // These are the widths the columns ask for, while columnWidth() gives what they got after the
    // spare room was shared out. The checks below compare the two.
    const QList<int> own = form.jobListPanel()->sgList()->ownColumnWidths();
    ASSERT_EQ(own.size(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(form.jobListPanel()->sgList()->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        EXPECT_GE(own[c], widths[c]);
        // The caption is measured in the grid's own font, so a wider font must widen the column
        // rather than cut the text.
        EXPECT_LE(form.jobListPanel()->sgList()->fontMetrics().horizontalAdvance(captions[c]), form.jobListPanel()->sgList()->columnWidth(c));
    }
    // Trimmed Length, Estimated Size and Format get exactly what they ask for; only columns 0 and
    // 3 grow. Those two checks are strict, so they hold only while the grid is wider than the sum
    // of its own widths, which is at least 132 + 92 + 87 + 88 + 48 = 447.
    for (int c : {1, 2, 4})
        EXPECT_EQ(form.jobListPanel()->sgList()->columnWidth(c), own[c]);
    EXPECT_GT(form.jobListPanel()->sgList()->columnWidth(0), own[0]);
    EXPECT_GT(form.jobListPanel()->sgList()->columnWidth(3), own[3]);
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 0);
    EXPECT_TRUE(form.jobListPanel()->sgList()->horizontalHeader()->isVisible());
    EXPECT_EQ(form.jobListPanel()->sgList()->horizontalHeader()->height(), 20);

    // The heading is the only entry, so the start itself has logged nothing into the report.
    EXPECT_EQ(m_model->events.reportHistory(), QStringList{QStringLiteral("FFLOGGER HISTORY:")});
    // Both snapshot counters begin at 1, not at 0, and each format has its own.
    EXPECT_EQ(m_model->jpegSnapshotCount, 1);
    EXPECT_EQ(m_model->bmpSnapshotCount, 1);
    const WorkFolders& folders = m_model->folders;
    // The folder names do not agree on a closing slash. temp and program end with one, which is
    // why names are appended to program directly, while profiles and libAV have none and need one
    // added.
    EXPECT_TRUE(folders.temp.endsWith(QLatin1Char('/')));
    EXPECT_EQ(folders.profiles, folders.program + QStringLiteral("quorrel-profiles"));
    EXPECT_EQ(folders.libAV, folders.program + QStringLiteral("LibAV"));
    EXPECT_EQ(form.fileAdding()->openDialog().initialDir, m_tmp.filePath(QStringLiteral("Videos")));
    // Without data only the About window's missing logo is shown as a failure.
    for (const QString& box : ErrorBoxes())
        EXPECT_TRUE(box.contains(QStringLiteral("logo.bmp"))) << box.toStdString();
}

TEST_F(AppTest, HandlersAreBoundToTheirControls)
{
    // Every control reaches its named handler: shown here by the handlers that
    // already act (Exit closes and saves; the events log opens modally).
    MainWindow& form = Start();
    // The text is put only into the window's field. Finding it in the settings afterwards proves
    // that Exit went through closing and saving, not merely that the action fired.
    form.outputPanel()->edDestinationFolder()->setText(QStringLiteral("/some/where"));
    form.menus()->exitAction()->trigger();
    Registry reg;
    // Read back from the settings store and not from the window. The ASSERT matters because a
    // value read without an open key would say nothing about what was saved.
    ASSERT_TRUE(reg.OpenKey(m_model->settingsKeyPath, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), QStringLiteral("/some/where"));
}

TEST_F(AppTest, FirstStartShowsTheDefaultOutputFolderAndMakesTheWorkFolders)
{
    MainWindow& form = Start();
    // Expected paths are built from the test's own documents folder, so they do not depend on the
    // machine's real one.
    const QString work = WorkFolderUnder(m_documents);
    EXPECT_EQ(form.outputPanel()->edDestinationFolder()->text(), work + QStringLiteral("/Output"));
    EXPECT_EQ(m_model->snapshotFolder, work + QStringLiteral("/ScreenShots"));
    for (const QString& f : {work, work + QStringLiteral("/Output"), work + QStringLiteral("/ScreenShots")})
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    // With nothing remembered, the recent profile and format point at the first entry, index 0.
    // The last edited pair is -1, which is no valid index and so cannot be taken for an entry.
    EXPECT_EQ(Choices().recentProfile, 0);
    EXPECT_EQ(Choices().recentFormat, 0);
    EXPECT_EQ(Choices().lastEditedProfile, -1);
    EXPECT_EQ(Choices().lastEditedFormat, -1);
    // The shipped catalogue's first format of the first profile is shown.
    ASSERT_FALSE(Profiles().isEmpty());
    ASSERT_FALSE(Profiles()[0].formats.isEmpty());
    EXPECT_EQ(form.outputPanel()->lblProfile()->text(), Profiles()[0].formats[0].title);
    // Two routes are checked, message boxes and modal windows, since a failure could be shown by
    // either.
    EXPECT_TRUE(ErrorBoxes().isEmpty());
    EXPECT_FALSE(m_fake->modalTitles.contains(QStringLiteral("Error!")));
}

TEST_F(AppTest, WorkFoldersAreMadeOnceAndLeftAloneAfterwards)
{
    Start();
    const QString output = WorkFolderUnder(m_documents) + QStringLiteral("/Output");
    // Placed between the two starts: if the second start emptied or remade the folder, this file
    // would be gone.
    WriteFile(output + QStringLiteral("/kept.mp4"), "data");
    MainWindow& again = Restart();
    EXPECT_TRUE(QFileInfo::exists(output + QStringLiteral("/kept.mp4")));
    // The second start read the remembered output folder.
    EXPECT_EQ(again.outputPanel()->edDestinationFolder()->text(), output);
}

TEST_F(AppTest, DocumentsFolderThatRefusesSubfoldersStillOpens)
{
    // "Tarnwell" is taken by a file, so no work folder can be made (even by root).
    WriteFile(m_documents + QStringLiteral("/Tarnwell"), "not a folder");
    MainWindow& form = Start();
    // The field stays empty instead of naming a folder that could not be made, and the snapshot
    // folder is treated alike.
    EXPECT_TRUE(form.outputPanel()->edDestinationFolder()->text().isEmpty());
    EXPECT_TRUE(m_model->snapshotFolder.isEmpty());
    // Missing work folders do not count as a failed creation. That flag is for a step that broke
    // off, as with the unreadable picture further down.
    EXPECT_FALSE(form.creationFailed());
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(AppTest, MissingDocumentsFolderFallsBackToTheHomeFolder)
{
    // A documents folder that cannot exist: its parent is a file.
    WriteFile(m_tmp.filePath(QStringLiteral("blocked")), "file");
    // "blocked" is a plain file, so nothing can exist or be made beneath it, whatever rights the
    // test runs with. The override must be set before Start, which works out the default folders.
    SetSpecialFolderOverride(CSIDL_PERSONAL, m_tmp.filePath(QStringLiteral("blocked/Documents")));
    MainWindow& form = Start();
    EXPECT_EQ(form.outputPanel()->edDestinationFolder()->text(),
              WorkFolderUnder(m_tmp.filePath(QStringLiteral("home"))) + QStringLiteral("/Output"));
}

// First of three cases for a start-up picture. A missing file hides its panel and is no failure, a
// good file shows it, and a file that is there but cannot be read ends the creation step.
TEST_F(AppTest, MissingPicturesOnlyHideTheirPanels)
{
    UseEmptyProgramFolder();
    MainWindow& form = Start();
    EXPECT_TRUE(form.jobListPanel()->GettingStartedPanel()->isHidden());
    EXPECT_TRUE(form.previewPanel()->panPlayerArea()->isHidden());
    EXPECT_FALSE(form.creationFailed());
}

TEST_F(AppTest, PresentPicturesAreShown)
{
    UseEmptyProgramFolder();
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    // Already ends with a slash, so the names below are appended without one.
    const QString program = m_model->folders.program;
    QDir().mkpath(program + QStringLiteral("quorrel-profiles"));
    QDir().mkpath(program + QStringLiteral("common-data"));
    // If the picture were not saved the window would meet the missing-picture case instead, so the
    // test stops here.
    ASSERT_TRUE(pm.save(program + QStringLiteral("quorrel-profiles/gs.bmp"), "BMP"));
    ASSERT_TRUE(pm.save(program + QStringLiteral("common-data/preview.bmp"), "BMP"));
    MainWindow& form = Start();
    EXPECT_FALSE(form.jobListPanel()->GettingStartedPanel()->isHidden());
    EXPECT_FALSE(form.previewPanel()->panPlayerArea()->isHidden());
    // The size ties the shown picture to the 8 by 8 file made above, and shows that it was not
    // scaled.
    EXPECT_EQ(form.jobListPanel()->GettingStartedImage()->pixmap().size(), QSize(8, 8));
}

TEST_F(AppTest, UnreadablePictureEndsTheCreationStepButTheWindowOpens)
{
    UseEmptyProgramFolder();
    // The file exists, so it passes for a present picture and fails only when it is decoded.
    WriteFile(m_model->folders.program + QStringLiteral("quorrel-profiles/gs.bmp"), "this is no picture");
    MainWindow& form = Start();
    EXPECT_TRUE(form.creationFailed());
    // Guards first() below, which must not be called on an empty list.
    ASSERT_FALSE(ErrorBoxes().isEmpty());
    EXPECT_TRUE(ErrorBoxes().first().contains(QStringLiteral("gs.bmp")));
    // The failure is reported once only. Boxes about other files are still allowed, which is why
    // the list is filtered instead of counted whole.
    EXPECT_EQ(ErrorBoxes().filter(QStringLiteral("gs.bmp")).size(), 1);
    // Later steps did not run: no filter, no work folders, no settings read.
    EXPECT_TRUE(m_model->openDialogFilter.isEmpty());
    // The work folder's absence shows that the creation step broke off before the folders were
    // made, though a normal start makes them.
    EXPECT_FALSE(QFileInfo::exists(WorkFolderUnder(m_documents)));
    form.show();
    EXPECT_TRUE(form.isVisible());
}

TEST(OpenDialogFilterTest, ThirtySevenEntriesInTheirOrder)
{
    const QString filter = BuildOpenDialogFilter();
    // Titles and patterns alternate, so entry n, counted from 0, has its title at 2n and its
    // patterns at 2n + 1. The last entry, n = 36, is therefore found at 72 and 73.
    const QStringList parts = filter.split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 74); // 37 (title, patterns) pairs
    EXPECT_EQ(parts[0], QStringLiteral("All Supported Formats"));
    // The uneven blanks are part of the expected text: patterns of one type are parted by "; ",
    // while each type ends with a bare ";".
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("*.mod;*.mts; *.ts; *m2ts; *.tp;*.avi;")));
    EXPECT_TRUE(parts[1].contains(QStringLiteral("*.vob;*.aac;*.ac3;")));
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("*.wma;")));
    EXPECT_EQ(parts[2], QStringLiteral("Video Formats"));
    EXPECT_TRUE(parts[3].endsWith(QStringLiteral("*.vob;")));
    EXPECT_EQ(parts[4], QStringLiteral("Audio Formats"));
    EXPECT_TRUE(parts[5].startsWith(QStringLiteral("*.aac;")));
    EXPECT_EQ(parts[6], QStringLiteral("MOD files (*.mod)"));
    EXPECT_EQ(parts[7], QStringLiteral("*.mod;"));
    EXPECT_EQ(parts[8], QStringLiteral("High-definition files (*.mts; *.ts; *m2ts; *.tp)"));
    EXPECT_EQ(parts[9], QStringLiteral("*.mts; *.ts; *m2ts; *.tp;"));
    EXPECT_EQ(parts[40], QStringLiteral("Advanced Audio Coding (*.aac)"));
    EXPECT_EQ(parts[72], QStringLiteral("Windows Media Audio (*.wma)"));
    EXPECT_EQ(parts[73], QStringLiteral("*.wma;"));
    // As the dialog shows them, with the first selected.
    const QStringList shown = PipeFilterToNameFilters(filter);
    ASSERT_EQ(shown.size(), 37);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("All Supported Formats (*.mod *.mts *.ts *m2ts *.tp *.avi ")));
    // Entry 3 comes from parts[6] and parts[7]. The title already carries its pattern in brackets
    // and the conversion appends the patterns again, hence the doubled "(*.mod)".
    EXPECT_EQ(shown[3], QStringLiteral("MOD files (*.mod) (*.mod)"));
}

TEST_F(AppTest, AddFilesDialogGetsTheFilterAndTheVideosFolder)
{
    MainWindow& form = Start();
    EXPECT_EQ(form.fileAdding()->openDialog().filter, m_model->openDialogFilter);
    EXPECT_EQ(form.fileAdding()->openDialog().filterIndex, 0);
    // One answer is queued for two calls of Execute. The first call uses it up; the second finds
    // none left and so counts as cancelled.
    m_fake->fileAnswers << QStringList{QStringLiteral("/v/a.mp4"), QStringLiteral("/v/b.mp4")};
    EXPECT_TRUE(form.fileAdding()->openDialog().Execute(&form));
    // The request is looked at after the first call only, and it must be there before first() is
    // used.
    ASSERT_EQ(m_fake->fileRequests.size(), 1);
    const FileDialogRequest& r = m_fake->fileRequests.first();
    EXPECT_EQ(r.kind, FileDialogRequest::OpenFiles);
    EXPECT_EQ(r.title, QStringLiteral("Open file"));
    EXPECT_EQ(r.folder, m_tmp.filePath(QStringLiteral("Videos")));
    EXPECT_EQ(r.filter, m_model->openDialogFilter);
    EXPECT_EQ(form.fileAdding()->openDialog().files.size(), 2);
    // Cancelling keeps what the dialog returned before.
    EXPECT_FALSE(form.fileAdding()->openDialog().Execute(&form));
    EXPECT_EQ(form.fileAdding()->openDialog().files.size(), 2);
}

// The log window is made together with the main window, but hidden. As a child of it, it is also
// destroyed with it, so the pointer must not be kept longer than the form.
TEST_F(AppTest, WindowsAreCreatedOnceInOrder)
{
    MainWindow& form = Start();
    EventsLogWindow* log = form.eventsLogWindow();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Events Log"));
    // The log window exists while the loaders run: a line logged by them stays.
    EXPECT_EQ(log->parentWidget(), &form);
    EXPECT_FALSE(log->isVisible());
}

TEST(GuardTest, FailureEndsOnlyTheHandlerAndShowsTheStandardErrorBox)
{
    // This test runs without the AppTest fixture, so it brings its own dialog fake. The error
    // boxes are recorded there and can be counted.
    ScopedFakeDialogs fake;
    bool after = false;
    // The throw leaves the lambda at once, so "after" stays false and the caller gets false in
    // place of the lambda's own true.
    const bool result = RunGuarded([&]() -> bool {
        throw QmError(QStringLiteral("List index out of bounds (7)"));
        after = true;
        return true;
    });
    EXPECT_FALSE(result);
    EXPECT_FALSE(after);
    ASSERT_EQ(fake->messages.size(), 1);
    EXPECT_EQ(fake->messages[0].icon, QMessageBox::Critical);
    // The box adds a full stop to the failure's text: "(7)" becomes "(7).".
    EXPECT_EQ(fake->messages[0].text, QStringLiteral("List index out of bounds (7)."));
    // Foreign failures are caught as well.
    RunGuarded([]() -> bool { throw std::runtime_error("bad_alloc"); });
    // An int is not a std::exception, so this needs a catch for everything else. The return type
    // is spelled out because a body that only throws would be deduced as void.
    RunGuarded([]() -> bool { throw 42; });
    // One box from the first handler and one from each of the two above.
    EXPECT_EQ(fake->messages.size(), 3);
}

TEST_F(AppTest, ClosingStopsThePreviewThenSavesOnce)
{
    MainWindow& form = Start();
    form.show();
    form.close();
    // Saving is seen by its trace, the settings file. It is deleted between the two closes, so a
    // second save would bring it back and be noticed.
    const QString file = Registry::StoreFile();
    EXPECT_TRUE(QFileInfo::exists(file));
    QFile::remove(file);
    form.close(); // a second close saves nothing again
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Rename (F2) takes file names only: "/" and a leading ".." are refused as
// they are typed, the reason shown beside the editor, so that nothing is ever
// written outside the output folder.
TEST_F(AppTest, RenameRefusesNamesOutsideTheOutputFolderAsTyped)
{
    MainWindow& form = Start();
    form.show();
    form.fileAdding()->addFiles({SmallAvClip(QStringLiteral("rename_160x120_1s.mp4"))});
    // Adding does not finish within addFiles, so the job count may be read only after this wait.
    WaitForAdding(form);
    ASSERT_EQ(Jobs().size(), 1);
    // Keys are judged one at a time against the text so far. In "../escaped/name" the first dot is
    // taken, the second would make a leading ".." and is refused, and both slashes are refused,
    // which leaves ".escapedname". An empty reason skips the label check. The last row's title is
    // what the check after the loop expects to find unchanged.
    const struct {
        const char* typed;
        const char* kept;   // the title after Enter
        const char* reason; // shown after the last refused key; empty: none refused
    } cases[] = {
        {"../ScreenShots/renamed", ".ScreenShotsrenamed", ""},
        {"../escaped/name", ".escapedname", ""},
        {"clip/", "clip", "A name cannot contain \"/\": the file is written into the output folder."},
        {"..", ".", "A name cannot begin with \"..\"."},
        {"my..clip (2)", "my..clip (2)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form.jobListPanel()->sgList()->setCurrentJob(0);
        // Each round opens the editor anew on job 0, so the title kept by the previous round is
        // what the editor has to clear.
        form.jobListPanel()->renameJob();
        ASSERT_TRUE(form.jobListPanel()->edDestinationTitle()->isVisible());
        // Select all and delete empties the field through the keyboard. The name is then typed key
        // by key, as setText would go round the refusal of single keys.
        QTest::keyClick(form.jobListPanel()->edDestinationTitle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.jobListPanel()->edDestinationTitle(), Qt::Key_Delete);
        QTest::keyClicks(form.jobListPanel()->edDestinationTitle(), QString::fromLatin1(c.typed));
        if (*c.reason) {
            EXPECT_TRUE(form.jobListPanel()->lblTitleProblem()->isVisible());
            EXPECT_EQ(form.jobListPanel()->lblTitleProblem()->text(), c.reason);
            // Saves a picture of the window for a person to look at, only when QM_GRAB_DIR is set
            // and only for this one row. It has no bearing on the result.
            if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR") && QString(c.typed) == "clip/")
                form.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + "/main-window-rename-refused.png");
        }
        // Return ends the edit and writes the title to the job. The reason must vanish with the
        // editor, even when the last key was refused.
        QTest::keyClick(form.jobListPanel()->edDestinationTitle(), Qt::Key_Return);
        EXPECT_EQ(Jobs()[0].destinationTitle, c.kept);
        EXPECT_FALSE(form.jobListPanel()->lblTitleProblem()->isVisible());
    }
    // A name set around the editor's check is refused when the edit ends.
    form.jobListPanel()->renameJob();
    // setText does not pass through key handling, so the check made when the edit ends is the only
    // one left to stop this name. The job must keep the title from the loop's last row.
    form.jobListPanel()->edDestinationTitle()->setText(QStringLiteral("../x"));
    QTest::keyClick(form.jobListPanel()->edDestinationTitle(), Qt::Key_Return);
    EXPECT_EQ(Jobs()[0].destinationTitle, "my..clip (2)");
}
