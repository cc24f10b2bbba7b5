/*
 * Checks a job before it runs and returns the first problem as a translated sentence, or an empty
 * string when there is none.
 */
#include "model/StartChecks.h"

#include "engine/FileNames.h"
#include "platform/Common.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <QCoreApplication>

namespace {
struct StartText {
    Q_DECLARE_TR_FUNCTIONS(StartChecks)
};
} // namespace

QString OutputNameProblem(const QString& title)
{
    if (title.contains(QLatin1Char('/')))
        return StartText::tr("A name cannot contain \"/\": the file is written into the output folder.");
    // This refuses any title with two leading dots, "..clip" included.
    if (title.startsWith(QStringLiteral("..")))
        return StartText::tr("A name cannot begin with \"..\".");
    if (title.contains(QChar(0)))
        return StartText::tr("A name cannot contain a null character.");
    return QString();
}

// The order is source, output name, then trim start, and only the first problem found is told.
QString JobStartProblem(const Job& job)
{
    const QString name = ElideMiddle(DisplayFileName(job.sourceTitleExt), kMessageLineChars);
    QString source = InputFileProblem(job.source);
    // Access is tested only when the earlier check found nothing, so its more exact reason is not
    // overwritten.
    if (source.isEmpty() && ::access(FileNameBytes(job.source).constData(), R_OK) != 0)
        source = StartText::tr("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!source.isEmpty())
        return StartText::tr("%1: the source file %2; put it back or remove it from the list").arg(name, source);
    const QString title = OutputNameProblem(job.destinationTitle);
    if (!title.isEmpty())
        return StartText::tr("%1: the output name \"%2\" is refused. %3 Rename it (F2).")
            .arg(name, ElideMiddle(DisplayFileName(job.destinationTitle), 80), title);
    // An estimated or unknown length proves nothing about the start, so the test is left out then.
    if (!job.lengthEstimated && job.probedLength > 0 && job.timeStart >= job.probedLength)
        return StartText::tr("%1: its start (%2) is at or past the end of the file (%3); set the trim again")
            .arg(name, FormatDuration(job.timeStart), FormatDuration(job.probedLength));
    return QString();
}
