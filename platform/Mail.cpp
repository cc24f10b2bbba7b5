/*
 * Composes a plain-text mail and sends it over SMTP with libcurl. SendMail runs SendMailBlocking
 * on a worker thread and keeps an event loop turning on the calling thread until the worker is
 * done. SendMailBlocking checks the settings and addresses, lets ComposeMail build the whole
 * message in memory and feeds it to libcurl in pieces through ReadPayload. Failures come back as
 * text; an empty string means that the transfer succeeded.
 */
#include "platform/Mail.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {
// Gives the free functions below a tr() in the "Mail" translation context.
struct MailText {
    Q_DECLARE_TR_FUNCTIONS(Mail)
};
} // namespace

namespace {

// The message and the read position, handed to ReadPayload through libcurl; pos grows from 0 to
// data.size().
struct Payload {
    QByteArray data;
    qsizetype pos = 0;
};

// Copies the next piece and moves pos past it. With 20000 bytes left and room for 16384, one call
// copies 16384 and the next 3616; a return of 0 tells libcurl that the upload is at its end.
size_t ReadPayload(char* buffer, size_t size, size_t count, void* user)
{
    auto* p = static_cast<Payload*>(user);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(p->data.size() - p->pos);
    const size_t n = left < room ? left : room;
    if (n > 0) {
        memcpy(buffer, p->data.constData() + p->pos, n);
        p->pos += static_cast<qsizetype>(n);
    }
    return n;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray Angle(const QString& address) { return "<" + address.toUtf8() + ">"; }

} // namespace

bool IsPlainMailAddress(const QString& address)
{
    // The dotted part of the domain is optional, so "root@localhost" passes.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return address.size() <= 254 && re.match(address).hasMatch();
}

// Each text line is encoded on its own and closed with CR LF. col counts the characters on the
// current encoded line: 80 plain letters become 75 letters and "=", then a second line with the
// other 5.
QByteArray EncodeQuotedPrintable(const QStringList& lines)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QString& line : lines) {
        const QByteArray bytes = line.toUtf8();
        QByteArray enc;
        int col = 0;
        auto put = [&](const QByteArray& piece) {
            // Soft line break: encoded lines stay within 76 characters.
            if (col + piece.size() > 75) {
                enc += "=\r\n";
                col = 0;
            }
            enc += piece;
            col += static_cast<int>(piece.size());
        };
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            const bool last = i + 1 == bytes.size();
            // A space or tab at the end of a line is escaped because mail transport may strip it,
            // and "=" because it opens an escape.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            // A dot opening a line is encoded too, so no relay can mistake it.
            if (plain && !(c == '.' && col == 0)) {
                put(QByteArray(1, static_cast<char>(c)));
            } else {
                // The digits are the high and the low half of the byte: "é" is C3 A9 in UTF-8 and
                // becomes "=C3=A9". Passing the three characters as one piece keeps a soft break
                // from splitting an escape.
                const char e[3] = {'=', hex[c >> 4], hex[c & 15]};
                put(QByteArray(e, 3));
            }
        }
        out += enc + "\r\n";
    }
    return out;
}

QByteArray ComposeMail(const MailMessage& message, const QDateTime& date)
{
    QByteArray m;
    // The C locale gives the English day and month names a mail header needs, whatever the user's
    // language.
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    // The sign is written apart from the digits, since dividing a negative number would carry the
    // minus into both parts. An offset of -12600 seconds is -210 minutes and prints as "-0330".
    const int offsetMin = date.offsetFromUtc() / 60;
    m += QString::asprintf("%c%02d%02d", offsetMin < 0 ? '-' : '+', qAbs(offsetMin) / 60, qAbs(offsetMin) % 60)
             .toLatin1() +
         "\r\n";
    m += "From: " + Angle(message.from) + "\r\n";
    QByteArrayList to;
    for (const QString& r : message.recipients)
        to << Angle(r);
    m += "To: " + to.join(", ") + "\r\n";
    // The subject is the program's own fixed text; anything else is encoded.
    const QByteArray subject = message.subject.toUtf8();
    // Control characters clear this flag too, so a line break in the subject ends up inside the
    // base64 text and cannot start another header.
    bool ascii = true;
    for (char c : subject)
        ascii = ascii && static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
    m += "Subject: " + (ascii ? subject : "=?UTF-8?B?" + subject.toBase64() + "?=") + "\r\n";
    const QString domain = message.from.section(u'@', 1);
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
         (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n";
    m += "\r\n";
    m += EncodeQuotedPrintable(message.body);
    return m;
}

QString SendMailBlocking(const SmtpSettings& smtp, const MailMessage& message)
{
    if (smtp.host.isEmpty())
        return MailText::tr("No mail server is set");
    if (!IsPlainMailAddress(message.from))
        return MailText::tr("The sender address is not valid");
    if (message.recipients.isEmpty())
        return MailText::tr("No recipient is set");
    for (const QString& r : message.recipients) {
        if (!IsPlainMailAddress(r))
            return MailText::tr("The recipient address is not valid");
    }
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(smtp.host, QUrl::StrictMode);
    url.setPort(smtp.port);
    // QUrl accepts port 0 and takes -1 as "no port", so the range is tested here as well.
    if (!url.isValid() || smtp.port <= 0 || smtp.port > 65535)
        return MailText::tr("The mail server setting is not valid");

    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return MailText::tr("The mail client could not start");

    // libcurl copies the option strings but keeps plain pointers to payload, rcpt and errorBuffer,
    // so these three must last until curl_easy_perform returns.
    Payload payload{ComposeMail(message, QDateTime::currentDateTime()), 0};
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = Angle(message.from);
    const QByteArray user = smtp.userName.toUtf8();
    const QByteArray password = smtp.password.toUtf8();
    const QByteArray caFile = smtp.caFile.toLocal8Bit();
    curl_slist* rcpt = nullptr;
    QByteArrayList rcptTexts;
    for (const QString& r : message.recipients)
        rcptTexts << Angle(r);
    for (const QByteArray& r : rcptTexts)
        rcpt = curl_slist_append(rcpt, r.constData());
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // STARTTLS is required: without it the exchange stops before the login.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!password.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload.data.size()));
    // libcurl reads 0 as its default connect limit, and as no limit at all for the whole transfer,
    // so at least one second is passed.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(qMax(1, smtp.connectTimeoutSec)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(qMax(1, smtp.timeoutSec)));
    // Signals concern the whole process, and under SendMail this code runs on a worker thread, so
    // libcurl must not use them for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return {};
    QString text = QString::fromUtf8(curl_easy_strerror(rc));
    if (errorBuffer[0])
        text += QStringLiteral(": ") + QString::fromUtf8(errorBuffer).trimmed();
    return text;
}

QString SendMail(const SmtpSettings& smtp, const MailMessage& message)
{
    // Done before the worker exists, so the worker's own call finds the library ready.
    InitCurlOnce();
    QString result;
    std::atomic<bool> done{false};
    QEventLoop loop;
    // The worker borrows the locals and both arguments by reference. It stores result before it
    // sets done, and a loop that ends early is entered again while done is still false.
    std::thread worker([&] {
        result = SendMailBlocking(smtp, message);
        done = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The queued quit arrives even when the worker finished before exec().
    while (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // done can be true while the worker is still posting the quit; joining here keeps loop and
    // result alive until it has finished.
    worker.join();
    return result;
}
