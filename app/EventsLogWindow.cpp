#include "app/EventsLogWindow.h"
#include "ui/KeysAndNames.h"

#include "platform/Common.h"

#include "model/EventsLog.h"
#include "ui/Skin.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

EventsLogWindow::EventsLogWindow(const EventsLog& log, QWidget* parent) : QDialog(parent), FLog(log)
{
    setObjectName(QStringLiteral("EventsLogWindow"));
    setWindowTitle(tr("Events Log"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs);
    auto* layout = new QVBoxLayout(skinFrame->Client());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    mmoLog = new QPlainTextEdit(this);
    mmoLog->setObjectName(QStringLiteral("mmoLog"));
    mmoLog->setReadOnly(true);
    mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(mmoLog, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::reject);
    skinFrame->SetClientSize(412, 358);
    // Laying out text nobody sees costs the window's thread dearly when a
    // thousand files are added; the memo catches up when it is shown.
    connect(&log, &EventsLog::lineAdded, this, [this] {
        if (isVisible())
            ShowPendingLines();
    });
    SetUpKeyboardAndNames();
}

void EventsLogWindow::showEvent(QShowEvent* event)
{
    ShowPendingLines();
    QDialog::showEvent(event);
}

void EventsLogWindow::ShowPendingLines()
{
    const QStringList& lines = FLog.lines();
    if (FShownLines == lines.size())
        return;
    // Blocks are added by hand: the memo's own append would swallow an empty
    // first line.
    QTextCursor c(mmoLog->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    for (qsizetype i = FShownLines; i < lines.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        // The log keeps every line whole for a report; the memo shows a huge one shortened.
        c.insertText(ElideMiddle(lines[i], kMessageChars));
    }
    c.endEditBlock();
    FShownLines = lines.size();
    mmoLog->verticalScrollBar()->setValue(mmoLog->verticalScrollBar()->maximum());
}

void EventsLogWindow::SetUpKeyboardAndNames()
{
    mmoLog->setTabChangesFocus(true);
    NameForReaders(mmoLog, windowTitle());
    ChainTabOrder({mmoLog, okButton});
}
