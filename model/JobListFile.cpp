/*
 * Turns a list of jobs into a JSON document on disk and back, and keeps that document in step with
 * the live list while the program runs. On reading, typed helpers throw BadMember for a wrong
 * type, and the live list is replaced only once the whole document has been converted. The jobs
 * are then settled against the sources on disk and the catalogue. While running, signals from the
 * list start a zero-length timer, whose timeout hands a snapshot to a one-thread pool. Saves on
 * the calling thread first wait for that pool, so an older snapshot cannot land on top of a newer
 * one.
 */
#include "model/JobListFile.h"

#include "engine/FileNames.h"
#include "model/Workspace.h"
#include "platform/Common.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QSaveFile>
#include <QTimer>

#include <sys/stat.h>

namespace {
// Lends the free functions below a tr() with the translation context "JobListFile".
struct ListFileText {
    Q_DECLARE_TR_FUNCTIONS(JobListFile)
};
} // namespace

namespace {

// A member of the wrong type: the file is not one this program wrote.
struct BadMember {
    // Ends up as LoadResult::problem, and from there in the events log.
    QString text;
};

// The inverse of NameFromJson. A name with the bytes 61 FF, which is not UTF-8, is stored as
// {"bytes": "Yf8="}.
QJsonValue NameToJson(const QString& name)
{
    if (!HasRawFileNameBytes(name))
        return name;
    return QJsonObject{{QStringLiteral("bytes"), QString::fromLatin1(FileNameBytes(name).toBase64())}};
}

// Only an absent member takes the fallback. A JSON null, a number, an object without a "bytes"
// string and undecodable base64 all run on to the throw at the end.
QString NameFromJson(const QJsonObject& o, const QString& key, const QString& fallback)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return fallback;
    if (v.isString())
        return v.toString();
    if (v.isObject() && v.toObject().value(QStringLiteral("bytes")).isString()) {
        const QByteArray b64 = v.toObject().value(QStringLiteral("bytes")).toString().toLatin1();
        // Without the abort option Qt skips invalid characters, and a garbled text would decode to
        // the name of some other file instead of being reported.
        const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return FileNameFromBytes(decoded.decoded);
    }
    throw BadMember{QStringLiteral("\"%1\" is not a file name").arg(key)};
}

std::int64_t Integer(const QJsonObject& o, const QString& key, std::int64_t fallback)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()))
        throw BadMember{QStringLiteral("\"%1\" is not a whole number").arg(key)};
    return v.toInteger();
}

// Reads at 64 bits first, so a number that is too large is refused rather than cut: 4294967297
// would otherwise become 1.
std::int32_t Integer32(const QJsonObject& o, const QString& key, std::int32_t fallback)
{
    const std::int64_t v = Integer(o, key, fallback);
    if (v < INT32_MIN || v > INT32_MAX)
        throw BadMember{QStringLiteral("\"%1\" is out of range").arg(key)};
    return static_cast<std::int32_t>(v);
}

// Makes no conversions: 1 or "true" in the place of a boolean throws.
bool Boolean(const QJsonObject& o, const QString& key, bool fallback)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return fallback;
    if (!v.isBool())
        throw BadMember{QStringLiteral("\"%1\" is not true or false").arg(key)};
    return v.toBool();
}

// A run's end outlives the program; a job still converting when it closed
// waits again, as older files' "-" does.
QString SavedStatusText(JobStatus status)
{
    return status == JobStatus::Waiting || status == JobStatus::Converting ? QStringLiteral("-")
                                                                           : JobStatusText(status);
}

// Compares with the same JobStatusText that wrote the word. Any other text, "-" included, means
// waiting and is not treated as damage.
JobStatus SavedStatus(const QString& text)
{
    for (JobStatus s : {JobStatus::Done, JobStatus::Failed, JobStatus::Cancelled})
        if (text == JobStatusText(s))
            return s;
    return JobStatus::Waiting;
}

// An empty string counts as present and is returned as it is; only an absent member takes the
// fallback.
QString Text(const QJsonObject& o, const QString& key, const QString& fallback)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return fallback;
    if (!v.isString())
        throw BadMember{QStringLiteral("\"%1\" is not a text").arg(key)};
    return v.toString();
}

