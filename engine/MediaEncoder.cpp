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
    in.fileName = NameBytes(fileName.isEmpty() ? o.FileName : fileName);
    in.fileFormat = Utf8(o.FileFormat);
    in.timeStart = o.TimeStart == qm::kNoTime ? qm::kEncNoTime : o.TimeStart;
    in.timeLength = o.TimeLength == qm::kNoTime ? qm::kEncNoTime : o.TimeLength;
    in.videoFilters = Utf8(o.VideoFilters);
    in.soundTrack = o.SoundTrack;
    in.burnSubtitle = o.BurnSubtitle;
    return in;
}

qm::EncoderOutput ToModule(const QString& fileName, const OutputOptions& o)
{
    qm::EncoderOutput out;
    out.fileName = NameBytes(fileName.isEmpty() ? o.FileName : fileName);
    out.fileExt = Utf8(o.FileExt);
    out.audioCodec = Utf8(o.AudioCodec);
    out.audioChannels = o.AudioChannels;
    out.audioSampleRate = o.AudioSampleRate;
    out.audioBitrate = o.AudioBitrate;
    out.videoCodec = Utf8(o.VideoCodec);
    out.videoPreset = Utf8(o.VideoPreset);
    out.disableVideo = o.DisableVideo;
    out.disableAudio = o.DisableAudio;
    out.frameRate = o.frameRate;
    out.frameSize = o.frameSize;
    out.frameAspect = o.frameAspect;
    out.videoBitrate = o.VideoBitrate;
    out.videoRateMode = o.VideoRateMode;
    out.videoQuality = o.VideoQuality;
    out.videoTag = Utf8(o.VideoTag);
    out.videoFilters = Utf8(o.VideoFilters);
    out.timeLength = o.TimeLength == qm::kNoTime ? qm::kEncNoTime : o.TimeLength;
    // Only a real date is written; a zero or unset time stamp writes none.
    if (o.Info.TimeStamp.isValid() && o.Info.TimeStamp.toMSecsSinceEpoch() > 0)
        out.timeStamp = o.Info.TimeStamp.toMSecsSinceEpoch() * 1000;
    out.join = o.Join;
    out.extOptions = Utf8(o.ExtOptions);
    out.overwrite = o.Overwrite;
    out.allSoundTracks = o.AllSoundTracks;
    out.keepSubtitles = o.KeepSubtitles;
    out.keepChapters = o.KeepChapters;
    out.keepTags = o.KeepTags;
    return out;
}

} // namespace

// Carries the module's reports (from its threads) to the component's thread.
class EncoderListener : public qm::IEncoderListener {
public:
    explicit EncoderListener(MediaEncoder* owner) : FOwner(owner), FEvents(owner, &FCurrentRun) {}

    void OnProgress(const qm::EncoderProgress& p) override
    {
        ProgressInfo info;
        info.TaskIndex = p.taskIndex;
        info.FileIndex = p.fileIndex;
        info.FrameNumber = p.frameNumber;
        info.FPS = p.fps;
        info.Quality = p.quality;
        info.BitRate = p.bitRate;
        info.CurrentSize = p.currentSize;
        info.CurrentDuration = p.currentDuration;
        info.TotalDuration = p.totalDuration;
        MediaEncoder* o = FOwner;
        FEvents.Post(FRun.load(), [o, info] { emit o->OnProgress(info); });
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        TerminateInfo info;
        info.TaskIndex = t.taskIndex;
        info.Finished = t.finished;
        info.Exception = t.exception;
        info.ExceptionMsg = TranslateMediaText(t.exceptionMsg);
        info.OutputFile = FileNameFromBytes(QByteArray::fromStdString(t.outputFile));
        for (const std::string& file : t.outputFiles)
            info.OutputFiles << FileNameFromBytes(QByteArray::fromStdString(file));
        MediaEncoder* o = FOwner;
        FEvents.Post(FRun.load(), [o, info] { emit o->OnTerminate(info); });
    }

    // Starts a run: reports of an earlier run that arrive late are dropped.
    void NewRun()
    {
        FCurrentRun = FRun.load() + 1;
        FRun = FCurrentRun;
    }

private:
    MediaEncoder* FOwner;
    std::atomic<int> FRun{0}; // read by the module's threads
    int FCurrentRun = 0;      // the component's thread only
    qm::engine::QueuedEvents FEvents;
};

MediaEncoder::MediaEncoder(QObject* parent) : MediaComponent(parent), FListener(std::make_unique<EncoderListener>(this))
{
    qRegisterMetaType<ProgressInfo>();
    qRegisterMetaType<TerminateInfo>();
}

MediaEncoder::~MediaEncoder()
{
    if (FImpl)
        FImpl->Stop(true);
    FImpl.reset();
}

bool MediaEncoder::EnsureImpl()
{
    if (FImpl)
        return true;
    FImpl.reset(CreateInModule(&qm::MediaApi::createEncoder, "encoder"));
    if (!FImpl)
        return false;
    FImpl->SetListener(FListener.get());
    FImpl->SetProgressInterval(FProgressInterval);
    return true;
}

int MediaEncoder::CustomMaxFiles() const { return qm::IEncoder::kMaxInputs; }

void MediaEncoder::SetProgressInterval(int ms)
{
    FProgressInterval = ms > 0 ? ms : 500;
    if (FImpl)
        FImpl->SetProgressInterval(FProgressInterval);
}

void MediaEncoder::ClearTasks()
{
    if (FImpl)
        FImpl->ClearTasks();
}

int MediaEncoder::AddTask(const QString& fileName, const InputOptions& options)
{
    if (!EnsureImpl())
        return -1;
    std::string error;
    const int index = FImpl->AddTask(ToModule(fileName, options), &error);
    if (index < 0)
        SetLastErrMsg(TranslateMediaText(error));
    return index;
}

bool MediaEncoder::AddInputFile(int taskIndex, const QString& fileName, const InputOptions& options)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (FImpl->AddInputFile(taskIndex, ToModule(fileName, options), &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

bool MediaEncoder::SetOutputFile(int taskIndex, const QString& fileName, const OutputOptions& options)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (FImpl->SetOutputFile(taskIndex, ToModule(fileName, options), &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

int MediaEncoder::TasksCount() const { return FImpl ? FImpl->TasksCount() : 0; }

QStringList MediaEncoder::TaskNotes(int taskIndex) const
{
    QStringList notes;
    if (FImpl)
        for (const std::string& n : FImpl->Notes(taskIndex))
            notes << TranslateMediaText(n);
    return notes;
}

bool MediaEncoder::Start(int tasksAtOnce, bool lowPriority)
{
    if (!EnsureImpl())
        return false;
    FListener->NewRun();
    FImpl->SetLowPriority(lowPriority);
    std::string error;
    if (FImpl->Start(tasksAtOnce, &error))
        return true;
    SetLastErrMsg(TranslateMediaText(error));
    return false;
}

void MediaEncoder::SetLowPriority(bool lowPriority)
{
    if (FImpl)
        FImpl->SetLowPriority(lowPriority);
}

void MediaEncoder::Pause()
{
    if (FImpl)
        FImpl->Pause();
}

void MediaEncoder::Resume()
{
    if (FImpl)
        FImpl->Resume();
}

bool MediaEncoder::Paused() const { return FImpl && FImpl->Paused(); }

void MediaEncoder::Stop(bool waitForStop)
{
    if (FImpl)
        FImpl->Stop(waitForStop);
}

bool MediaEncoder::Running() const { return FImpl && FImpl->Running(); }

