#include "engine/MediaDecoder.h"
#include "engine/MediaTranslation.h"
#include "engine/FileNames.h"

#include "platform/Common.h"
#include "engine/DecoderApi.h"

#include <QFile>

using qm::TranslateMediaText;

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

Rational Ratio(int num, int den)
{
    Rational r;
    if (num > 0 && den > 0) {
        r.num = num;
        r.den = den;
    }
    return r;
}

// Display aspect from the picture size and the sample aspect, reduced.
Rational DisplayAspect(const qm::ProbedStream& s)
{
    if (s.width <= 0 || s.height <= 0)
        return {};
    std::int64_t num = s.width, den = s.height;
    if (s.sampleAspectNum > 0 && s.sampleAspectDen > 0) {
        num *= s.sampleAspectNum;
        den *= s.sampleAspectDen;
    }
    std::int64_t a = num, b = den;
    while (b) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        num /= a;
        den /= a;
    }
    if (num > INT32_MAX || den > INT32_MAX)
        return {};
    return Ratio(static_cast<int>(num), static_cast<int>(den));
}

} // namespace

MediaDecoder::MediaDecoder(QObject* parent) : MediaComponent(parent) {}
MediaDecoder::~MediaDecoder() = default;

bool MediaDecoder::LoadFile(const QString& fileName, const QString& formatName)
{
    CloseFile();
    if (!FImpl) {
        FImpl.reset(CreateInModule(&qm::MediaApi::createDecoder, "decoder"));
        if (!FImpl)
            return false;
    }
    std::string error;
    if (!FImpl->Open(FileNameBytes(fileName).toStdString(), formatName.toStdString(), &error)) {
        SetLastErrMsg(TranslateMediaText(error));
        return false;
    }
    SetLastErrMsg(QString());
    return true;
}

void MediaDecoder::CloseFile()
{
    if (FImpl)
        FImpl->Close();
}

bool MediaDecoder::FileLoaded() const { return FImpl && FImpl->IsOpen(); }

namespace {
const qm::ProbedFile& Loaded(const std::unique_ptr<qm::IDecoder>& impl)
{
    if (!impl || !impl->IsOpen())
        throw QmError(QStringLiteral("No media file is loaded"));
    return impl->File();
}

const qm::ProbedStream& StreamAt(const std::unique_ptr<qm::IDecoder>& impl, int index)
{
    const qm::ProbedFile& f = Loaded(impl);
    if (index < 0 || index >= static_cast<int>(f.streams.size()))
        throw QmError(QStringLiteral("Stream index %1 is out of range (the file has %2 streams)")
                          .arg(index)
                          .arg(f.streams.size()));
    return f.streams[static_cast<size_t>(index)];
}

// The fields video and audio stream records share.
template <class Info>
void FillCommon(const qm::ProbedStream& s, Info* info)
{
    info->StreamIndex = s.index;
    info->CodecName = Text(s.codecName);
    info->CodecLongName = Text(s.codecLongName);
    info->BitRate = s.bitRate;
    info->Duration = s.duration;
    info->StartTime = s.startTime;
    info->Language = Text(s.language);
}

bool IsKind(const std::unique_ptr<qm::IDecoder>& impl, int index, qm::StreamKind kind)
{
    if (!impl || !impl->IsOpen())
        return false;
    const auto& streams = impl->File().streams;
    return index >= 0 && index < static_cast<int>(streams.size()) &&
           streams[static_cast<size_t>(index)].kind == kind;
}
} // namespace

FileStreamDetails MediaDecoder::FileStreamInfo() const
{
    const qm::ProbedFile& f = Loaded(FImpl);
    FileStreamDetails info;
    info.FileName = FileNameFromBytes(QByteArray::fromStdString(f.fileName));
    info.FormatName = Text(f.formatName);
    info.FormatLongName = Text(f.formatLongName);
    info.Duration = f.duration;
    info.DurationEstimated = f.durationEstimated;
    info.StartTime = f.startTime;
    info.BitRate = f.bitRate;
    info.FileSize = f.fileSize;
    info.StreamCount = static_cast<std::int32_t>(f.streams.size());
    for (const auto& [key, value] : f.metadata)
        info.Metadata.append({Text(key), Text(value)});
    return info;
}

QList<TrackDetails> MediaDecoder::Tracks() const
{
    QList<TrackDetails> out;
    for (const qm::ProbedStream& s : Loaded(FImpl).streams) {
        TrackDetails t;
        t.StreamIndex = s.index;
        t.TrackKind = s.kind == qm::StreamKind::Video      ? TrackDetails::Video
                      : s.kind == qm::StreamKind::Audio    ? TrackDetails::Sound
                      : s.kind == qm::StreamKind::Subtitle ? TrackDetails::Subtitles
                                                           : TrackDetails::Other;
        t.CodecName = Text(s.codecName);
        t.Language = Text(s.language);
        t.Title = Text(s.title);
        t.IsDefault = s.isDefault;
        t.Bitmap = s.bitmap;
        t.Width = s.width;
        t.Height = s.height;
        t.Channels = s.channels;
        t.SampleRate = s.sampleRate;
        out << t;
    }
    return out;
}

QList<ChapterDetails> MediaDecoder::Chapters() const
{
    QList<ChapterDetails> out;
    for (const auto& c : Loaded(FImpl).chapters)
        out << ChapterDetails{c.start, c.end, Text(c.title)};
    return out;
}

int MediaDecoder::StreamCount() const { return static_cast<int>(Loaded(FImpl).streams.size()); }

bool MediaDecoder::IsVideoStream(int i) const { return IsKind(FImpl, i, qm::StreamKind::Video); }
bool MediaDecoder::IsAudioStream(int i) const { return IsKind(FImpl, i, qm::StreamKind::Audio); }
bool MediaDecoder::IsSubtitleStream(int i) const { return IsKind(FImpl, i, qm::StreamKind::Subtitle); }

VideoStreamDetails MediaDecoder::VideoStreamInfo(int streamIndex) const
{
    const qm::ProbedStream& s = StreamAt(FImpl, streamIndex);
    VideoStreamDetails info;
    FillCommon(s, &info);
    if (s.kind != qm::StreamKind::Video)
        return info;
    info.Width = s.width;
    info.Height = s.height;
    info.PixelFormat = Text(s.pixelFormat);
    info.FrameRate = Ratio(s.frameRateNum, s.frameRateDen);
    info.SampleAspectRatio = Ratio(s.sampleAspectNum, s.sampleAspectDen);
    info.DisplayAspectRatio = DisplayAspect(s);
    info.Rotation = s.rotation;
    info.FrameCount = s.frameCount;
    return info;
}

AudioStreamDetails MediaDecoder::AudioStreamInfo(int streamIndex) const
{
    const qm::ProbedStream& s = StreamAt(FImpl, streamIndex);
    AudioStreamDetails info;
    FillCommon(s, &info);
    if (s.kind != qm::StreamKind::Audio)
        return info;
    info.Channels = s.channels;
    info.SampleRate = s.sampleRate;
    info.SampleFormat = Text(s.sampleFormat);
    info.ChannelLayout = Text(s.channelLayout);
    return info;
}
