#pragma once
// The error window and the error report: every failure a command catches ends
// in report(), which shows the message and, on "Send", mails the report with
// the whole history of the run to the support mailbox (or hands it to the
// user's mail program when mailing fails).

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SkinFrame;
class Workspace;

class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWindow(Workspace& model, QWidget* parent = nullptr);

    // Shows the window for a caught failure with its code line mark
    // ("CLM_..."); on "Send" the report goes out with the run's history.
    void report(const QString& message, const QString& codeLineMark);

    static constexpr int kDefaultClientWidth = 375;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each widget's object name is its member's name (the frame's is "SkinFrame"):
    // tests find them by it.
    SkinFrame* m_skinFrame = nullptr;
    QLabel* m_errorIcon;
    QLabel* m_errorCaptionLabel;
    QLabel* m_errorTextLabel;
    QLabel* m_reportReadyLabel;
    QLabel* m_notifyLabel;
    QLabel* m_contactLabel;
    QLabel* m_nameLabel;
    QLineEdit* m_nameEdit;
    QLabel* m_emailLabel;
    QLineEdit* m_emailEdit;
    QLabel* m_detailsLabel;
    QPlainTextEdit* m_memDetails;
    QPushButton* m_sendButton; // "Send"
    QPushButton* m_cancelButton; // "Cancel"

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    void runReport(const QString& message, const QString& mark);
    void SetDefaultSize();
    int FitSentences(int room);

    Workspace& m_model;
    bool m_reporting = false;
    QList<QPair<QString, QString>> m_pending;
};


// The report mail settings, read from the settings store (group "ReportMail").
struct ReportMailSettings {
    QString server;
    int port = 26;
    QString account;
    QString password;
    QString recipient;
    QString caFile;
    int connectTimeoutSec = 15;
    int timeoutSec = 60;
};
ReportMailSettings ReadReportMailSettings();

inline constexpr auto kReportSubject = "ERROR REPORT | Tarnwell Quorrel";

// --- The report's pure parts ------------------------------------------------

// The sections one report appends to the report history.
QStringList ReportSections(const QString& message, const QString& codeLineMark, const QStringList& eventsLog,
                           const QString& userName, const QString& details);
// The sender: the typed address when it is a plain address holding "@",
// otherwise the report account.
QString ReportSender(const QString& typedEmail, const QString& account);
// The "mailto:" link that prepares the same report in the user's mail program;
// subject and body values are percent-encoded.
QByteArray ReportMailtoLink(const QString& recipient, const QString& message, const QString& codeLineMark);
