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
    if (title.startsWith(QStringLiteral("..")))
        return StartText::tr("A name cannot begin with \"..\".");
    if (title.contains(QChar(0)))
        return StartText::tr("A name cannot contain a null character.");
    return QString();
}

QString JobStartProblem(const Job& job)
{
    const QString name = ElideMiddle(DisplayFileName(job.SourceTitleExt), kMessageLineChars);
    QString source = InputFileProblem(job.Source);
    if (source.isEmpty() && ::access(FileNameBytes(job.Source).constData(), R_OK) != 0)
        source = StartText::tr("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!source.isEmpty())
        return StartText::tr("%1: the source file %2; put it back or remove it from the list").arg(name, source);
    const QString title = OutputNameProblem(job.DestinationTitle);
    if (!title.isEmpty())
        return StartText::tr("%1: the output name \"%2\" is refused. %3 Rename it (F2).")
            .arg(name, ElideMiddle(DisplayFileName(job.DestinationTitle), 80), title);
    if (!job.LengthEstimated && job.ProbedLength > 0 && job.TimeStart >= job.ProbedLength)
        return StartText::tr("%1: its start (%2) is at or past the end of the file (%3); set the trim again")
            .arg(name, FormatDuration(job.TimeStart), FormatDuration(job.ProbedLength));
    return QString();
}