// Each key written here is read back under the same key by JobFromJson. A member added on one side
// only is lost without an error, because an absent member reads as its default.
QJsonObject JobToJson(const Job& j, const FormatTitles& titles)
{
    QJsonObject o{
        {QStringLiteral("source"), NameToJson(j.source)},
        {QStringLiteral("sourceTitleExt"), NameToJson(j.sourceTitleExt)},
        {QStringLiteral("destinationTitle"), NameToJson(j.destinationTitle)},
        {QStringLiteral("audioOnly"), j.isSourceAudioFormat},
        {QStringLiteral("hasAudio"), j.hasAudio},
        {QStringLiteral("pixelFormat"), j.sourcePixelFormat},
        {QStringLiteral("sourceWidth"), j.sourceWidth},
        {QStringLiteral("sourceHeight"), j.sourceHeight},
        {QStringLiteral("sampleAspect"), QJsonArray{j.sourceSampleAspect.num, j.sourceSampleAspect.den}},
        {QStringLiteral("probedLength"), static_cast<qint64>(j.probedLength)},
        {QStringLiteral("lengthEstimated"), j.lengthEstimated},
        {QStringLiteral("timeStart"), static_cast<qint64>(j.timeStart)},
        {QStringLiteral("timeEnd"), static_cast<qint64>(j.timeEnd)},
        {QStringLiteral("trimmedLength"), static_cast<qint64>(j.trimmedLength)},
        {QStringLiteral("estimatedSize"), j.estimatedSize},
        {QStringLiteral("status"), SavedStatusText(j.status)},
        {QStringLiteral("failure"), j.failureText},
        {QStringLiteral("crop"), QJsonArray{j.cropLeft, j.cropTop, j.cropRight, j.cropBottom}},
        {QStringLiteral("aspectRatio"), AspectChoiceNumber(j.aspectRatio)},
        {QStringLiteral("brightness"), j.brightness},
        {QStringLiteral("saturation"), j.saturation},
        {QStringLiteral("contrast"), j.contrast},
        {QStringLiteral("profile"), j.profileInd},
        {QStringLiteral("format"), j.formatInd},
        {QStringLiteral("soundTrack"), j.soundTrack},
        {QStringLiteral("allSoundTracks"), j.allSoundTracks},
        {QStringLiteral("keepSubtitles"), j.keepSubtitles},
        {QStringLiteral("burnSubtitle"), j.burnSubtitle},
        {QStringLiteral("keepChapters"), j.keepChapters},
        {QStringLiteral("keepTags"), j.keepTags},
    };
    // The titles find the format again when a catalogue of other positions is read.
    if (!titles.profile.isEmpty() || !titles.format.isEmpty()) {
        // Both titles are written even if one of them is empty, which happens when the profile was
        // found but the format position lay outside it.
        o.insert(QStringLiteral("profileTitle"), titles.profile);
        o.insert(QStringLiteral("formatTitle"), titles.format);
    }
    return o;
}

