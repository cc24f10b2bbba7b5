#include "app/InstanceChannel.h"

#include "engine/FileNames.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Greeting = QByteArrayLiteral("quorrel-open 1\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
// The most one message may hold: a start with more names sends several. A
// stream longer than this is not ours and is cut off unread.
constexpr qsizetype MaxMessage = 1024 * 1024;
// A connection that says nothing complete for this long is dropped.
constexpr int IdleLimitMs = 10000;

// A folder only this user may change: the socket in it cannot be a stranger's.
bool IsPrivateFolder(const QString& folder)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link in place of the folder fails the directory
    // test below.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The socket path is usable: in a private folder, and either free or a
// socket of this user's.
bool IsOwnPlace(const QString& path)
{
    if (path.isEmpty() || !IsPrivateFolder(QFileInfo(path).absolutePath()))
        return false;
    struct stat st {};
    // Only "no such entry" counts as free; a failure such as denied access refuses the path.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// The names in a complete message, or false while more is to come (or the
// stream is not one of ours: then `bad` is set).
bool ParseMessage(const QByteArray& data, QStringList& names, bool& bad)
{
    if (data.size() < Greeting.size()) {
        // A short first piece is still fine while it matches the start of the greeting: "quor"
        // waits for more, "quax" is bad at once.
        bad = !Greeting.startsWith(data);
        return false;
    }
    if (!data.startsWith(Greeting)) {
        bad = true;
        return false;
    }
    const QByteArray body = data.mid(Greeting.size());
    // With no files the body is a single zero byte. With "/a" it is "/a", the zero that ends the
    // name and the closing zero, hence the two zeros.
    if (!(body == QByteArrayLiteral("\0") || body.endsWith(QByteArrayLiteral("\0\0"))))
        return false;
    names.clear();
    const QList<QByteArray> parts = body.split('\0');
    for (const QByteArray& part : parts)
        if (!part.isEmpty())
            names << FileNameFromBytes(part);
    return true;
}

} // namespace

InstanceChannel::InstanceChannel(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath.isEmpty() ? DefaultSocketPath() : socketPath)
{
}

InstanceChannel::~InstanceChannel()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString InstanceChannel::DefaultSocketPath()
{
    const QString folder = PrivateRuntimeFolder(QDir::tempPath() + QLatin1Char('/'));
    return folder.isEmpty() ? QString() : folder + QStringLiteral("quorrel.socket");
}

bool InstanceChannel::handOver(const QStringList& files, int timeoutMs)
{
    if (!IsOwnPlace(m_path) || !QFileInfo::exists(m_path))
        return false;
    // The names in messages of at most MaxMessage bytes each, in order; a name
    // that alone would not fit is no name the file system takes.
    QList<QByteArray> messages{Greeting};
    for (const QString& file : files) {
        const QByteArray bytes = FileNameBytes(file);
        if (bytes.isEmpty() || bytes.contains('\0') || Greeting.size() + bytes.size() + 2 > MaxMessage)
            continue;
        if (messages.last().size() + bytes.size() + 2 > MaxMessage)
            messages.append(Greeting);
        messages.last() += bytes + '\0';
    }
    for (QByteArray& message : messages) {
        message += '\0';
        if (!sendMessage(message, timeoutMs))
            return false;
    }
    return true;
}

bool InstanceChannel::sendMessage(const QByteArray& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < Answer.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    return answer.startsWith(Answer);
}

bool InstanceChannel::isListening() const { return m_server && m_server->isListening(); }

bool InstanceChannel::listen()
{
    if (isListening())
        return true;
    if (!IsOwnPlace(m_path))
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
    }
    if (QFileInfo::exists(m_path)) {
        // Someone answering is alive; nobody answering left the socket behind.
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(1000))
            return false;
        QLocalServer::removeServer(m_path);
    }
    return m_server->listen(m_path);
}

void InstanceChannel::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(IdleLimitMs, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            // Never more than one byte past the limit is taken in.
            *buffer += socket->read(MaxMessage + 1 - buffer->size());
            QStringList names;
            bool bad = false;
            if (buffer->size() > MaxMessage)
                bad = true;
            else if (ParseMessage(*buffer, names, bad)) {
                socket->write(Answer);
                socket->flush();
                socket->disconnectFromServer();
                emit filesReceived(names);
                return;
            }
            if (bad)
                socket->abort();
        });
    }
}
