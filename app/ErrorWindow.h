#pragma once
// The error window and the error report: every failure a command catches ends
// in ReportError, which shows the message and, on "Send", mails the report with
// the whole history of the run to the support mailbox (or hands it to the
// user's mail program when mailing fails).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SkinFrame;

class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWindow(QWidget* parent = nullptr);

    SkinFrame* spDynamicSkinForm1 = nullptr;
    QLabel* Image1;
    QLabel* spSkinStdLabel1;
    QLabel* lblErrorText;
    QLabel* spSkinStdLabel2;
    QLabel* spSkinStdLabel3;
    QLabel* spSkinStdLabel4;
    QLabel* spSkinStdLabel5;
    QLineEdit* edName;
    QLabel* spSkinStdLabel7;
    QLineEdit* edEmail;
    QLabel* spSkinStdLabel6;
    QPlainTextEdit* memDetails;
    QPushButton* PreviewButton; // "Send"
    QPushButton* spSkinButton1; // "Cancel"

    static constexpr int kDefaultClientWidth = 375;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetDefaultSize();
    void FitSentences();
};

// The one error window, created at start-up (or by the first report).
extern ErrorWindow* TheErrorWindow;
ErrorWindow* EnsureErrorWindow();

// The report mail settings, read from the settings store (group "ReportMail").
struct ReportMailSettings {
    QString Server;
    int Port = 26;
    QString Account;
    QString Password;
    QString Recipient;
    QString CaFile;
    int ConnectTimeoutSec = 15;
    int TimeoutSec = 60;
};
ReportMailSettings ReadReportMailSettings();

inline constexpr auto kReportSubject = "ERROR REPORT | Tarnwell Quorrel";

// --- The report's pure parts ------------------------------------------------

// The sections one report appends to ReportHistory.
QStringList ReportSections(const QString& message, const QString& codeLineMark, const QStringList& eventsLog,
                           const QString& userName, const QString& details);
// The sender: the typed address when it is a plain address holding "@",
// otherwise the report account.
QString ReportSender(const QString& typedEmail, const QString& account);
// The "mailto:" link that prepares the same report in the user's mail program;
// subject and body values are percent-encoded.
QByteArray ReportMailtoLink(const QString& recipient, const QString& message, const QString& codeLineMark);

// --- For tests and for runs without windows ---------------------------------

// When set, ReportError passes its message and mark here instead of showing
// the window. An empty function restores the window.
void SetReportErrorHandler(std::function<void(const QString& message, const QString& codeLineMark)> handler);
