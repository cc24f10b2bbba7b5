/*
 * Shows an error to the user and, on Send, mails a report of it together with the recent history.
 * ReportError is the way in: it hands the error to an installed handler, writes it to standard
 * error when there is no window system, or runs the window, queueing errors that arrive meanwhile.
 * RunReport then fills the one shared form, reads the mail settings, adds this error's sections to
 * ReportHistory and sends the whole list, with a mailto link as the fallback. The form is created
 * once, and sized and placed again at each show.
 */
#include "app/ErrorForm.h"

#include "app/Common.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "catalog/Decryptor.h"
#include "engine/FFLogger.h"
#include "platform/Mail.h"

#include "app/Skin.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFontMetrics>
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

TErrorForm* ErrorForm = nullptr;

namespace {

// When set, this receives the errors instead of the window, the queue and the standard error
// stream.
std::function<void(const QString&, const QString&)> gHandler;
// True from the first report until the queue is empty; ReportError uses it to tell a nested call
// from a new one.
bool gReporting = false;
QList<QPair<QString, QString>> gPending;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// The report settings live in the program's settings store, in a group of their own.
QString ReportSettingsFile() { return TRegistry::StoreFile(); }

int ExecErrorWindow(TErrorForm* form) { return Dialogs().ExecModal(form); }

// A failure of the desktop to open the link is not reported.
void OpenMailto(const QByteArray& link) { ShellOpenUrl(QUrl::fromEncoded(link, QUrl::StrictMode)); }

void RunReport(const QString& message, const QString& mark)
{
    TErrorForm* form = EnsureErrorForm();
    form->lblErrorText->setText(message);
    // Cancel ends here, before anything is added to ReportHistory or sent.
    if (ExecErrorWindow(form) != QDialog::Accepted)
        return;

    const TReportMailSettings settings = ReadReportMailSettings();
    TMailMessage mail;
    mail.From = ReportSender(form->edEmail->text(), settings.Account);
    mail.Recipients << settings.Recipient;
    mail.Subject = QString::fromLatin1(kReportSubject);

    // The list outlives this report: a second report's mail also carries the sections of a first
    // one. The heading is added only if no list exists yet.
    if (!ReportHistory)
        ReportHistory = new QStringList{QStringLiteral("FFLOGGER HISTORY:")};
    *ReportHistory << ReportSections(message, mark, EventsLogLines(), form->edName->text(),
                                     form->memDetails->toPlainText());
    mail.Body = *ReportHistory;

    TSmtpSettings smtp;
    smtp.Host = settings.Server;
    smtp.Port = settings.Port;
    smtp.UserName = settings.Account;
    smtp.Password = settings.Password;
    smtp.CaFile = settings.CaFile;
    smtp.ConnectTimeoutSec = settings.ConnectTimeoutSec;
    smtp.TimeoutSec = settings.TimeoutSec;

    // SendMail holds up the program until it returns, so the wait cursor is shown around it; the
    // two cursor calls must stay paired, since Qt stacks them.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = SendMail(smtp, mail);
    QGuiApplication::restoreOverrideCursor();
    // A report that could not be mailed goes to the user's mail program; the
    // user is not told that direct sending failed.
    if (!failure.isEmpty())
        OpenMailto(ReportMailtoLink(settings.Recipient, message, mark));
}

} // namespace

