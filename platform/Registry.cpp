#include "platform/Registry.h"

#include "platform/Common.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct RegistryText {
    Q_DECLARE_TR_FUNCTIONS(Registry)
};
} // namespace

// An INI file keeps every value as text, so the value's type is written with it:
// integers as "dword:<decimal>"; a text that itself starts with one of the two
// markers is kept behind "text:" so that it never reads back as an integer.
namespace {
const QString kIntegerMark = QStringLiteral("dword:");
const QString kTextMark = QStringLiteral("text:");
QString gStoreFile;

QString DefaultStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tarnwell/Tarnwell Quorrel.ini");
}

// The settings may hold the report mail password: the file is the user's
// alone. Made empty with mode 0600 before its first write (the rewrite keeps
// the mode of the file it replaces) and set to 0600 after every write.
void KeepPrivate(const QString& file, bool beforeWrite)
{
    const QByteArray path = QFile::encodeName(file);
    if (beforeWrite) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    struct stat st{};
    if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600)
        ::chmod(path.constData(), 0600);
}

QmError WrongType(const QString& name)
{
    return QmError(QStringLiteral("Invalid data type for '%1'").arg(name));
}
} // namespace

Registry::Registry() = default;
Registry::~Registry()
{
    // Closing in a destructor must not throw; a failed write was reported by CloseKey.
    m_settings.reset();
}

void Registry::SetStoreFile(const QString& path) { gStoreFile = path; }
QString Registry::StoreFile() { return gStoreFile.isEmpty() ? DefaultStoreFile() : gStoreFile; }

bool Registry::StoreUsable()
{
    const FileCheck c = CheckFile(StoreFile(), kSettingsFileLimit);
    return c.kind == FileCheck::Missing || c.kind == FileCheck::Regular;
}

QString Registry::SetAsideUnreadableStore()
{
    const QString file = StoreFile();
    const FileCheck c = CheckFile(file, kSettingsFileLimit);
    const QString shown = QDir::toNativeSeparators(file);
    switch (c.kind) {
    case FileCheck::Missing:
    case FileCheck::Regular:
        return QString();
    case FileCheck::TooLarge: {
        const QString aside = MoveToFreeName(file, QStringLiteral(".damaged"));
        if (!aside.isEmpty())
            return RegistryText::tr("The settings file %1 was not read: %2. It was kept as %3; default settings are used")
                .arg(shown, c.problem, QDir::toNativeSeparators(aside));
        return RegistryText::tr("The settings file %1 was not read: %2. Default settings are used and are not saved")
            .arg(shown, c.problem);
    }
    case FileCheck::NotRegular:
    case FileCheck::Unreadable:
        break;
    }
    return RegistryText::tr("The settings file %1 was not read: %2. It was left as it is; default settings are used and "
                          "are not saved there")
        .arg(shown, c.problem);
}

QString Registry::Group() const
{
    QString g = m_keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

bool Registry::OpenKey(const QString& keyPath, bool create)
{
    m_settings.reset();
    m_keyPath = keyPath;
    const QString file = StoreFile();
    // QSettings reads the file itself, whole and waiting: it only ever gets a
    // regular file within the limit.
    if (!StoreUsable())
        return false;
    auto s = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (s->status() != QSettings::NoError)
        return false;
    s->beginGroup(Group());
    if (!create) {
        if (s->childKeys().isEmpty())
            return false;
    } else {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!s->isWritable())
            return false;
    }
    m_settings = std::move(s);
    return true;
}

void Registry::CloseKey()
{
    if (!m_settings)
        return;
    auto s = std::move(m_settings);
    s->endGroup();
    KeepPrivate(s->fileName(), true);
    s->sync();
    KeepPrivate(s->fileName(), false);
    if (s->status() != QSettings::NoError)
        throw QmError(RegistryText::tr("Cannot write the settings file %1").arg(QDir::toNativeSeparators(s->fileName())));
}

bool Registry::ValueExists(const QString& name) const { return m_settings && m_settings->contains(name); }

QString Registry::ReadString(const QString& name) const
{
    if (!ValueExists(name))
        throw QmError(QStringLiteral("Value '%1' does not exist").arg(name));
    const QVariant v = m_settings->value(name);
    // A list (a value with commas written by hand) is not a text value either.
    if (v.typeId() != QMetaType::QString)
        throw WrongType(name);
    const QString raw = v.toString();
    if (raw.startsWith(kIntegerMark))
        throw WrongType(name);
    if (raw.startsWith(kTextMark))
        return raw.mid(kTextMark.size());
    return raw;
}

std::int32_t Registry::ReadInteger(const QString& name) const
{
    if (!ValueExists(name))
        throw QmError(QStringLiteral("Value '%1' does not exist").arg(name));
    const QVariant v = m_settings->value(name);
    const QString raw = v.typeId() == QMetaType::QString ? v.toString() : QString();
    if (!raw.startsWith(kIntegerMark))
        throw WrongType(name);
    bool ok = false;
    const int n = raw.mid(kIntegerMark.size()).toInt(&ok, 10);
    if (!ok)
        throw WrongType(name);
    return n;
}

void Registry::WriteString(const QString& name, const QString& value)
{
    if (!m_settings)
        throw QmError(QStringLiteral("Failed to set data for '%1'").arg(name));
    const bool marked = value.startsWith(kIntegerMark) || value.startsWith(kTextMark);
    m_settings->setValue(name, marked ? kTextMark + value : value);
}

void Registry::WriteInteger(const QString& name, std::int32_t value)
{
    if (!m_settings)
        throw QmError(QStringLiteral("Failed to set data for '%1'").arg(name));
    m_settings->setValue(name, kIntegerMark + QString::number(value));
}

void Registry::DeleteValue(const QString& name)
{
    if (m_settings)
        m_settings->remove(name);
}
