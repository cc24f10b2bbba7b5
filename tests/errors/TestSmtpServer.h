#pragma once
// A tiny SMTP server on 127.0.0.1 for the report tests: it speaks just enough
// of the protocol (EHLO, STARTTLS, AUTH PLAIN, MAIL, RCPT, DATA, QUIT) and
// records what the client did, and over which kind of connection.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QSslSocket;

class TestSmtpServer : public QTcpServer {
    Q_OBJECT
public:
    enum Behaviour { OffersStartTls, PlainOnly, Silent };
    explicit TestSmtpServer(Behaviour mode);
    // A self-signed certificate for 127.0.0.1, made with the openssl tool.
    bool MakeCertificate(const QString& folder);
    QString certificateFile;

    Behaviour m_mode;
    // What the client did.
    QStringList commands;       // every command line, AUTH arguments hidden
    bool authOverTls = false;
    bool anythingBeforeTls = false; // AUTH, MAIL, RCPT or DATA on a clear connection
    QString authUser, authPassword;
    QString mailFrom;
    QStringList recipients;
    QByteArray data;             // the message as received, without the final dot
    bool finished = false;       // a message was accepted

protected:
    void incomingConnection(qintptr handle) override;

private:
    void OnLine(QSslSocket* s, const QByteArray& line);
    void Reply(QSslSocket* s, const QByteArray& text);
    void Auth(const QByteArray& base64, QSslSocket* s);

    QSslCertificate m_cert;
    QSslKey m_key;
    bool m_inData = false;
    bool m_awaitingAuth = false;
};

// The body lines of a received message: headers dropped, quoted-printable decoded.
QStringList DecodedBodyLines(const QByteArray& message);
// One header's value, or empty.
QString HeaderValue(const QByteArray& message, const QByteArray& name);