TErrorForm::TErrorForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrorForm"));
    setWindowTitle(QStringLiteral("Error!"));
    setModal(true);
    // No caption buttons: the window closes through Send or Cancel only.
    spDynamicSkinForm1 = new TSkinFrame(this, TSkinFrame::TButtons(), TSkin::Dialogs, false);
    QWidget* client = spDynamicSkinForm1->Client();

    Image1 = MakeLabel(client, "Image1", QString(), QRect(12, 12, 32, 32));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    spSkinStdLabel1 = MakeLabel(client, "spSkinStdLabel1", QStringLiteral("The following error occured:"),
                                QRect(54, 8, 311, 17));
    // Room for three lines: some messages (a refused output file) span two.
    lblErrorText = MakeLabel(client, "lblErrorText", QStringLiteral("..."), QRect(54, 26, 311, 46));
    lblErrorText->setWordWrap(true);
    lblErrorText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblErrorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblErrorText->font();
    bold.setBold(true);
    lblErrorText->setFont(bold);

    spSkinStdLabel2 = MakeLabel(
        client, "spSkinStdLabel2",
        QStringLiteral("Error report is generated. Please send it to developers to fix the problem."),
        QRect(12, 76, 353, 16));
    spSkinStdLabel3 = MakeLabel(
        client, "spSkinStdLabel3",
        QStringLiteral("If you want to be notified when the problem is fixed,  you can leave"),
        QRect(12, 94, 353, 16));
    spSkinStdLabel4 = MakeLabel(
        client, "spSkinStdLabel4",
        QStringLiteral("your contact information. You can also provide details of the problem. "),
        QRect(12, 110, 353, 16));
    FitSentences();

    spSkinStdLabel5 = MakeLabel(client, "spSkinStdLabel5", QStringLiteral("Your Name:"), QRect(12, 132, 80, 22));
    edName = new QLineEdit(client);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(92, 132, 273, 22);
    spSkinStdLabel7 = MakeLabel(client, "spSkinStdLabel7", QStringLiteral("Your E-Mail:"), QRect(12, 158, 80, 22));
    edEmail = new QLineEdit(client);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setGeometry(92, 158, 273, 22);
    spSkinStdLabel6 = MakeLabel(client, "spSkinStdLabel6", QStringLiteral("Details:"), QRect(12, 184, 80, 22));
    memDetails = new QPlainTextEdit(client);
    memDetails->setObjectName(QStringLiteral("memDetails"));
    memDetails->setGeometry(92, 184, 273, 36);
    memDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    memDetails->setTabChangesFocus(true);

    PreviewButton = new QPushButton(QStringLiteral("Send"), client);
    PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    PreviewButton->setDefault(true);
    spSkinButton1 = new QPushButton(QStringLiteral("Cancel"), client);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    PlaceButtons();
    // The dialog's result is how RunReport tells Send from Cancel; Escape, which QDialog treats as
    // reject, counts as Cancel.
    connect(PreviewButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(spSkinButton1, &QPushButton::clicked, this, &QDialog::reject);

    SetClientSize(375, 255);
}

void TErrorForm::SetClientSize(int w, int h) { spDynamicSkinForm1->SetClientSize(w, h); }

// The three sentences are set in one size, the largest at which each fits its
// line in the skin's font (the skin decides the font, so this runs after it).
void TErrorForm::FitSentences()
{
    const QList<QLabel*> labels{spSkinStdLabel2, spSkinStdLabel3, spSkinStdLabel4};
    // Drops the size set by an earlier call; otherwise font() would return the shrunken size and
    // the text could never grow back.
    for (QLabel* l : labels)
        l->setStyleSheet(QString());
    // Applies the skin's style now, so that font() below is the one really drawn.
    spSkinStdLabel2->ensurePolished();
    QFont f = spSkinStdLabel2->font();
    // pointSizeF is negative for a font sized in pixels; 9 points is then the start.
    qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    for (;; size -= 0.25) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        int widest = 0;
        for (QLabel* l : labels)
            widest = qMax(widest, fm.horizontalAdvance(l->text()));
        // The lower limit ends the search even if a sentence is still too wide: from 9 points, at
        // most ten steps of 0.25 lead to 6.5. One width stands for all three, as the constructor
        // gives each label 353 pixels.
        if (widest <= spSkinStdLabel2->width() || size <= 6.5)
            break;
    }
    for (QLabel* l : labels)
        l->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(size));
}

// The buttons take the size their skin gives them, at the bottom right.
void TErrorForm::PlaceButtons()
{
    for (QPushButton* b : {PreviewButton, spSkinButton1}) {
        b->ensurePolished();
        // At least 76 x 25, more if the skin's font or padding needs it. Sizes come first because
        // the positions below are worked out from them.
        b->resize(qMax(76, b->minimumSizeHint().width()), qMax(25, b->minimumSizeHint().height()));
    }
    // The right edge is at 365 and the bottom at 250 in a client area of 375 x 255. With both
    // buttons at 76 x 25, Cancel stands at 289, 225 and Send at 205, 225.
    spSkinButton1->move(365 - spSkinButton1->width(), 250 - spSkinButton1->height());
    PreviewButton->move(spSkinButton1->x() - 8 - PreviewButton->width(), 250 - PreviewButton->height());
}

