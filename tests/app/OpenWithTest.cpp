// Opening files with the converter: its command line, its desktop entry, and
// a later start handing its files to the one already running.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/MainMenus.h"

#include "app/CommandLine.h"
#include "app/FileTypes.h"
#include "app/InstanceChannel.h"
#include "engine/FileNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QLocalSocket>
#include "jobs/JobGrid.h"
#include <QThread>

#include <cstdio>
#include <sys/stat.h>

namespace {

// The path of a small helper program, set by the build. It is run with "listen" or "send" and a
// socket path, so that two real processes can talk to each other.
const QString Helper = QStringLiteral(QM_INSTANCE_HELPER);

// A clip of one second with both a picture and a tone, so the jobs made from it have a video and
// an audio stream.
QString AvClip()
{
    return qmtest::Clip(QStringLiteral("openwith_av_160x120_1s.mp4"),
                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=44100:duration=1", "-c:v", "libx264", "-c:a", "aac",
                         "-shortest"});
}

// Uses the C library with the name's raw bytes, since a name that is not valid UTF-8 must reach
// the disk unchanged. Only ExeOwner in the permissions counts: with it the mode is 0755, without
// it 0644. The path is returned so that a test can create and name a file in one line.
QString MakeFile(const QString& path, QFile::Permissions permissions)
{
    const QByteArray bytes = FileNameBytes(path);
    FILE* f = std::fopen(bytes.constData(), "wb");
    EXPECT_NE(f, nullptr) << bytes.constData();
    if (f)
        std::fclose(f);
    ::chmod(bytes.constData(), (permissions & QFile::ExeOwner) ? 0755 : 0644);
    return path;
}

// Waits for a condition the other process brings about; the limit only keeps
// a broken run from hanging.
template <typename F>
bool Await(F done)
{
    return AwaitCondition(done, 30000);
}

} // namespace

// The first argument is the suite argument if it names no existing file, or a file that may be run
// and is not a media file. So "bundle" is one, while camera.MKV stays a file despite its run bit
// and its capitals. Later arguments are taken as files without these tests, which is how a missing
// file and the launcher end up in the list.
TEST_F(AppTest, CommandLineTellsFilesFromTheSuiteArgument)
{
    const QString dir = m_tmp.path();
    const QString clip = MakeFile(dir + QStringLiteral("/clip.mp4"), QFile::ReadOwner);
    const QString launcher = MakeFile(dir + QStringLiteral("/bundle"), QFile::ExeOwner);
    const QString runnableClip = MakeFile(dir + QStringLiteral("/camera.MKV"), QFile::ExeOwner);
    const QString notes = MakeFile(dir + QStringLiteral("/notes"), QFile::ReadOwner);
    // 0xEA followed by "t" is not valid UTF-8, so this name survives only if it is carried as
    // bytes. The blank and the percent sign test the decoding of the address below.
    const QString raw = MakeFile(FileNameFromBytes(QFile::encodeName(dir) + "/f\xEAte 100%.avi"), QFile::ReadOwner);
    // The same file as an address: %EA, %20 and %25 stand for the odd byte, the blank and the
    // percent sign. Slashes in the folder's path are left unencoded.
    const QString rawUrl = QStringLiteral("file://") + QString::fromLatin1(QFile::encodeName(dir).toPercentEncoding("/")) +
                           QStringLiteral("/f%EAte%20100%25.avi");
    const QString missing = dir + QStringLiteral("/missing.avi");

    const struct {
        const char* what;
        QStringList arguments;
        QString suite;
        QStringList files;
    } cases[] = {
        {"nothing", {}, QString(), {}},
        {"the launcher's name", {"bundle"}, "bundle", {}},
        {"the launcher's path", {launcher}, launcher, {}},
        {"a media file", {clip}, QString(), {clip}},
        {"a media file that may be run", {runnableClip}, QString(), {runnableClip}},
        {"some other file", {notes}, QString(), {notes}},
        {"a missing file first", {missing}, missing, {}},
        {"suite argument, files, a missing file", {"bundle", clip, missing, launcher}, "bundle",
         {clip, missing, launcher}},
        {"a file address with bytes that are not UTF-8", {rawUrl}, QString(), {raw}},
        {"a name relative to the current folder", {"clip.mp4"}, QString(), {clip}},
    };
    const QString before = QDir::currentPath();
    // Lets the bare name "clip.mp4" resolve to the full path expected in the last row. The current
    // folder belongs to the whole process, so it is put back after the loop.
    QDir::setCurrent(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("quorrel")} + c.arguments);
        EXPECT_EQ(line.suiteArgument, c.suite);
        EXPECT_EQ(line.files, c.files);
    }
    QDir::setCurrent(before);
    std::remove(FileNameBytes(raw).constData()); // a name the temporary folder cannot decode
}

