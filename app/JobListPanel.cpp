/*
 * Shows the job list with its commands and lets a job's destination title be edited in place.
 * Presses on the grid come in through eventFilter, which lays one shared line edit over the cell;
 * Enter or a loss of focus leads to finishTitleEdit, which renames the job in the workspace model.
 * The commands change that same model, then set the current row and repaint the grid. Removing,
 * clearing and moving do nothing while files are being added. Questions to the host go through
 * optional links, each tested before it is called.
 */
#include "app/JobListPanel.h"

#include "app/PanelParts.h"
#include "engine/FileNames.h"
#include "jobs/JobGrid.h"
#include "jobs/JobTableModel.h"
#include "catalog/Catalog.h"
#include "model/StartChecks.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "ui/KeysAndNames.h"
#include "ui/Skin.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Refuses, as it is typed or pasted, a name that would not name a file in the
// output folder, and says why.
class OutputNameValidator : public QValidator {
public:
    OutputNameValidator(std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent), m_refused(std::move(refused))
    {
    }
    // Invalid makes the line edit refuse the change, so the text stays as it was last accepted.
    // The callback hears of every check, with an empty text for a good name, and that is what
    // takes an earlier message down.
    State validate(QString& input, int&) const override
    {
        const QString problem = OutputNameProblem(input);
        if (m_refused)
            m_refused(problem);
        return problem.isEmpty() ? Acceptable : Invalid;
    }

private:
    std::function<void(const QString&)> m_refused;
};

} // namespace

JobListMenu::JobListMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("ListMenu"));
    m_listAddVideoFilesAction = AddItem(this, "listAddVideoFilesAction", tr("Add Video Files..."));
    addSeparator();
    m_listCropVideoAction = AddItem(this, "listCropVideoAction", tr("Crop Video..."));
    m_listClipVideoAction = AddItem(this, "listClipVideoAction", tr("Clip Video..."));
    m_listFileInformationAction = AddItem(this, "listFileInformationAction", tr("File Information"));
    addSeparator();
    m_listRemoveAction = AddItem(this, "listRemoveAction", tr("Remove"));
    m_listClearAllAction = AddItem(this, "listClearAllAction", tr("Clear All"));
    m_listRenameAction = AddItem(this, "listRenameAction", tr("Rename"));
    addSeparator();
    m_listMoveUpAction = AddItem(this, "listMoveUpAction", tr("Move Up"));
    m_listMoveDownAction = AddItem(this, "listMoveDownAction", tr("Move Down"));

    // The pop-up menu shows the same keys; its items answer them only while it is open.
    m_listAddVideoFilesAction->setShortcut(QKeySequence::Open);
    m_listRemoveAction->setShortcut(QKeySequence::Delete);
    m_listRenameAction->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* a : {m_listAddVideoFilesAction, m_listRemoveAction, m_listRenameAction})
        a->setShortcutContext(Qt::WidgetShortcut);
}

// Add Video Files is left out: it is the way to fill an empty list, so it stays usable without
// jobs.
void JobListMenu::enableJobCommands(bool enabled)
{
    for (QAction* a : {m_listRemoveAction, m_listClearAllAction, m_listRenameAction, m_listMoveUpAction,
                       m_listMoveDownAction, m_listCropVideoAction, m_listClipVideoAction, m_listFileInformationAction})
        a->setEnabled(enabled);
}

// Touches only the commands that drop or move rows. enableJobCommands sets the same four actions,
// so whichever of the two is called last decides their state.
void JobListMenu::setReorderingEnabled(bool enabled)
{
    for (QAction* a : {m_listRemoveAction, m_listClearAllAction, m_listMoveUpAction, m_listMoveDownAction})
        a->setEnabled(enabled);
}

