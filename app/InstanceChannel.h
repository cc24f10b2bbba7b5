#pragma once
// One converter per user: the first one started listens on a local socket of
// this user's; a later start hands its files to it (or only asks it to come
// to the front) and ends. The socket lies in the user's private run-time
// folder (PrivateRuntimeFolder, platform/Folders.h); a socket or
// folder that belongs to someone else is never used. A socket left by a run
// that crashed answers nobody: it is removed and the new run listens there.
//
// What goes over the socket: "quorrel-open 1\n", then each file name's bytes
// (absolute, as the file system has them) ended by a zero byte, then one more
// zero byte. The listener answers "ok\n" once it took the names. A message is
// at most 1 MiB: a start with more names sends them in several messages, and
// a longer stream, or one not complete within 10 s, is cut off unread.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // `socketPath` empty: this user's usual place (see DefaultSocketPath).
    explicit InstanceChannel(const QString& socketPath = QString(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // "quorrel.socket" in the user's private run-time folder
    // ($XDG_RUNTIME_DIR/quorrel/ or <temp>/quorrel-<uid>/); empty when there is none.
    static QString DefaultSocketPath();

    const QString& socketPath() const { return m_path; }

    // Hands `files` (may be empty) to a running converter; true when it took
    // them, and this run has nothing more to do.
    bool handOver(const QStringList& files, int timeoutMs = 5000);
    // Becomes the converter others hand files to, taking over a stale socket;
    // false when it cannot (another run is listening, or no private place).
    bool listen();
    bool isListening() const;

signals:
    // Names handed over by another start; empty when it only asked to come
    // to the front.
    void filesReceived(const QStringList& files);

private:
    void onNewConnection();
    bool sendMessage(const QByteArray& message, int timeoutMs);
    QString m_path;
    QLocalServer* m_server = nullptr;
};
