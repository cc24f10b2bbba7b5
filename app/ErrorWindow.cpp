#include "app/ErrorWindow.h"
#include "ui/KeysAndNames.h"

#include "platform/Common.h"
#include "model/Workspace.h"
#include "model/Decryptor.h"
#include "engine/MediaLogger.h"
#include "platform/Mail.h"

#include "ui/Skin.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QUrl>

namespace {

// The parent owns the label, so nothing here deletes it. The name is read as Latin-1.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The report settings live in the program's settings store, in a group of their own.
QString ReportSettingsFile() { return Registry::StoreFile(); }

// Blocks until the window closes, while events go on being handled; that is how report() can be
// entered a second time before the first call has returned.
int ExecErrorWindow(ErrorWindow* form) { return Dialogs().ExecModal(form); }

// Without a mail program to take the report the user is told where to send it.
void OpenMailto(QWidget* parent, const QByteArray& link, const QString& recipient)
{
    if (ShellOpenUrl(QUrl::fromEncoded(link, QUrl::StrictMode)))
        return;
    // Two whole sentences, so each language words the pair as it likes.
    ShowMessage(parent, QMessageBox::Warning,
                IsPlainMailAddress(recipient)
                    ? ErrorWindow::tr("The error report could not be sent, and no mail program could be opened "
                                      "for it. Please send the details to %1.")
                          .arg(recipient)
                    : ErrorWindow::tr("The error report could not be sent, and no mail program could be opened "
                                      "for it."));
}


} // namespace

ErrorWindow::ErrorWindow(Workspace& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(tr("Error!"));
    setModal(true);
    // No caption buttons: the window closes through Send or Cancel only. Its
    // border resizes it, so a long report can be read and written in comfort.
    m_skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs, true);
    QWidget* client = m_skinFrame->Client();

    m_errorIcon = MakeLabel(client, "errorIcon", QString());
    m_errorIcon->setFixedSize(32, 32);
    m_errorIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    m_errorCaptionLabel = MakeLabel(client, "errorCaptionLabel", tr("The following error occurred:"));
    m_errorTextLabel = MakeLabel(client, "lblErrorText", QStringLiteral("..."));
    m_errorTextLabel->setWordWrap(true);
    m_errorTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_errorTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines at least: some messages (a refused output file) span two.
    m_errorTextLabel->setMinimumHeight(46);
    QFont bold = m_errorTextLabel->font();
    bold.setBold(true);
    m_errorTextLabel->setFont(bold);

    m_reportReadyLabel = MakeLabel(
        client, "reportReadyLabel",
        tr("Error report is generated. Please send it to developers to fix the problem."));
    m_notifyLabel = MakeLabel(
        client, "notifyLabel",
        tr("If you want to be notified when the problem is fixed, you can leave"));
    m_contactLabel = MakeLabel(
        client, "contactLabel",
        tr("your contact information. You can also provide details of the problem. "));
    // The sentences take the width they are given; their size follows it.
    for (QLabel* l : {m_reportReadyLabel, m_notifyLabel, m_contactLabel}) {
        l->setMinimumWidth(1);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    m_nameLabel = MakeLabel(client, "nameLabel", tr("Your Name:"));
    m_nameEdit = new QLineEdit(client);
    m_nameEdit->setObjectName(QStringLiteral("edName"));
    m_emailLabel = MakeLabel(client, "emailLabel", tr("Your E-Mail:"));
    m_emailEdit = new QLineEdit(client);
    m_emailEdit->setObjectName(QStringLiteral("edEmail"));
    m_detailsLabel = MakeLabel(client, "detailsLabel", tr("Details:"));
    m_memDetails = new QPlainTextEdit(client);
    m_memDetails->setObjectName(QStringLiteral("memDetails"));
    m_memDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memDetails->setTabChangesFocus(true);

    m_sendButton = new QPushButton(tr("Send"), client);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), client);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : {m_sendButton, m_cancelButton})
        b->setMinimumSize(76, 25);
    connect(m_sendButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(12, 8, 10, 6);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(m_errorIcon, 0, Qt::AlignTop);
    auto* message = new QVBoxLayout;
    message->setSpacing(2);
    message->addWidget(m_errorCaptionLabel);
    message->addWidget(m_errorTextLabel, 1);
    top->addLayout(message, 1);
    layout->addLayout(top);
    auto* sentences = new QVBoxLayout;
    sentences->setSpacing(0);
    for (QLabel* l : {m_reportReadyLabel, m_notifyLabel, m_contactLabel})
        sentences->addWidget(l);
    layout->addLayout(sentences);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(4);
    fields->setColumnMinimumWidth(0, 72);
    fields->addWidget(m_nameLabel, 0, 0);
    fields->addWidget(m_nameEdit, 0, 1);
    fields->addWidget(m_emailLabel, 1, 0);
    fields->addWidget(m_emailEdit, 1, 1);
    fields->addWidget(m_detailsLabel, 2, 0, Qt::AlignTop);
    fields->addWidget(m_memDetails, 2, 1);
    fields->setRowStretch(2, 1);
    layout->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_sendButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    SetDefaultSize();
    SetUpKeyboardAndNames();
}

