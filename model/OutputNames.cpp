/*
 * Turns a naming pattern with fields in braces into the output title of each job in a run. The
 * pattern is checked, filled in from one job's values and cleaned down to a single file name. The
 * run-wide pass does this in list order and remembers the paths it has handed out, so that a later
 * job with the same result gets a counter. Filling scans braces the same way as checking and
 * relies on that check having passed.
 */
#include "model/OutputNames.h"

#include "model/TaskBuilder.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace {
struct NamesText {
    Q_DECLARE_TR_FUNCTIONS(OutputNames)
};
} // namespace

namespace {

// Names are compared exactly, so {Name} is unknown. A field added here also needs an entry in the
// value table of PatternedTitle, or it passes the check and fills in as nothing.
const QStringList& KnownFields()
{
    static const QStringList fields{QStringLiteral("name"),   QStringLiteral("profile"), QStringLiteral("format"),
                                    QStringLiteral("width"),  QStringLiteral("height"),  QStringLiteral("date"),
                                    QStringLiteral("n")};
    return fields;
}

bool IsDefault(const QString& pattern) { return pattern.isEmpty() || pattern == kDefaultOutputNamePattern; }

} // namespace

QString OutputNamePatternProblem(const QString& pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('{'))
            continue;
        // The field runs to the next closing brace, so "{a{b}" is the one unknown field "a{b". A
        // closing brace outside a field is ordinary text.
        const qsizetype end = pattern.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0)
            return NamesText::tr("A \"{\" has no \"}\" to end its field.");
        const QString field = pattern.mid(i + 1, end - i - 1);
        if (!KnownFields().contains(field))
            return NamesText::tr("Unknown field {%1}. Use {name}, {profile}, {format}, {width}x{height}, {date} or {n}.")
                .arg(field);
        i = end;
    }
    return QString();
}

QString SafeFileTitle(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // Trimming follows the replacement, so a tab at either end has already become "_" and stays.
    s = s.trimmed();
    // A leading dot hides the file (and ".." would leave the folder).
    qsizetype dots = 0;
    // Dots and spaces are skipped together, so ". .. a" becomes "a"; a text of nothing else comes
    // out empty.
    while (dots < s.size() && (s[dots] == QLatin1Char('.') || s[dots].isSpace()))
        ++dots;
    return s.mid(dots).trimmed();
}

QString PatternedTitle(const QString& pattern, const OutputNameValues& v)
{
    const QString used = OutputNamePatternProblem(pattern).isEmpty() && !pattern.isEmpty() ? pattern
                                                                                           : kDefaultOutputNamePattern;
    const bool pictures = v.width > 0 && v.height > 0;
    const QHash<QString, QString> values{
        {QStringLiteral("name"), v.name},
        {QStringLiteral("profile"), v.profile},
        {QStringLiteral("format"), v.format},
        {QStringLiteral("width"), pictures ? QString::number(v.width) : QString()},
        {QStringLiteral("height"), pictures ? QString::number(v.height) : QString()},
        {QStringLiteral("date"), v.date.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("n"), QString::number(v.number)}};
    // Dropped only when it directly follows {width}. Without pictures "{name} {width}x{height}"
    // leaves the name and a space, which the cleaning then trims.
    static const QString kSizeTail = QStringLiteral("x{height}");
    QString out;
    for (qsizetype i = 0; i < used.size(); ++i) {
        if (used[i] != QLatin1Char('{')) {
            out += used[i];
            continue;
        }
        // The brace is sure to be found, as the pattern in use has passed the check or is the
        // default.
        const qsizetype end = used.indexOf(QLatin1Char('}'), i + 1);
        const QString field = used.mid(i + 1, end - i - 1);
        out += values.value(field);
        i = end;
        // Without pictures the size leaves no lone "x" behind.
        if (field == QLatin1String("width") && !pictures && used.mid(i + 1, kSizeTail.size()) == kSizeTail)
            i += kSizeTail.size();
    }
    // Cleaning the filled text also replaces slashes that came in through a value, such as a
    // profile's title.
    QString safe = SafeFileTitle(out);
    if (safe.isEmpty())
        safe = SafeFileTitle(v.name);
    return safe.isEmpty() ? QStringLiteral("output") : safe;
}

void NameRunOutputs(QList<Job>& jobs, const QList<Profile>& profiles, const QString& pattern, const QDate& date)
{
    if (IsDefault(pattern))
        return;
    // Holds folder, name and extension together, so equal titles in two folders or with two
    // extensions do not clash. Files on disk are not looked at.
    QSet<QString> taken;
    for (int i = 0; i < jobs.size(); ++i) {
        Job& job = jobs[i];
        const Format* format = nullptr;
        try {
            format = &FormatOfJob(profiles, job);
        } catch (const std::exception&) {
            continue; // registration reports the job's format
        }
        // "a/b/c" splits into "a/b/" and "c". Without a slash the index is -1, which gives an
        // empty folder and the whole title as the name.
        const qsizetype slash = job.destinationTitle.lastIndexOf(QLatin1Char('/'));
        const QString folder = job.destinationTitle.left(slash + 1);
        OutputNameValues v;
        v.name = job.destinationTitle.mid(slash + 1);
        v.profile = profiles[job.profileInd].title;
        v.format = format->title;
        const bool pictures = format->isAudioFormat.value_or(0) != 1 && !job.isSourceAudioFormat &&
                              job.sourceWidth > 0 && job.sourceHeight > 0;
        // The size comes from the format, not the source; a format without one gives 0, which
        // fills in as nothing.
        if (pictures) {
            v.width = format->width.value_or(0);
            v.height = format->height.value_or(0);
        }
        v.date = date;
        v.number = i + 1;
        const QString title = PatternedTitle(pattern, v);
        QString name = title;
        // Counting starts from the plain title for each job, so three jobs called "clip" become
        // "clip", "clip (2)" and "clip (3)".
        for (int k = 2; taken.contains(folder + name + format->formatExt); ++k)
            name = QStringLiteral("%1 (%2)").arg(title).arg(k);
        taken.insert(folder + name + format->formatExt);
        job.destinationTitle = folder + name;
    }
}
