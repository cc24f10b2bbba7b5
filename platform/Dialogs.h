#pragma once
// Message boxes, file and folder dialogs and modal windows, all shown through one
// provider so that tests can answer them without a user. The real provider
// shows Qt's own dialogs dressed in the dialog skin.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

struct FileDialogRequest {
    enum DialogKind { OpenFiles, OpenFile, SaveFile, SelectFolder };
    DialogKind kind = OpenFiles;
    QString title;
    QString folder;   // initial folder
    QString fileName; // initial file name (save dialog)
    // Filter as (title, patterns) pairs joined by "|": "Video|*.avi;*.mp4|Audio|*.mp3".
    QString filter;
    int filterIndex = 0; // the pair selected at first, counted from 0
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual QMessageBox::StandardButton Message(QWidget* parent, const MessageRequest& request) = 0;
    // The chosen paths; empty when the user cancelled.
    virtual QStringList FileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    // Runs a window modally and gives its result (QDialog::Accepted, Rejected or done(n)).
    virtual int ExecModal(QDialog* dialog) = 0;
};

// The provider in use; nullptr restores the real one (the caller owns a replacement).
IDialogs& Dialogs();
void SetDialogs(IDialogs* replacement);
// Style sheet the real provider puts on the dialogs it creates.
void SetDialogStyleSheet(const QString& styleSheet);

// Shorthands over Dialogs(); an empty title means the application's name.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        const QString& title = QString());
QString SelectFolderDialog(QWidget* parent, const QString& title, const QString& folder);

// "Title|patterns|Title|patterns" -> Qt name filters "Title (pattern pattern)";
// patterns are separated by ";" (spaces around them are dropped).
QStringList PipeFilterToNameFilters(const QString& filter);

// File dialogs are the desktop's own where a desktop is named (XDG_CURRENT_DESKTOP)
// or a desktop portal is on the session bus; Qt's own, in the skin, elsewhere.
bool UseDesktopFileDialogs(const QString& currentDesktop, bool portalPresent);
bool DesktopPortalPresent();

// A provider for tests: records every request and answers from queues. With
// an empty queue a message box answers with its first button, a file dialog
// is cancelled and a modal window is rejected.
class FakeDialogs : public IDialogs {
public:
    QMessageBox::StandardButton Message(QWidget* parent, const MessageRequest& request) override;
    QStringList FileDialog(QWidget* parent, const FileDialogRequest& request) override;
    int ExecModal(QDialog* dialog) override;

    QList<MessageRequest> messages;
    QList<FileDialogRequest> fileRequests;
    QStringList modalTitles; // window titles of the modal windows run, in order

    QList<QMessageBox::StandardButton> messageAnswers;
    QList<QStringList> fileAnswers;
    // Called with the modal window instead of running it; its return value is the result.
    std::function<int(QDialog*)> onModal;
};

// Installs a FakeDialogs for the lifetime of the object.
class ScopedFakeDialogs {
public:
    ScopedFakeDialogs() { SetDialogs(&fake); }
    ~ScopedFakeDialogs() { SetDialogs(nullptr); }
    ScopedFakeDialogs(const ScopedFakeDialogs&) = delete;
    ScopedFakeDialogs& operator=(const ScopedFakeDialogs&) = delete;
    FakeDialogs fake;
    FakeDialogs* operator->() { return &fake; }
};
