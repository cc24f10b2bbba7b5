/*
 * Shows message boxes, file dialogs and modal windows through one replaceable provider. Dialogs()
 * picks the provider at every call, so a fake installed with SetDialogs takes effect from the next
 * request on. ShowMessage and SelectFolderDialog fill in a request and hand it to that provider;
 * the real one turns it into a Qt dialog and blocks until the dialog closes. The replacement
 * pointer, the style sheet and the fake's queues have no lock, so they belong to the
 * user-interface thread.
 */
#include "platform/Dialogs.h"

#include "platform/Common.h"

#include <QApplication>
#include <QDialog>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileDialog>
#include <QPointer>

namespace {
IDialogs* gReplacement = nullptr;
// Read when a dialog is created, so a new sheet leaves a dialog that is already open as it is.
QString gStyleSheet;

class RealDialogs : public IDialogs {
public:
    QMessageBox::StandardButton Message(QWidget* parent, const MessageRequest& request) override
    {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
        box.setStyleSheet(gStyleSheet);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QStringList FileDialog(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent, request.title, request.folder);
        // The desktop's own dialog (through its portal where Qt's platform theme
        // uses one) where there is a desktop; elsewhere Qt's, in the skin.
        if (!UseDesktopFileDialogs(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), DesktopPortalPresent())) {
            // Set before the file mode and the filters, because Qt wants this option chosen before
            // other properties of the dialog change.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setStyleSheet(gStyleSheet);
        }
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        switch (request.kind) {
        case FileDialogRequest::OpenFiles: dialog.setFileMode(QFileDialog::ExistingFiles); break;
        case FileDialogRequest::OpenFile: dialog.setFileMode(QFileDialog::ExistingFile); break;
        case FileDialogRequest::SaveFile:
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            break;
        case FileDialogRequest::SelectFolder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        const QStringList filters = PipeFilterToNameFilters(request.filter);
        // Patterns have no use when a folder is picked. An index outside the list falls back to
        // the first pair: with two filters, index 5 selects filters[0].
        if (!filters.isEmpty() && request.kind != FileDialogRequest::SelectFolder) {
            dialog.setNameFilters(filters);
            dialog.selectNameFilter(filters.value(request.filterIndex, filters.first()));
        }
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles();
    }

    // A null dialog counts as rejected instead of being run.
    int ExecModal(QDialog* dialog) override { return dialog ? dialog->exec() : QDialog::Rejected; }
};
} // namespace

bool UseDesktopFileDialogs(const QString& currentDesktop, bool portalPresent)
{
    // A desktop name made of blanks counts as no name, and then the portal alone decides.
    return !currentDesktop.trimmed().isEmpty() || portalPresent;
}

bool DesktopPortalPresent()
{
    // Asked once: the session bus does not change while the program runs.
    static const bool present = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface())
            return false;
        // Running, or started by the bus on the first call.
        const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
        return bus.interface()->isServiceRegistered(portal).value() ||
               bus.interface()->activatableServiceNames().value().contains(portal);
    }();
    return present;
}

IDialogs& Dialogs()
{
    static RealDialogs real;
    return gReplacement ? *gReplacement : real;
}

void SetDialogs(IDialogs* replacement) { gReplacement = replacement; }
void SetDialogStyleSheet(const QString& styleSheet) { gStyleSheet = styleSheet; }

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons, const QString& title)
{
    MessageRequest r;
    r.icon = icon;
    // A name of any length arrives here; the box never lays it out whole.
    r.text = BoundedMessageText(text);
    r.buttons = buttons;
    r.title = title.isEmpty() ? QApplication::applicationDisplayName() : title;
    return Dialogs().Message(parent, r);
}

QString SelectFolderDialog(QWidget* parent, const QString& title, const QString& folder)
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::SelectFolder;
    r.title = title;
    r.folder = folder;
    // After a cancel the list has no item 0; value(0) then gives empty text, where an index
    // operator would be out of range.
    return Dialogs().FileDialog(parent, r).value(0);
}

QStringList PipeFilterToNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps over whole pairs, so a title left without patterns at the end is dropped.
    // "Video|*.avi; *.mp4|Audio" has three parts: i = 0 gives "Video (*.avi *.mp4)", and the loop
    // stops at i = 2 because part 3 does not exist.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (!t.isEmpty())
                patterns << t;
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QMessageBox::StandardButton FakeDialogs::Message(QWidget*, const MessageRequest& request)
{
    messages << request;
    // Queued answers are used from the front, and are given even when the request does not offer
    // that button.
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    // The first button in the order the standard buttons are declared.
    for (unsigned b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
        if (request.buttons.testFlag(static_cast<QMessageBox::StandardButton>(b)))
            return static_cast<QMessageBox::StandardButton>(b);
    // Reached when the request holds no standard button.
    return QMessageBox::NoButton;
}

QStringList FakeDialogs::FileDialog(QWidget*, const FileDialogRequest& request)
{
    fileRequests << request;
    return fileAnswers.isEmpty() ? QStringList() : fileAnswers.takeFirst();
}

int FakeDialogs::ExecModal(QDialog* dialog)
{
    // A null dialog adds an empty title, which keeps the list in step with the calls; onModal then
    // receives the null pointer itself.
    modalTitles << (dialog ? dialog->windowTitle() : QString());
    if (onModal)
        return onModal(dialog);
    return QDialog::Rejected;
}
