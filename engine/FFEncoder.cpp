/*
 * Puts the media module's encoder behind a Qt component: option records are converted to the
 * module's plain structs, calls are passed on, and reports come back as signals. The module object
 * is made on first need by the calls that add tasks, set files or start, so the media library has
 * to be loaded before them. The remaining calls do without it and then do nothing or answer zero
 * or false. When the module refuses a call that gives an error text, that text goes to LastErrMsg.
 * EncoderListener numbers the runs so that reports still queued from an earlier run can be told
 * from current ones.
 */
#include "engine/FFEncoder.h"

#include "engine/EncoderApi.h"
#include "engine/QueuedEvents.h"

#include <QDateTime>

#include <atomic>

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

// A non-empty fileName wins over the name inside the options; the output version below follows the
// same rule.
qm::EncoderInput ToModule(const QString& fileName, const TInputOptions& o)
{
    qm::EncoderInput in;
    in.fileName = Utf8(fileName.isEmpty() ? o.FileName : fileName);
    in.fileFormat = Utf8(o.FileFormat);
    // The module has its own mark for an unset time, so kNoTime is translated rather than passed
    // on as if it were a real position.
    in.timeStart = o.TimeStart == qm::kNoTime ? qm::kEncNoTime : o.TimeStart;
    in.timeLength = o.TimeLength == qm::kNoTime ? qm::kEncNoTime : o.TimeLength;
    in.videoFilters = Utf8(o.VideoFilters);
    return in;
}

qm::EncoderOutput ToModule(const QString& fileName, const TOutputOptions& o)
{
    qm::EncoderOutput out;
    out.fileName = Utf8(fileName.isEmpty() ? o.FileName : fileName);
    out.fileExt = Utf8(o.FileExt);
    out.audioCodec = Utf8(o.AudioCodec);
    out.audioChannels = o.AudioChannels;
    out.audioSampleRate = o.AudioSampleRate;
    out.audioBitrate = o.AudioBitrate;
    out.videoCodec = Utf8(o.VideoCodec);
    out.videoPreset = Utf8(o.VideoPreset);
    out.disableVideo = o.DisableVideo;
    out.disableAudio = o.DisableAudio;
    // Spaces around these three texts are dropped, so " 25 " reaches the module as "25"; the other
    // texts go over as given.
    out.frameRate = Utf8(o.FrameRate.trimmed());
    out.frameSize = Utf8(o.FrameSize.trimmed());
    out.frameAspect = Utf8(o.FrameAspectRatio.trimmed());
    out.videoBitrate = o.VideoBitrate;
    out.videoTag = Utf8(o.VideoTag);
    out.videoFilters = Utf8(o.VideoFilters);
    out.timeLength = o.TimeLength == qm::kNoTime ? qm::kEncNoTime : o.TimeLength;
    // Only a real date is written; a zero or unset time stamp writes none.
    if (o.Info.TimeStamp.isValid() && o.Info.TimeStamp.toMSecsSinceEpoch() > 0)
        out.timeStamp = o.Info.TimeStamp.toMSecsSinceEpoch() * 1000;
    out.join = o.Join;
    out.extOptions = Utf8(o.ExtOptions);
    out.overwrite = o.Overwrite;
    return out;
}

} // namespace

// Carries the module's reports (from its threads) to the component's thread.
class EncoderListener : public qm::IEncoderListener {
public:
    // FEvents gets the address of FCurrentRun, so it sees the new number as soon as NewRun changes
    // it.
    explicit EncoderListener(TFFEncoder* owner) : FOwner(owner), FEvents(owner, &FCurrentRun) {}

    void OnProgress(const qm::EncoderProgress& p) override
    {
        TProgressInfo info;
        info.TaskIndex = p.taskIndex;
        info.FileIndex = p.fileIndex;
        info.FrameNumber = p.frameNumber;
        info.FPS = p.fps;
        info.Quality = p.quality;
        info.BitRate = p.bitRate;
        info.CurrentSize = p.currentSize;
        info.CurrentDuration = p.currentDuration;
        info.TotalDuration = p.totalDuration;
        TFFEncoder* o = FOwner;
        // The record is captured by value because p belongs to the module and may be gone when the
        // event is handled. The run number is read at posting: a report queued in run 1 still
        // carries 1 after NewRun has moved on to 2.
        FEvents.Post(FRun.load(), [o, info] { emit o->OnProgress(info); });
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        TTerminateInfo info;
        info.TaskIndex = t.taskIndex;
        info.Finished = t.finished;
        info.Exception = t.exception;
        info.ExceptionMsg = QString::fromStdString(t.exceptionMsg);
        info.OutputFile = QString::fromStdString(t.outputFile);
        TFFEncoder* o = FOwner;
        FEvents.Post(FRun.load(), [o, info] { emit o->OnTerminate(info); });
    }

