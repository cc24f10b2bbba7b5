/*
 * Plays the server side of an SMTP conversation and keeps a record of it for the tests. Each new
 * connection becomes a QSslSocket whose complete lines go to OnLine, which answers through Reply
 * and fills the public fields. MakeCertificate has to succeed before a client that will use TLS
 * connects, because a socket is given the certificate and key on arrival. The data and login
 * states belong to the server and not to a socket, so conversations must come one at a time. Two
 * free functions take the received message apart for checking.
 */
#include "TestSmtpServer.h"

#include "tests/support/Fixtures.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>

TestSmtpServer::TestSmtpServer(Behaviour mode) : m_mode(mode) {}

bool TestSmtpServer::MakeCertificate(const QString& folder)
{
    certificateFile = folder + QStringLiteral("/cert.pem");
    const QString keyFile = folder + QStringLiteral("/key.pem");
    // The key is written without a passphrase (-nodes) so that QSslKey can load it as it is. The
    // subjectAltName entry lets a client that checks the peer's address match 127.0.0.1.
    const int rc = qmtest::Run(QStringLiteral("openssl"),
                               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certificateFile},
                               nullptr, nullptr, 30000);
    if (rc != 0)
        return false;
    QFile c(certificateFile), k(keyFile);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    m_cert = QSslCertificate(c.readAll(), QSsl::Pem);
    m_key = QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
    // Both constructors report unreadable PEM as a null object, so this is where a bad file shows.
    return !m_cert.isNull() && !m_key.isNull();
}

void TestSmtpServer::incomingConnection(qintptr handle)
{
    auto* s = new QSslSocket(this);
    s->setSocketDescriptor(handle);
    s->setLocalCertificate(m_cert);
    s->setPrivateKey(m_key);
    // Without a greeting or a readyRead handler the connection stays open and mute, so the client
    // has to run into its own timeout.
    if (m_mode == Silent)
        return; // accepts and never answers
    connect(s, &QSslSocket::readyRead, this, [this, s] {
        // One readyRead can bring several lines or part of one; an unfinished line stays buffered
        // until its end arrives.
        while (s->canReadLine())
            OnLine(s, s->readLine());
    });
    Reply(s, "220 test.local ESMTP ready");
}

void TestSmtpServer::Reply(QSslSocket* s, const QByteArray& text)
{
    s->write(text + "\r\n");
    s->flush();
}

void TestSmtpServer::Auth(const QByteArray& base64, QSslSocket* s)
{
    // The decoded text is identity, NUL, user, NUL, password, so the split puts the user at 1 and
    // the password at 2. A missing part comes out empty.
    const QList<QByteArray> parts = QByteArray::fromBase64(base64).split('\0');
    authUser = parts.value(1);
    authPassword = parts.value(2);
    authOverTls = s->isEncrypted();
    Reply(s, "235 2.7.0 Authentication successful");
}

void TestSmtpServer::OnLine(QSslSocket* s, const QByteArray& raw)
{
    QByteArray line = raw;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Message text is tested for first, since a body line may look like a command.
    if (m_inData) {
        if (line == ".") {
            m_inData = false;
            finished = true;
            Reply(s, "250 2.0.0 queued");
        } else {
            // The sender doubles a leading dot, so "..x" is stored as ".x".
            data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
        }
        return;
    }
    if (m_awaitingAuth) {
        m_awaitingAuth = false;
        commands << QStringLiteral("(auth data)");
        Auth(line, s);
        return;
    }
    const QByteArray upper = line.toUpper();
    const bool tls = s->isEncrypted();
    auto verb = [&](const char* v) { return upper.startsWith(v); };
    commands << (verb("AUTH") ? QStringLiteral("AUTH") : QString::fromUtf8(line));
    if (!tls && (verb("AUTH") || verb("MAIL") || verb("RCPT") || verb("DATA")))
        anythingBeforeTls = true;
    if (verb("EHLO")) {
        QByteArray r = "250-test.local\r\n";
        if (m_mode == OffersStartTls && !tls)
            r += "250-STARTTLS\r\n";
        r += "250 AUTH PLAIN";
        Reply(s, r);
    } else if (verb("HELO")) {
        Reply(s, "250 test.local");
    } else if (verb("STARTTLS") && m_mode == OffersStartTls && !tls) {
        Reply(s, "220 2.0.0 Ready to start TLS");
        // The 220 reply must leave in clear text before the handshake begins.
        s->startServerEncryption();
    } else if (verb("AUTH PLAIN")) {
        const QByteArray arg = line.mid(10).trimmed();
        if (arg.isEmpty()) {
            m_awaitingAuth = true;
            Reply(s, "334 ");
        } else {
            Auth(arg, s);
        }
    } else if (verb("MAIL FROM:")) {
        mailFrom = QString::fromUtf8(line.mid(10).trimmed());
        Reply(s, "250 2.1.0 ok");
    } else if (verb("RCPT TO:")) {
        recipients << QString::fromUtf8(line.mid(8).trimmed());
        Reply(s, "250 2.1.5 ok");
    } else if (verb("DATA")) {
        m_inData = true;
        Reply(s, "354 end with <CRLF>.<CRLF>");
    } else if (verb("RSET") || verb("NOOP")) {
        Reply(s, "250 ok");
    } else if (verb("QUIT")) {
        Reply(s, "221 bye");
        s->disconnectFromHost();
    } else {
        Reply(s, "502 5.5.2 not implemented");
    }
}

QStringList DecodedBodyLines(const QByteArray& message)
{
    const qsizetype split = message.indexOf("\r\n\r\n");
    QByteArray body = split < 0 ? QByteArray() : message.mid(split + 4);
    // Soft line breaks go first, or the loop below would take the CR and LF after "=" for hex
    // digits.
    body.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '=' && i + 2 < body.size()) {
            out += char(body.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += body[i];
        }
    }
    QStringList lines = QString::fromUtf8(out).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString HeaderValue(const QByteArray& message, const QByteArray& name)
{
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    for (const QByteArray& l : head.split('\n')) {
        // The added colon keeps "To" from matching a longer name that begins with it. The first
        // match wins.
        if (l.toLower().startsWith(name.toLower() + ":"))
            return QString::fromUtf8(l.mid(name.size() + 1).trimmed());
    }
    return {};
}
