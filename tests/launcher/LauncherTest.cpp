// The launcher's window: choosing, starting the chosen converter with exactly
// the launcher's file name, the missing-converter warning, Cancel, pictures.

#include "launcher/LauncherWindow.h"
#include "tests/support/NamedChild.h"
#include "tests/launcher/LauncherTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/KeysAndNames.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMap>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using suitetest::MessageBoxAnswerer;
using suitetest::RecordedArgs;

namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no window is built on a
        // folder that could not be made or filled.
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path();
        ASSERT_TRUE(suitetest::PlaceSuiteArt(m_folder));
    }
    // Deletes the folder with everything in it when the fixture goes, so it has to outlive every
    // window that uses m_folder.
    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(LauncherTest, WindowOffersBothConvertersWithTheirPictures)
{
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Welcome!"));
    EXPECT_EQ(qmtest::Child<QWidget>(form, "ClientArea")->size(), QSize(419, 221));
    EXPECT_EQ(qmtest::Child<QLabel>(form, "CaptionTitle")->text(), QStringLiteral("Welcome!"));
    EXPECT_EQ(qmtest::Child<QGroupBox>(form, "converterGroup")->title(),
              QStringLiteral("Please choose your type of conversion:"));
    EXPECT_EQ(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->text(), QStringLiteral("Skellow"));
    EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->text(), QStringLiteral("Quorrel"));
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked());
    EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
    // A pixmap that failed to load has size 0x0, so the expected sizes here also prove that the
    // picture files were read.
    EXPECT_EQ(qmtest::Child<QLabel>(form, "LogoImage")->pixmap().size(), QSize(405, 55));
    EXPECT_EQ(qmtest::Child<ClickImage>(form, "firstConverterIcon")->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(qmtest::Child<ClickImage>(form, "secondConverterIcon")->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(qmtest::Child<QPushButton>(form, "OKButton")->text(), QStringLiteral("OK"));
    EXPECT_EQ(qmtest::Child<QPushButton>(form, "CloseButton")->text(), QStringLiteral("Cancel"));
    // Screenshots are taken only when QM_GRAB_DIR is set and not empty; an ordinary run ends with
    // the checks above.
    if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR")) {
        // One converter missing: its choice greyed.
        QFile::remove(QDir(m_folder).filePath(QStringLiteral("skellow")));
        // A second window is needed for the greyed picture: form was built while both converters
        // were there, and this one is built after skellow was removed.
        LauncherWindow partial(m_folder, QStringLiteral("bundle"));
        partial.show();
        // Lets pending show and paint events run first, so that the grabbed pictures show finished
        // windows.
        QCoreApplication::processEvents();
        form.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + QStringLiteral("/launcher.png"));
        partial.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + QStringLiteral("/launcher-one-missing.png"));
    }
}

TEST_F(LauncherTest, TheChoicesAreExclusiveRadioButtons)
{
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->inherits("QRadioButton"));
    // Only the picture is clicked, yet both radio buttons must change: the click has to check the
    // second choice, and exclusiveness then unchecks the first.
    QTest::mouseClick(qmtest::Child<ClickImage>(form, "secondConverterIcon"), Qt::LeftButton);
    EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked());
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
    QTest::mouseClick(qmtest::Child<QRadioButton>(form, "firstConverterChoice"), Qt::LeftButton);
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked());
    EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
    QTest::mouseClick(qmtest::Child<QRadioButton>(form, "firstConverterChoice"), Qt::LeftButton); // a chosen one stays chosen
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked());
    EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
}

