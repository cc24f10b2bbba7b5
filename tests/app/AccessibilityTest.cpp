// What a screen reader finds in the converter's windows: every interactive
// object has a name, the job grid reports its rows and cells, the gauges their
// values, the profile field is a control with its profile as value, and the
// error window and message boxes say their text.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"
#include "tests/support/KeysAndNames.h"

#include "app/AboutWindow.h"
#include "app/ErrorWindow.h"
#include "app/EventsLogWindow.h"
#include "app/ShortcutsWindow.h"
#include "catalog/FormatSettingsWindow.h"
#include "catalog/ProfileChooser.h"
#include "convert/ProgressWindow.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "jobs/JobGrid.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include "tests/support/NamedChild.h"

namespace {

using AccessibilityTest = ReportingAppTest;

// Shows the main window, ten others and six menus in turn and collects the objects
// UnnamedInteractiveObjects returns for them; an empty list passes. A new window or menu is
// covered only once it is added to these lists.
TEST_F(AccessibilityTest, EveryInteractiveObjectOfEveryWindowHasAName)
{
    MainWindow& form = Start();
    form.fileAdding()->addFiles({SmallAvClip(QStringLiteral("names_av_160x120_1s.mp4"))});
    WaitForAdding(form);
    form.jobListPanel()->sgList()->setCurrentJob(0);
    form.trimEditor()->setJobIndex(0);
    // Answers Accepted to a modal dialog, so that nothing waits for a user. It is set before the
    // calls below that may open one.
    m_fake->onModal = [](QDialog*) { return int(QDialog::Accepted); };
    form.showFileInformation();
    form.helpCommands()->showKeyboardShortcuts();
    form.show();
    // The pointers are read once, here, after the calls above, so a window that is created on
    // demand must have been opened by then.
    const QList<QWidget*> windows = {&form,
                                     form.progressWindow(),
                                     form.cropEditor(),
                                     form.trimEditor(),
                                     form.formatSettingsWindow(),
                                     form.profileChooser(),
                                     form.errorWindow(),
                                     form.fileInfoWindow(),
                                     form.eventsLogWindow(),
                                     form.aboutWindow(),
                                     form.helpCommands()->shortcutsWindow()};
    for (QWidget* w : windows) {
        // ASSERT rather than EXPECT: the next line dereferences the pointer.
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        // Runs the event loop for 30 ms so that show and layout events are handled before the
        // objects are walked.
        QTest::qWait(30);
        const QStringList unnamed = qmtest::UnnamedInteractiveObjects(w);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
        // The main window stays visible, as the menus below are popped up at a point inside it.
        if (w != &form)
            w->hide();
    }
    // The menus' items, each menu shown in turn.
    for (QMenu* menu : std::initializer_list<QMenu*>{form.menus()->fileMenu(), form.menus()->editMenu(), form.menus()->ToolsMenuItem(), form.menus()->helpMenu(), form.jobListPanel()->ListMenu(), form.previewPanel()->snapshotMenu()}) {
        // popup() returns at once, where exec() would block until the menu closed.
        menu->popup(form.mapToGlobal(QPoint(20, 20)));
        QTest::qWait(20);
        const QStringList unnamed = qmtest::UnnamedInteractiveObjects(menu);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
        menu->close();
    }
}

// Compares the grid's accessible table with its model, cell by cell, and the profile field with
// the label that shows the profile. Expected values are taken from the model and the label, so the
// test holds for other columns or another default profile.
TEST_F(AccessibilityTest, GridReportsRowsAndCellsAndTheProfileFieldItsValue)
{
    MainWindow& form = Start();
    const QString clip = SmallAvClip(QStringLiteral("names_av_160x120_1s.mp4"));
    form.fileAdding()->addFiles({clip, clip});
    WaitForAdding(form);
    form.show();
    QTest::qWait(30);
    // Qt owns the returned interface, so the test does not delete it.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.jobListPanel()->sgList());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Jobs"));
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* model = form.jobListPanel()->sgList()->model();
    EXPECT_EQ(table->rowCount(), model->rowCount());
    EXPECT_EQ(table->columnCount(), model->columnCount());
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            // data() without a role gives the display text, so a cell must be named by exactly
            // that text.
            EXPECT_EQ(cell->text(QAccessible::Name), model->index(row, column).data().toString())
                << row << "," << column;
        }
    // Each column's header names it.
    QAccessibleTableCellInterface* first = table->cellAt(0, 0)->tableCellInterface();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->columnHeaderCells().isEmpty());
    EXPECT_EQ(first->columnHeaderCells().first()->text(QAccessible::Name),
              model->headerData(0, Qt::Horizontal).toString());

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.outputPanel()->imgProfileField());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::ComboBox);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Profile"));
    EXPECT_EQ(field->text(QAccessible::Value), form.outputPanel()->lblProfile()->text());
    EXPECT_TRUE(field->state().focusable);
    // Its press action opens the chooser, as Space does.
    ASSERT_NE(field->actionInterface(), nullptr);
    field->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked with no wait in between, so the press action has to show the chooser before it
    // returns.
    EXPECT_TRUE(form.profileChooser()->isVisible());
    form.profileChooser()->hide();
}

