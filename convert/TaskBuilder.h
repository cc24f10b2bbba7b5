#pragma once
// The Start command's run over the program's job list: one element of engine
// options per job, built by the model's task builder.

#include "model/TaskBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>

// One element per job, in list order; sized when a run is prepared, emptied
// when it ends.
extern QList<InputOptions> JobInputOptions;
extern QList<OutputOptions> JobOutputOptions;

// The same as AddVideoFilter on element i of JobOutputOptions (checked index).
void AddVideoFilter(int i, const QString& text);
void SetOwnTaskOptions(int i);

// Sizes both arrays to jobCount engine-default elements / empties them.
void PrepareJobOptions(int jobCount);
void ClearJobOptions();

// Builds element i of both arrays from VideoFiles[i] and its format. A format
// number that is not a whole number (or an impossible display height) throws
// QmError for the caller's default error box. A failure of the crop / pad
// computation is reported here with the mark "CLM_SetCropFilters" and the
// engine's last error text (the failure's own text when that is empty), and
// false is returned. On success, when outputPath is not empty it becomes the
// output FileName (merge mode off).
bool BuildOptionsForJob(int i, const QString& engineLastError = QString(), const QString& outputPath = QString());

class MediaEncoder;
// Registers the run with the encoder from VideoFiles into OutputFolder: one
// task per job, or with `merge` one task reading every job (each with its own
// trim and its own way to the joined picture size) into "Joined" with the
// options of job `chosenJob` (the first job when out of range). A file already
// at an output name is kept (the engine takes the next free name) unless
// `overwrite`. Failures are reported with their marks and give false; a job
// without sound meets an audio format with the mark "CLM_SetOutputFile" and a
// text that says so.
bool RegisterConversionTasks(MediaEncoder& encoder, bool merge, int chosenJob, bool overwrite = false);

// The output path planned for each registered engine task, in task order;
// emptied with the job options.
extern QStringList TaskOutputPaths;