// Only what is installed can be chosen; the first installed one is chosen at first.
TEST_F(LauncherTest, OnlyInstalledConvertersCanBeChosen)
{
    // All four combinations of installed converters, with the state expected right after opening.
    // With only quorrel present (second row) the first choice is unchecked, the second is checked
    // and OK is enabled; with neither, nothing is checked and OK is disabled.
    const struct {
        bool skellow, quorrel;
        bool firstChecked, secondChecked, ok;
    } cases[] = {
        {true, true, true, false, true},
        {false, true, false, true, true},
        {true, false, true, false, true},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Adds the row's two flags to any failure message, since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << "skellow " << c.skellow << ", quorrel " << c.quorrel);
        // Each row needs an empty folder of its own. In a shared one the skellow placed for the
        // first row would still be there in the second, which expects it to be missing.
        QTemporaryDir suite;
        ASSERT_TRUE(suitetest::PlaceSuiteArt(suite.path()));
        if (c.skellow)
            ASSERT_TRUE(suitetest::PlaceStandIn(suite.path(), QStringLiteral("skellow")));
        if (c.quorrel)
            ASSERT_TRUE(suitetest::PlaceStandIn(suite.path(), QStringLiteral("quorrel")));
        LauncherWindow form(suite.path(), QStringLiteral("bundle"));
        form.show();
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isEnabled(), c.skellow);
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isEnabled(), c.quorrel);
        // The tooltip is empty exactly when the converter is installed, so a greyed choice must
        // carry some text. The wording is not checked.
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->toolTip().isEmpty(), c.skellow);
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->toolTip().isEmpty(), c.quorrel);
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked(), c.firstChecked);
        EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked(), c.secondChecked);
        EXPECT_EQ(qmtest::Child<QPushButton>(form, "OKButton")->isEnabled(), c.ok);
        // A picture of a missing converter does not choose it.
        QTest::mouseClick(qmtest::Child<ClickImage>(form, "firstConverterIcon"), Qt::LeftButton);
        QTest::mouseClick(qmtest::Child<ClickImage>(form, "secondConverterIcon"), Qt::LeftButton);
        // Only a missing converter can fail this. In the row with quorrel alone, c.skellow is
        // false and the first choice must still be unchecked after the click on its picture; where
        // skellow is installed the expression is false whatever is checked.
        EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->isChecked() && !c.skellow);
        EXPECT_FALSE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked() && !c.quorrel);
    }
}

