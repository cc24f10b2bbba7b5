/*
 * Keeps one element of input and output options per job for a conversion run and fills each from
 * its job. PrepareJobOptions must size both lists before an index is used; BuildOptionsForJob then
 * replaces one element, and the index-taking wrappers hand an element on to the model's functions.
 * ClearJobOptions empties both lists together with the planned output paths.
 */
#include "convert/TaskBuilder.h"

#include "app/ModuleState.h"
#include "app/Reporting.h"

QList<InputOptions> JobInputOptions;
QList<OutputOptions> JobOutputOptions;
QStringList TaskOutputPaths;

namespace {

void CheckIndex(int i)
{
    if (i < 0 || i >= JobInputOptions.size() || i >= JobOutputOptions.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

} // namespace

void AddVideoFilter(int i, const QString& text)
{
    CheckIndex(i);
    AddVideoFilter(JobOutputOptions[i], text);
}

void SetOwnTaskOptions(int i)
{
    CheckIndex(i);
    SetOwnTaskOptions(JobAt(i), JobInputOptions[i], JobOutputOptions[i]);
}

void PrepareJobOptions(int jobCount)
{
    JobInputOptions.clear();
    JobOutputOptions.clear();
    TaskOutputPaths.clear();
    for (int i = 0; i < jobCount; ++i) {
        JobInputOptions.append(InputOptions());
        JobOutputOptions.append(OutputOptions());
    }
}

void ClearJobOptions()
{
    JobInputOptions.clear();
    JobOutputOptions.clear();
    TaskOutputPaths.clear();
}

bool BuildOptionsForJob(int i, const QString& engineLastError, const QString& outputPath)
{
    CheckIndex(i);
    const Job& job = JobAt(i);
    const Format& format = JobFormat(job);
    JobOptions built;
    const Reporter reporter{[](const QString& message, const QString& mark) { ReportError(message, mark); }, {}};
    // The result goes into a local first, so a false return leaves both list elements as they
    // were.
    if (!BuildTaskOptions(job, format, built, reporter, engineLastError, outputPath))
        return false;
    JobInputOptions[i] = built.Input;
    JobOutputOptions[i] = built.Output;
    return true;
}
