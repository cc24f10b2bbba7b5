/*
 * Keeps formats as JSON files in one folder and mirrors them into the catalogue as a profile. A
 * format is written as its attributes beside a version number, and read back through checks on
 * file type, size, JSON shape and fields; failures come back as text for the user. The store
 * derives a file path from a preset's name and builds renaming, export and import on the same read
 * and write functions. Jobs and catalogue choices refer to presets by index, so after the store
 * changes RefreshPresetsProfile has to run to reload the list and repoint them.
 */
#include "model/Presets.h"

#include "model/Catalog.h"
#include "platform/Common.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct PresetText {
    Q_DECLARE_TR_FUNCTIONS(Presets)
};
} // namespace

namespace {

// Written into each preset; PresetFromJson refuses a file with a higher number.
constexpr int kPresetVersion = 1;
const QString kSuffix = QStringLiteral(".json");

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The bytes of a regular file of bounded size, read through one descriptor.
bool ReadBounded(const QString& path, QByteArray* out, QString* error, bool followLinks)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, as the file type is only
    // checked afterwards. O_NOFOLLOW refuses a link in the last part of the path only; linked
    // parent folders still work.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        *error = PresetText::tr("Cannot open \"%1\": %2").arg(path, ErrnoText());
        return false;
    }
    // Asking the descriptor rather than the path ties these checks to the very file that is read,
    // even if the path is replaced meanwhile.
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok)
        *error = PresetText::tr("Cannot read \"%1\": %2").arg(path, ErrnoText());
    else if (!S_ISREG(st.st_mode)) {
        *error = QStringLiteral("\"%1\" is not a regular file").arg(path);
        ok = false;
    } else if (st.st_size > kMaxPresetFileSize) {
        *error = QStringLiteral("\"%1\" is too large for a preset (%2 bytes)").arg(path).arg(st.st_size);
        ok = false;
    }
    if (ok) {
        // The spare byte lets a file that has not grown reach its end without enlarging the
        // buffer: 100 bytes fill 100 of 101, and the next read returns 0.
        out->resize(static_cast<qsizetype>(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, out->data() + got, static_cast<size_t>(out->size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *error = PresetText::tr("Cannot read \"%1\": %2").arg(path, ErrnoText());
                ok = false;
                break;
            }
            if (n == 0)
                break;
            got += n;
            // The size from fstat is a snapshot, so a file that grows while it is read is stopped
            // here.
            if (got > kMaxPresetFileSize) {
                *error = QStringLiteral("\"%1\" is too large for a preset").arg(path);
                ok = false;
                break;
            }
            if (got == out->size())
                out->resize(out->size() + 4096);
        }
        out->resize(got);
    }
    ::close(fd);
    return ok;
}

// "NAME.json" -> "NAME.json.damaged", then "NAME.json.2.damaged", ...
QString NextDamagedName(const QString& path)
{
    QString candidate = path + QStringLiteral(".damaged");
    // exists() follows links and is false for a broken one, so links are asked for separately;
    // otherwise such a name would pass as free.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = path + QStringLiteral(".%1.damaged").arg(n);
    return candidate;
}

} // namespace

// Different names can share a file name: "a/b" and "a:b" both give "a_b". The store then treats
// them as the same preset.
QString SafePresetFileName(const QString& name)
{
    QString out;
    for (const QChar c : name.trimmed()) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'(' || c == u')' || c == u'.' ||
            c == u'+' || c == u',')
            out += c;
        else
            out += u'_';
    }
    // Only the first dot changes, which is enough to keep the file from being hidden: "..x"
    // becomes "_.x".
    while (out.startsWith(u'.'))
        out[0] = u'_';
    // The cut can leave a space at the end, hence the second trim.
    out = out.left(120).trimmed();
    return out.isEmpty() ? QStringLiteral("preset") : out;
}

QJsonObject PresetToJson(const Format& format)
{
    // The fields in the catalogue's own attribute names; the title is the preset's name.
    QJsonObject fields;
    // The title is stored once, beside the fields, so "name" is left out of them.
    for (const LineAttribute& a : FormatAttributes(format))
        if (a.name != QLatin1String("name"))
            fields.insert(a.name, a.value);
    return QJsonObject{{QStringLiteral("quorrelPreset"), kPresetVersion},
                       {QStringLiteral("name"), format.title},
                       {QStringLiteral("format"), fields}};
}

