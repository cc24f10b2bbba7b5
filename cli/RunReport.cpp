/*
 * Keeps two records of what became of each input. One is a report of JSON lines, which RunReport
 * appends and SummarizeReports later reads back, from one or several reports, into the counts that
 * SummaryText prints. The other is a small mark file that WriteDoneMark leaves beside an output
 * and IsDone compares with the disk. Both store file names through NameValue and NameFrom, so
 * those two must change together.
 */
#include "cli/RunReport.h"

#include "engine/FileNames.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A JSON string holds Unicode text, so a name with raw bytes would not survive in one; NameFrom
// tells the two forms apart by type.
QJsonValue NameValue(const QString& name)
{
    if (!HasRawFileNameBytes(name))
        return name;
    return QJsonObject{{QStringLiteral("bytes"), QString::fromLatin1(FileNameBytes(name).toBase64())}};
}

bool NameFrom(const QJsonValue& v, QString& name)
{
    if (v.isString()) {
        name = v.toString();
        return true;
    }
    if (!v.isObject() || !v.toObject().value(QStringLiteral("bytes")).isString())
        return false;
    // Without this flag, characters outside the alphabet would be skipped and a damaged value
    // would pass as some other name.
    const auto decoded = QByteArray::fromBase64Encoding(v.toObject().value(QStringLiteral("bytes")).toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    name = FileNameFromBytes(decoded.decoded);
    return true;
}

// One member's JSON text, so that the line keeps the fields in their order.
QByteArray Member(const char* key, const QJsonValue& v)
{
    // QJsonObject sorts its keys, so each value is serialised alone and cut out: {"v":0.5} is 9
    // bytes, and taking 3 from position 5 leaves 0.5. `key` goes in unescaped.
    const QByteArray wrapped = QJsonDocument(QJsonObject{{QStringLiteral("v"), v}}).toJson(QJsonDocument::Compact);
    // {"v":VALUE}
    return QByteArray("\"") + key + "\":" + wrapped.mid(5, wrapped.size() - 6);
}

std::int64_t SizeOf(const QString& name)
{
    struct stat st {};
    if (::stat(FileNameBytes(name).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

} // namespace

QByteArray ReportLineJson(const ReportLine& line)
{
    // Seconds keep two decimals: 12.3456 becomes 1235 / 100, so 12.35. Line ends inside strings
    // are escaped.
    return "{" + Member("input", NameValue(line.input)) + "," + Member("output", NameValue(line.output)) + "," +
           Member("status", line.status) + "," + Member("seconds", std::round(line.seconds * 100) / 100) + "," +
           Member("message", line.message) + "}\n";
}

bool ParseReportLine(const QByteArray& text, ReportLine& line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // Filled aside, so `line` is untouched on failure. Only input and status are required: a
    // missing or unreadable output stays empty, missing seconds become 0.
    ReportLine r;
    if (!NameFrom(o.value(QStringLiteral("input")), r.input) || !o.value(QStringLiteral("status")).isString())
        return false;
    NameFrom(o.value(QStringLiteral("output")), r.output);
    r.status = o.value(QStringLiteral("status")).toString();
    r.seconds = o.value(QStringLiteral("seconds")).toDouble();
    r.message = o.value(QStringLiteral("message")).toString();
    line = r;
    return true;
}

RunReport::~RunReport()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RunReport::open(const QString& path, QString* error)
{
    m_fd = ::open(FileNameBytes(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0 && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return m_fd >= 0;
}

void RunReport::write(const QByteArray& bytes)
{
    if (m_fd < 0)
        return;
    qsizetype done = 0;
    // A write may take only part of the bytes, so the loop goes on from `done`. An interrupted
    // call is repeated; any other error drops the rest.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

QString DoneMarkPath(const QString& plannedOutput)
{
    // "/out/a.mp4" gives "/out/.a.mp4.done". Without a slash the index is -1, so the folder part
    // is empty and the whole text is the name.
    const qsizetype slash = plannedOutput.lastIndexOf(QLatin1Char('/'));
    return plannedOutput.left(slash + 1) + QLatin1Char('.') + plannedOutput.mid(slash + 1) + QStringLiteral(".done");
}

bool WriteDoneMark(const QString& plannedOutput, const QString& input, const QString& writtenOutput)
{
    const std::int64_t size = SizeOf(writtenOutput);
    if (size < 0)
        return false;
    const QJsonObject o{{QStringLiteral("input"), NameValue(input)},
                        {QStringLiteral("output"), NameValue(writtenOutput)},
                        {QStringLiteral("bytes"), static_cast<qint64>(size)}};
    // The mark itself appears whole or not at all: written aside, then renamed.
    const QByteArray mark = FileNameBytes(DoneMarkPath(plannedOutput));
    // Kept in the mark's own folder, because rename replaces a file in one step only within one
    // file system.
    const QByteArray aside = mark + ".new";
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    // Closes whether or not the write succeeded, and counts its own failure too, since some file
    // systems report a write error only here.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(aside.constData(), mark.constData()) != 0) {
        ::unlink(aside.constData());
        return false;
    }
    return true;
}

bool IsDone(const QString& input, const QString& plannedOutput, QString* writtenOutput)
{
    const int fd = ::open(FileNameBytes(DoneMarkPath(plannedOutput)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One read of at most 65536 bytes; a longer mark would be cut, fail to parse and count as not
    // done.
    QByteArray text(1 << 16, '\0');
    const ssize_t n = ::read(fd, text.data(), static_cast<size_t>(text.size()));
    ::close(fd);
    if (n <= 0)
        return false;
    text.truncate(n);
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    QString markedInput, markedOutput;
    if (!doc.isObject() || !NameFrom(doc.object().value(QStringLiteral("input")), markedInput) ||
        !NameFrom(doc.object().value(QStringLiteral("output")), markedOutput))
        return false;
    const qint64 bytes = doc.object().value(QStringLiteral("bytes")).toInteger(-1);
    // Two inputs can plan the same output name, hence the input check. A mark without a size reads
    // as -1, which would equal SizeOf's answer for a missing file, so negative sizes are refused.
    if (markedInput != input || bytes < 0 || SizeOf(markedOutput) != bytes)
        return false;
    if (writtenOutput)
        *writtenOutput = markedOutput;
    return true;
}

ReportSummary SummarizeReports(const QList<QByteArray>& reports, const QStringList& expected)
{
    ReportSummary s;
    QHash<QString, ReportLine> latest;
    QStringList order;
    const auto whole = [](const ReportLine& l) { return l.status == kReportDone || l.status == kReportSkipped; };
    for (const QByteArray& report : reports) {
        // Within a report the latest line counts; across reports (shares of
        // another count, say) an output that was made whole stays whole.
        QHash<QString, ReportLine> own;
        for (const QByteArray& text : report.split('\n')) {
            if (text.trimmed().isEmpty())
                continue;
            ReportLine line;
            if (!ParseReportLine(text, line)) {
                ++s.unreadable;
                continue;
            }
            if (!latest.contains(line.input) && !own.contains(line.input))
                order << line.input;
            own.insert(line.input, line);
        }
        for (auto it = own.begin(); it != own.end(); ++it) {
            const auto before = latest.constFind(it.key());
            // The newer report wins unless it would turn a whole output into a failed one: done
            // then failed stays done, failed then done becomes done, done then skipped counts as
            // skipped. Inside one report a later failure does win.
            if (before == latest.constEnd() || whole(it.value()) || !whole(*before))
                latest.insert(it.key(), it.value());
        }
    }
    for (const QString& input : order) {
        const ReportLine& line = latest[input];
        if (line.status == kReportDone)
            ++s.done;
        else if (line.status == kReportSkipped)
            ++s.skipped;
        else
            s.failures << line;
    }
    // Names are compared as exact text, so `expected` must spell them as the reports do; a name
    // given twice is listed twice.
    for (const QString& f : expected)
        if (!latest.contains(f))
            s.notReported << f;
    return s;
}

QString SummaryText(const ReportSummary& s)
{
    const int files = s.done + s.skipped + static_cast<int>(s.failures.size() + s.notReported.size());
    QString text = QStringLiteral("%1 files: %2 done, %3 skipped, %4 failed, %5 not reported\n")
                       .arg(files)
                       .arg(s.done)
                       .arg(s.skipped)
                       .arg(s.failures.size())
                       .arg(s.notReported.size());
    // The three-argument arg() fills its places in one pass, so a %1 inside a file name or message
    // stays as it is.
    for (const ReportLine& f : s.failures)
        text += QStringLiteral("%1: %2: %3\n")
                    .arg(f.status, DisplayFileName(f.input), f.message.isEmpty() ? QStringLiteral("no reason given")
                                                                                 : f.message);
    for (const QString& f : s.notReported)
        text += QStringLiteral("not reported: %1\n").arg(DisplayFileName(f));
    if (s.unreadable > 0)
        text += QStringLiteral("%1 lines were not report lines\n").arg(s.unreadable);
    return text;
}