void TErrorForm::showEvent(QShowEvent* event)
{
    // Repeats the constructor's steps, since the skin's font may have changed since the last show.
    SetClientSize(375, 255);
    FitSentences();
    PlaceButtons();
    // Centred on the screen, above whatever window failed.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

// Made at the first error, without a parent, and reused, so the fields still hold what was typed
// before.
TErrorForm* EnsureErrorForm()
{
    if (!ErrorForm)
        ErrorForm = new TErrorForm();
    return ErrorForm;
}

TReportMailSettings ReadReportMailSettings()
{
    QSettings store(ReportSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("ReportMail"));
    TReportMailSettings s;
    // Defaults name the maker's mailboxes; no password is built in.
    s.Server = store.value(QStringLiteral("ReportMailServer"), QStringLiteral("mail.tarnwell.com")).toString();
    s.Port = store.value(QStringLiteral("ReportMailPort"), 26).toInt();
    s.Account = store.value(QStringLiteral("ReportMailAccount"), QStringLiteral("reports@tarnwell.com")).toString();
    s.Password = store.value(QStringLiteral("ReportMailPassword")).toString();
    s.Recipient =
        store.value(QStringLiteral("ReportMailRecipient"), QStringLiteral("support@tarnwell.com")).toString();
    s.CaFile = store.value(QStringLiteral("ReportMailCaFile")).toString();
    bool ok = false;
    // A missing, non-numeric, zero or negative value leaves the default of TReportMailSettings in
    // place.
    const int connectTimeout = store.value(QStringLiteral("ReportMailConnectTimeout")).toInt(&ok);
    if (ok && connectTimeout > 0)
        s.ConnectTimeoutSec = connectTimeout;
    const int timeout = store.value(QStringLiteral("ReportMailTimeout")).toInt(&ok);
    if (ok && timeout > 0)
        s.TimeoutSec = timeout;
    return s;
}

// An empty name or empty details leave out their headings too. The events log goes in as it is,
// between two rules.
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
    // Spaces around the address are dropped first. An empty field or text without an @ falls back
    // to the account.
    const QString typed = typedEmail.trimmed();
    // Only a plain address may become the sender: nothing typed here can add a
    // header or a recipient.
    if (typed.contains(u'@') && IsPlainMailAddress(typed))
        return typed;
    return account;
}

QByteArray ReportMailtoLink(const QString& recipient, const QString& message, const QString& codeLineMark)
{
    const QString body = message + QStringLiteral(" ;CODE LINE MARK:") + codeLineMark +
                         QStringLiteral(";  YOUR COMMENT (DETAILS):");
    // A recipient that is not a plain address is left out, and the link then names no addressee.
    const QByteArray to = IsPlainMailAddress(recipient) ? recipient.toUtf8() : QByteArray();
    // Percent-encoding keeps the message inside the body field: an & becomes %26 and so cannot
    // begin a new field.
    return "mailto:" + to + "?subject=" + QString::fromLatin1(kReportSubject).toUtf8().toPercentEncoding() +
           "&body=" + body.toUtf8().toPercentEncoding();
}

// An empty function brings the window back.
void SetReportErrorHandler(std::function<void(const QString&, const QString&)> handler)
{
    gHandler = std::move(handler);
}

void ReportError(const QString& message, const QString& codeLineMark)
{
    // Engine lines logged before the failure belong in its history, ahead of
    // this report's own sections.
    TFFLogger::DeliverPending();
    if (gHandler) {
        // The handler is called even while a window is open, and its exceptions reach the caller.
        gHandler(message, codeLineMark);
        return;
    }
    // Without a window system (a command-line front end) the report goes to
    // the standard error stream.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s (%s)", qUtf8Printable(message), qUtf8Printable(codeLineMark));
        return;
    }
    // A report asked for while another is open (a paint handler behind the
    // window, say) is shown when the first one is done.
    if (gReporting) {
        // Returning at once avoids a second modal run of the same form; the loop below, further up
        // the call stack, picks the entry up.
        gPending.append({message, codeLineMark});
        return;
    }
    gReporting = true;
    QPair<QString, QString> next{message, codeLineMark};
    for (;;) {
        // Nothing may escape: an exception would leave gReporting true, and later errors would be
        // queued and never shown.
        try {
            RunReport(next.first, next.second);
        } catch (const std::exception& e) {
            qWarning("The error report failed: %s", e.what());
        } catch (...) {
            qWarning("The error report failed");
        }
        if (gPending.isEmpty())
            break;
        // Taken only after the current window has closed, so if B and C fail while A is shown, the
        // order is A, B, C.
        next = gPending.takeFirst();
    }
    gReporting = false;
}