// Covers three kinds of object: the two gauges by their value, the error window by its
// description, and a message box by its role and text.
TEST_F(AccessibilityTest, GaugesReportTheirValuesAndMessagesSayTheirText)
{
    MainWindow& form = Start();
    ProgressWindow* progress = form.progressWindow();
    progress->show();
    QTest::qWait(20);
    for (QProgressBar* gauge : {qmtest::Named<QProgressBar>(progress, "ProgressCurrent"), qmtest::Named<QProgressBar>(progress, "ProgressTotal")}) {
        SCOPED_TRACE(gauge->objectName().toStdString());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(gauge);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::ProgressBar);
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
        // The bar's interface follows its value; Qt's progress bar sends the
        // value change itself when a screen reader listens (none can offscreen).
        gauge->setValue(gauge->value() + 37);
        ASSERT_NE(node->valueInterface(), nullptr);
        // Compared with the gauge, not with a fixed number: from 0 in a range of 0 to 100 both
        // give 37, and a value QProgressBar refuses as out of range leaves both where they were.
        EXPECT_EQ(node->valueInterface()->currentValue().toInt(), gauge->value());
        EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), gauge->maximum());
    }
    progress->hide();

    // The error window is read as a dialog whose description is the fault.
    const QString fault = QStringLiteral("Cannot set output file: Permission denied");
    ErrorWindow* error = form.errorWindow();
    QString described;
    // Has to run during report(), while the dialog is up, and copies the description out then. If
    // it is never called, described stays empty and the check below fails.
    m_fake->onModal = [&](QDialog* d) {
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(d))
            described = node->text(QAccessible::Description);
        return int(QDialog::Rejected);
    };
    error->report(fault, QStringLiteral("CLM_SetOutputFile"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(error)->role(), QAccessible::Dialog);
    // Uses contains because the description may hold more than the fault.
    EXPECT_TRUE(described.contains(fault)) << described.toStdString();

    // A message box is an alert that says its text.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarnwell Quorrel"), QStringLiteral("No job is selected."),
                    QMessageBox::Ok, &form);
    // show() instead of exec(), which would not return until the box was answered.
    box.show();
    QTest::qWait(20);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::AlertMessage);
    // One match is enough: the title in the name, or the text in the value or the description.
    EXPECT_TRUE(node->text(QAccessible::Name).contains(QStringLiteral("Tarnwell Quorrel")) ||
                node->text(QAccessible::Value).contains(QStringLiteral("No job is selected.")) ||
                node->text(QAccessible::Description).contains(QStringLiteral("No job is selected.")));
    EXPECT_TRUE(qmtest::UnnamedInteractiveObjects(&box).isEmpty());
    box.close();
}

} // namespace
