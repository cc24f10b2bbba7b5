#pragma once
// What the user can get wrong in a job before it runs, told in words that say
// what to do: a source that is gone or unreadable, an output name that is not
// a file name, a start past the file's end. These are the user's to mend, not
// faults of the program.

#include "model/Job.h"

#include <QString>

// Why `title` cannot name an output file in the output folder: it holds "/"
// or begins with "..". Empty when it can.
QString OutputNameProblem(const QString& title);

// Why the job cannot be converted as it stands, "name: reason; what to do";
// empty when it can.
QString JobStartProblem(const Job& job);