// Builds one job from its JSON object and throws BadMember at the first member of the wrong type.
// The titles come back through a separate parameter because they are kept beside the job, not in
// it. Profile and format positions are taken unchecked here; SettleLoadedJobs compares them with
// the catalogue.
Job JobFromJson(const QJsonObject& o, FormatTitles& titles)
{
    // The one member that must be present, since nothing could stand in for the input file.
    if (!o.contains(QStringLiteral("source")))
        throw BadMember{ListFileText::tr("a job without \"source\"")};
    // A default-built job supplies the fallbacks, so an absent member reads as it would in a new
    // job.
    const Job d;
    Job j;
    j.source = NameFromJson(o, QStringLiteral("source"), d.source);
    // The order matters: this fallback is derived from the source just read, and the destination
    // title's fallback from this one.
    j.sourceTitleExt = NameFromJson(o, QStringLiteral("sourceTitleExt"), QFileInfo(j.source).fileName());
    j.destinationTitle =
        NameFromJson(o, QStringLiteral("destinationTitle"), DestinationTitleOf(j.sourceTitleExt));
    j.isSourceAudioFormat = Boolean(o, QStringLiteral("audioOnly"), d.isSourceAudioFormat);
    j.hasAudio = Boolean(o, QStringLiteral("hasAudio"), d.hasAudio);
    j.sourcePixelFormat = Text(o, QStringLiteral("pixelFormat"), d.sourcePixelFormat);
    j.sourceWidth = Integer32(o, QStringLiteral("sourceWidth"), d.sourceWidth);
    j.sourceHeight = Integer32(o, QStringLiteral("sourceHeight"), d.sourceHeight);
    // Lists saved before the sample aspect was kept count their sources as square pixels.
    const QJsonValue sar = o.value(QStringLiteral("sampleAspect"));
    if (!sar.isUndefined()) {
        // toArray() gives an empty array for any other type, so nothing is read from it before the
        // checks below.
        const QJsonArray a = sar.toArray();
        if (!sar.isArray() || a.size() != 2)
            throw BadMember{QStringLiteral("\"sampleAspect\" is not two whole numbers")};
        // Wraps one element in a small object so that Integer32 can apply its type and range
        // checks and name the member in its message. The fallback of 1 is not reached, because the
        // element is present.
        const auto part = [&](int i) {
            return Integer32(QJsonObject{{QStringLiteral("sampleAspect"), a.at(i)}}, QStringLiteral("sampleAspect"), 1);
        };
        j.sourceSampleAspect = SampleAspectOf(part(0), part(1));
    }
    j.probedLength = Integer(o, QStringLiteral("probedLength"), d.probedLength);
    j.lengthEstimated = Boolean(o, QStringLiteral("lengthEstimated"), d.lengthEstimated);
    j.timeStart = Integer(o, QStringLiteral("timeStart"), d.timeStart);
    j.timeEnd = Integer(o, QStringLiteral("timeEnd"), d.timeEnd);
    j.trimmedLength = Integer(o, QStringLiteral("trimmedLength"), d.trimmedLength);
    const QJsonValue size = o.value(QStringLiteral("estimatedSize"));
    if (!size.isUndefined() && !size.isDouble())
        throw BadMember{QStringLiteral("\"estimatedSize\" is not a number")};
    j.estimatedSize = size.toDouble(d.estimatedSize);
    j.status = SavedStatus(Text(o, QStringLiteral("status"), QStringLiteral("-")));
    // A reason is kept for failed jobs only. For another status the member is not looked at, not
    // even for its type.
    j.failureText = j.status == JobStatus::Failed ? Text(o, QStringLiteral("failure"), QString()) : QString();
    const QJsonValue crop = o.value(QStringLiteral("crop"));
    if (!crop.isUndefined()) {
        const QJsonArray a = crop.toArray();
        if (!crop.isArray() || a.size() != 4)
            throw BadMember{QStringLiteral("\"crop\" is not four whole numbers")};
        // The order has to match the array JobToJson writes: left, top, right, bottom.
        std::int32_t* sides[] = {&j.cropLeft, &j.cropTop, &j.cropRight, &j.cropBottom};
        for (int i = 0; i < 4; ++i)
            *sides[i] = Integer32(QJsonObject{{QStringLiteral("crop"), a.at(i)}}, QStringLiteral("crop"), 0);
    }
    j.aspectRatio = AspectChoiceFromNumber(Integer32(o, QStringLiteral("aspectRatio"), AspectChoiceNumber(d.aspectRatio)));
    j.brightness = Integer32(o, QStringLiteral("brightness"), d.brightness);
    j.saturation = Integer32(o, QStringLiteral("saturation"), d.saturation);
    j.contrast = Integer32(o, QStringLiteral("contrast"), d.contrast);
    j.profileInd = Integer32(o, QStringLiteral("profile"), d.profileInd);
    j.formatInd = Integer32(o, QStringLiteral("format"), d.formatInd);
    titles.profile = Text(o, QStringLiteral("profileTitle"), QString());
    titles.format = Text(o, QStringLiteral("formatTitle"), QString());
    // Lists saved before these were kept read as the defaults.
    j.soundTrack = std::max(-1, Integer32(o, QStringLiteral("soundTrack"), d.soundTrack));
    j.allSoundTracks = Boolean(o, QStringLiteral("allSoundTracks"), d.allSoundTracks);
    j.keepSubtitles = Boolean(o, QStringLiteral("keepSubtitles"), d.keepSubtitles);
    // Anything below -1 is brought up to -1: a saved -7 reads as -1.
    j.burnSubtitle = std::max(-1, Integer32(o, QStringLiteral("burnSubtitle"), d.burnSubtitle));
    j.keepChapters = Boolean(o, QStringLiteral("keepChapters"), d.keepChapters);
    j.keepTags = Boolean(o, QStringLiteral("keepTags"), d.keepTags);
    return j;
}