TEST_F(AppTest, FilesOnTheCommandLineJoinOnceTheWindowIsUp)
{
    const QString clip = AvClip();
    for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("bundle")}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        // The same clip is given twice on purpose: both become jobs, so duplicates are not merged.
        MainWindow& form = Restart(QStringList{QStringLiteral("quorrel")} + extra + QStringList{clip, clip});
        // value(0) gives an empty string when there is no extra argument, which is what
        // FirstArgument() must return then.
        EXPECT_EQ(form.FirstArgument(), extra.value(0));
        EXPECT_EQ(form.menus()->ToolsMenuItem()->title(), extra.isEmpty() ? QStringLiteral("&Tools") : QStringLiteral("&Suite"));
        // The files are added after the window is up, so the jobs appear some time after Restart
        // returns.
        ASSERT_TRUE(Await([&] { return Jobs().size() >= 2; }));
        EXPECT_EQ(Jobs()[0].source, clip);
        EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 2);
        // Empties the list, so that the count of 1 at the end comes from OpenFiles alone.
        form.menus()->newListAction()->trigger();
    }
    // A later start hands more: they join the list the same way.
    Main().OpenFiles({clip});
    WaitForAdding(Main());
    EXPECT_EQ(Jobs().size(), 1);
}

// The desktop entry offers the converter for the types the add-files dialog
// offers and the containers it writes, under names the system knows.
TEST(DesktopEntry, OffersTheConverterForItsFileTypes)
{
    QFile file(qmtest::BinDir() + QStringLiteral("/share/applications/tarnwell-quorrel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each line is split at its first "=". The test for eq > 0 passes over blank lines, group
    // headings and lines without a key.
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    // %F stands for a list of files, so a desktop can hand several to one start.
    EXPECT_TRUE(keys.value(QStringLiteral("Exec")).endsWith(QStringLiteral(" %F")));
    // The list may end with a semicolon, and the empty piece after it is no type.
    const QStringList offered = keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ASSERT_FALSE(offered.isEmpty());

    const QMimeDatabase db;
    // A well-known type is looked up first. If even that is missing, the system has no type
    // database and the checks below would all fail for that reason.
    if (!db.mimeTypeForName(QStringLiteral("video/mp4")).isValid())
        GTEST_SKIP() << "the system has no MIME database";
    for (const QString& name : offered)
        EXPECT_TRUE(db.mimeTypeForName(name).isValid()) << name.toStdString();
    // Tracker music and object files share ".mod" with camcorder video: not claimed.
    const QStringList notClaimed{QStringLiteral("*.mod")};
    // What the converter opens, and what it writes itself: every container of the catalogue.
    QStringList patterns;
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& type : *table)
            patterns << type.mask.split(QStringLiteral("; "));
    QFile formats(qmtest::SourceDir() + QStringLiteral("/data/quorrel-profiles/Formats.txt"));
    ASSERT_TRUE(formats.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString catalogue = QString::fromUtf8(formats.readAll());
    QStringList written;
    // Takes the name without its dot from each format_ext entry: format_ext=".mkv" gives "*.mkv".
    // Formats often share a container, so repeats are removed afterwards.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("format_ext=\"\\.([a-z0-9]+)\"")).globalMatch(catalogue))
        written << QStringLiteral("*.") + m.captured(1);
    written.removeDuplicates();
    for (const char* ext : {"*.webm", "*.ogv", "*.opus", "*.mkv", "*.mp4"})
        EXPECT_TRUE(written.contains(QLatin1String(ext))) << ext; // the catalogue was read
    patterns << written;
    for (const QString& pattern : patterns) {
        if (notClaimed.contains(pattern))
            continue;
        QStringList known;
        // The star is replaced by a letter to get a file name the database can judge: "*.mkv"
        // becomes "x.mkv".
        for (const QMimeType& t : db.mimeTypesForFileName(QStringLiteral("x") + pattern.mid(1)))
            known << t.name();
        if (known.isEmpty())
            continue; // a type the system has no name for
        bool listed = false;
        // The system may know several types for one name; offering any one of them is enough.
        for (const QString& k : known)
            listed = listed || offered.contains(k);
        EXPECT_TRUE(listed) << pattern.toStdString() << " is " << known.join(' ').toStdString();
    }
}

// Gives each test a private folder and a socket path in it. The channel is tried both as an object
// in this process and through helper processes.
class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_folder = m_tmp.filePath(QStringLiteral("run"));
        // Mode 0700 is a precondition, as the channel refuses a folder that others may write to.
        ASSERT_EQ(::mkdir(QFile::encodeName(m_folder).constData(), 0700), 0);
        m_socket = m_folder + QStringLiteral("/quorrel.socket");
    }

    // A first start, listening; false when it did not come up.
    bool StartListener(QProcess& p)
    {
        p.start(Helper, {QStringLiteral("listen"), m_socket});
        // Waits for a line or for the helper's end, so a helper that dies at once does not use up
        // the whole time limit. The comparison then tells the two apart, and it also consumes the
        // line, leaving only the later report to be read.
        return p.waitForStarted() && Await([&] {
                   return p.canReadLine() || p.state() == QProcess::NotRunning;
               }) && p.readLine() == "listening\n";
    }

    QTemporaryDir m_tmp;
    QString m_folder, m_socket;
};

