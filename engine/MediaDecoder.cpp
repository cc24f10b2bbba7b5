/*
 * Opens one media file at a time through the module's decoder and copies what was probed into the
 * program's own records. LoadFile creates the decoder on first use and keeps it for later files.
 * The detail queries then read its record through Loaded or StreamAt, which throw QmError when no
 * file is open or the index is out of range. The stream kind tests answer false in those cases
 * instead, so they can be asked first.
 */
#include "engine/MediaDecoder.h"
#include "engine/MediaTranslation.h"
#include "engine/FileNames.h"

#include "platform/Common.h"
#include "engine/DecoderApi.h"

#include <QFile>

using qm::TranslateMediaText;

namespace {

// fromStdString turns bytes that are not UTF-8 into U+FFFD. That suits codec names and titles but
// would damage a file name, which goes through FileNameFromBytes.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// Both parts must be positive; otherwise the result is a default Rational, so a fraction such as
// 25/0 is not passed on.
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
    // 64 bits hold the products before they are reduced. 720x576 with sample aspect 16:15 gives
    // 11520:8640, which reduces to 4:3. Without a usable sample aspect the pixels count as square,
    // so 640x480 also gives 4:3.
    std::int64_t num = s.width, den = s.height;
    if (s.sampleAspectNum > 0 && s.sampleAspectDen > 0) {
        num *= s.sampleAspectNum;
        den *= s.sampleAspectDen;
    }
    // Euclid's algorithm leaves the greatest common divisor in a: for 11520 and 8640 the
    // remainders are 2880 and 0, so a ends as 2880.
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
    // Tested after reducing, so a large product that shrinks enough is still used; one that does
    // not fit would change its value in the casts below.
    if (num > INT32_MAX || den > INT32_MAX)
        return {};
    return Ratio(static_cast<int>(num), static_cast<int>(den));
}

} // namespace

MediaDecoder::MediaDecoder(QObject* parent) : MediaComponent(parent) {}
MediaDecoder::~MediaDecoder() = default;

bool MediaDecoder::LoadFile(const QString& fileName, const QString& formatName)
{
    // The earlier file is closed before anything can fail, so its details are gone even when this
    // load does not succeed.
    CloseFile();
    if (!m_impl) {
        m_impl.reset(CreateInModule(&qm::MediaApi::createDecoder, "decoder"));
        if (!m_impl)
            return false;
    }
    std::string error;
    if (!m_impl->Open(FileNameBytes(fileName).toStdString(), formatName.toStdString(), &error)) {
        SetLastErrMsg(TranslateMediaText(error));
        return false;
    }
    SetLastErrMsg(QString());
    return true;
}

void MediaDecoder::CloseFile()
{
    if (m_impl)
        m_impl->Close();
}

bool MediaDecoder::FileLoaded() const { return m_impl && m_impl->IsOpen(); }

namespace {
// The reference points into the decoder's own record, so callers copy what they return instead of
// keeping it past the next CloseFile or LoadFile.
const qm::ProbedFile& Loaded(const std::unique_ptr<qm::IDecoder>& impl)
{
    if (!impl || !impl->IsOpen())
        throw QmError(QStringLiteral("No media file is loaded"));
    return impl->File();
}

// With three streams the indexes 0 to 2 pass, while -1 and 3 throw. The check comes before the
// cast to size_t, which would turn -1 into a huge index.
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
    info->streamIndex = s.index;
    info->codecName = Text(s.codecName);
    info->codecLongName = Text(s.codecLongName);
    info->bitRate = s.bitRate;
    info->duration = s.duration;
    info->startTime = s.startTime;
    info->language = Text(s.language);
}

// Unlike StreamAt this does not throw for a closed file or a bad index, and the bounds are tested
// before the element is read.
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
    const qm::ProbedFile& f = Loaded(m_impl);
    FileStreamDetails info;
    info.fileName = FileNameFromBytes(QByteArray::fromStdString(f.fileName));
    info.formatName = Text(f.formatName);
    info.formatLongName = Text(f.formatLongName);
    info.duration = f.duration;
    info.durationEstimated = f.durationEstimated;
    info.startTime = f.startTime;
    info.bitRate = f.bitRate;
    info.fileSize = f.fileSize;
    info.streamCount = static_cast<std::int32_t>(f.streams.size());
    for (const auto& [key, value] : f.metadata)
        info.metadata.append({Text(key), Text(value)});
    return info;
}

QList<TrackDetails> MediaDecoder::Tracks() const
{
    QList<TrackDetails> out;
    for (const qm::ProbedStream& s : Loaded(m_impl).streams) {
        TrackDetails t;
        t.streamIndex = s.index;
        t.trackKind = s.kind == qm::StreamKind::Video      ? TrackDetails::Video
                      : s.kind == qm::StreamKind::Audio    ? TrackDetails::Sound
                      : s.kind == qm::StreamKind::Subtitle ? TrackDetails::Subtitles
                                                           : TrackDetails::Other;
        t.codecName = Text(s.codecName);
        t.language = Text(s.language);
        t.title = Text(s.title);
        t.isDefault = s.isDefault;
        t.bitmap = s.bitmap;
        t.width = s.width;
        t.height = s.height;
        t.channels = s.channels;
        t.sampleRate = s.sampleRate;
        out << t;
    }
    return out;
}

QList<ChapterDetails> MediaDecoder::Chapters() const
{
    QList<ChapterDetails> out;
    for (const auto& c : Loaded(m_impl).chapters)
        out << ChapterDetails{c.start, c.end, Text(c.title)};
    return out;
}

int MediaDecoder::StreamCount() const { return static_cast<int>(Loaded(m_impl).streams.size()); }

bool MediaDecoder::IsVideoStream(int i) const { return IsKind(m_impl, i, qm::StreamKind::Video); }
bool MediaDecoder::IsAudioStream(int i) const { return IsKind(m_impl, i, qm::StreamKind::Audio); }
bool MediaDecoder::IsSubtitleStream(int i) const { return IsKind(m_impl, i, qm::StreamKind::Subtitle); }

VideoStreamDetails MediaDecoder::VideoStreamInfo(int streamIndex) const
{
    const qm::ProbedStream& s = StreamAt(m_impl, streamIndex);
    VideoStreamDetails info;
    FillCommon(s, &info);
    // The common fields are already filled here; the picture fields keep their defaults, which
    // tell the caller that the stream is of another kind.
    if (s.kind != qm::StreamKind::Video)
        return info;
    info.width = s.width;
    info.height = s.height;
    info.pixelFormat = Text(s.pixelFormat);
    info.frameRate = Ratio(s.frameRateNum, s.frameRateDen);
    info.sampleAspectRatio = Ratio(s.sampleAspectNum, s.sampleAspectDen);
    info.displayAspectRatio = DisplayAspect(s);
    info.rotation = s.rotation;
    info.frameCount = s.frameCount;
    return info;
}

AudioStreamDetails MediaDecoder::AudioStreamInfo(int streamIndex) const
{
    const qm::ProbedStream& s = StreamAt(m_impl, streamIndex);
    AudioStreamDetails info;
    FillCommon(s, &info);
    if (s.kind != qm::StreamKind::Audio)
        return info;
    info.channels = s.channels;
    info.sampleRate = s.sampleRate;
    info.sampleFormat = Text(s.sampleFormat);
    info.channelLayout = Text(s.channelLayout);
    return info;
}