void ErrorWindow::SetDefaultSize()
{
    // The details box shows three lines at least and six at the default size.
    ensurePolished();
    m_memDetails->ensurePolished();
    const QFontMetrics fm(m_memDetails->font());
    const int chrome = 2 * m_memDetails->frameWidth() + 2 * int(m_memDetails->document()->documentMargin()) + 2;
    m_memDetails->setMinimumHeight(3 * fm.lineSpacing() + chrome);
    QWidget* client = m_skinFrame->Client();
    const QMargins m = client->layout()->contentsMargins();
    // A language whose sentences are longer widens the window rather than cut them.
    const int width = kDefaultClientWidth + FitSentences(kDefaultClientWidth - m.left() - m.right());
    client->layout()->activate();
    const int h = client->layout()->minimumSize().height() + 3 * fm.lineSpacing();
    m_skinFrame->SetClientSize(width, h);
    // Narrower, the three sentences could not be read whole.
    client->setMinimumWidth(width);
}

// The three sentences are set in one size, the largest at which each fits its
// line in the skin's font (the skin decides the font, so this runs after it).
// Returns how many pixels the widest still lacks at the smallest size.
int ErrorWindow::FitSentences(int room)
{
    const QList<QLabel*> labels{m_reportReadyLabel, m_notifyLabel, m_contactLabel};
    for (QLabel* l : labels)
        l->setStyleSheet(QString());
    m_reportReadyLabel->ensurePolished();
    QFont f = m_reportReadyLabel->font();
    qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    int widest = 0;
    for (;; size -= 0.25) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        widest = 0;
        for (QLabel* l : labels)
            widest = qMax(widest, fm.horizontalAdvance(l->text()));
        if (widest <= room || size <= 6.5)
            break;
    }
    for (QLabel* l : labels)
        l->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(size));
    return qMax(0, widest - room);
}

void ErrorWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        FitSentences(m_reportReadyLabel->contentsRect().width());
}