// `parent` must not be null, as its window is asked for below, and `isAdding` must hold a
// function, since the list commands call it without a test.
JobListPanel::JobListPanel(Workspace& model, std::function<bool()> isAdding, QWidget* parent, QWidget* commandColumn)
    : QStackedWidget(parent), m_model(model), m_isAdding(std::move(isAdding))
{
    m_addButton = BigButton(commandColumn, "AddButton", tr("Add video"), Glyph::Add, kPanelAccent);
    m_editButton = BigButton(commandColumn, "EditButton", tr("Edit"), Glyph::Edit, kPanelAccent);
    m_clipButton = BigButton(commandColumn, "ClipButton", tr("Trim"), Glyph::Trim, kPanelAccent);

    // The grid's pop-up menu is the window's, styled as its other menus.
    m_listMenu = new JobListMenu(parent->window());

    // The notebook whose second page holds the job grid.
    setObjectName(QStringLiteral("gridPages"));
    setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    m_blankPage = new QWidget(this);
    m_blankPage->setObjectName(QStringLiteral("blankPage"));
    m_gridPage = new QWidget(this);
    m_gridPage->setObjectName(QStringLiteral("gridPage"));
    addWidget(m_blankPage);
    addWidget(m_gridPage);
    // Pages count from 0 in the order they were added, so this is the grid page.
    setCurrentIndex(1);
    auto* pageLayout = new QVBoxLayout(m_gridPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_sgList = new JobGrid(new JobTableModel(m_model.jobs, m_model.catalog, this), m_gridPage);
    m_sgList->setObjectName(QStringLiteral("sgList"));
    pageLayout->addWidget(m_sgList);
    // This bar and the run bar share the page's layout with the grid. While hidden they take no
    // room, and the grid gets the whole page.
    m_addingBar = new QWidget(m_gridPage);
    m_addingBar->setObjectName(QStringLiteral("AddingBar"));
    auto* addingRow = new QHBoxLayout(m_addingBar);
    addingRow->setContentsMargins(6, 3, 3, 3);
    addingRow->setSpacing(8);
    m_lblAdding = new QLabel(m_addingBar);
    m_lblAdding->setObjectName(QStringLiteral("lblAdding"));
    addingRow->addWidget(m_lblAdding, 1);
    m_cancelAddingButton = new QPushButton(tr("Cancel"), m_addingBar);
    m_cancelAddingButton->setObjectName(QStringLiteral("CancelAddingButton"));
    addingRow->addWidget(m_cancelAddingButton);
    m_addingBar->hide();
    pageLayout->addWidget(m_addingBar);
    m_runBar = new QWidget(m_gridPage);
    m_runBar->setObjectName(QStringLiteral("RunBar"));
    auto* runRow = new QHBoxLayout(m_runBar);
    runRow->setContentsMargins(6, 3, 3, 3);
    runRow->setSpacing(8);
    m_lblRun = new QLabel(m_runBar);
    m_lblRun->setObjectName(QStringLiteral("lblRun"));
    runRow->addWidget(m_lblRun, 1);
    m_showProgressButton = new QPushButton(tr("Show progress"), m_runBar);
    m_showProgressButton->setObjectName(QStringLiteral("ShowProgressButton"));
    runRow->addWidget(m_showProgressButton);
    m_runBar->hide();
    pageLayout->addWidget(m_runBar);
    // The editor and its message are children of the viewport, so the grid's row and column
    // positions place them without conversion, and they are clipped to the visible cells.
    m_edDestinationTitle = new QLineEdit(m_sgList->viewport());
    m_edDestinationTitle->setObjectName(QStringLiteral("edDestinationTitle"));
    m_edDestinationTitle->hide();
    m_lblTitleProblem = new QLabel(m_sgList->viewport());
    m_lblTitleProblem->setObjectName(QStringLiteral("lblTitleProblem"));
    // Left to itself the label guesses the format, and a message holding something like <b> would
    // be rendered instead of shown as written.
    m_lblTitleProblem->setTextFormat(Qt::PlainText);
    m_lblTitleProblem->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; color: #7a3b00; border: 1px solid #d9a441; padding: 2px 4px; }"));
    m_lblTitleProblem->hide();
    // Kept out of the page's layout: it lies on top of the grid, and eventFilter gives it the
    // grid's rectangle whenever the page is resized.
    m_gettingStartedPanel = new QWidget(m_gridPage);
    m_gettingStartedPanel->setObjectName(QStringLiteral("GettingStartedPanel"));
    m_gettingStartedPanel->setAttribute(Qt::WA_StyledBackground, true);
    auto* gsLayout = new QVBoxLayout(m_gettingStartedPanel);
    gsLayout->setContentsMargins(1, 1, 1, 1);
    m_gettingStartedImage = new FittedPicture(m_gettingStartedPanel);
    m_gettingStartedImage->setObjectName(QStringLiteral("GettingStartedImage"));
    m_gettingStartedImage->setAlignment(Qt::AlignCenter);
    gsLayout->addWidget(m_gettingStartedImage);
    m_gettingStartedPanel->raise();
    // All three filters end in eventFilter. The grid's is set on the viewport because a scrolling
    // view gets its mouse presses there.
    m_gridPage->installEventFilter(this);
    m_sgList->viewport()->installEventFilter(this);
    m_edDestinationTitle->installEventFilter(this);

    // Commands that need a job start disabled; the job list enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editButton, m_clipButton})
        w->setEnabled(false);
}

// Enabling also uncovers the grid by hiding the getting-started panel; disabling does not bring
// that panel back here.
void JobListPanel::enableJobCommands(bool enabled)
{
    if (enabled) {
        m_gettingStartedPanel->hide();
        m_sgList->show();
    }
    m_listMenu->enableJobCommands(enabled);
    for (QWidget* b : std::initializer_list<QWidget*>{m_editButton, m_clipButton})
        b->setEnabled(enabled);
}

void JobListPanel::setReorderingEnabled(bool enabled)
{
    m_listMenu->setReorderingEnabled(enabled);
}

void JobListPanel::showAddingProgress(int delivered, int total)
{
    // Thousands grouped as "1,000" whatever the system's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // With 48 and 1200 the untranslated text reads "Adding 48 of 1,200".
    m_lblAdding->setText(tr("Adding %1 of %2").arg(english.toString(delivered), english.toString(total)));
}

void JobListPanel::showRunBar(int percent, bool shown)
{
    if (!shown) {
        m_runBar->hide();
        return;
    }
    // Clamped, so 104 shows as 100% and -1 as 0%. The second percent sign has no digit after it
    // and stays as text.
    m_lblRun->setText(tr("Converting in the background: %1% done").arg(std::clamp(percent, 0, 100)));
    m_runBar->show();
}

// Called by the validator at each check of the text; an empty problem hides the message.
void JobListPanel::showTitleProblem(const QString& problem)
{
    QLabel* label = m_lblTitleProblem;
    if (problem.isEmpty()) {
        label->hide();
        return;
    }
    const QLineEdit* ed = m_edDestinationTitle;
    label->setText(problem);
    // The label must take its new size before it is placed, as its height and width decide the
    // position below.
    label->adjustSize();
    // Under the editor, or above it on the grid's last visible row.
    const QWidget* area = label->parentWidget();
    // bottom() is the last pixel row inside the editor, hence the + 1. An editor at y 100, 24
    // high, has its bottom at 123, so the message starts at 124. If the message is 22 high in an
    // area of 140, 146 is too far down and it goes to 100 - 22 = 78.
    int top = ed->geometry().bottom() + 1;
    if (top + label->height() > area->height())
        top = ed->geometry().top() - label->height();
    // Lines up with the editor, but is pulled left to stay inside the view: an editor at x 300, a
    // message 180 wide and an area of 400 give 220. A message wider than the view starts at 0 and
    // is cut at its right end.
    const int left = std::max(0, std::min(ed->x(), area->width() - label->width()));
    label->move(left, top);
    label->show();
    label->raise();
}

// The row should already be the current one: the index is not kept, and finishTitleEdit renames
// whichever job is current when the edit ends.
void JobListPanel::openTitleEditor(int index)
{
    const QList<Job>& jobs = m_model.jobs.jobs();
    if (index < 0 || index >= jobs.size())
        return;
    QLineEdit* ed = m_edDestinationTitle;
    const int column = static_cast<int>(JobTableModel::Column::DestinationFile);
    const int left = m_sgList->columnViewportPosition(column);
    const int top = m_sgList->rowViewportPosition(index);
    // One pixel taller than the row on each side: a row at 40 with height 20 gets an editor at 39
    // with height 22.
    ed->setGeometry(left, top - 1, m_sgList->columnWidth(column), m_sgList->rowHeight(index) + 2);
    // Made at the first edit and owned by the editor, so later edits use the same one.
    if (!ed->validator())
        ed->setValidator(new OutputNameValidator([this](const QString& problem) { showTitleProblem(problem); }, ed));
    ed->setText(DisplayFileName(jobs[index].destinationTitle));
    // Setting the text runs the validator as well, which can bring up a message about the stored
    // title; a new edit begins without one.
    m_lblTitleProblem->hide();
    ed->show();
    ed->raise();
    ed->setFocus();
    ed->selectAll();
}

void JobListPanel::finishTitleEdit()
{
    const int current = m_sgList->currentJob();
    // A row with no job behind it becomes -1, and the typed text is then dropped.
    const int index = current < m_model.jobs.count() ? current : -1;
    // An unchanged title keeps its own bytes, which the editor shows replaced.
    // A name set around the editor's check is refused here all the same.
    const QString typed = m_edDestinationTitle->text();
    // A refused name is dropped without a message here, and the job keeps its old title.
    if (index >= 0 && typed != DisplayFileName(m_model.jobs.at(index).destinationTitle) &&
        OutputNameProblem(typed).isEmpty())
        m_model.jobs.rename(index, typed);
    m_edDestinationTitle->hide();
    m_lblTitleProblem->hide();
    m_sgList->viewport()->update();
}

// Only Enter in the title editor is consumed. Other events are passed on after they were acted on,
// so the grid still handles the press that opened the editor.
bool JobListPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == m_gridPage && t == QEvent::Resize) {
        m_gettingStartedPanel->setGeometry(m_sgList->geometry());
    } else if (watched == m_sgList->viewport() && t == QEvent::MouseButtonPress) {
        // A press on a Destination File cell opens its title editor.
        const QModelIndex cell = m_sgList->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A press on a row that has no job opens nothing.
        if (cell.isValid() && cell.column() == static_cast<int>(JobTableModel::Column::DestinationFile) &&
            cell.row() < m_model.jobs.count()) {
            m_sgList->setCurrentIndex(cell);
            openTitleEditor(cell.row());
        }
    } else if (watched == m_edDestinationTitle) {
        // Any loss of focus ends the edit, a switch to another window included. Hiding the editor
        // takes its focus too, and the visibility test keeps that from finishing the same edit a
        // second time.
        if (t == QEvent::FocusOut && m_edDestinationTitle->isVisible())
            finishTitleEdit();
        else if (t == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports the main Return key and the keypad's Enter as different keys.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                finishTitleEdit();
                m_sgList->setFocus();
                // Stops the key here, so that ending an edit does not also set off something in
                // the editor's parents.
                return true;
            }
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

void JobListPanel::setUpKeyboardAndNames()
{
    // Tab leaves the grid; the arrows move within it.
    m_sgList->setTabKeyNavigation(false);
    NameForReaders(m_sgList, tr("Jobs"));
    NameForReaders(m_edDestinationTitle, tr("Destination File"));
    m_cancelAddingButton->setAccessibleDescription(tr("Stops adding files"));
}

// The grid's current row, or -1 when no job stands behind it: with 3 jobs, row 3 gives -1.
// selectedJobIndex, in contrast, hands out the grid's row unchecked.
int JobListPanel::CurrentJobIndex() const
{
    const int index = m_sgList->currentJob();
    return index < m_model.jobs.count() ? index : -1;
}

// Emits currentJobShown in either case, even for an empty list or an unchanged row, because the
// same row number may now stand for another job.
void JobListPanel::MakeJobCurrent(int index)
{
    if (m_model.jobs.isEmpty()) {
        emit currentJobShown();
        return;
    }
    // After the last of 3 jobs is removed, index 2 is bounded to 1. The empty list had to be dealt
    // with first, as its upper bound would be -1, below the lower one.
    m_sgList->setCurrentJob(qBound(0, index, m_model.jobs.count() - 1));
    emit currentJobShown();
}

// Tells the user what is missing before it returns false, so callers can simply leave.
bool JobListPanel::CheckCurrentJob()
{
    if (CurrentJobIndex() >= 0)
        return true;
    ShowMessage(window(), QMessageBox::Information,
                m_model.jobs.isEmpty() ? tr("Add a file first") : tr("Select a file in the list first."));
    return false;
}

// ------------------------------------------------------------ list commands

void JobListPanel::removeJob()
{
    if (m_isAdding())
        return;
    const int n = m_model.jobs.count();
    // An empty list is left silently; the message appears only when there are jobs but none is
    // current.
    if (n == 0 || !CheckCurrentJob())
        return;
    const int index = CurrentJobIndex();
    // Taking out the only job goes through clearJobs, so that the job commands are disabled and
    // listCleared is emitted.
    if (n == 1) {
        clearJobs();
        return;
    }
    m_model.jobs.remove(index);
    // The job that took the removed one's place (or the new last one) is current.
    MakeJobCurrent(index);
    m_sgList->viewport()->update();
}

void JobListPanel::clearJobs()
{
    if (m_isAdding())
        return;
    // The jobs are gone before listCleared is emitted, so its receivers already find an empty
    // list.
    m_model.jobs.clear();
    enableJobCommands(false);
    emit listCleared();
    m_sgList->viewport()->update();
}

// Not blocked while files are being added, as a rename leaves every row in its place.
void JobListPanel::renameJob()
{
    if (!CheckCurrentJob())
        return;
    openTitleEditor(CurrentJobIndex());
}

void JobListPanel::moveJobUp()
{
    if (m_isAdding())
        return;
    // The current job is checked before the count, so a single job that is not selected still
    // brings the message, while a selected one has nowhere to go and nothing happens.
    if (m_model.jobs.isEmpty() || !CheckCurrentJob() || m_model.jobs.count() < 2)
        return;
    const int index = CurrentJobIndex();
    if (index > 0) {
        m_model.jobs.swap(index - 1, index);
        // The current row follows the moved job: from index 2 the swap is of 1 and 2, and row 1
        // becomes current. The first job stays where it is.
        m_sgList->setCurrentJob(index - 1);
    }
    m_sgList->viewport()->update();
}

void JobListPanel::moveJobDown()
{
    if (m_isAdding())
        return;
    if (m_model.jobs.isEmpty() || !CheckCurrentJob() || m_model.jobs.count() < 2)
        return;
    const int index = CurrentJobIndex();
    // The last job stays: with 3 jobs, index 2 gives 3 < 3, which fails.
    if (index >= 0 && index + 1 < m_model.jobs.count()) {
        m_model.jobs.swap(index, index + 1);
        m_sgList->setCurrentJob(index + 1);
    }
    m_sgList->viewport()->update();
}

// Gives all jobs the profile and format now chosen in the catalog, but only while the host says
// that choices apply to the whole list.
void JobListPanel::applyFormatToAll()
{
    if (!appliesToAllJobs())
        return;
    const CatalogChoices& choices = m_model.catalog.choices();
    m_model.jobs.setFormatOfAll(choices.currentProfile, choices.currentFormat, m_model.catalog);
    m_sgList->viewport()->update();
}

// ---------------------------------------------------------------- host calls

int JobListPanel::selectedJobIndex() const { return m_sgList ? m_sgList->currentJob() : -1; }

// Without a host link the answer is no, and applyFormatToAll then leaves the jobs alone.
bool JobListPanel::appliesToAllJobs() const { return m_hostLinks.appliesToAll && m_hostLinks.appliesToAll(); }

void JobListPanel::showCurrentProfile()
{
    if (m_hostLinks.showProfile)
        m_hostLinks.showProfile();
}

// The model works out the new figures first; the repaint after it makes the visible cells show
// them.
void JobListPanel::updateAllJobEstimates()
{
    m_model.jobs.updateEstimates(m_model.catalog);
    m_sgList->viewport()->update();
}

void JobListPanel::repaintJobGrid() { m_sgList->viewport()->update(); }

// -1 means there is no host link to ask, so callers must not take the result for a volume
// unchecked.
int JobListPanel::previewVolume() const { return m_hostLinks.previewVolume ? m_hostLinks.previewVolume() : -1; }

// May be null, as it is when the host set no link; callers test the pointer before use.
MediaDecoder* JobListPanel::probingDecoder() { return m_hostLinks.probingDecoder ? m_hostLinks.probingDecoder() : nullptr; }

void JobListPanel::showWarning(const QString& text) { ShowMessage(window(), QMessageBox::Warning, text); }

void JobListPanel::activateHost() { window()->activateWindow(); }