// Moves a file that will not be read out of the way, so the next save does
// not destroy what may still be worth rescuing; the new name, or "" when it
// could not be moved.
// An earlier kept copy is never replaced: each gets the next free name.
QString KeepAside(const QString& path, const QString& suffix) { return MoveToFreeName(path, suffix); }

} // namespace

// Gives exactly one entry per job, so an index into the jobs is also an index into the titles. A
// position outside the catalogue yields empty titles instead of shortening the list.
QList<FormatTitles> JobFormatTitles(const QList<Job>& jobs, const Catalog& catalog)
{
    QList<FormatTitles> titles;
    titles.reserve(jobs.size());
    for (const Job& job : jobs) {
        FormatTitles t;
        // Both bounds are tested before at(), which requires a valid index.
        if (job.profileInd >= 0 && job.profileInd < catalog.profiles().size()) {
            const Profile& p = catalog.profiles().at(job.profileInd);
            t.profile = p.title;
            if (job.formatInd >= 0 && job.formatInd < p.formats.size())
                t.format = p.formats.at(job.formatInd).title;
        }
        titles.append(t);
    }
    return titles;
}

void JobListFile::save(const JobList& jobs, const QString& path, const QList<FormatTitles>& titles)
{
    save(jobs.jobs(), jobs.mergeToOneFile(), path, titles);
}

// Works only on its arguments and touches no live model, which lets the writer thread run it on a
// snapshot.
void JobListFile::save(const QList<Job>& jobs, bool mergeToOneFile, const QString& path,
                       const QList<FormatTitles>& titles)
{
    // A named pipe, device or link to nothing at the list's place is the
    // user's: it is neither written into nor replaced.
    const FileCheck there = CheckFile(path, kJobListFileLimit);
    // Only this kind stops the save. A missing, unreadable or oversized file does not, and is
    // replaced on commit.
    if (there.kind == FileCheck::NotRegular)
        throw QmError(ListFileText::tr("%1 is left alone (%2)").arg(DisplayFileName(path), there.problem));
    QJsonArray list;
    // value() returns empty titles past the end, so `titles` may be shorter than the jobs;
    // JobToJson then leaves the title members out.
    for (qsizetype i = 0; i < jobs.size(); ++i)
        list.append(JobToJson(jobs.at(i), titles.value(i)));
    const QJsonObject root{{QStringLiteral("version"), kVersion},
                           {QStringLiteral("merge"), mergeToOneFile},
                           {QStringLiteral("jobs"), list}};
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw QmError(ListFileText::tr("Cannot create the folder %1").arg(folder));
    // QSaveFile collects the text in a temporary file and puts it in place at commit(). Leaving by
    // an exception before that discards the temporary file and keeps the old list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw QmError(file.errorString());
    // The list names the user's files: it is the user's alone, like the settings.
    ::fchmod(file.handle(), 0600);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // The result of write() needs no test of its own: QSaveFile remembers a write error and makes
    // commit() fail.
    if (!file.commit())
        throw QmError(file.errorString());
}

