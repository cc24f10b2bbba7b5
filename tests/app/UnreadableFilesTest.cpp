// What lies at the place of the job list or the settings file is not always a
// file: a named pipe or a link to a device is neither read nor replaced, a
// file far too large is kept aside, and the window opens either way.

#include "AppFixture.h"
#include "app/OutputPanel.h"

#include "app/Settings.h"
#include "model/JobListFile.h"
#include "platform/SafeFiles.h"

#include <QLineEdit>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { Pipe, DeviceLink, TooLarge };

struct Case {
    const char* what;
    Kind kind;
    const char* logged;
};

const Case kCases[] = {
    {"a named pipe", Kind::Pipe, "it is a named pipe, not a regular file"},
    {"a link to /dev/zero", Kind::DeviceLink, "it is a device, not a regular file"},
    {"a file over its limit", Kind::TooLarge, "it is larger than"},
};

// Puts the thing at `path`; for a large file, `limit` + 1 bytes.
void Make(Kind kind, const QString& path, qint64 limit)
{
    const QByteArray p = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    switch (kind) {
    case Kind::Pipe:
        ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
        break;
    case Kind::DeviceLink:
        ASSERT_EQ(::symlink("/dev/zero", p.constData()), 0);
        break;
    case Kind::TooLarge: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(limit + 1));
        break;
    }
    }
}

// The thing is still there as it was made.
void ExpectUntouched(Kind kind, const QString& path)
{
    struct stat st{};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    if (kind == Kind::Pipe)
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (kind == Kind::DeviceLink) {
        ASSERT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/zero"));
    }
}

class UnreadableFilesTest : public ReportingAppTest {};

} // namespace

TEST_F(UnreadableFilesTest, TheJobListIsLeftAloneOrKeptAsideAndTheWindowOpens)
{
    Start();
    const QString path = m_model->folders.jobListFile();
    ASSERT_FALSE(path.isEmpty());
    Main().close();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Make(c.kind, path, kJobListFileLimit);
        QFile::remove(path + QStringLiteral(".damaged"));
        MainWindow& form = Restart();
        EXPECT_FALSE(form.creationFailed());
        EXPECT_TRUE(Jobs().isEmpty());
        EXPECT_EQ(EventsLog().filter(QString::fromLatin1(c.logged)).size(), 1) << EventsLog().join('\n').toStdString();
        // A change would save the list: never into or over what is not ours.
        m_model->jobs.setMergeToOneFile(!m_model->jobs.mergeToOneFile());
        form.close();
        if (c.kind == Kind::TooLarge) {
            EXPECT_EQ(QFileInfo(path + QStringLiteral(".damaged")).size(), kJobListFileLimit + 1);
            JobList saved;
            EXPECT_EQ(JobListFile::load(path, saved).status, JobListFile::Status::Loaded);
        } else {
            ExpectUntouched(c.kind, path);
            EXPECT_EQ(EventsLog().filter(QStringLiteral("could not be saved")).size(), 1)
                << EventsLog().join('\n').toStdString();
        }
        QFile::remove(path);
    }
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

TEST_F(UnreadableFilesTest, TheSettingsFileIsLeftAloneOrKeptAsideAndDefaultsAreUsed)
{
    const QString store = Registry::StoreFile();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Make(c.kind, store, kSettingsFileLimit);
        QFile::remove(store + QStringLiteral(".damaged"));
        MainWindow& form = Restart();
        EXPECT_FALSE(form.creationFailed());
        EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
        EXPECT_EQ(EventsLog().filter(QString::fromLatin1(c.logged)).size(), 1) << EventsLog().join('\n').toStdString();
        form.outputPanel()->edDestinationFolder()->setText(QStringLiteral("/chosen/here"));
        form.close();
        if (c.kind == Kind::TooLarge) {
            // The oversized file is kept; the next save starts a new one.
            EXPECT_EQ(QFileInfo(store + QStringLiteral(".damaged")).size(), kSettingsFileLimit + 1);
            Registry reg;
            ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
            EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), QStringLiteral("/chosen/here"));
        } else {
            ExpectUntouched(c.kind, store);
        }
        QFile::remove(store);
    }
}
