// File > Open list... and Save list as...: the job list written to or read
// from a file of the user's.
#include "app/MainWindowLists.h"
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/MainWindowFileAdding.h"

#include "engine/FileNames.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "model/JobListFile.h"
#include "model/Workspace.h"
#include "platform/Common.h"
#include "platform/Dialogs.h"
#include "ui/EngineLoading.h"

#include <QFileInfo>

namespace {
// Pairs of a label and its pattern, separated by bars. A free function has no tr() of its own, so
// the text is translated in the context of ListFileCommands.
QString ListFilter() { return ListFileCommands::tr("Job lists|*.json|All files|*"); }
} // namespace

ListFileCommands::ListFileCommands(MainWindow& window) : QObject(&window), m_window(window) {}

void ListFileCommands::saveListAs()
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::SaveFile;
    r.title = tr("Save list as");
    r.fileName = tr("Job list.json");
    r.filter = ListFilter();
    // A dialog that returns no names gives an empty path through value(0), and nothing is saved.
    const QString path = Dialogs().FileDialog(&m_window, r).value(0);
    if (!path.isEmpty())
        saveListFile(path);
}

// Needs no dialog, so it can be called with a known path. A failed save is told to the user and
// returns false; only a successful one is logged.
bool ListFileCommands::saveListFile(const QString& path)
{
    Workspace& model = m_window.model();
    try {
        // The format titles are stored beside the jobs; openListFile passes them to
        // SettleLoadedJobs when the list is read back.
        JobListFile::save(model.jobs, path, JobFormatTitles(model.jobs.jobs(), model.catalog));
    } catch (const QmError& e) {
        ShowMessage(&m_window, QMessageBox::Warning,
                    tr("The list could not be saved as %1: %2").arg(DisplayFileName(path), e.text));
        return false;
    }
    model.logAction(tr("Job list saved as %1").arg(DisplayFileName(path)));
    return true;
}

void ListFileCommands::openList()
{
    // Asked before the dialog opens, so the user does not choose a file in vain; openListFile asks
    // again because it can be called directly.
    if (m_window.fileAdding()->isAdding())
        return;
    FileDialogRequest r;
    r.kind = FileDialogRequest::OpenFile;
    r.title = tr("Open list");
    r.filter = ListFilter();
    const QString path = Dialogs().FileDialog(&m_window, r).value(0);
    if (!path.isEmpty())
        openListFile(path);
}

bool ListFileCommands::openListFile(const QString& path)
{
    Workspace& model = m_window.model();
    if (m_window.fileAdding()->isAdding())
        return false;
    // Read aside first: a file that is no list leaves the list as it was.
    JobList read;
    const JobListFile::LoadResult result = JobListFile::load(path, read);
    // Doubles as the failure flag: a status that must refuse the file has to put a text here, or
    // the current list is replaced below.
    QString problem;
    switch (result.status) {
    case JobListFile::Status::Loaded:
        break;
    case JobListFile::Status::NoFile:
        problem = tr("no such file");
        break;
    case JobListFile::Status::OtherVersion:
        problem = tr("it was written by another version of the program (%1)").arg(result.version);
        break;
    case JobListFile::Status::Damaged:
    case JobListFile::Status::NotRegular:
        problem = result.problem;
        break;
    }
    if (!problem.isEmpty()) {
        ShowMessage(&m_window, QMessageBox::Warning,
                    tr("The list %1 cannot be opened: %2.").arg(DisplayFileName(path), problem));
        return false;
    }
    // The jobs are matched to this catalog while still in the separate list, before the current
    // one is cleared.
    SettleLoadedJobs(read, model.catalog, result.titles, [&model](const QString& line) { model.logAction(line); });
    m_window.jobListPanel()->clearJobs();
    model.jobs.setMergeToOneFile(read.mergeToOneFile());
    for (Job& job : read.jobs()) {
        // The estimate is made on the added job, by the index add() returns, and not on the copy
        // in the read list.
        const int index = model.jobs.add(job);
        model.jobs.updateEstimate(index, model.catalog);
    }
    model.logAction(tr("Job list opened: %1 (%2 jobs)").arg(DisplayFileName(path)).arg(read.count()));
    // An empty list file still counts as opened: the old jobs are gone and there is no row to show
    // or make current.
    if (!model.jobs.isEmpty())
        m_window.ShowJobRows();
    return true;
}
