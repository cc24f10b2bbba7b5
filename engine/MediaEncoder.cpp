/*
 * Translates between the program's Qt types and the module's encoder, in both directions. Calls go
 * down through an encoder object made on first need; its reports come back on module threads
 * through EncoderListener, which converts them and queues the signals for the component's thread.
 * Each queued report carries the number of its run, so that Start can leave late ones from an
 * earlier run behind. Methods that add, set or start work create the encoder, while the others do
 * nothing or answer empty, zero or false until it exists.
 */
#include "engine/MediaEncoder.h"
#include "engine/MediaTranslation.h"

#include "engine/EncoderApi.h"
#include "engine/FileNames.h"
#include "engine/QueuedEvents.h"

#include <QDateTime>

#include <atomic>

using qm::TranslateMediaText;

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }
// File names keep their exact bytes, UTF-8 or not.
std::string NameBytes(const QString& s) { return FileNameBytes(s).toStdString(); }

qm::EncoderInput ToModule(const QString& fileName, const InputOptions& o)
{
    qm::EncoderInput in;
    // The explicit name wins; the one in the options is used only when it is empty.
    in.fileName = NameBytes(fileName.isEmpty() ? o.fileName : fileName);
    in.fileFormat = Utf8(o.fileFormat);
    // The program and the module each have their own marker for an unset time, so it is mapped
    // here; a real time passes through unchanged.
    in.timeStart = o.timeStart == qm::kNoTime ? qm::kEncNoTime : o.timeStart;
    in.timeLength = o.timeLength == qm::kNoTime ? qm::kEncNoTime : o.timeLength;
    in.videoFilters = Utf8(o.videoFilters);
    in.soundTrack = o.soundTrack;
    in.burnSubtitle = o.burnSubtitle;
    return in;
}

qm::EncoderOutput ToModule(const QString& fileName, const OutputOptions& o)
{
    qm::EncoderOutput out;
    out.fileName = NameBytes(fileName.isEmpty() ? o.fileName : fileName);
    out.fileExt = Utf8(o.fileExt);
    out.audioCodec = Utf8(o.audioCodec);
    out.audioChannels = o.audioChannels;
    out.audioSampleRate = o.audioSampleRate;
    out.audioBitrate = o.audioBitrate;
    out.videoCodec = Utf8(o.videoCodec);
    out.videoPreset = Utf8(o.videoPreset);
    out.disableVideo = o.disableVideo;
    out.disableAudio = o.disableAudio;
    out.frameRate = o.frameRate;
    out.frameSize = o.frameSize;
    out.frameAspect = o.frameAspect;
    out.videoBitrate = o.videoBitrate;
    out.videoRateMode = o.videoRateMode;
    out.videoQuality = o.videoQuality;
    out.videoTag = Utf8(o.videoTag);
    out.videoFilters = Utf8(o.videoFilters);
    out.timeLength = o.timeLength == qm::kNoTime ? qm::kEncNoTime : o.timeLength;
    // Only a real date is written; a zero or unset time stamp writes none.
    if (o.info.timeStamp.isValid() && o.info.timeStamp.toMSecsSinceEpoch() > 0)
        out.timeStamp = o.info.timeStamp.toMSecsSinceEpoch() * 1000;
    out.join = o.join;
    out.extOptions = Utf8(o.extOptions);
    out.overwrite = o.overwrite;
    out.allSoundTracks = o.allSoundTracks;
    out.keepSubtitles = o.keepSubtitles;
    out.keepChapters = o.keepChapters;
    out.keepTags = o.keepTags;
    return out;
}

} // namespace

// Carries the module's reports (from its threads) to the component's thread.
class EncoderListener : public qm::IEncoderListener {
public:
    // m_events keeps the address of m_currentRun to compare run numbers with, so that member is
    // declared before it and outlives it.
    explicit EncoderListener(MediaEncoder* owner) : m_owner(owner), m_events(owner, &m_currentRun) {}

    void OnProgress(const qm::EncoderProgress& p) override
    {
        ProgressInfo info;
        info.taskIndex = p.taskIndex;
        info.fileIndex = p.fileIndex;
        info.frameNumber = p.frameNumber;
        info.fps = p.fps;
        info.quality = p.quality;
        info.bitRate = p.bitRate;
        info.currentSize = p.currentSize;
        info.currentDuration = p.currentDuration;
        info.totalDuration = p.totalDuration;
        MediaEncoder* o = m_owner;
        // This runs on a module thread. The record is captured by value because the signal is
        // emitted later, when p may no longer exist, and the run number is read now so that it
        // names the run being reported.
        m_events.Post(m_run.load(), [o, info] { emit o->OnProgress(info); });
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        TerminateInfo info;
        info.taskIndex = t.taskIndex;
        info.finished = t.finished;
        info.exception = t.exception;
        info.exceptionMsg = TranslateMediaText(t.exceptionMsg);
        info.outputFile = FileNameFromBytes(QByteArray::fromStdString(t.outputFile));
        // A task can have several outputs; each name is turned back from its exact bytes, so the
        // program can open the file even when the name is not UTF-8.
        for (const std::string& file : t.outputFiles)
            info.outputFiles << FileNameFromBytes(QByteArray::fromStdString(file));
        MediaEncoder* o = m_owner;
        m_events.Post(m_run.load(), [o, info] { emit o->OnTerminate(info); });
    }