bool PresetFromJson(const QJsonObject& o, Format* format, QString* error)
{
    // A missing or non-numeric version becomes -1, so other JSON objects are turned away as no
    // preset.
    const int version = o.value(QStringLiteral("quorrelPreset")).toInt(-1);
    if (version < 1) {
        *error = PresetText::tr("not a preset file");
        return false;
    }
    if (version > kPresetVersion) {
        *error = PresetText::tr("a preset of a newer version (%1)").arg(version);
        return false;
    }
    const QString name = o.value(QStringLiteral("name")).toString().trimmed();
    const QJsonValue fieldsValue = o.value(QStringLiteral("format"));
    if (name.isEmpty() || !fieldsValue.isObject()) {
        *error = PresetText::tr("the preset has no name or no format");
        return false;
    }
    const QJsonObject fields = fieldsValue.toObject();
    // A blank Format supplies the field names to check. A field may be missing, but one that is
    // present must be a string, because toString() below would turn a number into an empty text
    // without complaint.
    for (const LineAttribute& a : FormatAttributes(Format())) {
        const QJsonValue v = fields.value(a.name);
        if (a.name != QLatin1String("name") && !v.isUndefined() && !v.isString()) {
            *error = PresetText::tr("the field %1 is not a text").arg(a.name);
            return false;
        }
    }
    // Filled in locally and handed over after the last check, so a failure leaves the caller's
    // format untouched.
    Format f;
    try {
        f = FormatFromAttributes([&fields](QLatin1String field) {
            return field == QLatin1String("name") ? QString() : fields.value(field).toString();
        });
    } catch (const QmError& e) {
        *error = e.text;
        return false;
    }
    f.title = name;
    // The extension carries its own dot: ".mp4" passes and "mp4" does not.
    if (f.formatExt.isEmpty() || !f.formatExt.startsWith(u'.')) {
        *error = PresetText::tr("the preset names no file extension");
        return false;
    }
    *format = f;
    return true;
}

bool ReadPresetFile(const QString& path, Format* format, QString* error, bool followLinks)
{
    QByteArray bytes;
    if (!ReadBounded(path, &bytes, error, followLinks))
        return false;
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    // Valid JSON may still be an array, which gives no parse error and so needs a reason of its
    // own.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = PresetText::tr("\"%1\" is damaged: %2")
                     .arg(path, pe.error != QJsonParseError::NoError ? pe.errorString() : PresetText::tr("no object"));
        return false;
    }
    QString why;
    if (!PresetFromJson(doc.object(), format, &why)) {
        *error = PresetText::tr("\"%1\" is damaged: %2").arg(path, why);
        return false;
    }
    return true;
}