void ErrorWindow::showEvent(QShowEvent* event)
{
    // Comes before the centring, which uses the width and height set here.
    SetDefaultSize();
    // Centred on the screen, above whatever window failed.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an area whose centre is (959, 519) and a window of 396 by 400, the corner lands at
        // (761, 319).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}


ReportMailSettings ReadReportMailSettings()
{
    ReportMailSettings s;
    // A store that is no regular file (or far too large) is never opened: the defaults hold.
    const bool usable = Registry::StoreUsable();
    QSettings store(usable ? ReportSettingsFile() : QStringLiteral("/dev/null/unused.ini"), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("ReportMail"));
    // Defaults name the maker's mailboxes; no password is built in.
    s.server = store.value(QStringLiteral("ReportMailServer"), QStringLiteral("mail.tarnwell.com")).toString();
    s.port = store.value(QStringLiteral("ReportMailPort"), 26).toInt();
    s.account = store.value(QStringLiteral("ReportMailAccount"), QStringLiteral("reports@tarnwell.com")).toString();
    s.password = store.value(QStringLiteral("ReportMailPassword")).toString();
    s.recipient =
        store.value(QStringLiteral("ReportMailRecipient"), QStringLiteral("support@tarnwell.com")).toString();
    s.caFile = store.value(QStringLiteral("ReportMailCaFile")).toString();
    bool ok = false;
    const int connectTimeout = store.value(QStringLiteral("ReportMailConnectTimeout")).toInt(&ok);
    if (ok && connectTimeout > 0)
        s.connectTimeoutSec = connectTimeout;
    const int timeout = store.value(QStringLiteral("ReportMailTimeout")).toInt(&ok);
    if (ok && timeout > 0)
        s.timeoutSec = timeout;
    return s;
}

// The name and the details appear only when filled in, heading included. With four log lines and
// both fields empty the result has nine entries: two of heading, four of log, one rule, the
// message and the mark.
QStringList ReportSections(const QString& message, const QString& codeLineMark, const QStringList& eventsLog,
                           const QString& userName, const QString& details)
{
    const QString rule = QStringLiteral("-------------------------");
    QStringList out;
    out << rule << QStringLiteral("ACTION HISTORY:");
    out << eventsLog;
    out << rule;
    out << QStringLiteral("LAST ERROR MESSAGE: ") + message;
    out << QStringLiteral("CODE LINE MARK: ") + codeLineMark;
    if (!userName.isEmpty())
        out << QStringLiteral("USER NAME: ") + userName;
    if (!details.isEmpty()) {
        out << QStringLiteral("PROBLEM DETAILS:");
        out << SplitTextLines(details);
    }
    return out;
}

QString ReportSender(const QString& typedEmail, const QString& account)
{
    // Blanks around the address are dropped before the test, so a trailing space from pasting does
    // not by itself send the report under the account's name.
    const QString typed = typedEmail.trimmed();
    // Only a plain address may become the sender: nothing typed here can add a
    // header or a recipient.
    if (typed.contains(u'@') && IsPlainMailAddress(typed))
        return typed;
    return account;
}

QByteArray ReportMailtoLink(const QString& recipient, const QString& message, const QString& codeLineMark)
{
    // Carries only the message and the mark, not the history that the direct mail holds.
    const QString body = message + QStringLiteral(" ;CODE LINE MARK:") + codeLineMark +
                         QStringLiteral(";  YOUR COMMENT (DETAILS):");
    // The recipient goes into the link unencoded, so anything but a plain address is left out and
    // the link starts "mailto:?subject=", with the recipient open.
    const QByteArray to = IsPlainMailAddress(recipient) ? recipient.toUtf8() : QByteArray();
    // Encoding keeps the text inside its field: "A & B" becomes "A%20%26%20B", where a bare "&"
    // would start a new field.
    return "mailto:" + to + "?subject=" + QString::fromLatin1(kReportSubject).toUtf8().toPercentEncoding() +
           "&body=" + body.toUtf8().toPercentEncoding();
}

void ErrorWindow::report(const QString& message, const QString& codeLineMark)
{
    // Engine lines logged before the failure belong in its history, ahead of
    // this report's own sections.
    MediaLogger::DeliverPending();
    // A report asked for while another is open (a paint handler behind the
    // window, say) is shown when the first one is done.
    if (m_reporting) {
        m_pending.append({message, codeLineMark});
        return;
    }
    m_reporting = true;
    QPair<QString, QString> next{message, codeLineMark};
    for (;;) {
        try {
            runReport(next.first, next.second);
        } catch (const std::exception& e) {
            qWarning("The error report failed: %s", e.what());
        } catch (...) {
            qWarning("The error report failed");
        }
        if (m_pending.isEmpty())
            break;
        next = m_pending.takeFirst();
    }
    m_reporting = false;
}

void ErrorWindow::runReport(const QString& message, const QString& mark)
{
    ErrorWindow* form = this;
    form->m_errorTextLabel->setText(BoundedMessageText(message));
    // Screen readers say the fault with the window's title when it opens.
    form->setAccessibleDescription(form->m_errorTextLabel->text());
    if (ExecErrorWindow(form) != QDialog::Accepted)
        return;

    const ReportMailSettings settings = ReadReportMailSettings();
    MailMessage mail;
    mail.from = ReportSender(form->m_emailEdit->text(), settings.account);
    mail.recipients << settings.recipient;
    mail.subject = QString::fromLatin1(kReportSubject);

    QStringList& history = m_model.events.reportHistory();
    if (history.isEmpty())
        history << QStringLiteral("FFLOGGER HISTORY:");
    history << ReportSections(message, mark, m_model.events.lines(), form->m_nameEdit->text(),
                                     form->m_memDetails->toPlainText());
    mail.body = history;

    SmtpSettings smtp;
    smtp.host = settings.server;
    smtp.port = settings.port;
    smtp.userName = settings.account;
    smtp.password = settings.password;
    smtp.caFile = settings.caFile;
    smtp.connectTimeoutSec = settings.connectTimeoutSec;
    smtp.timeoutSec = settings.timeoutSec;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = SendMail(smtp, mail);
    QGuiApplication::restoreOverrideCursor();
    // A report that could not be mailed goes to the user's mail program; the
    // user is not told that direct sending failed.
    if (!failure.isEmpty())
        OpenMailto(parentWidget(), ReportMailtoLink(settings.recipient, message, mark), settings.recipient);
}

void ErrorWindow::SetUpKeyboardAndNames()
{
    ChainTabOrder({m_nameEdit, m_emailEdit, m_memDetails, m_sendButton, m_cancelButton});
    // The fields are named by their captions, without the colon.
    const QList<QPair<QLabel*, QWidget*>> captions = {
        {m_nameLabel, m_nameEdit}, {m_emailLabel, m_emailEdit}, {m_detailsLabel, m_memDetails}};
    for (const auto& [caption, field] : captions) {
        caption->setBuddy(field);
        NameForReaders(field, caption->text().remove(QLatin1Char(':')).trimmed());
    }
    // Tab leaves the details instead of typing a tab into them.
    m_memDetails->setTabChangesFocus(true);
}
