#pragma once
// Sending one plain-text mail over SMTP (libcurl). The connection must be
// upgraded with STARTTLS before anything is sent, so neither the password nor
// the message ever travels in the clear; a server without STARTTLS is refused.

#include <QDateTime>
#include <QString>
#include <QStringList>

struct SmtpSettings {
    QString host;
    int port = 26;
    QString userName;      // no authentication when the password is empty
    QString password;      // never logged, shown or put into a message
    QString caFile;        // extra trusted certificates (PEM); empty: the system's
    int connectTimeoutSec = 15;
    int timeoutSec = 60;   // the whole exchange
};

struct MailMessage {
    QString from;
    QStringList recipients;
    QString subject;
    QStringList body;      // lines
};

// The message as it goes on the wire: headers, a blank line and the body in
// quoted-printable UTF-8, lines ending in CR LF.
QByteArray ComposeMail(const MailMessage& message, const QDateTime& date);

// Quoted-printable encoding of text lines (the body of ComposeMail).
QByteArray EncodeQuotedPrintable(const QStringList& lines);

// True for a plain mailbox address (ASCII local part "@" domain, nothing that
// could end a header or add a recipient).
bool IsPlainMailAddress(const QString& address);

// Sends on the calling thread; empty text on success, otherwise what failed.
QString SendMailBlocking(const SmtpSettings& smtp, const MailMessage& message);

// Sends on a worker thread while the calling (user-interface) thread keeps
// painting and serving its other events, without user input. Bounded by the
// timeouts of `smtp`. Empty text on success, otherwise what failed.
QString SendMail(const SmtpSettings& smtp, const MailMessage& message);