// Reports every outcome through the result's status; a BadMember does not get out. `jobs` is
// changed only by the two calls at the end of the try block.
JobListFile::LoadResult JobListFile::load(const QString& path, JobList& jobs)
{
    // Starts as NoFile, which is what a missing file returns unchanged.
    LoadResult result;
    QByteArray data;
    const FileCheck check = ReadLimitedFile(path, kJobListFileLimit, data);
    switch (check.kind) {
    case FileCheck::Missing:
        return result;
    case FileCheck::NotRegular:
        result.status = Status::NotRegular;
        result.problem = check.problem;
        return result;
    case FileCheck::TooLarge:
    case FileCheck::Unreadable:
        result.status = Status::Damaged;
        result.problem = check.problem;
        return result;
    case FileCheck::Regular:
        break;
    }
    // Set in advance, so each early return below means a damaged file unless it sets another
    // status itself.
    result.status = Status::Damaged;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (doc.isNull()) {
        result.problem = error.errorString();
        return result;
    }
    if (!doc.isObject()) {
        result.problem = ListFileText::tr("not a JSON object");
        return result;
    }
    const QJsonObject root = doc.object();
    try {
        const QJsonValue version = root.value(QStringLiteral("version"));
        if (version.isUndefined())
            throw BadMember{ListFileText::tr("no \"version\"")};
        result.version = Integer32(root, QStringLiteral("version"), 0);
        // Decided before the jobs are looked at, because another version may give them another
        // shape and would then be called damaged. A version that is absent or not a whole number
        // does count as damage.
        if (result.version != kVersion) {
            result.status = Status::OtherVersion;
            return result;
        }
        const QJsonValue list = root.value(QStringLiteral("jobs"));
        if (!list.isArray())
            throw BadMember{QStringLiteral("\"jobs\" is not a list")};
        // Collected in local lists: if the tenth job is bad, the nine before it are dropped with
        // these and the caller's list stays as it was.
        QList<Job> read;
        QList<FormatTitles> titles;
        for (const QJsonValue& v : list.toArray()) {
            if (!v.isObject())
                throw BadMember{ListFileText::tr("a job is not an object")};
            FormatTitles t;
            read.append(JobFromJson(v.toObject(), t));
            titles.append(t);
        }
        result.titles = titles;
        // Read before reset(), since a wrong type here throws and must do so while the old list is
        // still in place.
        const bool merge = Boolean(root, QStringLiteral("merge"), false);
        jobs.reset(read);
        jobs.setMergeToOneFile(merge);
    } catch (const BadMember& e) {
        result.problem = e.text;
        return result;
    }
    result.status = Status::Loaded;
    return result;
}

// Tries three cases per job, in this order: the format is found by its titles, the saved position
// is unusable and gives way to the current choice, or the position is usable but holds a format of
// another title. `titles` is taken by value because entries are removed from it along with the
// jobs. The jobs are edited in place, so RestoreJobList calls changedAll() afterwards.
void SettleLoadedJobs(JobList& list, Catalog& catalog, QList<FormatTitles> titles,
                      const std::function<void(const QString&)>& log)
{
    QList<Job>& jobs = list.jobs();
    const CatalogChoices& choices = catalog.choices();
    // The index advances only for a job that stays. With A, B, C and B's source gone, removing
    // index 1 moves C there, and C is looked at next.
    for (qsizetype i = 0; i < jobs.size();) {
        Job& job = jobs[i];
        if (!IsRegularFile(job.source)) {
            // Logged before the removal, because `job` refers into the list and is no longer valid
            // after it.
            log(ListFileText::tr("Job dropped from the list: %1 no longer exists").arg(DisplayFileName(job.source)));
            jobs.removeAt(i);
            // Keeps the titles in step; otherwise every later job would be matched with its
            // neighbour's format. The list may be shorter than the jobs, hence the test.
            if (i < titles.size())
                titles.removeAt(i);
            continue;
        }
        const FormatTitles t = titles.value(i);
        const QString name = DisplayFileName(job.sourceTitleExt);
        // These start as the saved position and are handed to findFormat; comparing them with the
        // job afterwards shows whether the format has moved.
        int p = job.profileInd, f = job.formatInd;
        // Jobs saved without titles skip the search and are judged by position alone. A format
        // found where it was saved needs neither a log line nor a new estimate.
        if (!t.format.isEmpty() && catalog.findFormat(t.profile, t.format, p, f)) {
            if (p != job.profileInd || f != job.formatInd) {
                log(ListFileText::tr("%1: its format \"%2\" moved from profile %3, format %4 to profile %5, "
                                               "format %6 of the catalogue; the format is kept")
                                    .arg(name, t.format)
                                    .arg(job.profileInd)
                                    .arg(job.formatInd)
                                    .arg(p)
                                    .arg(f));
                // Changed after the log line, which still needs the old numbers, and before the
                // estimate is worked out again.
                job.profileInd = p;
                job.formatInd = f;
                list.updateEstimate(static_cast<int>(i), catalog);
            }
        } else if (!catalog.isUsable(job.profileInd, job.formatInd)) {
            log(ListFileText::tr("%1: its profile %2, format %3 no longer exists; the current one is used")
                                .arg(name)
                                .arg(job.profileInd)
                                .arg(job.formatInd));
            // Both positions are replaced together, since a format index has meaning only within
            // its profile.
            job.profileInd = choices.currentProfile;
            job.formatInd = choices.currentFormat;
            list.updateEstimate(static_cast<int>(i), catalog);
        } else if (!t.format.isEmpty()) {
            // The job's position is left alone, so it now names a different format. The line tells
            // the user which one will be used.
            log(ListFileText::tr("%1: its format \"%2\" is no longer in the catalogue; \"%3\" at its "
                                           "place is used")
                                .arg(name, t.format, catalog.formatOf(job).title));
        }
        ++i;
    }
}

