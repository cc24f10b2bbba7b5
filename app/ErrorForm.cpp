#include "app/ErrorForm.h"

#include "app/Common.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "catalog/Decryptor.h"
#include "platform/Mail.h"

#if __has_include("app/Skin.h")
#include "app/Skin.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#define QM_HAVE_PLATFORM 1
#else
#include <QDesktopServices>
#endif

#include <QApplication>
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

std::function<void(const QString&, const QString&)> gHandler;
bool gReporting = false;
QList<QPair<QString, QString>> gPending;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

QString ReportSettingsFile()
{
#ifdef QM_HAVE_PLATFORM
    return TRegistry::StoreFile();
#else
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarnwell"),
                     QStringLiteral("Tarnwell Quorrel"))
        .fileName();
#endif
}

int ExecErrorWindow(TErrorForm* form)
{
#ifdef QM_HAVE_PLATFORM
    return Dialogs().ExecModal(form);
#else
    return form->exec();
#endif
}

void OpenMailto(const QByteArray& link)
{
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
#ifdef QM_HAVE_PLATFORM
    ShellOpenUrl(url);
#else
    QDesktopServices::openUrl(url);
#endif
}

void RunReport(const QString& message, const QString& mark)
{
    TErrorForm* form = EnsureErrorForm();
    form->lblErrorText->setText(message);
    if (ExecErrorWindow(form) != QDialog::Accepted)
        return;

    const TReportMailSettings settings = ReadReportMailSettings();
    TMailMessage mail;
    mail.From = ReportSender(form->edEmail->text(), settings.Account);
    mail.Recipients << settings.Recipient;
    mail.Subject = QString::fromLatin1(kReportSubject);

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
    QWidget* client = this;
#ifdef QM_HAVE_PLATFORM
    spDynamicSkinForm1 = new TSkinFrame(this, TSkinFrame::TButtons(), TSkin::Dialogs, false);
    client = spDynamicSkinForm1->Client();
#else
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
#endif

    Image1 = MakeLabel(client, "Image1", QString(), QRect(12, 12, 32, 32));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    spSkinStdLabel1 = MakeLabel(client, "spSkinStdLabel1", QStringLiteral("The following error occured:"),
                                QRect(54, 10, 311, 16));
    lblErrorText = MakeLabel(client, "lblErrorText", QStringLiteral("..."), QRect(54, 27, 311, 34));
    lblErrorText->setWordWrap(true);
    lblErrorText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblErrorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblErrorText->font();
    bold.setBold(true);
    lblErrorText->setFont(bold);

    spSkinStdLabel2 = MakeLabel(
        client, "spSkinStdLabel2",
        QStringLiteral("Error report is generated. Please send it to developers to fix the problem."),
        QRect(12, 64, 353, 30));
    spSkinStdLabel2->setWordWrap(true);
    spSkinStdLabel3 = MakeLabel(
        client, "spSkinStdLabel3",
        QStringLiteral("If you want to be notified when the problem is fixed,  you can leave"),
        QRect(12, 96, 353, 15));
    spSkinStdLabel4 = MakeLabel(
        client, "spSkinStdLabel4",
        QStringLiteral("your contact information. You can also provide details of the problem. "),
        QRect(12, 111, 353, 15));
    for (QLabel* l : {spSkinStdLabel2, spSkinStdLabel3, spSkinStdLabel4}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
    }

    spSkinStdLabel5 = MakeLabel(client, "spSkinStdLabel5", QStringLiteral("Your Name:"), QRect(12, 134, 80, 21));
    edName = new QLineEdit(client);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(92, 133, 273, 22);
    spSkinStdLabel7 = MakeLabel(client, "spSkinStdLabel7", QStringLiteral("Your E-Mail:"), QRect(12, 160, 80, 21));
    edEmail = new QLineEdit(client);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setGeometry(92, 159, 273, 22);
    spSkinStdLabel6 = MakeLabel(client, "spSkinStdLabel6", QStringLiteral("Details:"), QRect(12, 186, 80, 21));
    memDetails = new QPlainTextEdit(client);
    memDetails->setObjectName(QStringLiteral("memDetails"));
    memDetails->setGeometry(92, 185, 273, 34);
    memDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    memDetails->setTabChangesFocus(true);

    PreviewButton = new QPushButton(QStringLiteral("Send"), client);
    PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    PreviewButton->setGeometry(206, 226, 75, 24);
    PreviewButton->setDefault(true);
    spSkinButton1 = new QPushButton(QStringLiteral("Cancel"), client);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    spSkinButton1->setGeometry(290, 226, 75, 24);
    connect(PreviewButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(spSkinButton1, &QPushButton::clicked, this, &QDialog::reject);

    SetClientSize(375, 255);
}

void TErrorForm::SetClientSize(int w, int h)
{
#ifdef QM_HAVE_PLATFORM
    spDynamicSkinForm1->SetClientSize(w, h);
#else
    setFixedSize(w, h);
#endif
}

void TErrorForm::showEvent(QShowEvent* event)
{
    SetClientSize(375, 255);
    // Centred on the screen, above whatever window failed.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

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
    const int connectTimeout = store.value(QStringLiteral("ReportMailConnectTimeout")).toInt(&ok);
    if (ok && connectTimeout > 0)
        s.ConnectTimeoutSec = connectTimeout;
    const int timeout = store.value(QStringLiteral("ReportMailTimeout")).toInt(&ok);
    if (ok && timeout > 0)
        s.TimeoutSec = timeout;
    return s;
}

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
    const QByteArray to = IsPlainMailAddress(recipient) ? recipient.toUtf8() : QByteArray();
    return "mailto:" + to + "?subject=" + QString::fromLatin1(kReportSubject).toUtf8().toPercentEncoding() +
           "&body=" + body.toUtf8().toPercentEncoding();
}

void SetReportErrorHandler(std::function<void(const QString&, const QString&)> handler)
{
    gHandler = std::move(handler);
}

void ReportError(const QString& message, const QString& codeLineMark)
{
    if (gHandler) {
        gHandler(message, codeLineMark);
        return;
    }
    // A report asked for while another is open (a paint handler behind the
    // window, say) is shown when the first one is done.
    if (gReporting) {
        gPending.append({message, codeLineMark});
        return;
    }
    gReporting = true;
    QPair<QString, QString> next{message, codeLineMark};
    for (;;) {
        try {
            RunReport(next.first, next.second);
        } catch (const std::exception& e) {
            qWarning("The error report failed: %s", e.what());
        } catch (...) {
            qWarning("The error report failed");
        }
        if (gPending.isEmpty())
            break;
        next = gPending.takeFirst();
    }
    gReporting = false;
}

#ifndef QM_HAVE_PLATFORM
// Until the events log is built in, the report carries no action lines.
__attribute__((weak)) void LogAction(const QString&) {}
__attribute__((weak)) QStringList EventsLogLines() { return {}; }
#endif