    // Starts a run: reports of an earlier run that arrive late are dropped.
    void NewRun()
    {
        // Starting from 0, both numbers become 1. FCurrentRun moves first, so a report posted
        // between the two lines still carries the old number and no longer matches.
        FCurrentRun = FRun.load() + 1;
        FRun = FCurrentRun;
    }

private:
    TFFEncoder* FOwner;
    std::atomic<int> FRun{0}; // read by the module's threads
    int FCurrentRun = 0;      // the component's thread only
    qm::engine::TQueuedEvents FEvents;
};

TFFEncoder::TFFEncoder(QObject* parent) : TFFComponent(parent), FListener(std::make_unique<EncoderListener>(this))
{
    // Registration lets the two records travel through queued signal connections.
    qRegisterMetaType<TProgressInfo>();
    qRegisterMetaType<TTerminateInfo>();
}

TFFEncoder::~TFFEncoder()
{
    // Stops with waiting, then destroys the encoder by hand: it holds a plain pointer to
    // FListener, so it must be gone before the listener is, whatever the order of the members.
    if (FImpl)
        FImpl->Stop(true);
    FImpl.reset();
}

// On failure CreateInModule has already set LastErrMsg, and the next call tries again, so loading
// the library later is enough to recover.
bool TFFEncoder::EnsureImpl()
{
    if (FImpl)
        return true;
    FImpl.reset(CreateInModule(&qm::MediaApi::createEncoder, "encoder"));
    if (!FImpl)
        return false;
    FImpl->SetListener(FListener.get());
    // An interval chosen before the encoder existed was kept in FProgressInterval and takes effect
    // here.
    FImpl->SetProgressInterval(FProgressInterval);
    return true;
}

int TFFEncoder::CustomMaxFiles() const { return qm::IEncoder::kMaxInputs; }

void TFFEncoder::SetProgressInterval(int ms)
{
    // Zero and negative values fall back to 500, while 200 stays 200.
    FProgressInterval = ms > 0 ? ms : 500;
    if (FImpl)
        FImpl->SetProgressInterval(FProgressInterval);
}

void TFFEncoder::ClearTasks()
{
    if (FImpl)
        FImpl->ClearTasks();
}

// A negative result means failure, either because no encoder could be made or because the module
// refused the input.
int TFFEncoder::AddTask(const QString& AFileName, const TInputOptions& AOptions)
{
    if (!EnsureImpl())
        return -1;
    std::string error;
    const int index = FImpl->AddTask(ToModule(AFileName, AOptions), &error);
    if (index < 0)
        SetLastErrMsg(QString::fromStdString(error));
    return index;
}

bool TFFEncoder::AddInputFile(int ATaskIndex, const QString& AFileName, const TInputOptions& AOptions)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (FImpl->AddInputFile(ATaskIndex, ToModule(AFileName, AOptions), &error))
        return true;
    SetLastErrMsg(QString::fromStdString(error));
    return false;
}

bool TFFEncoder::SetOutputFile(int ATaskIndex, const QString& AFileName, const TOutputOptions& AOptions)
{
    if (!EnsureImpl())
        return false;
    std::string error;
    if (FImpl->SetOutputFile(ATaskIndex, ToModule(AFileName, AOptions), &error))
        return true;
    SetLastErrMsg(QString::fromStdString(error));
    return false;
}

int TFFEncoder::TasksCount() const { return FImpl ? FImpl->TasksCount() : 0; }

bool TFFEncoder::Start(int AThreadCount)
{
    if (!EnsureImpl())
        return false;
    // The new number must be in place before the module starts, since its threads may report at
    // once; reports posted under the old number would be dropped.
    FListener->NewRun();
    std::string error;
    if (FImpl->Start(AThreadCount, &error))
        return true;
    SetLastErrMsg(QString::fromStdString(error));
    return false;
}

void TFFEncoder::Pause()
{
    if (FImpl)
        FImpl->Pause();
}

void TFFEncoder::Resume()
{
    if (FImpl)
        FImpl->Resume();
}

bool TFFEncoder::Paused() const { return FImpl && FImpl->Paused(); }

void TFFEncoder::Stop(bool AWaitForStop)
{
    if (FImpl)
        FImpl->Stop(AWaitForStop);
}

bool TFFEncoder::Running() const { return FImpl && FImpl->Running(); }