// Loads, then acts on the status; only a loaded list goes on to be settled. A damaged file or one
// of another version is moved away because later saves to the same path would replace it.
void RestoreJobList(Workspace& model, const QString& path)
{
    const JobListFile::LoadResult r = JobListFile::load(path, model.jobs);
    const QString shown = DisplayFileName(path);
    switch (r.status) {
    case JobListFile::Status::NoFile:
        return;
    case JobListFile::Status::NotRegular:
        // Not a file this program made: it is neither read nor moved.
        model.logAction(ListFileText::tr("The saved job list %1 was not read: %2. It was left as it is, the list starts "
                                       "empty and is not saved there")
                            .arg(shown, r.problem));
        return;
    case JobListFile::Status::Damaged: {
        // An empty result means the file could not be moved, and the message then names the
        // original path.
        const QString aside = KeepAside(path, QStringLiteral(".damaged"));
        model.logAction(ListFileText::tr("The saved job list %1 is damaged (%2); it was kept as %3 and the list starts empty")
                            .arg(shown, r.problem, aside.isEmpty() ? shown : DisplayFileName(aside)));
        return;
    }
    case JobListFile::Status::OtherVersion: {
        // A file of version 2 gets the suffix ".version-2".
        const QString aside = KeepAside(path, QStringLiteral(".version-%1").arg(r.version));
        model.logAction(
            ListFileText::tr("The saved job list %1 is of another version (%2); it was kept as %3 and the list starts empty")
                .arg(shown)
                .arg(r.version)
                .arg(aside.isEmpty() ? shown : DisplayFileName(aside)));
        return;
    }
    case JobListFile::Status::Loaded:
        break;
    }

    SettleLoadedJobs(model.jobs, model.catalog, r.titles, [&model](const QString& line) { model.logAction(line); });
    QList<Job>& jobs = model.jobs.jobs();
    // Announced after settling, so listeners see the jobs with their final formats and without the
    // dropped ones.
    model.jobs.changedAll();
    // Counts what is left after settling; a list that ended up empty is not mentioned.
    if (!jobs.isEmpty())
        model.logAction(ListFileText::tr("Job list restored: %n job(s)", nullptr, static_cast<int>(jobs.size())));
}

namespace {

// Writes the list; the reason it could not, or "".
QString SaveOrTellWhyNot(const QList<Job>& jobs, bool mergeToOneFile, const QString& path,
                         const QList<FormatTitles>& titles)
{
    // Turns the exception into text because the writer thread runs this too, and an exception must
    // not leave a task of a QThreadPool.
    try {
        JobListFile::save(jobs, mergeToOneFile, path, titles);
    } catch (const QmError& e) {
        return e.text;
    }
    return QString();
}

} // namespace