// Each way of choosing, then OK: the chosen stand-in runs with exactly one
// argument, the launcher's file name, and the other one does not run.
TEST_F(LauncherTest, OkStartsTheChosenConverterWithOnlyTheLauncherName)
{
    // The clicks made before OK. Untouched relies on the choice made at opening, and FirstBoxAgain
    // clicks a button that is already checked, which must not uncheck it.
    enum Choice { Untouched, SecondIcon, SecondThenFirstIcon, FirstBoxAgain, SecondBox };
    const struct {
        Choice choice;
        const char* started;
        const char* notStarted;
    } cases[] = {
        {Untouched, "skellow", "quorrel"},
        {SecondIcon, "quorrel", "skellow"},
        {SecondThenFirstIcon, "skellow", "quorrel"},
        {FirstBoxAgain, "skellow", "quorrel"},
        {SecondBox, "quorrel", "skellow"},
    };
    for (const auto& c : cases) {
        // Prints the enumerator's number, counted from zero, so "case 3" is FirstBoxAgain.
        SCOPED_TRACE(testing::Message() << "case " << int(c.choice));
        // Records stay in the folder, so each row needs a new one: a skellow.args left by the
        // first row would make the second row's check that skellow did not run fail.
        QTemporaryDir suite;
        ASSERT_TRUE(suitetest::PlaceSuiteArt(suite.path()));
        ASSERT_TRUE(suitetest::PlaceStandIn(suite.path(), QStringLiteral("skellow")));
        ASSERT_TRUE(suitetest::PlaceStandIn(suite.path(), QStringLiteral("quorrel")));
        // A name with a blank still arrives as one argument: no shell splits it.
        LauncherWindow form(suite.path(), QStringLiteral("Ambervane bundle"));
        form.show();
        switch (c.choice) {
        case Untouched: break;
        case SecondIcon: QTest::mouseClick(qmtest::Child<ClickImage>(form, "secondConverterIcon"), Qt::LeftButton); break;
        case SecondThenFirstIcon:
            QTest::mouseClick(qmtest::Child<ClickImage>(form, "secondConverterIcon"), Qt::LeftButton);
            QTest::mouseClick(qmtest::Child<ClickImage>(form, "firstConverterIcon"), Qt::LeftButton);
            break;
        case FirstBoxAgain: QTest::mouseClick(qmtest::Child<QRadioButton>(form, "firstConverterChoice"), Qt::LeftButton); break;
        case SecondBox: QTest::mouseClick(qmtest::Child<QRadioButton>(form, "secondConverterChoice"), Qt::LeftButton); break;
        }
        // Must exist before the click on OK. A modal box would block inside that click, and only
        // the answerer's timer, which keeps firing in the box's own event loop, could close it.
        // Here no box is expected, so the count stays at zero.
        MessageBoxAnswerer answerer;
        QTest::mouseClick(qmtest::Child<QPushButton>(form, "OKButton"), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(answerer.Count(), 0);
        // The converter is a separate process that writes its record some time after OK returns,
        // so this waits with the helper's default limit of ten seconds.
        const auto args = RecordedArgs(suite.path(), QString::fromLatin1(c.started));
        ASSERT_TRUE(args.has_value()) << c.started << " was not started";
        // A one-element list is expected; had the name been split at its blank, the list would
        // hold "Ambervane" and "bundle".
        EXPECT_EQ(*args, QStringList{QStringLiteral("Ambervane bundle")});
        // Proving that something did not run uses up the whole wait, so it is kept to 200 ms. It
        // comes after the chosen converter's record has been found, which gives a wrongly started
        // one time to record as well.
        EXPECT_FALSE(RecordedArgs(suite.path(), QString::fromLatin1(c.notStarted), 200).has_value());
    }
}

TEST_F(LauncherTest, LauncherNameDefaultsToTheRunningProgramFileName)
{
    // No second argument is given, so the window has to work out the name itself.
    LauncherWindow form(m_folder);
    EXPECT_EQ(form.OwnFileName(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_FALSE(form.OwnFileName().contains(QLatin1Char('/')));
}

TEST_F(LauncherTest, AConverterGoneAfterOpeningIsNamedInAWarningOverTheWindow)
{
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    // Quorrel is chosen while it is still installed, since the choice of a missing converter is
    // disabled. Only afterwards is the file taken away, so it is OK that has to notice.
    QTest::mouseClick(qmtest::Child<ClickImage>(form, "secondConverterIcon"), Qt::LeftButton);
    ASSERT_TRUE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
    // A folder of the converter's name is not the converter.
    ASSERT_TRUE(QFile::remove(QDir(m_folder).filePath(QStringLiteral("quorrel"))));
    // The file has to go first, as a folder cannot be made under a name in use. A test for mere
    // existence would now succeed, so the launcher has to tell a file from a folder.
    ASSERT_TRUE(QDir(m_folder).mkdir(QStringLiteral("quorrel")));
    MessageBoxAnswerer answerer;
    QTest::mouseClick(qmtest::Child<QPushButton>(form, "OKButton"), Qt::LeftButton);
    // Stops the test here if no box came, because front() must not be called on an empty list.
    ASSERT_EQ(answerer.Count(), 1);
    // The whole text is compared, including the carriage return and line feed between the
    // sentences. The converter is named by its file name, in lower case, not by its caption
    // "Quorrel".
    EXPECT_EQ(answerer.Texts().front(),
              QStringLiteral("Could not find quorrel\r\nPlease find it in the installation folder, and run."));
    // The answerer noted the box's frame while the box was still open. Comparing centres allows
    // the box to be larger than the window, as long as it stands over it.
    EXPECT_TRUE(form.frameGeometry().contains(answerer.Geometry().center()))
        << answerer.Geometry().x() << "," << answerer.Geometry().y();
    // The window closes after the warning too, and the check below makes sure that the installed
    // converter is not started in place of the missing one.
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(RecordedArgs(m_folder, QStringLiteral("skellow"), 300).has_value());
}

TEST_F(LauncherTest, CancelStartsNothing)
{
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    QTest::mouseClick(qmtest::Child<QPushButton>(form, "CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The first wait gives either converter half a second to leave a record. That time has also
    // passed for quorrel, so its own check needs only 10 ms.
    EXPECT_FALSE(RecordedArgs(m_folder, QStringLiteral("skellow"), 500).has_value());
    EXPECT_FALSE(RecordedArgs(m_folder, QStringLiteral("quorrel"), 10).has_value());
}

// Does not use the fixture, whose SetUp would put the pictures in place.
TEST(LauncherPictures, MissingPicturesAreReportedAndTheChoicesStillNamed)
{
    QTemporaryDir empty;
    // The picture folder exists, but logo.bmp and skellow.ico are absent, while quorrel.ico is
    // there and cannot be read as an image. This covers both ways in which a picture can fail.
    QDir(empty.path()).mkdir(QStringLiteral("ambervane-data"));
    QFile bad(empty.path() + QStringLiteral("/ambervane-data/quorrel.ico"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closing writes out the buffered bytes, so the window finds a file with content rather than
    // an empty one.
    bad.close();
    // The box appears while the window is being constructed, before any show(), so the answerer
    // has to be running first or the constructor would not return.
    MessageBoxAnswerer answerer;
    LauncherWindow form(empty.path(), QStringLiteral("bundle"));
    // One box has to name all three pictures; a box for each would give a count of three.
    ASSERT_EQ(answerer.Count(), 1);
    const QString text = answerer.Texts().front();
    EXPECT_TRUE(text.contains(QStringLiteral("logo.bmp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("skellow.ico"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("quorrel.ico"))) << text.toStdString();
    // No converter is installed here either, so the captions depend neither on the pictures nor on
    // the programs.
    EXPECT_EQ(qmtest::Child<QRadioButton>(form, "firstConverterChoice")->text(), QStringLiteral("Skellow"));
    EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->text(), QStringLiteral("Quorrel"));
    EXPECT_TRUE(qmtest::Child<QLabel>(form, "LogoImage")->pixmap().isNull());
}

// The desktop-menu entries of the build tree start the built programs and
// point at icons that exist.
TEST(DesktopEntries, NameTheBuiltProgramsAndTheirIcons)
{
    // Each row gives the entry's file, the program it must start, the menu name and the tail of
    // the Exec line.
    const struct {
        const char* entry;
        const char* program;
        const char* name;
        const char* arguments; // what the desktop passes: the converter opens files
    } entries[] = {
        {"ambervane-bundle.desktop", "bundle", "Ambervane", ""},
        {"tarnwell-quorrel.desktop", "quorrel", "Tarnwell Quorrel", " %F"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        QFile file(qmtest::BinDir() + QStringLiteral("/share/applications/") + QString::fromLatin1(e.entry));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QString> keys;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // value(0) gives an empty string where an index is missing, so an unexpected file fails
        // the comparison instead of reading outside the list.
        ASSERT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
        for (const QString& line : lines) {
            // Splits at the first equals sign, so a value may contain further ones. Lines without
            // one give -1 and are skipped, as are lines that begin with one. Groups are not told
            // apart: if a key appears twice, the later value is kept.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                keys.insert(line.left(eq), line.mid(eq + 1));
        }
        EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
        EXPECT_EQ(keys.value(QStringLiteral("Name")), QString::fromUtf8(e.name));
        // The path is quoted so that a folder name with a blank stays one word, while %F stands
        // outside the quotes. For quorrel the value is "<BinDir>/quorrel" %F, with the quotes.
        // Passing the three strings to a single arg() call fills the places in one pass, so a
        // percent sign in the path is not taken for a place marker.
        EXPECT_EQ(keys.value(QStringLiteral("Exec")),
                  QStringLiteral("\"%1/%2\"%3")
                      .arg(qmtest::BinDir(), QString::fromLatin1(e.program), QString::fromLatin1(e.arguments)));
        // Icon has to be the path of an existing file; the name of an icon from a desktop theme
        // would not pass.
        EXPECT_TRUE(QFileInfo(keys.value(QStringLiteral("Icon"))).isFile()) << keys.value("Icon").toStdString();
        // Software centres and menus search by these.
        EXPECT_FALSE(keys.value(QStringLiteral("Keywords")).split(QLatin1Char(';'), Qt::SkipEmptyParts).isEmpty());
    }
}

} // namespace

namespace {

// Tab goes from the checked choice to OK and Cancel, the arrows from one
// choice to the other; every control has a name a screen reader can say.
TEST_F(LauncherTest, KeyboardReachesEveryControlAndEachHasAName)
{
    // Both converters must be installed, because a disabled choice could not take the focus from
    // the arrow key.
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    // Runs the event loop briefly so that the window is really up before focus is tested.
    QTest::qWait(20);
    // The second choice is missing from the list on purpose: a group of exclusive radio buttons is
    // one Tab stop, at the checked button.
    EXPECT_EQ(qmtest::TabStops(&form), (QStringList{"firstConverterChoice", "OKButton", "CloseButton"}));
    // Sets a known starting point for the arrow key, whatever had the focus before.
    qmtest::Child<QRadioButton>(form, "firstConverterChoice")->setFocus();
    // In an exclusive group the arrow key moves the focus and the check mark together, so both are
    // tested below.
    QTest::keyClick(qmtest::Child<QRadioButton>(form, "firstConverterChoice"), Qt::Key_Right);
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->isChecked());
    EXPECT_TRUE(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->hasFocus());
    const QStringList unnamed = qmtest::UnnamedInteractiveObjects(&form);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
}

} // namespace

namespace {

// One language with the texts expected in it. The texts are UTF-8; the locale also goes into the
// child's LANG, the screenshot's name and the test's name.
struct LauncherLanguage {
    const char* locale;
    const char* title;
    const char* usage;
};

// Keeps the folder and SetUp of LauncherTest and adds the language as a parameter, so each TEST_P
// below runs once per language on a fresh folder.
class LauncherLanguages : public LauncherTest, public ::testing::WithParamInterface<LauncherLanguage> {
protected:
    // Installed translations belong to the whole process, not to a window. They are set back after
    // each test so that later tests, which expect English captions, do not run in the last
    // language used here.
    void TearDown() override { qm::InstallTranslations(); }
};

// The window in the user's language, every caption whole although the skin
// gives the window and its buttons fixed sizes.
TEST_P(LauncherLanguages, TheWindowSpeaksTheLanguageAndEveryCaptionFits)
{
    const LauncherLanguage c = GetParam();
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("skellow")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_folder, QStringLiteral("quorrel")));
    // Comes before the window is built, so the captions are made in this language from the start
    // and the test does not depend on an open window changing its texts.
    qm::InstallTranslations(QLocale(QString::fromLatin1(c.locale)));
    LauncherWindow form(m_folder, QStringLiteral("bundle"));
    form.show();
    // Lets the layout finish, as the widths measured below would otherwise not be final.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(qmtest::Child<QLabel>(form, "CaptionTitle")->text(), QString::fromUtf8(c.title));
    // Product names are names in every language.
    EXPECT_EQ(qmtest::Child<QRadioButton>(form, "secondConverterChoice")->text(), QStringLiteral("Quorrel"));
    // sizeHint() is the width the button needs for its caption in the current style and font, so a
    // narrower button would cut the text off.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    // Labels without text, such as those that show pictures, are passed over; for the others the
    // text is measured as a single line.
    for (QLabel* label : form.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString();
    const QGroupBox* group = qmtest::Child<QGroupBox>(form, "converterGroup");
    // The group must be at least 16 pixels wider than its title: a title of 200 pixels needs a
    // group of 216.
    EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()) + 16);
    if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR"))
        form.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + QStringLiteral("/launcher-%1.png").arg(c.locale));
}

// --help is answered before any window exists, in the user's language; the
// option names stay as they are typed.
TEST_P(LauncherLanguages, HelpIsInTheUsersLanguage)
{
    const LauncherLanguage c = GetParam();
    // The program runs as a child process, so its language is set through its environment;
    // translations installed in the test process do not reach it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so a value inherited from the user's session
    // would override the language under test.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.locale) + QStringLiteral(".UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed
    QProcess bundle;
    bundle.setProcessEnvironment(env);
    bundle.start(qmtest::BinDir() + QStringLiteral("/bundle"), {QStringLiteral("--help")});
    // Returns false when the program could not be started as well as when it is still running
    // after 20 seconds.
    ASSERT_TRUE(bundle.waitForFinished(20000));
    EXPECT_EQ(bundle.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(bundle.readAllStandardOutput()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QString::fromUtf8(c.usage));
    // Lines count from zero, so these are the fifth and sixth. The blanks are part of the
    // comparison: both descriptions must begin in the same column in every language.
    EXPECT_TRUE(lines.value(4).startsWith(QStringLiteral("  -h, --help     "))) << lines.value(4).toStdString();
    EXPECT_TRUE(lines.value(5).startsWith(QStringLiteral("      --version  "))) << lines.value(5).toStdString();
}

// The last argument names each test after its locale. GoogleTest accepts only letters, digits and
// underscores there, so "de_DE" works where "de-DE" would not.
INSTANTIATE_TEST_SUITE_P(Languages, LauncherLanguages,
    ::testing::Values(LauncherLanguage{"C", "Welcome!", "Usage: bundle"},
                      LauncherLanguage{"de_DE", "Willkommen!", "Aufruf: bundle"},
                      LauncherLanguage{"fr_FR", "Bienvenue !", "Utilisation : bundle"}),
    [](const ::testing::TestParamInfo<LauncherLanguage>& info) { return std::string(info.param.locale); });

} // namespace
