#pragma once
// Output names by the user's pattern: "{name}" (the job's output title),
// "{profile}", "{format}", "{width}x{height}" (the output picture's size),
// "{date}" (the run's day, YYYY-MM-DD) and "{n}" (the job's place in the run,
// from 1). Shared by the window's Start and quorrel-convert --name.

#include "model/CatalogRecords.h"
#include "model/Job.h"

#include <QDate>
#include <QList>
#include <QString>

// Today's naming: each output after its job's own title.
inline const QString kDefaultOutputNamePattern = QStringLiteral("{name}");

// Why `pattern` cannot name outputs ("Unknown field {size}; ..."); empty when
// it can. An empty pattern is the default.
QString OutputNamePatternProblem(const QString& pattern);

// What one output's name is made of.
struct OutputNameValues {
    QString name;
    QString profile;
    QString format;
    int width = 0;  // 0 for an output without pictures: "{width}x{height}" gives
    int height = 0; // nothing, "x" included
    QDate date;
    int number = 1;
};

// `text` as one file name: "/" and control characters become "_", leading dots
// and surrounding spaces go. May be empty.
QString SafeFileTitle(const QString& text);

// The pattern filled in and made safe; an empty result falls back to the
// name, made safe too (and to "output" when nothing is left). A pattern with a
// problem counts as the default.
QString PatternedTitle(const QString& pattern, const OutputNameValues& values);

// Names every job of a run (their DestinationTitle) by `pattern`; a folder
// part the title carries (a mirrored tree) is kept ahead of the name. Jobs
// whose names would meet an earlier job's output get the next free name,
// "NAME (2)". The default pattern leaves every job as it is.
void NameRunOutputs(QList<Job>& jobs, const QList<Profile>& profiles, const QString& pattern, const QDate& date);