    // Starts a run: reports of an earlier run that arrive late are dropped.
    void NewRun()
    {
        // Call this on the component's thread. Both counters end up equal: going from run 1 to 2,
        // a report queued under 1 no longer matches and is dropped, while those posted from now on
        // carry 2.
        m_currentRun = m_run.load() + 1;
        m_run = m_currentRun;
    }

private:
    MediaEncoder* m_owner;
    std::atomic<int> m_run{0}; // read by the module's threads
    int m_currentRun = 0;      // the component's thread only
    qm::engine::QueuedEvents m_events;
};

MediaEncoder::MediaEncoder(QObject* parent) : MediaComponent(parent), m_listener(std::make_unique<EncoderListener>(this))
{
    qRegisterMetaType<ProgressInfo>();
    qRegisterMetaType<TerminateInfo>();
}

MediaEncoder::~MediaEncoder()
{
    // Waiting here means the run has ended before the encoder and then the listener go away;
    // module threads call the listener through a plain pointer.
    if (m_impl)
        m_impl->Stop(true);
    m_impl.reset();
}

// On failure CreateInModule has already set the last error, so callers just return their failure
// value.
bool MediaEncoder::EnsureImpl()
{
    if (m_impl)
        return true;
    m_impl.reset(CreateInModule(&qm::MediaApi::createEncoder, "encoder"));
    if (!m_impl)
        return false;
    m_impl->SetListener(m_listener.get());
    // The interval may have been set before the encoder existed, so the stored value is handed
    // over now.
    m_impl->SetProgressInterval(m_progressInterval);
    return true;
}

int MediaEncoder::CustomMaxFiles() const { return qm::IEncoder::kMaxInputs; }

void MediaEncoder::SetProgressInterval(int ms)
{
    // Zero or a negative value falls back to 500 ms. The result is stored as well as passed on, so
    // it also holds for an encoder created later.
    m_progressInterval = ms > 0 ? ms : 500;
    if (m_impl)
        m_impl->SetProgressInterval(m_progressInterval);
}

void MediaEncoder::ClearTasks()
{
    if (m_impl)
        m_impl->ClearTasks();
}

int MediaEncoder::AddTask(const QString& fileName, const InputOptions& options)
{
    if (!EnsureImpl())
        return -1;
    std::string error;
    const int index = m_impl->AddTask(ToModule(fileName, options), &error);
    // A negative index is the module's sign of refusal; only then is the error text filled in and
    // translated. After a success the last error keeps its earlier text.
    if (index < 0)
        SetLastErrMsg(TranslateMediaText(error));
    return index;
}

bool MediaEncoder::AddInputFile(int taskIndex, const QString& fileName, const InputOptions& options)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (m_impl->AddInputFile(taskIndex, ToModule(fileName, options), &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

bool MediaEncoder::SetOutputFile(int taskIndex, const QString& fileName, const OutputOptions& options)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (m_impl->SetOutputFile(taskIndex, ToModule(fileName, options), &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

int MediaEncoder::TasksCount() const { return m_impl ? m_impl->TasksCount() : 0; }

// Notes come from the module as its own text and are translated one by one, in the module's order.
QStringList MediaEncoder::TaskNotes(int taskIndex) const
{
    QStringList notes;
    if (m_impl)
        for (const std::string& n : m_impl->Notes(taskIndex))
            notes << TranslateMediaText(n);
    return notes;
}

bool MediaEncoder::Start(int tasksAtOnce, bool lowPriority)
{
    if (!EnsureImpl())
        return false;
    // The new run number must be in place before the module starts, since its threads can report
    // at once and those reports would otherwise carry the old number.
    m_listener->NewRun();
    // Set before Start so that the first task already runs at the wanted priority.
    m_impl->SetLowPriority(lowPriority);
    std::string error;
    if (m_impl->Start(tasksAtOnce, &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

void MediaEncoder::SetLowPriority(bool lowPriority)
{
    if (m_impl)
        m_impl->SetLowPriority(lowPriority);
}

void MediaEncoder::Pause()
{
    if (m_impl)
        m_impl->Pause();
}

void MediaEncoder::Resume()
{
    if (m_impl)
        m_impl->Resume();
}

bool MediaEncoder::Paused() const { return m_impl && m_impl->Paused(); }

// With waitForStop false this can return while the module is still ending the run, so ask Running
// before relying on its end.
void MediaEncoder::Stop(bool waitForStop)
{
    if (m_impl)
        m_impl->Stop(waitForStop);
}

bool MediaEncoder::Running() const { return m_impl && m_impl->Running(); }