// Keeps a reference to the model, which must outlive the keeper: the destructor may still read the
// jobs from it.
JobListKeeper::JobListKeeper(Workspace& model, const QString& path, QObject* parent)
    : QObject(parent), m_model(model), m_path(path), m_timer(new QTimer(this))
{
    // One writer: the writes reach the disk in the order the changes were made.
    m_writer.setMaxThreadCount(1);
    // Single shot with no delay: it fires when control returns to the event loop. Ten rows added
    // in one loop call schedule() ten times but lead to one save.
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &JobListKeeper::saveInBackground);
    JobList* jobs = &model.jobs;
    connect(jobs, &JobList::jobAdded, this, &JobListKeeper::schedule);
    connect(jobs, &JobList::jobRemoved, this, &JobListKeeper::schedule);
    connect(jobs, &JobList::jobChanged, this, &JobListKeeper::schedule);
    connect(jobs, &JobList::listReset, this, &JobListKeeper::schedule);
    connect(jobs, &JobList::mergeChanged, this, &JobListKeeper::schedule);
}

// Has to wait for the pool as well as save, because the writer's tasks hold a pointer to this
// object.
JobListKeeper::~JobListKeeper() { flush(); }

// Covers the three places a change can be: waiting for the timer, noted during a hold, or in a
// write on the pool.
bool JobListKeeper::pending() const { return m_timer->isActive() || m_heldChange || m_writing.loadAcquire() > 0; }

// A timer that is already running is left alone, as its save will take in this change too.
void JobListKeeper::schedule()
{
    if (m_held)
        m_heldChange = true;
    else if (!m_timer->isActive())
        m_timer->start();
}

// A timer already running when the hold begins still fires. Its save clears the noted change, so
// letting go writes again only if something changed after that.
void JobListKeeper::hold(bool held)
{
    m_held = held;
    if (!held && m_heldChange) {
        // Cleared before schedule(), which sees m_held as false by now and starts the timer.
        m_heldChange = false;
        schedule();
    }
}

// Blocks the calling thread. The results of those writes are still queued and reach noteResult
// once the event loop runs.
void JobListKeeper::waitForWrites() { m_writer.waitForDone(); }

void JobListKeeper::flush()
{
    // Done first, so that pending() can then be true only for a change no write has picked up.
    waitForWrites();
    if (pending())
        saveNow();
}

bool JobListKeeper::saveNow()
{
    // This save takes in whatever the timer or the hold was waiting for, so both are cleared to
    // avoid a second, identical write.
    m_timer->stop();
    m_heldChange = false;
    // Without the wait, an older snapshot still on the pool could be committed after this one and
    // bring back the earlier list.
    waitForWrites();
    const QString problem = SaveOrTellWhyNot(m_model.jobs.jobs(), m_model.jobs.mergeToOneFile(), m_path,
                                             JobFormatTitles(m_model.jobs.jobs(), m_model.catalog));
    noteResult(problem);
    return problem.isEmpty();
}

void JobListKeeper::saveInBackground()
{
    // The snapshot taken below already contains any change noted during a hold.
    m_heldChange = false;
    // A thousand jobs take tens of milliseconds to turn into JSON: the window's
    // thread only copies the list (shared until the model changes it).
    const QList<Job> jobs = m_model.jobs.jobs();
    const bool merge = m_model.jobs.mergeToOneFile();
    const QList<FormatTitles> titles = JobFormatTitles(jobs, m_model.catalog);
    const QString path = m_path;
    // Counted before the task starts, so pending() stays true even while the task is only queued.
    m_writing.ref();
    m_writer.start([this, jobs, merge, path, titles] {
        // Uses the captured copies, never m_model, which belongs to the other thread. The result
        // is posted back for the same reason: noteResult changes m_failing and writes to the
        // model's log.
        const QString problem = SaveOrTellWhyNot(jobs, merge, path, titles);
        m_writing.deref();
        // Dropped with the keeper, which waits for its writer first.
        QMetaObject::invokeMethod(this, [this, problem] { noteResult(problem); }, Qt::QueuedConnection);
    });
}

// Logs only the step from working to failing. The results fail, fail, success, fail give two
// lines, for the first and the last.
void JobListKeeper::noteResult(const QString& problem)
{
    if (problem.isEmpty()) {
        m_failing = false;
        return;
    }
    if (!m_failing)
        m_model.logAction(ListFileText::tr("The job list could not be saved to %1: %2").arg(DisplayFileName(m_path), problem));
    m_failing = true;
}