bool WritePresetFile(const QString& path, const Format& format, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves an existing preset as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(PresetToJson(format)).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        *error = PresetText::tr("Cannot write the preset \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

PresetStore::PresetStore(const QString& folder) : m_folder(folder) {}

QString PresetStore::DefaultFolder()
{
    // $XDG_DATA_HOME/quorrel, or what a test put in its place.
    const QString data = GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    return (data.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/quorrel")
                           : data) +
           QStringLiteral("/presets");
}

QString PresetStore::fileFor(const QString& name) const
{
    return m_folder + u'/' + SafePresetFileName(name) + kSuffix;
}

QList<Format> PresetStore::load(QStringList* problems)
{
    QList<Format> out;
    QDir dir(m_folder);
    if (!dir.exists())
        return out;
    // QDir::System brings in pipes and broken links, so that they are reported below instead of
    // being passed over. Files set aside end in ".damaged" and no longer match the filter.
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (info.isSymLink() || !info.isFile()) {
            if (problems)
                problems->append(PresetText::tr("\"%1\" is not a regular file; it is not read").arg(info.filePath()));
            continue;
        }
        Format f;
        QString error;
        // Links are refused once more at opening, in case the entry was replaced after the test
        // above.
        if (ReadPresetFile(info.filePath(), &f, &error, false)) {
            // RefreshPresetsProfile finds presets by title, so titles must be unique here; the
            // first file in name order wins.
            if (std::none_of(out.cbegin(), out.cend(), [&](const Format& g) { return g.title == f.title; }))
                out.append(f);
            continue;
        }
        // A failed read of whatever kind ends here, so a preset with a newer version number is set
        // aside too.
        const QString aside = NextDamagedName(info.filePath());
        const bool moved = QFile::rename(info.filePath(), aside);
        if (problems)
            problems->append(moved ? PresetText::tr("%1; it was set aside as \"%2\"").arg(error, QFileInfo(aside).fileName())
                                   : PresetText::tr("%1; it could not be set aside").arg(error));
    }
    // Positions follow the title, so adding or renaming one preset can shift the indexes of
    // others.
    std::sort(out.begin(), out.end(), [](const Format& a, const Format& b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return out;
}

bool PresetStore::contains(const QString& name) const
{
    // Only the file's existence counts, so a damaged preset that has not been set aside yet still
    // occupies its name.
    return QFileInfo::exists(fileFor(name));
}

bool PresetStore::save(const Format& format, QString* error)
{
    if (format.title.trimmed().isEmpty()) {
        *error = PresetText::tr("A preset needs a name");
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        *error = PresetText::tr("Cannot make the presets folder \"%1\"").arg(m_folder);
        return false;
    }
    // PresetFromJson trims the name on reading; trimming here keeps the stored title equal to the
    // loaded one.
    Format f = format;
    f.title = format.title.trimmed();
    return WritePresetFile(fileFor(f.title), f, error);
}

bool PresetStore::rename(const QString& name, const QString& newName, QString* error)
{
    Format f;
    if (!ReadPresetFile(fileFor(name), &f, error, false))
        return false;
    const QString target = newName.trimmed();
    if (target.isEmpty()) {
        *error = PresetText::tr("A preset needs a name");
        return false;
    }
    // When both names lead to the same file there is no clash, and the write below merely changes
    // the title inside it.
    if (fileFor(target) != fileFor(name) && contains(target)) {
        *error = PresetText::tr("A preset named \"%1\" already exists").arg(target);
        return false;
    }
    f.title = target;
    const QString old = fileFor(name);
    // The new file is written before the old one goes, so a failure here leaves the preset under
    // its old name.
    if (!WritePresetFile(fileFor(target), f, error))
        return false;
    // With an unchanged path, removing the old file would delete the preset just written.
    if (fileFor(target) != old)
        QFile::remove(old);
    return true;
}

bool PresetStore::remove(const QString& name, QString* error)
{
    QFile file(fileFor(name));
    if (!file.remove()) {
        *error = PresetText::tr("Cannot delete the preset \"%1\": %2").arg(name, file.errorString());
        return false;
    }
    return true;
}

bool PresetStore::exportTo(const QString& name, const QString& file, QString* error) const
{
    Format f;
    // The preset is parsed and written afresh rather than copied, so a damaged one is not
    // exported.
    return ReadPresetFile(fileFor(name), &f, error, false) && WritePresetFile(file, f, error);
}

bool PresetStore::importFrom(const QString& file, QString* importedName, QString* error)
{
    Format f;
    // Unlike reads inside the store's folder, this one follows a symlink.
    if (!ReadPresetFile(file, &f, error))
        return false;
    const QString base = f.title;
    // save() would replace a preset of the same name, so a free one is found first. With "Web" and
    // "Web (2)" taken, another "Web" becomes "Web (3)".
    for (int n = 2; contains(f.title); ++n)
        f.title = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!save(f, error))
        return false;
    if (importedName)
        *importedName = f.title;
    return true;
}

int PresetsProfileIndex(const Catalog& catalog)
{
    const QList<Profile>& profiles = catalog.profiles();
    // The search starts at the end, where RefreshPresetsProfile appends the profile, and goes by
    // the id set there, not by the title.
    for (int i = static_cast<int>(profiles.size()) - 1; i >= 0; --i)
        if (profiles[i].id == QLatin1String("my-presets"))
            return i;
    return -1;
}

QStringList RefreshPresetsProfile(Catalog& catalog, PresetStore& store, QList<Job>* jobs, const QString& renamedFrom,
                                  const QString& renamedTo)
{
    QStringList problems;
    const QList<Format> presets = store.load(&problems);
    int at = PresetsProfileIndex(catalog);
    if (at >= 0) {
        // This copy keeps the old titles, which are needed to tell what a stored index meant.
        const QList<Format> before = catalog.profiles()[at].formats;
        // Carries one index pair over to the new list by way of the title. With presets A, B and C
        // and B deleted, a job at index 2 is on C and moves to 1, while a job on B goes to profile
        // 0, format 0. Pairs on other profiles stay as they are.
        const auto follow = [&](std::int32_t& profile, std::int32_t& format) {
            if (profile != at)
                return;
            // An index out of range gives an empty title, which matches no loaded preset, so that
            // pair also takes the first format.
            QString title = format >= 0 && format < before.size() ? before[format].title : QString();
            if (!renamedFrom.isEmpty() && title == renamedFrom)
                title = renamedTo;
            for (int i = 0; i < presets.size(); ++i)
                if (presets[i].title == title) {
                    format = i;
                    return;
                }
            profile = 0;
            format = 0;
        };
        if (jobs)
            for (Job& job : *jobs)
                follow(job.profileInd, job.formatInd);
        CatalogChoices& c = catalog.choices();
        follow(c.currentProfile, c.currentFormat);
        follow(c.recentProfile, c.recentFormat);
    }
    // The profile comes with the first preset and stays for the session.
    if (at < 0 && presets.isEmpty())
        return problems;
    if (at < 0) {
        Profile p;
        p.title = QString::fromLatin1(kPresetsProfileTitle);
        p.id = QStringLiteral("my-presets");
        p.icon = QStringLiteral("menuall");
        catalog.profiles().append(p);
        at = static_cast<int>(catalog.profiles().size()) - 1;
    }
    // An empty list is stored as well: after the last preset is deleted the profile remains,
    // without formats.
    catalog.profiles()[at].formats = presets;
    return problems;
}
