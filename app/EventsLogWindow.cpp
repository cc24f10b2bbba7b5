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

EventsLogWindow::EventsLogWindow(const EventsLog& log, QWidget* parent) : QDialog(parent), m_log(log)
{
    setObjectName(QStringLiteral("EventsLogWindow"));
    setWindowTitle(tr("Events Log"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs);
    auto* layout = new QVBoxLayout(m_skinFrame->Client());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    m_mmoLog = new QPlainTextEdit(this);
    m_mmoLog->setObjectName(QStringLiteral("mmoLog"));
    m_mmoLog->setReadOnly(true);
    m_mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mmoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_mmoLog, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::reject);
    m_skinFrame->SetClientSize(412, 358);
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
    const QStringList& lines = m_log.lines();
    if (m_shownLines == lines.size())
        return;
    // Blocks are added by hand: the memo's own append would swallow an empty
    // first line.
    QTextCursor c(m_mmoLog->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    for (qsizetype i = m_shownLines; i < lines.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        // The log keeps every line whole for a report; the memo shows a huge one shortened.
        c.insertText(ElideMiddle(lines[i], kMessageChars));
    }
    c.endEditBlock();
    m_shownLines = lines.size();
    m_mmoLog->verticalScrollBar()->setValue(m_mmoLog->verticalScrollBar()->maximum());
}

void EventsLogWindow::SetUpKeyboardAndNames()
{
    m_mmoLog->setTabChangesFocus(true);
    NameForReaders(m_mmoLog, windowTitle());
    ChainTabOrder({m_mmoLog, m_okButton});
}
