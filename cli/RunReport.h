#pragma once
// What a run did with each file, for schedulers and reruns: a report of JSON
// lines (input, output, status, seconds, message), a mark beside each output
// written only once the output is in place, and the summary of many reports.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Statuses of a report line.
inline const QString kReportDone = QStringLiteral("done");
inline const QString kReportFailed = QStringLiteral("failed");
inline const QString kReportSkipped = QStringLiteral("skipped"); // already whole from an earlier run
inline const QString kReportInterrupted = QStringLiteral("interrupted");

struct ReportLine {
    QString input, output, status;
    double seconds = 0;
    QString message;
};

// One JSON line with its line end. A name that is not UTF-8 is written as
// {"bytes": base64 of its bytes}, as the job list file keeps it.
QByteArray ReportLineJson(const ReportLine& line);
// False when the text is not a report line.
bool ParseReportLine(const QByteArray& text, ReportLine& line);

// A report file taking lines at its end; each line is one write, so tasks
// sharing a file on one machine do not mix their lines.
class RunReport {
public:
    RunReport() = default;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;
    ~RunReport();
    // False (with the reason) when the file cannot be opened for appending.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return m_fd >= 0; }
    void add(const ReportLine& line) { write(ReportLineJson(line)); }
    void write(const QByteArray& text);

private:
    int m_fd = -1;
};

// The mark of a whole output: a hidden ".NAME.done" beside the planned name.
QString DoneMarkPath(const QString& plannedOutput);
// Written after the output is in place (the engine places it by renaming its
// partial file): the input, where it went and its size.
bool WriteDoneMark(const QString& plannedOutput, const QString& input, const QString& writtenOutput);
// True when a mark says `input` was converted to `plannedOutput` and that
// output is still there at the size the mark recorded; the output itself.
bool IsDone(const QString& input, const QString& plannedOutput, QString* writtenOutput = nullptr);

// The latest line per input over every report, in the reports' order; the
// `expected` inputs (a list's files) that no line names.
struct ReportSummary {
    int done = 0, skipped = 0;
    QList<ReportLine> failures; // every status but done and skipped
    QStringList notReported;
    int unreadable = 0; // lines that are not report lines
};
ReportSummary SummarizeReports(const QList<QByteArray>& reports, const QStringList& expected);
// "6 files: 5 done, 0 skipped, 1 failed, 0 not reported", then one line per
// failure ("failed: NAME: message") and per file not reported.
QString SummaryText(const ReportSummary& summary);