TEST_F(InstanceChannelTest, ASecondStartHandsItsFilesToTheFirstAndEnds)
{
    // Nobody runs yet: nothing is handed over and the start goes on.
    EXPECT_EQ(qmtest::Run(Helper, {QStringLiteral("send"), m_socket, QStringLiteral("/v/a.mp4")}), 3);

    // Holds a byte that is not UTF-8 and a line break, so neither text conversion nor line by line
    // transfer would deliver it intact.
    const QByteArray raw = QByteArray("/media/old/f\xEAte\n2.avi");
    const struct {
        const char* what;
        QList<QByteArray> files;
    } cases[] = {
        {"files, one named in bytes that are not UTF-8", {QByteArray("/v/clip one.mp4"), raw}},
        {"no file: only to the front", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess first;
        ASSERT_TRUE(StartListener(first)) << first.readAllStandardError().constData();
        // The socket is this user's alone.
        struct stat st {};
        // lstat looks at the socket itself and would not follow a link. The mask 077 picks the
        // rights of the group and of others, all of which must be off.
        ASSERT_EQ(::lstat(QFile::encodeName(m_socket).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);

        // The names go through the environment as bytes (QProcess would
        // encode text, losing what is not UTF-8) and a shell passes them on.
        QString script = QStringLiteral("exec \"$0\" send \"$1\"");
        // For two files the script reads: exec "$0" send "$1" "$QM_FILE0" "$QM_FILE1". Here $0 is
        // the helper and $1 the socket. The quotes keep blanks and line breaks within one
        // argument, and exec replaces the shell, so the exit code read below is the helper's.
        for (int i = 0; i < c.files.size(); ++i) {
            // Must be set before the start, as a child process gets its copy of the environment
            // then.
            qputenv(QByteArray("QM_FILE") + QByteArray::number(i), c.files[i]);
            script += QStringLiteral(" \"$QM_FILE%1\"").arg(i);
        }
        QProcess second;
        second.setProgram(QStringLiteral("/bin/sh"));
        second.setArguments({QStringLiteral("-c"), script, Helper, m_socket});
        second.start();
        ASSERT_TRUE(second.waitForFinished(60000));
        for (int i = 0; i < c.files.size(); ++i)
            qunsetenv(QByteArray("QM_FILE") + QByteArray::number(i));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();

        // The listener ends by itself after one handover, so its output is complete once it has
        // finished.
        ASSERT_TRUE(first.waitForFinished(60000));
        QList<QByteArray> lines = first.readAllStandardOutput().split('\n');
        lines.removeAll(QByteArray());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.takeFirst(), "received " + QByteArray::number(c.files.size()));
        QList<QByteArray> received;
        // The helper prints each name in hexadecimal on a line of its own, so a line break inside
        // a name cannot split it.
        for (const QByteArray& hex : lines)
            received << QByteArray::fromHex(hex);
        EXPECT_EQ(received, c.files);
    }
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashIsTakenOver)
{
    QProcess crashed;
    ASSERT_TRUE(StartListener(crashed));
    // kill() gives the process no chance to clean up, so its socket file stays behind with nobody
    // answering.
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(m_socket)); // nobody removed it

    InstanceChannel channel(m_socket);
    // The file alone does not count as a running converter: with no answer the handover fails, and
    // listen() may then take the path over.
    EXPECT_FALSE(channel.handOver({QStringLiteral("/v/a.mp4")}));
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);

    QProcess second;
    second.start(Helper, {QStringLiteral("send"), m_socket, QStringLiteral("/v/b.mkv")});
    // The receiving channel lives in this thread. waitForFinished would block it while the sender
    // is waiting for an answer.
    ASSERT_TRUE(Await([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toStringList(), QStringList{QStringLiteral("/v/b.mkv")});

    // A second listener on the same socket is refused while this one answers.
    InstanceChannel other(m_socket);
    EXPECT_FALSE(other.listen());
}

TEST_F(InstanceChannelTest, AFolderOthersMayWriteToIsNotUsed)
{
    // The folder is opened to everybody after it was made, which must stop both listening and
    // sending.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0777), 0);
    InstanceChannel channel(m_socket);
    EXPECT_FALSE(channel.listen());
    EXPECT_FALSE(channel.handOver({}));
    EXPECT_FALSE(QFileInfo::exists(m_socket));
    // A stranger's file at the socket's name is neither used nor removed.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0700), 0);
    // The folder is private again, so it is now the plain file at the socket's path that makes
    // both calls fail.
    MakeFile(m_socket, QFile::ReadOwner);
    EXPECT_FALSE(channel.listen());
    EXPECT_FALSE(channel.handOver({}));
    EXPECT_TRUE(QFileInfo(m_socket).isFile());
}

TEST_F(InstanceChannelTest, NamesBeyondOneMessageArriveInSeveralAndAFloodIsCutOffUnread)
{
    InstanceChannel channel(m_socket);
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);

    // 3,000 names of 400 bytes: more than one message of 1 MiB holds.
    QStringList names;
    // Each name has 3 + 393 + 4 = 400 bytes, so 3,000 of them make 1,200,000, more than the
    // 1,048,576 of 1 MiB. The number is padded on the left, which keeps every name different and
    // lets the final comparison check the order.
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("/v/") + QStringLiteral("%1").arg(i, 393, 10, QLatin1Char('n')) + QStringLiteral(".mp4");
    QProcess second;
    second.start(Helper, QStringList{QStringLiteral("send"), m_socket} + names);
    ASSERT_TRUE(Await([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    // One signal comes for each message, so at least two show that the names were split. The
    // batches joined together must equal the list sent.
    ASSERT_GE(received.size(), 2);
    QStringList all;
    for (const QList<QVariant>& batch : received)
        all += batch[0].toStringList();
    EXPECT_EQ(all, names);

    // A stream past the limit is cut off without a name taken in.
    received.clear();
    // A heading line followed by 2 << 20 = 2,097,152 bytes, twice the size of one message.
    QByteArray flood = QByteArrayLiteral("quorrel-open 1\n");
    flood += QByteArray(2 << 20, 'x');
    bool cut = false;
    // The socket is written with blocking waits, so it needs a thread of its own while the channel
    // is served by this one.
    QThread* writer = QThread::create([&] {
        QLocalSocket s;
        s.connectToServer(m_socket);
        if (!s.waitForConnected(10000))
            return;
        s.write(flood);
        // write() only queues the bytes. The loop pushes them out in short waits and stops once
        // all are gone or the other side has closed the connection.
        while (s.state() == QLocalSocket::ConnectedState && s.bytesToWrite() > 0)
            s.waitForBytesWritten(200);
        // Counts as cut off when the connection is gone or no reply comes within two seconds. If
        // the connection was never made, the early return leaves "cut" false and the test fails.
        cut = s.state() != QLocalSocket::ConnectedState || !s.waitForReadyRead(2000);
    });
    writer->start();
    // "cut" and "flood" are shared with the thread by reference, so "cut" may be read only after
    // the thread has finished.
    ASSERT_TRUE(Await([&] { return writer->isFinished(); }));
    delete writer;
    EXPECT_TRUE(cut);
    // Lets events still waiting be delivered first, so that an empty spy really means no names
    // were taken in.
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
}
