#include "engine/MediaTexts.h"
#include "engine/media/EncoderTask.h"

#include "engine/media/RateControl.h"

#include "engine/media/FilterChain.h"
#include "engine/media/InputFile.h"
#include "engine/media/OutputFile.h"
#include "engine/media/PictureSteps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace mt = qm::mediatext;

namespace qm::media {

// The chain runner (native filters and libavfilter graphs).
using Chain = FilterChain;

OpenedInput::OpenedInput(AVFormatContext* ic, const std::string& path) : ic_(ic)
{
    known_ = Look(path, &identity_);
}

OpenedInput::~OpenedInput()
{
    if (AVFormatContext* ic = ic_.exchange(nullptr))
        avformat_close_input(&ic);
}

bool OpenedInput::Look(const std::string& path, Identity* id)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    id->device = st.st_dev;
    id->inode = st.st_ino;
    id->size = st.st_size;
    id->modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

AVFormatContext* OpenedInput::Take(const std::string& path)
{
    AVFormatContext* ic = ic_.exchange(nullptr);
    if (!ic)
        return nullptr;
    // A file removed, replaced or changed since it was opened is read as the
    // name gives it now.
    Identity now;
    if (!known_ || !Look(path, &now) || !(now == identity_)) {
        avformat_close_input(&ic);
        return nullptr;
    }
    return ic;
}

bool TaskControl::WaitWhilePaused()
{
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return !paused || abort.load(); });
    return !abort.load();
}

namespace {

constexpr AVRational kMicros{1, 1000000};
constexpr int kMaxConsecutiveDecodeErrors = 20;

// Probing decodes a few pictures to learn a stream's parameters and frees
// them. The probes before a run (the job list's, the task's) did so on another
// thread, whose heap keeps what they freed: this thread could not reuse it and
// the set-up's own probe would stack its pictures on top. Handing the freed
// pages back before the set-up and again before the conversion keeps the peak
// at one probe's worth.
//
// Under AddressSanitizer the heap is the sanitizer's: glibc's allocator is
// never set up, and two tasks trimming it at once race on its first set-up.
void ReturnFreedMemory()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

std::string Clock(std::int64_t us)
{
    const std::int64_t s = std::max<std::int64_t>(0, us / 1000000);
    char buf[32];
    snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
             static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

int InterruptCallback(void* opaque)
{
    return static_cast<TaskControl*>(opaque)->abort.load() ? 1 : 0;
}

struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

struct Failure {
    std::string message;
};

// A subtitle of pictures as decoded, in source time; shown over [startUs, endUs).
struct BurnedPicture {
    std::int64_t startUs = 0;
    std::int64_t endUs = INT64_MAX;
    FramePtr picture; // RGB32 with straight alpha, the size of the subtitle's box
    int x = 0, y = 0; // where the box sits in the source picture
    std::int64_t id = 0;
};

// One input being read.
struct Segment {
    int index = 0;
    std::string fileName;
    AVFormatContext* ic = nullptr;
    int vIdx = -1, aIdx = -1;
    AVCodecContext* vdec = nullptr;
    AVCodecContext* adec = nullptr;
    std::int64_t startUs = 0;   // stream time of the segment's time 0
    std::int64_t timeStart = 0; // the input's own start offset
    std::int64_t limitUs = INT64_MAX; // segment time where reading stops

    Chain chain;
    bool chainReady = false;
    FrameFormat chainIn;
    // The engine's own picture steps around the task's chain: decided on the
    // first picture (-1: not yet).
    int deinterlace = -1;
    std::int64_t videoFrameUs = 40000;
    std::int64_t videoEndRel = -1;
    bool videoStarted = false;
    std::int64_t videoShift = 0;
    bool videoDone = false;

    SwrContext* swr = nullptr;
    int swrInRate = 0, swrInChannels = 0, swrInFormat = -1;
    bool audioStarted = false;
    // Segment time the sound fed to the converter has reached: where its
    // count at the converter's input rate began, and the samples since.
    std::int64_t audioFedBaseUs = 0;
    std::int64_t audioFedSamples = 0;
    std::int64_t audioFrameUs = 0; // the longest sound frame decoded
    std::int64_t audioSamples = 0; // output samples taken from this segment
    std::int64_t readEndRel = -1;  // segment time where the packets read end
    bool audioDone = false;

    int consecutiveErrors = 0;
    int lastError = 0;

    // Further sound tracks and subtitles read along (the first input of an
    // unjoined task); none on the plain path, which then looks at no other packet.
    std::vector<int> extraIdx;
    std::vector<AVCodecContext*> extraDec;
    std::vector<int> subIdx;
    bool readsMore = false;

    // The subtitle track drawn into the pictures: text through libass as the
    // chain's first entry (burnEntry), pictures decoded from burnIdx and laid
    // over each source picture before the engine's own steps and the chain.
    std::string burnEntry;
    int burnIdx = -1;
    AVCodecContext* burnDec = nullptr;
    std::deque<BurnedPicture> burned; // by start; the front one may be showing
    std::int64_t burnedCount = 0;
    std::unique_ptr<PictureOverlay> overlay;
    std::int64_t overlayFor = -1; // the id of the picture it lays over
    FrameFormat overlayIn;

    ~Segment()
    {
        avcodec_free_context(&burnDec);
        for (AVCodecContext*& d : extraDec)
            avcodec_free_context(&d);
        swr_free(&swr);
        avcodec_free_context(&vdec);
        avcodec_free_context(&adec);
        avformat_close_input(&ic);
    }
};

std::string Escaped(const std::string& text, const std::string& specials)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\' || specials.find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// The chain entry that draws text subtitle track `track` (from 0 among the
// file's subtitle streams) of `file` into the picture. Escaped twice, for the
// filter's own options and for the chain, so no file name can end the entry
// or add options of its own.
std::string TextBurnEntry(const std::string& file, int track)
{
    const std::string args = "filename=" + Escaped(file, "':") + ":si=" + std::to_string(track);
    return "subtitles=" + Escaped(args, "'[],;");
}

// The bitmap rectangles of a decoded subtitle as one picture with alpha over
// their bounding box; null when it shows nothing.
FramePtr SubtitlePicture(const AVSubtitle& sub, int* x, int* y)
{
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    const auto usable = [](const AVSubtitleRect* r) {
        return r && r->type == SUBTITLE_BITMAP && r->w > 0 && r->h > 0 && r->data[0] && r->data[1] &&
               r->nb_colors > 0;
    };
    for (unsigned i = 0; i < sub.num_rects; ++i) {
        const AVSubtitleRect* r = sub.rects[i];
        if (!usable(r))
            continue;
        x0 = std::min(x0, r->x);
        y0 = std::min(y0, r->y);
        x1 = std::max(x1, r->x + r->w);
        y1 = std::max(y1, r->y + r->h);
    }
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    FramePtr pic(av_frame_alloc());
    if (!pic)
        return nullptr;
    pic->format = AV_PIX_FMT_RGB32;
    pic->width = x1 - x0;
    pic->height = y1 - y0;
    if (av_frame_get_buffer(pic.get(), 0) < 0)
        return nullptr;
    for (int row = 0; row < pic->height; ++row)
        memset(pic->data[0] + static_cast<ptrdiff_t>(row) * pic->linesize[0], 0, static_cast<size_t>(pic->width) * 4);
    // The palette's entries are 0xAARRGGBB words, as RGB32 stores its pixels.
    for (unsigned i = 0; i < sub.num_rects; ++i) {
        const AVSubtitleRect* r = sub.rects[i];
        if (!usable(r))
            continue;
        const auto* palette = reinterpret_cast<const uint32_t*>(r->data[1]);
        for (int row = 0; row < r->h; ++row) {
            const uint8_t* from = r->data[0] + static_cast<ptrdiff_t>(row) * r->linesize[0];
            uint8_t* line = pic->data[0] + static_cast<ptrdiff_t>(r->y - y0 + row) * pic->linesize[0];
            auto* to = reinterpret_cast<uint32_t*>(line) + (r->x - x0);
            for (int col = 0; col < r->w; ++col)
                to[col] = from[col] < r->nb_colors ? palette[from[col]] : 0;
        }
    }
    *x = x0;
    *y = y0;
    return pic;
}

AVCodecContext* OpenDecoder(AVStream* st, std::string* error)
{
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        *error = mt::FormatText(mt::kNoDecoderFor, avcodec_get_name(st->codecpar->codec_id));
        return nullptr;
    }
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c || avcodec_parameters_to_context(c, st->codecpar) < 0) {
        avcodec_free_context(&c);
        *error = mt::kOutOfMemory;
        return nullptr;
    }
    c->pkt_timebase = st->time_base;
    c->thread_count = 0;
    const int r = avcodec_open2(c, codec, nullptr);
    if (r < 0) {
        avcodec_free_context(&c);
        *error = mt::FormatText(mt::kCannotOpenDecoder, codec->name, AvErrorText(r));
        return nullptr;
    }
    return c;
}

bool OpenInputFile(const EncoderInput& in, TaskControl* ctl, AVFormatContext** ic, std::string* error)
{
    *ic = avformat_alloc_context();
    if (!*ic) {
        *error = mt::kOutOfMemory;
        return false;
    }
    if (ctl) {
        (*ic)->interrupt_callback.callback = InterruptCallback;
        (*ic)->interrupt_callback.opaque = ctl;
    }
    const AVInputFormat* fmt = nullptr;
    if (!in.fileFormat.empty() && !(fmt = av_find_input_format(in.fileFormat.c_str()))) {
        avformat_free_context(*ic);
        *ic = nullptr;
        *error = mt::FormatText(mt::kUnknownInputFormat, in.fileFormat);
        return false;
    }
    // With FFmpeg's own probe sizes (the run's outputs depend on them), but
    // local files only, as when the file was added.
    int r = OpenLocalInput(ic, in.fileName, fmt);
    if (r < 0) {
        *error = mt::FormatText(mt::kCannotOpen, in.fileName, AvErrorText(r));
        return false;
    }
    r = avformat_find_stream_info(*ic, nullptr);
    if (r < 0) {
        avformat_close_input(ic);
        *error = mt::FormatText(mt::kCannotReadStreams, in.fileName, AvErrorText(r));
        return false;
    }
    return true;
}

// The frame's sound planes from its sample `skip` on.
std::vector<const uint8_t*> PlanesFrom(const AVFrame* frame, std::int64_t skip)
{
    const AVSampleFormat fmt = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(fmt);
    const int channels = frame->ch_layout.nb_channels;
    const size_t step = static_cast<size_t>(skip) * av_get_bytes_per_sample(fmt) * (planar ? 1 : channels);
    std::vector<const uint8_t*> planes(planar ? channels : 1);
    for (size_t c = 0; c < planes.size(); ++c)
        planes[c] = frame->extended_data[c] + step;
    return planes;
}

int BestStream(AVFormatContext* ic, AVMediaType type)
{
    const int i = av_find_best_stream(ic, type, -1, -1, nullptr, 0);
    if (i < 0)
        return -1;
    if (type == AVMEDIA_TYPE_VIDEO && (ic->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return -1;
    return i;
}

AVRational StreamRate(AVStream* st)
{
    if (st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 && av_q2d(st->avg_frame_rate) < 1000)
        return st->avg_frame_rate;
    if (st->r_frame_rate.num > 0 && st->r_frame_rate.den > 0 && av_q2d(st->r_frame_rate) < 1000)
        return st->r_frame_rate;
    return {25, 1};
}

class Transcoder {
public:
    Transcoder(int taskIndex, const std::vector<InputInfo>& inputs, const OutputPlan& plan, TaskControl& ctl,
               int intervalMs, const ProgressFn& progress, const PassSetup& pass = {})
        : taskIndex_(taskIndex), inputs_(inputs), plan_(plan), ctl_(ctl), intervalMs_(intervalMs),
          progress_(progress), pass_(pass)
    {
    }
    ~Transcoder() { Cleanup(); }

    TaskResult Run();
    // What a first pass's encoder handed over in stats_out.
    const std::string& Stats() const { return stats_; }

private:
    void Fail(const std::string& m) { throw Failure{m}; }
    // A template whose last placeholder takes FFmpeg's reason.
    template <typename... Args>
    void Check(int r, const char* templ, const Args&... args)
    {
        if (r < 0)
            Fail(mt::FormatText(templ, args..., AvErrorText(r)));
    }
    // A converter from the frame's sound to what `enc` takes, in place of `*swr`.
    void OpenResampler(SwrContext** swr, AVCodecContext* enc, const AVFrame* frame)
    {
        swr_free(swr);
        AVChannelLayout inLayout{};
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&inLayout, frame->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&inLayout, &frame->ch_layout);
        const int r = swr_alloc_set_opts2(swr, &enc->ch_layout, enc->sample_fmt, enc->sample_rate, &inLayout,
                                          static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        Check(r, mt::kSoundConversionFailed);
        Check(swr_init(*swr), mt::kSoundConversionFailed);
    }
    bool Aborted() const { return ctl_.abort.load(); }

    std::unique_ptr<Segment> OpenSegment(int index, bool forSetup);
    void SeekToStart(Segment& s);
    // The segment that reads input `index`: the set-up's own when it can
    // serve, else a newly opened one.
    std::unique_ptr<Segment> SegmentToRead(int index);
    void SetupOutput();
    void SetupVideoEncoder(Segment& s);
    void SetupAudioEncoder(Segment& s);
    AVCodecContext* OpenSoundEncoder(AVCodecContext* dec);
    void SetupExtraSound(Segment& s, size_t k);
    void SetupSubtitle(Segment& s, int streamIndex, int codecId);
    void CopyTags(AVDictionary* from, AVStream* to);
    void AddChaptersAndTags();
    void HandleOtherPacket(Segment& s, const AVPacket* pkt);
    void SetupBurn(Segment& s, int track);
    void TakeBurnedSubtitle(Segment& s, const AVPacket* pkt);
    void BurnInto(Segment& s, AVFrame* frame, std::int64_t sourceUs);
    void HandleExtraFrame(Segment& s, size_t k, AVFrame* frame);
    void ConvertExtra(Segment& s, size_t k, const uint8_t* const* data, int samples);
    void EncodeExtraFromFifo(size_t k, bool final);
    void FlushExtras(Segment& s);
    void PostPacket(PacketPtr packet);
    void InitChain(Segment& s, const AVFrame* frame);
    std::string ChainTextFor(const Segment& s) const;
    std::string WithPictureSteps(Segment& s, const AVFrame* frame, const std::string& text);
    void ChooseFieldHandling(Segment& s);
    void SetColourDescription(Segment& s);
    void SetProfileAndLevel();
    void ShowBlack(std::int64_t fromUs, std::int64_t toUs);
    std::string FirstInputWith(bool video) const;
    void RunSegment(Segment& s);
    void DecodeAndHandle(Segment& s, AVCodecContext* dec, const AVPacket* pkt, bool video);
    void HandleVideoFrame(Segment& s, AVFrame* frame);
    void DrainChain(Segment& s);
    void PlaceVideoFrame(AVFrame* frame, std::int64_t index);
    void EmitPendingUntil(std::int64_t endIndex);
    void EncodeVideo(AVFrame* frame);
    void HandleAudioFrame(Segment& s, AVFrame* frame);
    void Resample(Segment& s, AVFrame* frame);
    void ConvertSound(Segment& s, const uint8_t* const* data, int samples, bool silence);
    void FeedSilence(Segment& s, const AVFrame& like, std::int64_t us);
    void NoteRead(Segment& s, const AVPacket* pkt);
    void CheckReadToEnd(const Segment& s, std::int64_t audioRel);
    void PadAudioTo(std::int64_t us);
    void EncodeAudioFromFifo(bool final);
    void EncodeAudio(AVFrame* frame);
    void WritePackets(AVCodecContext* enc, AVStream* st);
    // The encoding thread: encoders and the muxer are used there only, fed in
    // order through a short queue, so that reading, decoding and filtering
    // the next pictures overlap with encoding.
    void StartEncoding();
    void PostToEncoder(AVFrame* frame, bool video, int track = 0);
    void WaitForEncoder();
    void StopEncoding();
    void EncoderLoop();
    void FinishSegment(Segment& s, bool eof);
    void Finish();
    void Report(bool force);
    std::int64_t OutputUs() const;
    void Cleanup();

    int taskIndex_;
    const std::vector<InputInfo>& inputs_;
    const OutputPlan& plan_;
    TaskControl& ctl_;
    int intervalMs_;
    const ProgressFn& progress_;
    PassSetup pass_;
    std::string stats_;
    AVIOContext* nullIo_ = nullptr; // a first pass writes nothing
    std::int64_t nullPos_ = 0, nullEnd_ = 0;
    static int NullWrite(void* opaque, std::uint8_t*, int size);
    static std::int64_t NullSeek(void* opaque, std::int64_t offset, int whence);

    std::vector<int> order_; // inputs read, in order
    // The first input as the set-up opened it, kept for reading: opening and
    // analysing a file again costs as much as a second of sound to convert.
    std::unique_ptr<Segment> setupSegment_;
    PartFile part_;          // the output while it is written
    std::string written_;    // where the finished output went
    AVFormatContext* oc_ = nullptr;
    AVCodecContext* venc_ = nullptr;
    AVCodecContext* aenc_ = nullptr;
    AVStream* vst_ = nullptr;
    AVStream* ast_ = nullptr;
    PacketPtr pkt_{av_packet_alloc()};
    PacketPtr outPkt_{av_packet_alloc()};
    FramePtr frame_{av_frame_alloc()};
    FramePtr filtered_{av_frame_alloc()};

    // Video: constant frame rate output, frame index = pts in 1/rate.
    AVRational rate_{25, 1};
    int width_ = 0, height_ = 0;
    AVPixelFormat encFormat_ = AV_PIX_FMT_NONE;
    AVRational sar_{0, 1};
    // Interlaced pictures written as fields (formats interlaced by nature),
    // in this order; otherwise interlaced sources are deinterlaced.
    bool keepFields_ = false;
    AVFieldOrder fieldOrder_ = AV_FIELD_UNKNOWN;
    int keepHeight_ = 0; // the source's picture height the fields are kept for
    std::string chainText_;  // the output's chain, with its scale
    std::string scaleText_;  // the scale to the output's size, or empty
    FramePtr pending_;
    bool pendingSent_ = false;
    std::int64_t nextIndex_ = 0;
    std::int64_t framesWritten_ = 0;
    std::int64_t sourcePictures_ = 0; // pictures that came from the inputs
    std::int64_t sourceSamples_ = 0;  // sound samples that came from the inputs

    struct EncodeItem {
        FramePtr frame; // null: flush
        bool video = false;
        int track = 0;    // sound: 0 the chosen track, k the further track k - 1
        PacketPtr packet; // a subtitle packet to write as it is
    };
    // Pictures are bounded apart from sound: a 1080p picture is megabytes, a
    // sound frame a few kilobytes, and each queued picture keeps a decoder or
    // filter buffer alive. One picture waiting while the encoder works on the
    // one before is enough to keep both threads busy; more only holds memory.
    static constexpr size_t kQueuedPictures = 1;
    static constexpr size_t kQueuedSounds = 16;
    // A full sound queue takes more only once it is down to this many: taking
    // one frame per frame encoded would wake the reading thread for each.
    static constexpr size_t kSoundsResume = kQueuedSounds / 2;
    std::thread encoder_;
    std::mutex encMutex_;
    std::condition_variable encWake_; // the encoding thread: work or stop
    std::condition_variable encRoom_; // the reading thread: room, all done, or failed
    bool encWaitingForRoom_ = false;
    std::deque<EncodeItem> encQueue_;
    size_t encPictures_ = 0; // queued items holding a picture
    bool encBusy_ = false;
    bool encStop_ = false;
    bool encFailed_ = false;
    std::string encError_;
    std::atomic<std::int64_t> bytesWritten_{0};

    // Audio: samples pass through a FIFO into encoder-sized frames.
    AVAudioFifo* fifo_ = nullptr;
    std::int64_t audioQueued_ = 0; // samples ever put into the FIFO
    std::int64_t audioSent_ = 0;   // samples sent to the encoder
    int frameSize_ = 1024;
    std::vector<uint8_t*> convBuf_;
    int convCapacity_ = 0;

    // Further sound tracks, each converted as the chosen one is.
    struct SoundOut {
        AVCodecContext* enc = nullptr;
        AVStream* st = nullptr;
        SwrContext* swr = nullptr;
        int inRate = 0, inChannels = 0, inFormat = -1;
        AVAudioFifo* fifo = nullptr;
        int frameSize = 1024;
        std::int64_t queued = 0, sent = 0; // output samples
        bool started = false, done = false;
    };
    std::vector<SoundOut> extras_;
    // Subtitle tracks: copied, or turned into the text form the container takes.
    struct SubtitleOut {
        int inIdx = -1;
        AVStream* st = nullptr;
        AVCodecContext* dec = nullptr;
        AVCodecContext* enc = nullptr;
    };
    std::vector<SubtitleOut> subs_;
    std::vector<std::int64_t> partUs_; // each input's length in the output, 0 unknown

    std::int64_t offsetUs_ = 0; // output time where the current segment starts
    std::int64_t limitUs_ = INT64_MAX;
    std::int64_t totalUs_ = 0;
    int currentInput_ = 0;
    std::atomic<double> quality_{0};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastReport_ = started_;
};

std::unique_ptr<Segment> Transcoder::OpenSegment(int index, bool forSetup)
{
    auto s = std::make_unique<Segment>();
    const EncoderInput& in = inputs_.at(index).options;
    s->index = index;
    s->fileName = in.fileName;
    std::string err;
    const std::shared_ptr<OpenedInput>& opened = inputs_.at(index).opened;
    if (AVFormatContext* ic = opened ? opened->Take(in.fileName) : nullptr) {
        s->ic = ic;
        s->ic->interrupt_callback.callback = InterruptCallback;
        s->ic->interrupt_callback.opaque = &ctl_;
    } else if (!OpenInputFile(in, &ctl_, &s->ic, &err)) {
        Fail(err);
    }
    if (venc_ || (forSetup && plan_.videoCodec))
        s->vIdx = BestStream(s->ic, AVMEDIA_TYPE_VIDEO);
    if (aenc_ || (forSetup && plan_.audioCodec))
        s->aIdx = ChosenSoundStream(s->ic, in.soundTrack);
    const bool first = index == order_.front();
    if (first && plan_.allSoundTracks && s->aIdx >= 0 && (forSetup || !extras_.empty()))
        for (int i : SoundStreams(s->ic))
            if (i != s->aIdx)
                s->extraIdx.push_back(i);
    if (first && plan_.subtitles && (forSetup || !subs_.empty()))
        for (unsigned i = 0; i < s->ic->nb_streams; ++i) {
            const AVCodecParameters* par = s->ic->streams[i]->codecpar;
            if (par->codec_type == AVMEDIA_TYPE_SUBTITLE && SubtitleCodecFor(plan_.muxer, par->codec_id) != 0)
                s->subIdx.push_back(static_cast<int>(i));
        }
    if (in.burnSubtitle >= 0 && s->vIdx >= 0)
        SetupBurn(*s, in.burnSubtitle);
    s->readsMore = !s->extraIdx.empty() || !s->subIdx.empty() || s->burnIdx >= 0;
    const auto wanted = [&s](int i) {
        return i == s->vIdx || i == s->aIdx || i == s->burnIdx ||
               std::find(s->extraIdx.begin(), s->extraIdx.end(), i) != s->extraIdx.end() ||
               std::find(s->subIdx.begin(), s->subIdx.end(), i) != s->subIdx.end();
    };
    for (unsigned i = 0; i < s->ic->nb_streams; ++i)
        if (!wanted(static_cast<int>(i)))
            s->ic->streams[i]->discard = AVDISCARD_ALL;
    for (int i : s->extraIdx) {
        AVCodecContext* d = OpenDecoder(s->ic->streams[i], &err);
        if (!d)
            Fail(mt::FormatText(mt::kInputFailed, in.fileName, err));
        s->extraDec.push_back(d);
    }
    if (s->vIdx >= 0) {
        if (!(s->vdec = OpenDecoder(s->ic->streams[s->vIdx], &err)))
            Fail(mt::FormatText(mt::kInputFailed, in.fileName, err));
        const AVRational r = StreamRate(s->ic->streams[s->vIdx]);
        s->videoFrameUs = av_rescale_q(1, av_inv_q(r), kMicros);
    }
    if (s->aIdx >= 0 && !(s->adec = OpenDecoder(s->ic->streams[s->aIdx], &err)))
        Fail(mt::FormatText(mt::kInputFailed, in.fileName, err));
    if (s->burnIdx >= 0 && !(s->burnDec = OpenDecoder(s->ic->streams[s->burnIdx], &err)))
        Fail(mt::FormatText(mt::kInputFailed, in.fileName, err));

    const std::int64_t fileStart = s->ic->start_time != AV_NOPTS_VALUE ? s->ic->start_time : 0;
    s->timeStart = in.timeStart != kEncNoTime && in.timeStart > 0 ? in.timeStart : 0;
    s->startUs = fileStart + s->timeStart;
    if (!forSetup)
        SeekToStart(*s);
    return s;
}

void Transcoder::SeekToStart(Segment& s)
{
    if (s.timeStart <= 0)
        return;
    // Lands on a key frame at or before the start; frames before it are dropped.
    const int r = avformat_seek_file(s.ic, -1, INT64_MIN, s.startUs, s.startUs, 0);
    if (r < 0)
        Fail(mt::FormatText(mt::kCannotSeek, s.fileName, AvErrorText(r)));
}

std::unique_ptr<Segment> Transcoder::SegmentToRead(int index)
{
    std::unique_ptr<Segment> s = std::move(setupSegment_);
    // The set-up's segment serves when it chose the streams the run reads;
    // only what the set-up made of its pictures is started again.
    if (s && s->index == index && s->vIdx == (venc_ ? BestStream(s->ic, AVMEDIA_TYPE_VIDEO) : -1) &&
        s->aIdx == (aenc_ ? ChosenSoundStream(s->ic, inputs_.at(index).options.soundTrack) : -1) &&
        s->extraIdx.size() == extras_.size() && s->subIdx.size() == subs_.size()) {
        s->chainReady = false;
        SeekToStart(*s);
        return s;
    }
    s.reset();
    return OpenSegment(index, false);
}

void Transcoder::SetupVideoEncoder(Segment& s)
{
    AVStream* ist = s.ic->streams[s.vIdx];
    rate_ = plan_.frameRate.num > 0 ? plan_.frameRate : StreamRate(ist);
    if (const AVRational* supported = plan_.videoCodec->supported_framerates)
        rate_ = supported[av_find_nearest_q_idx(rate_, supported)];
    const AVPixelFormat srcFormat = s.vdec->pix_fmt != AV_PIX_FMT_NONE ? s.vdec->pix_fmt : AV_PIX_FMT_YUV420P;
    encFormat_ = DevicePixelFormat(plan_.videoCodec, srcFormat);
    if (plan_.width > 0)
        scaleText_ = "scale=" + std::to_string(plan_.width) + ":" + std::to_string(plan_.height);
    chainText_ = plan_.options.videoFilters;
    if (!scaleText_.empty())
        chainText_ += (chainText_.empty() ? "" : ",") + scaleText_;
    ChooseFieldHandling(s);
    InitChain(s, nullptr);
    const FrameFormat& out = s.chain.Output();
    width_ = out.width;
    height_ = out.height;
    // Fields survive only a chain that keeps every picture row where it was.
    if (keepFields_ && height_ != keepHeight_)
        keepFields_ = false;
    if (plan_.squarePixels)
        sar_ = {1, 1};
    else if (plan_.displayAspect.num > 0)
        sar_ = av_mul_q(plan_.displayAspect, AVRational{height_, width_});
    else
        sar_ = out.sampleAspect;
    if (sar_.num > 0 && sar_.den > 0)
        av_reduce(&sar_.num, &sar_.den, sar_.num, sar_.den, 255);
    else
        sar_ = {0, 1};

    venc_ = avcodec_alloc_context3(plan_.videoCodec);
    if (!venc_)
        Fail(mt::kOutOfMemory);
    venc_->width = width_;
    venc_->height = height_;
    venc_->pix_fmt = encFormat_;
    venc_->time_base = av_inv_q(rate_);
    venc_->framerate = rate_;
    venc_->sample_aspect_ratio = sar_;
    venc_->thread_count = 0;
    SetColourDescription(s);
    if (keepFields_) {
        venc_->field_order = fieldOrder_;
        venc_->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
    }
    if (plan_.options.videoBitrate > 0)
        venc_->bit_rate = plan_.options.videoBitrate;
    ApplyRateControl(venc_, plan_.options, pass_);
    if (plan_.videoTag)
        venc_->codec_tag = plan_.videoTag;
    if (oc_->oformat->flags & AVFMT_GLOBALHEADER)
        venc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!plan_.preset.empty())
        av_opt_set(venc_->priv_data, "preset", plan_.preset.c_str(), 0);
    SetProfileAndLevel(); // before the further options, which may name their own
    for (const ExtOption& o : plan_.ext) {
        if (o.target != 'v')
            continue;
        if (o.name == "qscale") {
            venc_->flags |= AV_CODEC_FLAG_QSCALE;
            venc_->global_quality = static_cast<int>(FF_QP2LAMBDA * strtod(o.value.c_str(), nullptr));
        } else {
            Check(av_opt_set(venc_, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN),
                  mt::kFurtherOptionFailed, o.name);
        }
    }
    Check(avcodec_open2(venc_, plan_.videoCodec, nullptr),
          mt::kCannotOpenVideoEncoder, plan_.videoCodec->name, width_, height_);
    vst_ = avformat_new_stream(oc_, nullptr);
    if (!vst_)
        Fail(mt::kOutOfMemory);
    Check(avcodec_parameters_from_context(vst_->codecpar, venc_), mt::kVideoStreamFailed);
    vst_->time_base = venc_->time_base;
    vst_->avg_frame_rate = rate_;
    vst_->sample_aspect_ratio = sar_;
}

// A sound encoder with the output's settings for pictures of `dec`'s sound.
AVCodecContext* Transcoder::OpenSoundEncoder(AVCodecContext* dec)
{
    const AVCodec* codec = plan_.audioCodec;
    int rate = plan_.options.audioSampleRate > 0 ? plan_.options.audioSampleRate : dec->sample_rate;
    if (rate <= 0)
        rate = 44100;
    if (codec->supported_samplerates) {
        int best = codec->supported_samplerates[0];
        for (const int* r = codec->supported_samplerates; *r; ++r)
            if (std::abs(*r - rate) < std::abs(best - rate))
                best = *r;
        rate = best;
    }
    int channels = plan_.options.audioChannels > 0 ? plan_.options.audioChannels : dec->ch_layout.nb_channels;
    if (channels <= 0)
        channels = 2;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    if (codec->ch_layouts) {
        const AVChannelLayout* pick = nullptr;
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
            if (l->nb_channels == channels) {
                pick = l;
                break;
            }
            if (l->nb_channels < channels && (!pick || l->nb_channels > pick->nb_channels))
                pick = l;
        }
        if (!pick)
            pick = codec->ch_layouts;
        if (plan_.options.audioChannels > 0 && pick->nb_channels != channels)
            Fail(mt::FormatText(mt::kEncoderChannels, codec->name, channels));
        av_channel_layout_uninit(&layout);
        av_channel_layout_copy(&layout, pick);
    }
    AVSampleFormat fmt = dec->sample_fmt;
    if (codec->sample_fmts) {
        bool ok = false;
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            ok = ok || *f == fmt;
        if (!ok)
            fmt = codec->sample_fmts[0];
    }
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    if (!enc)
        Fail(mt::kOutOfMemory);
    enc->sample_rate = rate;
    av_channel_layout_copy(&enc->ch_layout, &layout);
    av_channel_layout_uninit(&layout);
    enc->sample_fmt = fmt;
    enc->time_base = {1, rate};
    if (plan_.options.audioBitrate > 0)
        enc->bit_rate = plan_.options.audioBitrate;
    if (oc_->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const auto fail = [&enc](const std::string& m) {
        avcodec_free_context(&enc);
        throw Failure{m};
    };
    for (const ExtOption& o : plan_.ext)
        if (o.target == 'a')
            if (const int r = av_opt_set(enc, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN); r < 0)
                fail(mt::FormatText(mt::kFurtherOptionFailed, o.name, AvErrorText(r)));
    if (const int r = avcodec_open2(enc, codec, nullptr); r < 0)
        fail(mt::FormatText(mt::kCannotOpenEncoder, codec->name, AvErrorText(r)));
    return enc;
}

void Transcoder::SetupAudioEncoder(Segment& s)
{
    const AVCodec* codec = plan_.audioCodec;
    aenc_ = OpenSoundEncoder(s.adec);
    frameSize_ = aenc_->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
                     ? aenc_->frame_size
                     : 1024;
    ast_ = avformat_new_stream(oc_, nullptr);
    if (!ast_)
        Fail(mt::kOutOfMemory);
    Check(avcodec_parameters_from_context(ast_->codecpar, aenc_), mt::kAudioStreamFailed);
    ast_->time_base = aenc_->time_base;
    fifo_ = av_audio_fifo_alloc(aenc_->sample_fmt, aenc_->ch_layout.nb_channels, frameSize_ * 4);
    if (!fifo_)
        Fail(mt::kOutOfMemory);
}

void Transcoder::SetupExtraSound(Segment& s, size_t k)
{
    SoundOut& t = extras_.at(k);
    t.enc = OpenSoundEncoder(s.extraDec.at(k));
    t.frameSize = t.enc->frame_size > 0 && !(plan_.audioCodec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
                      ? t.enc->frame_size
                      : 1024;
    t.st = avformat_new_stream(oc_, nullptr);
    if (!t.st)
        Fail(mt::kOutOfMemory);
    Check(avcodec_parameters_from_context(t.st->codecpar, t.enc), mt::kAudioStreamFailed);
    t.st->time_base = t.enc->time_base;
    AVStream* ist = s.ic->streams[s.extraIdx[k]];
    t.st->disposition = ist->disposition & AV_DISPOSITION_DEFAULT;
    CopyTags(ist->metadata, t.st);
    t.fifo = av_audio_fifo_alloc(t.enc->sample_fmt, t.enc->ch_layout.nb_channels, t.frameSize * 4);
    if (!t.fifo)
        Fail(mt::kOutOfMemory);
}

// A subtitle track the container does not take as it is becomes its text
// form; one that cannot be read is left out rather than failing the task.
void Transcoder::SetupSubtitle(Segment& s, int streamIndex, int codecId)
{
    AVStream* ist = s.ic->streams[streamIndex];
    SubtitleOut o;
    o.inIdx = streamIndex;
    if (codecId != ist->codecpar->codec_id) {
        const AVCodec* dc = avcodec_find_decoder(ist->codecpar->codec_id);
        const AVCodec* ec = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
        if (!dc || !ec)
            return;
        o.dec = avcodec_alloc_context3(dc);
        o.enc = avcodec_alloc_context3(ec);
        bool ok = o.dec && o.enc && avcodec_parameters_to_context(o.dec, ist->codecpar) >= 0;
        if (ok) {
            o.dec->pkt_timebase = ist->time_base;
            ok = avcodec_open2(o.dec, dc, nullptr) >= 0;
        }
        if (ok) {
            o.enc->time_base = {1, 1000};
            if (o.dec->subtitle_header) {
                o.enc->subtitle_header = static_cast<uint8_t*>(av_mallocz(o.dec->subtitle_header_size + 1));
                if (o.enc->subtitle_header) {
                    memcpy(o.enc->subtitle_header, o.dec->subtitle_header, o.dec->subtitle_header_size);
                    o.enc->subtitle_header_size = o.dec->subtitle_header_size;
                }
            }
            ok = avcodec_open2(o.enc, ec, nullptr) >= 0;
        }
        if (!ok) {
            avcodec_free_context(&o.dec);
            avcodec_free_context(&o.enc);
            av_log(nullptr, AV_LOG_WARNING, "%s\n",
                   mt::FormatText(mt::kSubtitleLeftOut, streamIndex, s.fileName).c_str());
            return;
        }
    }
    o.st = avformat_new_stream(oc_, nullptr);
    if (!o.st) {
        avcodec_free_context(&o.dec);
        avcodec_free_context(&o.enc);
        Fail(mt::kOutOfMemory);
    }
    if (o.enc) {
        Check(avcodec_parameters_from_context(o.st->codecpar, o.enc), mt::kSubtitleStreamFailed);
        o.st->time_base = o.enc->time_base;
    } else {
        Check(avcodec_parameters_copy(o.st->codecpar, ist->codecpar), mt::kSubtitleStreamFailed);
        o.st->codecpar->codec_tag = 0;
        o.st->time_base = ist->time_base;
    }
    o.st->disposition = ist->disposition & (AV_DISPOSITION_DEFAULT | AV_DISPOSITION_FORCED);
    CopyTags(ist->metadata, o.st);
    subs_.push_back(o);
}

void Transcoder::CopyTags(AVDictionary* from, AVStream* to)
{
    if (!plan_.tags)
        return;
    for (const char* key : {"language", "title"})
        if (const AVDictionaryEntry* e = av_dict_get(from, key, nullptr, 0))
            av_dict_set(&to->metadata, key, e->value, 0);
}

// The file's tags and the chapters, each part's at the part's place in the
// output; a part of a join without chapters gets one of its own.
void Transcoder::AddChaptersAndTags()
{
    const InputInfo& first = inputs_.at(order_.front());
    if (plan_.tags)
        for (const auto& [key, value] : first.tags) {
            static const char* skipped[] = {"encoder", "duration", "major_brand", "minor_version", "compatible_brands"};
            if (std::none_of(std::begin(skipped), std::end(skipped), [&](const char* k) { return key == k; }))
                av_dict_set(&oc_->metadata, key.c_str(), value.c_str(), AV_DICT_DONT_OVERWRITE);
        }
    if (!plan_.chapters)
        return;
    const bool joined = plan_.options.join && order_.size() >= 2;
    std::int64_t offset = 0;
    std::vector<InputInfo::Chapter> chapters;
    for (size_t n = 0; n < order_.size(); ++n) {
        const InputInfo& in = inputs_[order_[n]];
        const std::int64_t start = in.options.timeStart > 0 && in.options.timeStart != kEncNoTime ? in.options.timeStart : 0;
        std::int64_t length = partUs_.at(n) > 0 ? partUs_[n] : INT64_MAX / 4;
        if (limitUs_ != INT64_MAX)
            length = std::min(length, limitUs_ - offset);
        if (length <= 0)
            break;
        bool any = false;
        for (const InputInfo::Chapter& c : in.chapterList) {
            const std::int64_t from = std::max<std::int64_t>(0, c.startUs - start);
            const std::int64_t to = std::min(length, c.endUs - start);
            if (to <= from)
                continue;
            chapters.push_back({offset + from, offset + to, c.title});
            any = true;
        }
        if (joined && !any && partUs_[n] > 0) {
            std::string title = in.options.fileName.substr(in.options.fileName.find_last_of('/') + 1);
            if (const auto dot = title.find_last_of('.'); dot != std::string::npos && dot > 0)
                title.resize(dot);
            chapters.push_back({offset, offset + length, title});
        }
        if (partUs_[n] <= 0)
            break; // where later parts begin is not known
        offset += length;
    }
    for (const InputInfo::Chapter& c : chapters) {
        auto* ch = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!ch || av_dynarray_add_nofree(&oc_->chapters, reinterpret_cast<int*>(&oc_->nb_chapters), ch) < 0) {
            av_free(ch);
            Fail(mt::kOutOfMemory);
        }
        ch->id = oc_->nb_chapters;
        ch->time_base = kMicros;
        ch->start = c.startUs;
        ch->end = c.endUs;
        if (!c.title.empty())
            av_dict_set(&ch->metadata, "title", c.title.c_str(), 0);
    }
}

// A joined input may bring a chain of its own (its crop and its way to the
// joined picture size); any other input takes the output's chain.
std::string Transcoder::ChainTextFor(const Segment& s) const
{
    const std::string& own = inputs_.at(s.index).options.videoFilters;
    const std::string text = !plan_.options.join || own.empty() ? chainText_
                             : scaleText_.empty()                ? own
                                                                 : own + "," + scaleText_;
    if (s.burnEntry.empty())
        return text;
    return text.empty() ? s.burnEntry : s.burnEntry + "," + text;
}

// Formats interlaced by nature keep an interlaced source's fields when
// nothing turns the picture or changes its rate; every other output gets
// whole pictures.
void Transcoder::ChooseFieldHandling(Segment& s)
{
    AVStream* st = s.ic->streams[s.vIdx];
    const AVFieldOrder order = st->codecpar->field_order;
    const std::string muxer = plan_.muxer->name;
    keepFields_ = Interlaced(order) && plan_.videoCodec->id == AV_CODEC_ID_MPEG2VIDEO &&
                  (muxer == "mpeg" || muxer == "vob" || muxer == "mpegts" || muxer == "dvd" || muxer == "svcd") &&
                  UprightFilters(DisplayMatrix(st)).empty() && av_cmp_q(rate_, StreamRate(st)) == 0;
    fieldOrder_ = keepFields_ ? order : AV_FIELD_PROGRESSIVE;
    keepHeight_ = s.vdec->height;
}

// Around the task's chain: deinterlacing, levels to the limited range, the
// display matrix and alpha onto black come first, so that the chain sees whole
// upright opaque pictures of the source's size.
std::string Transcoder::WithPictureSteps(Segment& s, const AVFrame* frame, const std::string& text)
{
    AVStream* st = s.ic->streams[s.vIdx];
    const AVFieldOrder order = st->codecpar->field_order;
    const AVPixelFormat format = frame ? static_cast<AVPixelFormat>(frame->format) : s.vdec->pix_fmt;
    const int height = frame ? frame->height : s.vdec->height;
    const bool kept = keepFields_ && order == fieldOrder_ && height == keepHeight_;
    bool deinterlace = Interlaced(order) && !kept;
    if (frame) {
        // The stream may not say: then the first picture's own flags do.
        if (s.deinterlace < 0)
            s.deinterlace = deinterlace || (frame->interlaced_frame && !kept);
        deinterlace = s.deinterlace;
    }
    std::string steps;
    const auto add = [&steps](const std::string& step) {
        if (!step.empty())
            steps += (steps.empty() ? "" : ",") + step;
    };
    if (deinterlace)
        add(DeinterlaceFilter(order));
    if (FullRangeYuv(format, frame ? frame->color_range : s.vdec->color_range) && !FullRangeFormat(encFormat_))
        add(std::string("scale=in_range=pc:out_range=tv,format=") + av_get_pix_fmt_name(LimitedRangeFormat(format)));
    add(UprightFilters(DisplayMatrix(st)));
    if (const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format); d && (d->flags & AV_PIX_FMT_FLAG_ALPHA))
        add("premultiply=inplace=1");
    add(text);
    return steps;
}

// The source's colour description goes with the pictures: its matrix, or the
// one its pictures were made to RGB-to-YUV with; the levels are the encoder's.
void Transcoder::SetColourDescription(Segment& s)
{
    const AVCodecContext* d = s.vdec;
    venc_->color_range = FullRangeFormat(encFormat_) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    if (RgbFormat(d->pix_fmt))
        venc_->colorspace = AVCOL_SPC_SMPTE170M; // what the RGB-to-YUV step uses
    else if (d->colorspace != AVCOL_SPC_UNSPECIFIED && d->colorspace != AVCOL_SPC_RGB)
        venc_->colorspace = d->colorspace;
    else // untagged: the matrix players take for its size, kept at any output size
        venc_->colorspace = d->height >= 720 || d->width >= 1280 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    if (d->color_primaries != AVCOL_PRI_UNSPECIFIED)
        venc_->color_primaries = d->color_primaries;
    if (d->color_trc != AVCOL_TRC_UNSPECIFIED)
        venc_->color_trc = d->color_trc;
}

// x264 names a level by the reference frames of its preset (5.1 for a slow
// preset at 1080p) and High 4:4:4 or 10 for such pictures: a device format
// says High at the level its size and rate need, which also bounds the
// reference frames. x265 writes Main at the fitting level by itself.
void Transcoder::SetProfileAndLevel()
{
    if (std::string(plan_.videoCodec->name) != "libx264" || encFormat_ != AV_PIX_FMT_YUV420P)
        return;
    av_opt_set(venc_->priv_data, "profile", "high", 0);
    if (const char* level = H264Level(width_, height_, rate_, venc_->bit_rate))
        av_opt_set(venc_->priv_data, "level", level, 0);
}

void Transcoder::InitChain(Segment& s, const AVFrame* frame)
{
    AVStream* st = s.ic->streams[s.vIdx];
    FrameFormat in;
    in.width = frame ? frame->width : s.vdec->width;
    in.height = frame ? frame->height : s.vdec->height;
    in.format = frame ? static_cast<AVPixelFormat>(frame->format) : s.vdec->pix_fmt;
    if (in.format == AV_PIX_FMT_NONE)
        in.format = AV_PIX_FMT_YUV420P;
    in.timeBase = st->time_base;
    in.sampleAspect = frame && frame->sample_aspect_ratio.num ? frame->sample_aspect_ratio
                                                               : av_guess_sample_aspect_ratio(s.ic, st, nullptr);
    in.frameRate = StreamRate(st);
    if (in.width <= 0 || in.height <= 0)
        Fail(mt::FormatText(mt::kUnknownPictureSize, s.fileName));
    std::string err;
    const std::string text = WithPictureSteps(s, frame, ChainTextFor(s));
    if (!s.chain.Init(text, in, encFormat_, &err))
        Fail(mt::FormatText(mt::kInputFailed, s.fileName, err));
    if (width_ > 0 && (s.chain.Output().width != width_ || s.chain.Output().height != height_)) {
        // A joined input of another shape: fitted inside the output picture.
        const std::string w = std::to_string(width_), h = std::to_string(height_);
        std::string fit = text.empty() ? std::string() : text + ",";
        fit += "scale=" + w + ":" + h + ":force_original_aspect_ratio=decrease:force_divisible_by=2,pad=" + w +
               ":" + h + ":(ow-iw)/2:(oh-ih)/2:black";
        if (!s.chain.Init(fit, in, encFormat_, &err))
            Fail(mt::FormatText(mt::kInputFailed, s.fileName, err));
    }
    s.chainIn = in;
    s.chainReady = true;
}

void Transcoder::SetupOutput()
{
    const EncoderOutput& o = plan_.options;
    // Muxers that open files of their own could not be kept from following a
    // planted symlink or from leaving partial files.
    if (plan_.muxer->flags & AVFMT_NOFILE)
        Fail(mt::FormatText(mt::kContainerWritesOwnFiles, plan_.muxer->name));
    std::string err;
    if (pass_.pass != 1 && !part_.Create(o.fileName, &err))
        Fail(err);

    Check(avformat_alloc_output_context2(&oc_, plan_.muxer, nullptr, pass_.pass == 1 ? "" : part_.Path().c_str()),
          mt::kCannotCreateOutput);
    oc_->interrupt_callback.callback = InterruptCallback;
    oc_->interrupt_callback.opaque = &ctl_;
    // AVI stores no times: a picture's time is its place in the file. Shifting
    // every stream to make the sound encoder's negative start (its priming)
    // non-negative would move the pictures by a whole frame against the sound,
    // with an empty chunk in front of them.
    if (std::string(plan_.muxer->name) == "avi")
        oc_->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    if (o.timeStamp != kEncNoTime && o.timeStamp > 0) {
        const time_t secs = static_cast<time_t>(o.timeStamp / 1000000);
        struct tm tmv {};
        gmtime_r(&secs, &tmv);
        char buf[64];
        strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tmv);
        char full[80];
        snprintf(full, sizeof full, "%s.%06dZ", buf, static_cast<int>(o.timeStamp % 1000000));
        av_dict_set(&oc_->metadata, "creation_time", full, 0);
    }
    for (const ExtOption& e : plan_.ext)
        if (e.target == 'm')
            Check(av_opt_set(oc_, e.name.c_str(), e.value.c_str(), AV_OPT_SEARCH_CHILDREN), mt::kFurtherOptionFailed, e.name);

    // Output parameters come from the first input that has each kind of
    // stream. An input serving both is opened once; the first one read stays
    // open for reading.
    if (plan_.videoCodec || plan_.audioCodec) {
        std::unique_ptr<Segment> other;
        const auto segment = [&](int i) -> Segment& {
            std::unique_ptr<Segment>& slot = i == order_.front() ? setupSegment_ : other;
            if (!slot || slot->index != i)
                slot = OpenSegment(i, true);
            return *slot;
        };
        for (int i : order_) {
            if (plan_.videoCodec && !venc_ && inputs_[i].hasVideo) {
                Segment& s = segment(i);
                if (s.vIdx >= 0)
                    SetupVideoEncoder(s);
            }
        }
        for (int i : order_) {
            if (plan_.audioCodec && !aenc_ && inputs_[i].hasAudio) {
                Segment& s = segment(i);
                if (s.aIdx < 0)
                    continue;
                // The further tracks keep their places around the chosen one.
                extras_.resize(s.extraIdx.size());
                for (size_t k = 0; k < s.extraIdx.size(); ++k)
                    if (s.extraIdx[k] < s.aIdx)
                        SetupExtraSound(s, k);
                SetupAudioEncoder(s);
                if (!s.extraIdx.empty()) {
                    AVStream* ist = s.ic->streams[s.aIdx];
                    ast_->disposition = ist->disposition & AV_DISPOSITION_DEFAULT;
                }
                for (size_t k = 0; k < s.extraIdx.size(); ++k)
                    if (s.extraIdx[k] > s.aIdx)
                        SetupExtraSound(s, k);
            }
        }
        if (venc_ && setupSegment_ && setupSegment_->index == order_.front()) {
            Segment& s = *setupSegment_;
            for (int i : s.subIdx)
                SetupSubtitle(s, i, SubtitleCodecFor(plan_.muxer, s.ic->streams[i]->codecpar->codec_id));
            // Streams that could not be converted are not read.
            s.subIdx.clear();
            for (const SubtitleOut& o : subs_)
                s.subIdx.push_back(o.inIdx);
            for (unsigned i = 0; i < s.ic->nb_streams; ++i)
                if (s.ic->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE &&
                    static_cast<int>(i) != s.burnIdx &&
                    std::find(s.subIdx.begin(), s.subIdx.end(), static_cast<int>(i)) == s.subIdx.end())
                    s.ic->streams[i]->discard = AVDISCARD_ALL;
            s.readsMore = !s.extraIdx.empty() || !s.subIdx.empty() || s.burnIdx >= 0;
        }
        if (setupSegment_) {
            Segment& s = *setupSegment_;
            if (vst_ && s.vIdx >= 0)
                CopyTags(s.ic->streams[s.vIdx]->metadata, vst_);
            if (ast_ && s.aIdx >= 0)
                CopyTags(s.ic->streams[s.aIdx]->metadata, ast_);
        }
    }
    AddChaptersAndTags();
    if (!venc_ && !aenc_)
        Fail(mt::kNoStreamOutputCanTake);

    // The muxer writes through the descriptor opened above, never by name.
    if (pass_.pass == 1) {
        const int size = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(size));
        nullIo_ = buffer ? avio_alloc_context(buffer, size, 1, this, nullptr, NullWrite, NullSeek) : nullptr;
        if (!nullIo_)
            av_free(buffer);
    }
    oc_->pb = pass_.pass == 1 ? nullIo_ : part_.Io();
    if (!oc_->pb)
        Fail(mt::kOutOfMemory);
    oc_->flags |= AVFMT_FLAG_CUSTOM_IO;
    Check(avformat_write_header(oc_, nullptr), mt::kCannotWriteHeader, o.fileName);
}

void Transcoder::WritePackets(AVCodecContext* enc, AVStream* st)
{
    for (;;) {
        const int r = avcodec_receive_packet(enc, outPkt_.get());
        // A first pass's statistics come with each packet and at the end.
        if (pass_.pass == 1 && enc == venc_ && (r >= 0 || r == AVERROR_EOF) && enc->stats_out)
            stats_ += enc->stats_out;
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        Check(r, mt::kEncodingFailed, enc->codec->name);
        if (enc == venc_) {
            size_t size = 0;
            if (const uint8_t* q = av_packet_get_side_data(outPkt_.get(), AV_PKT_DATA_QUALITY_STATS, &size);
                q && size >= 4)
                quality_ = static_cast<double>(AV_RL32(q)) / FF_QP2LAMBDA;
        }
        outPkt_->stream_index = st->index;
        av_packet_rescale_ts(outPkt_.get(), enc->time_base, st->time_base);
        Check(av_interleaved_write_frame(oc_, outPkt_.get()), mt::kCannotWriteTo, plan_.options.fileName);
    }
}

void Transcoder::EncodeVideo(AVFrame* frame)
{
    if (frame) {
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        frame->sample_aspect_ratio = sar_;
        // The MPEG family takes its fixed quantiser from each picture.
        if (venc_->flags & AV_CODEC_FLAG_QSCALE)
            frame->quality = venc_->global_quality;
        MarkFields(frame, keepFields_, fieldOrder_);
        ++framesWritten_;
    }
    PostToEncoder(frame, true);
}

void Transcoder::StartEncoding()
{
    encoder_ = std::thread([this] { EncoderLoop(); });
}

void Transcoder::PostPacket(PacketPtr packet)
{
    if (!encoder_.joinable())
        Fail(mt::kEncodersNotRunning);
    EncodeItem item;
    item.packet = std::move(packet);
    std::unique_lock lock(encMutex_);
    const auto sounds = [this] { return encQueue_.size() - encPictures_; };
    if (!encFailed_ && sounds() >= kQueuedSounds) {
        encWaitingForRoom_ = true;
        encRoom_.wait(lock, [&] { return encFailed_ || sounds() <= kSoundsResume; });
        encWaitingForRoom_ = false;
    }
    if (encFailed_)
        Fail(encError_);
    encQueue_.push_back(std::move(item));
    encWake_.notify_one();
}

void Transcoder::PostToEncoder(AVFrame* frame, bool video, int track)
{
    // A new reference: the caller may send the same picture again with another time.
    EncodeItem item;
    item.video = video;
    item.track = track;
    if (frame) {
        item.frame.reset(av_frame_clone(frame));
        if (!item.frame)
            Fail(mt::kOutOfMemory);
    }
    if (!encoder_.joinable())
        Fail(mt::kEncodersNotRunning);
    const bool picture = video && item.frame;
    std::unique_lock lock(encMutex_);
    const auto sounds = [this] { return encQueue_.size() - encPictures_; };
    if (!encFailed_ && (picture ? encPictures_ >= kQueuedPictures : sounds() >= kQueuedSounds)) {
        encWaitingForRoom_ = true;
        encRoom_.wait(lock, [&] {
            return encFailed_ || (picture ? encPictures_ < kQueuedPictures : sounds() <= kSoundsResume);
        });
        encWaitingForRoom_ = false;
    }
    if (encFailed_)
        Fail(encError_);
    encPictures_ += picture ? 1 : 0;
    encQueue_.push_back(std::move(item));
    encWake_.notify_one();
}

void Transcoder::WaitForEncoder()
{
    std::unique_lock lock(encMutex_);
    encWaitingForRoom_ = true;
    encRoom_.wait(lock, [this] { return (encQueue_.empty() && !encBusy_) || encFailed_; });
    encWaitingForRoom_ = false;
    if (encFailed_)
        Fail(encError_);
}

void Transcoder::StopEncoding()
{
    if (!encoder_.joinable())
        return;
    {
        std::lock_guard lock(encMutex_);
        encStop_ = true;
        encQueue_.clear();
        encPictures_ = 0;
    }
    encWake_.notify_all();
    encoder_.join();
}

void Transcoder::EncoderLoop()
{
    for (;;) {
        EncodeItem item;
        {
            std::unique_lock lock(encMutex_);
            encBusy_ = false;
            if (encQueue_.empty() && encWaitingForRoom_)
                encRoom_.notify_all(); // all done
            encWake_.wait(lock, [this] { return encStop_ || !encQueue_.empty(); });
            if (encStop_)
                return;
            item = std::move(encQueue_.front());
            encQueue_.pop_front();
            const bool picture = item.video && item.frame;
            encPictures_ -= picture ? 1 : 0;
            encBusy_ = true;
            // The reading thread is woken only when what it waits for may be there.
            if (encWaitingForRoom_ && (picture || encQueue_.size() - encPictures_ <= kSoundsResume))
                encRoom_.notify_all();
        }
        try {
            if (item.packet) {
                Check(av_interleaved_write_frame(oc_, item.packet.get()),
                      mt::kCannotWriteTo, plan_.options.fileName);
                continue;
            }
            AVCodecContext* enc = item.video ? venc_ : item.track ? extras_[item.track - 1].enc : aenc_;
            Check(avcodec_send_frame(enc, item.frame.get()), mt::kEncodingFailed, enc->codec->name);
            WritePackets(enc, item.video ? vst_ : item.track ? extras_[item.track - 1].st : ast_);
            bytesWritten_.store(oc_->pb && pass_.pass != 1 ? avio_tell(oc_->pb) : 0);
        } catch (const Failure& f) {
            std::lock_guard lock(encMutex_);
            encFailed_ = true;
            encError_ = f.message;
            encQueue_.clear();
            encPictures_ = 0;
            encBusy_ = false;
            encRoom_.notify_all();
            return;
        }
    }
}

// Each filtered picture holds its slot until the next one arrives, so gaps are
// filled by repeating the picture before them and surplus pictures are dropped.
void Transcoder::PlaceVideoFrame(AVFrame* frame, std::int64_t index)
{
    if (pending_) {
        while (nextIndex_ < index) {
            pending_->pts = nextIndex_++;
            EncodeVideo(pending_.get());
            pendingSent_ = true;
        }
    }
    if (!pending_)
        pending_.reset(av_frame_alloc());
    av_frame_unref(pending_.get());
    av_frame_move_ref(pending_.get(), frame);
    pendingSent_ = false;
}

void Transcoder::EmitPendingUntil(std::int64_t endIndex)
{
    if (!pending_)
        return;
    if (!pendingSent_ && nextIndex_ >= endIndex)
        endIndex = nextIndex_ + 1;
    while (nextIndex_ < endIndex) {
        pending_->pts = nextIndex_++;
        EncodeVideo(pending_.get());
        pendingSent_ = true;
    }
}

void Transcoder::DrainChain(Segment& s)
{
    for (;;) {
        const int r = s.chain.Pull(filtered_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        Check(r, mt::kFilteringFailed);
        const std::int64_t ts = filtered_->pts != AV_NOPTS_VALUE ? filtered_->pts : filtered_->best_effort_timestamp;
        const std::int64_t rel =
            ts == AV_NOPTS_VALUE ? 0 : av_rescale_q(ts, s.chain.Output().timeBase, kMicros) - s.startUs;
        const std::int64_t index =
            av_rescale_q_rnd(offsetUs_ + rel, kMicros, av_inv_q(rate_), AV_ROUND_NEAR_INF);
        PlaceVideoFrame(filtered_.get(), index);
        ++sourcePictures_;
    }
}

void Transcoder::HandleVideoFrame(Segment& s, AVFrame* frame)
{
    if (s.videoDone)
        return;
    AVStream* st = s.ic->streams[s.vIdx];
    const std::int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    std::int64_t rel = ts == AV_NOPTS_VALUE ? (s.videoEndRel < 0 ? 0 : s.videoEndRel)
                                            : av_rescale_q(ts, st->time_base, kMicros) - s.startUs;
    if (rel < 0)
        return; // before the trimmed start
    if (!s.videoStarted) {
        // A start between two source frames: the first one after it opens the
        // segment, so the output's frame grid starts with it.
        s.videoShift = rel < s.videoFrameUs ? rel : 0;
        s.videoStarted = true;
    }
    rel -= s.videoShift;
    if (rel >= s.limitUs) {
        // The picture before still shows up to the trimmed end, however few
        // pictures the source has.
        if (s.videoEndRel >= 0)
            s.videoEndRel = s.limitUs;
        s.videoDone = true;
        return;
    }
    const std::int64_t dur = frame->pkt_duration > 0 ? av_rescale_q(frame->pkt_duration, st->time_base, kMicros)
                                                     : s.videoFrameUs;
    s.videoEndRel = std::max(s.videoEndRel, std::min(rel + dur, s.limitUs));
    if (!s.chainReady || frame->width != s.chainIn.width || frame->height != s.chainIn.height ||
        frame->format != s.chainIn.format)
        InitChain(s, frame);
    frame->pts = av_rescale_q(rel + s.startUs, kMicros, st->time_base);
    if (s.burnIdx >= 0)
        BurnInto(s, frame, rel + s.videoShift + s.startUs);
    Check(s.chain.Push(frame), mt::kFilteringFailed);
    DrainChain(s);
}

void Transcoder::EncodeAudio(AVFrame* frame) { PostToEncoder(frame, false); }

void Transcoder::EncodeAudioFromFifo(bool final)
{
    while (av_audio_fifo_size(fifo_) >= frameSize_ || (final && av_audio_fifo_size(fifo_) > 0)) {
        const int n = std::min(frameSize_, av_audio_fifo_size(fifo_));
        FramePtr f(av_frame_alloc());
        f->nb_samples = n;
        f->format = aenc_->sample_fmt;
        f->sample_rate = aenc_->sample_rate;
        av_channel_layout_copy(&f->ch_layout, &aenc_->ch_layout);
        Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
        if (av_audio_fifo_read(fifo_, reinterpret_cast<void**>(f->data), n) != n)
            Fail(mt::kSoundBufferError);
        f->pts = audioSent_;
        audioSent_ += n;
        EncodeAudio(f.get());
    }
}

void Transcoder::PadAudioTo(std::int64_t us)
{
    if (!aenc_)
        return;
    const std::int64_t want = av_rescale_q(us, kMicros, AVRational{1, aenc_->sample_rate});
    std::int64_t missing = want - audioQueued_;
    while (missing > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(missing, frameSize_));
        FramePtr f(av_frame_alloc());
        f->nb_samples = n;
        f->format = aenc_->sample_fmt;
        av_channel_layout_copy(&f->ch_layout, &aenc_->ch_layout);
        Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
        av_samples_set_silence(f->data, 0, n, aenc_->ch_layout.nb_channels, aenc_->sample_fmt);
        if (av_audio_fifo_write(fifo_, reinterpret_cast<void**>(f->data), n) != n)
            Fail(mt::kOutOfMemory);
        audioQueued_ += n;
        missing -= n;
    }
    EncodeAudioFromFifo(false);
}

void Transcoder::Resample(Segment& s, AVFrame* frame)
{
    ConvertSound(s, frame ? frame->extended_data : nullptr, frame ? frame->nb_samples : 0, false);
}

// Input samples (null data: what the converter still holds) into the FIFO, up
// to the segment's limit.
void Transcoder::ConvertSound(Segment& s, const uint8_t* const* data, int samples, bool silence)
{
    const int inSamples = data ? samples : 0;
    const int capacity = swr_get_out_samples(s.swr, inSamples);
    if (capacity <= 0)
        return;
    if (capacity > convCapacity_) {
        if (!convBuf_.empty())
            av_freep(&convBuf_[0]);
        convBuf_.assign(aenc_->ch_layout.nb_channels, nullptr);
        Check(av_samples_alloc(convBuf_.data(), nullptr, aenc_->ch_layout.nb_channels, capacity, aenc_->sample_fmt, 0),
              mt::kOutOfMemoryBecause);
        convCapacity_ = capacity;
    }
    int n = swr_convert(s.swr, convBuf_.data(), capacity, const_cast<const uint8_t**>(data), inSamples);
    Check(n, mt::kSoundConversionFailed);
    s.audioFedSamples += inSamples;
    const std::int64_t limit = s.limitUs == INT64_MAX
                                   ? INT64_MAX
                                   : av_rescale_q(s.limitUs, kMicros, AVRational{1, aenc_->sample_rate});
    if (s.audioSamples + n >= limit) {
        n = static_cast<int>(std::max<std::int64_t>(0, limit - s.audioSamples));
        s.audioDone = true;
    }
    if (n <= 0)
        return;
    if (av_audio_fifo_write(fifo_, reinterpret_cast<void**>(convBuf_.data()), n) != n)
        Fail(mt::kOutOfMemory);
    audioQueued_ += n;
    s.audioSamples += n;
    if (!silence)
        sourceSamples_ += n;
    EncodeAudioFromFifo(false);
}

// Silence in the input's own format, through the converter, so that it takes
// its place among the samples the converter still holds.
void Transcoder::FeedSilence(Segment& s, const AVFrame& like, std::int64_t us)
{
    std::int64_t left = av_rescale_q(us, kMicros, AVRational{1, like.sample_rate});
    if (left <= 0)
        return;
    FramePtr f(av_frame_alloc());
    if (!f)
        Fail(mt::kOutOfMemory);
    f->nb_samples = static_cast<int>(std::min<std::int64_t>(left, 8192));
    f->format = like.format;
    f->sample_rate = like.sample_rate;
    if (like.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&f->ch_layout, like.ch_layout.nb_channels);
    else
        av_channel_layout_copy(&f->ch_layout, &like.ch_layout);
    Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
    av_samples_set_silence(f->extended_data, 0, f->nb_samples, f->ch_layout.nb_channels,
                           static_cast<AVSampleFormat>(f->format));
    while (left > 0 && !s.audioDone && !Aborted()) {
        const int n = static_cast<int>(std::min<std::int64_t>(left, f->nb_samples));
        ConvertSound(s, f->extended_data, n, true);
        left -= n;
    }
}

// Sound goes where its timestamps put it: silence before late sound and in
// holes, overlaps dropped. The first frame is placed exactly; later ones only
// once they are off by more than a frame, as some containers round their times.
void Transcoder::HandleAudioFrame(Segment& s, AVFrame* frame)
{
    if (s.audioDone || frame->nb_samples <= 0 || frame->sample_rate <= 0)
        return;
    AVStream* st = s.ic->streams[s.aIdx];
    const std::int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const std::int64_t rel = ts == AV_NOPTS_VALUE ? 0 : av_rescale_q(ts, st->time_base, kMicros) - s.startUs;
    const std::int64_t dur = av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, kMicros);
    if (!s.audioStarted && ts != AV_NOPTS_VALUE && rel + dur <= 0)
        return; // wholly before the trimmed start
    const auto fedUs = [&s] {
        return s.audioFedBaseUs + (s.swrInRate > 0 ? av_rescale(s.audioFedSamples, 1000000, s.swrInRate) : 0);
    };
    if (!s.swr || frame->sample_rate != s.swrInRate || frame->ch_layout.nb_channels != s.swrInChannels ||
        frame->format != s.swrInFormat) {
        if (s.swr)
            Resample(s, nullptr); // what the old converter still holds
        s.audioFedBaseUs = fedUs();
        s.audioFedSamples = 0;
        OpenResampler(&s.swr, aenc_, frame);
        s.swrInRate = frame->sample_rate;
        s.swrInChannels = frame->ch_layout.nb_channels;
        s.swrInFormat = frame->format;
    }
    s.audioFrameUs = std::max(s.audioFrameUs, dur);
    std::int64_t skip = 0;
    if (ts != AV_NOPTS_VALUE) {
        const std::int64_t off = rel - fedUs();
        const std::int64_t tolerance =
            s.audioStarted ? std::max(dur, av_rescale_q(1, st->time_base, kMicros)) : 0;
        if (off > tolerance)
            FeedSilence(s, *frame, off);
        else if (-off > tolerance)
            skip = av_rescale_q(-off, kMicros, AVRational{1, frame->sample_rate});
    }
    s.audioStarted = true;
    if (skip >= frame->nb_samples || s.audioDone)
        return;
    if (skip == 0) {
        Resample(s, frame);
        return;
    }
    const std::vector<const uint8_t*> planes = PlanesFrom(frame, skip);
    ConvertSound(s, planes.data(), frame->nb_samples - static_cast<int>(skip), false);
}

void Transcoder::DecodeAndHandle(Segment& s, AVCodecContext* dec, const AVPacket* pkt, bool video)
{
    int r = avcodec_send_packet(dec, pkt);
    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) {
        s.lastError = r;
        if (++s.consecutiveErrors > kMaxConsecutiveDecodeErrors)
            Fail(mt::FormatText(mt::kCannotDecode, s.fileName, AvErrorText(r)));
        return;
    }
    for (;;) {
        r = avcodec_receive_frame(dec, frame_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        if (r < 0) {
            s.lastError = r;
            if (++s.consecutiveErrors > kMaxConsecutiveDecodeErrors)
                Fail(mt::FormatText(mt::kCannotDecode, s.fileName, AvErrorText(r)));
            continue;
        }
        s.consecutiveErrors = 0;
        if (video)
            HandleVideoFrame(s, frame_.get());
        else
            HandleAudioFrame(s, frame_.get());
        av_frame_unref(frame_.get());
    }
}

std::int64_t Transcoder::OutputUs() const
{
    std::int64_t us = 0;
    if (venc_)
        us = av_rescale_q(nextIndex_, av_inv_q(rate_), kMicros);
    if (aenc_)
        us = std::max(us, av_rescale_q(audioQueued_, AVRational{1, aenc_->sample_rate}, kMicros));
    return us;
}

void Transcoder::Report(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastReport_ < std::chrono::milliseconds(intervalMs_))
        return;
    lastReport_ = now;
    if (!progress_)
        return;
    EncoderProgress p;
    p.taskIndex = taskIndex_;
    p.fileIndex = currentInput_;
    p.frameNumber = framesWritten_;
    const double secs = std::chrono::duration<double>(now - started_).count();
    p.fps = secs > 0 ? framesWritten_ / secs : 0;
    p.quality = quality_;
    p.currentSize = bytesWritten_.load();
    p.currentDuration = totalUs_ > 0 ? std::min(OutputUs(), totalUs_) : OutputUs();
    p.bitRate = p.currentDuration > 0 ? p.currentSize * 8.0 * 1e6 / p.currentDuration : 0;
    p.totalDuration = totalUs_;
    // Two passes count as one task of twice the length.
    if (pass_.pass > 0) {
        p.totalDuration = 2 * totalUs_;
        if (pass_.pass == 2)
            p.currentDuration += totalUs_;
    }
    progress_(p);
}

void Transcoder::RunSegment(Segment& s)
{
    currentInput_ = s.index;
    s.limitUs = limitUs_ == INT64_MAX ? INT64_MAX : limitUs_ - offsetUs_;
    const std::int64_t partLength = inputs_.at(s.index).options.timeLength;
    if (plan_.options.join && partLength != kEncNoTime && partLength > 0)
        s.limitUs = std::min(s.limitUs, partLength);
    if (s.limitUs <= 0)
        return;
    PadAudioTo(offsetUs_);
    bool eof = false;
    while (!Aborted()) {
        if (!ctl_.WaitWhilePaused())
            break;
        if ((s.vIdx < 0 || s.videoDone) && (s.aIdx < 0 || s.audioDone))
            break;
        const int r = av_read_frame(s.ic, pkt_.get());
        if (r == AVERROR_EOF || (r < 0 && s.ic->pb && avio_feof(s.ic->pb) && !Aborted())) {
            eof = true;
            break;
        }
        if (r == AVERROR_EXIT && Aborted())
            break;
        if (r < 0)
            Fail(mt::FormatText(mt::kCannotReadQuoted, s.fileName, AvErrorText(r)));
        NoteRead(s, pkt_.get());
        if (pkt_->stream_index == s.vIdx && !s.videoDone)
            DecodeAndHandle(s, s.vdec, pkt_.get(), true);
        else if (pkt_->stream_index == s.aIdx && !s.audioDone)
            DecodeAndHandle(s, s.adec, pkt_.get(), false);
        else if (s.readsMore)
            HandleOtherPacket(s, pkt_.get());
        av_packet_unref(pkt_.get());
        Report(false);
    }
    av_packet_unref(pkt_.get());
    if (Aborted())
        return;
    // Whatever the decoders and filters still hold.
    if (s.vdec && !s.videoDone)
        DecodeAndHandle(s, s.vdec, nullptr, true);
    if (s.adec && !s.audioDone)
        DecodeAndHandle(s, s.adec, nullptr, false);
    if (s.chainReady) {
        Check(s.chain.Push(nullptr), mt::kFilteringFailed);
        DrainChain(s);
    }
    if (s.swr && !s.audioDone)
        Resample(s, nullptr);
    if (!s.extraIdx.empty())
        FlushExtras(s);
    FinishSegment(s, eof);
}

void Transcoder::HandleOtherPacket(Segment& s, const AVPacket* pkt)
{
    const int idx = pkt->stream_index;
    if (idx == s.burnIdx) {
        TakeBurnedSubtitle(s, pkt);
        return;
    }
    for (size_t k = 0; k < s.extraIdx.size(); ++k) {
        if (s.extraIdx[k] != idx || k >= extras_.size() || extras_[k].done)
            continue;
        AVCodecContext* dec = s.extraDec[k];
        if (avcodec_send_packet(dec, pkt) < 0)
            return; // a damaged packet of a further track costs that packet only
        while (avcodec_receive_frame(dec, frame_.get()) >= 0) {
            HandleExtraFrame(s, k, frame_.get());
            av_frame_unref(frame_.get());
        }
        return;
    }
    const auto o = std::find_if(subs_.begin(), subs_.end(), [idx](const SubtitleOut& x) { return x.inIdx == idx; });
    if (o == subs_.end() || pkt->pts == AV_NOPTS_VALUE)
        return;
    // Shifted to the trimmed start and cut at the trimmed end.
    const AVStream* ist = s.ic->streams[idx];
    std::int64_t start = av_rescale_q(pkt->pts, ist->time_base, kMicros) - s.startUs;
    std::int64_t dur = pkt->duration > 0 ? av_rescale_q(pkt->duration, ist->time_base, kMicros) : 0;
    if (dur > 0 ? start + dur <= 0 : start < 0)
        return;
    if (start >= s.limitUs)
        return;
    if (start < 0) {
        dur += start;
        start = 0;
    }
    if (dur > 0 && s.limitUs != INT64_MAX && start + dur > s.limitUs)
        dur = s.limitUs - start;
    PacketPtr out(av_packet_alloc());
    if (!out)
        Fail(mt::kOutOfMemory);
    if (!o->enc) {
        Check(av_packet_ref(out.get(), pkt), mt::kOutOfMemoryBecause);
    } else {
        AVSubtitle sub{};
        int got = 0;
        AVPacket* in = const_cast<AVPacket*>(pkt);
        if (avcodec_decode_subtitle2(o->dec, &sub, &got, in) < 0 || !got)
            return;
        sub.pts = start;
        if (dur > 0)
            sub.end_display_time = static_cast<uint32_t>(sub.start_display_time + dur / 1000);
        std::vector<uint8_t> buf(1 << 16);
        const int size = avcodec_encode_subtitle(o->enc, buf.data(), static_cast<int>(buf.size()), &sub);
        if (dur <= 0)
            dur = static_cast<std::int64_t>(sub.end_display_time - sub.start_display_time) * 1000;
        avsubtitle_free(&sub);
        if (size <= 0)
            return;
        Check(av_new_packet(out.get(), size), mt::kOutOfMemoryBecause);
        memcpy(out->data, buf.data(), size);
    }
    start += offsetUs_;
    out->pts = out->dts = av_rescale_q(start, kMicros, o->st->time_base);
    out->duration = av_rescale_q(dur, kMicros, o->st->time_base);
    out->stream_index = o->st->index;
    out->pos = -1;
    PostPacket(std::move(out));
}

// Track `track` (from 0 among the file's subtitle streams) is drawn into the
// pictures: a text one by libass in the chain, one of pictures here.
void Transcoder::SetupBurn(Segment& s, int track)
{
    std::vector<int> subtitles;
    for (unsigned i = 0; i < s.ic->nb_streams; ++i)
        if (s.ic->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            subtitles.push_back(static_cast<int>(i));
    if (track >= static_cast<int>(subtitles.size()))
        Fail(mt::FormatText(mt::kNoSubtitleToBurn, s.fileName, track + 1, subtitles.size()));
    const int idx = subtitles[track];
    const AVCodecDescriptor* d = avcodec_descriptor_get(s.ic->streams[idx]->codecpar->codec_id);
    if (d && (d->props & AV_CODEC_PROP_BITMAP_SUB))
        s.burnIdx = idx;
    else
        s.burnEntry = TextBurnEntry(s.fileName, track);
}

// Each display of a subtitle of pictures replaces the one before; one that
// shows nothing only ends it. Without an end of its own a display lasts its
// packet, else until the next one.
void Transcoder::TakeBurnedSubtitle(Segment& s, const AVPacket* pkt)
{
    AVSubtitle sub{};
    int got = 0;
    if (avcodec_decode_subtitle2(s.burnDec, &sub, &got, const_cast<AVPacket*>(pkt)) < 0 || !got)
        return; // a damaged subtitle costs that subtitle only
    const AVStream* st = s.ic->streams[s.burnIdx];
    const std::int64_t at = sub.pts != AV_NOPTS_VALUE   ? sub.pts
                            : pkt->pts != AV_NOPTS_VALUE ? av_rescale_q(pkt->pts, st->time_base, kMicros)
                                                         : AV_NOPTS_VALUE;
    if (at == AV_NOPTS_VALUE) {
        avsubtitle_free(&sub);
        return;
    }
    BurnedPicture b;
    b.startUs = at + static_cast<std::int64_t>(sub.start_display_time) * 1000;
    if (sub.end_display_time > sub.start_display_time && sub.end_display_time != UINT32_MAX)
        b.endUs = at + static_cast<std::int64_t>(sub.end_display_time) * 1000;
    else if (pkt->duration > 0 && pkt->pts != AV_NOPTS_VALUE)
        b.endUs = av_rescale_q(pkt->pts + pkt->duration, st->time_base, kMicros);
    for (BurnedPicture& earlier : s.burned)
        earlier.endUs = std::min(earlier.endUs, b.startUs);
    b.picture = SubtitlePicture(sub, &b.x, &b.y);
    avsubtitle_free(&sub);
    if (!b.picture || b.endUs <= b.startUs)
        return;
    b.id = s.burnedCount++;
    s.burned.push_back(std::move(b));
}

// `sourceUs`: the picture's time in the source, as the subtitles are timed.
void Transcoder::BurnInto(Segment& s, AVFrame* frame, std::int64_t sourceUs)
{
    while (!s.burned.empty() && s.burned.front().endUs <= sourceUs)
        s.burned.pop_front();
    if (s.burned.empty() || s.burned.front().startUs > sourceUs) {
        s.overlay.reset();
        return;
    }
    const BurnedPicture& b = s.burned.front();
    if (!s.overlay || s.overlayFor != b.id || frame->width != s.overlayIn.width ||
        frame->height != s.overlayIn.height || frame->format != s.overlayIn.format) {
        FrameFormat in;
        in.width = frame->width;
        in.height = frame->height;
        in.format = static_cast<AVPixelFormat>(frame->format);
        in.timeBase = s.ic->streams[s.vIdx]->time_base;
        in.sampleAspect = frame->sample_aspect_ratio;
        // A subtitle made for a picture of another size (its canvas) is
        // scaled with its place to this one.
        const int canvasW = s.burnDec->width > 0 ? s.burnDec->width : frame->width;
        const int canvasH = s.burnDec->height > 0 ? s.burnDec->height : frame->height;
        const auto across = [](int v, int to, int from) {
            return static_cast<int>(av_rescale(v, to, from));
        };
        const int w = std::max(1, across(b.picture->width, frame->width, canvasW));
        const int h = std::max(1, across(b.picture->height, frame->height, canvasH));
        s.overlay = std::make_unique<PictureOverlay>();
        std::string err;
        if (!s.overlay->Init(in, b.picture.get(), across(b.x, frame->width, canvasW),
                             across(b.y, frame->height, canvasH), w, h, &err))
            Fail(mt::FormatText(mt::kInputFailed, s.fileName, err));
        s.overlayFor = b.id;
        s.overlayIn = in;
    }
    Check(s.overlay->Apply(frame), mt::kBurningFailed);
}

void Transcoder::HandleExtraFrame(Segment& s, size_t k, AVFrame* frame)
{
    SoundOut& t = extras_[k];
    if (t.done || frame->nb_samples <= 0 || frame->sample_rate <= 0)
        return;
    AVStream* st = s.ic->streams[s.extraIdx[k]];
    const std::int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const std::int64_t rel = ts == AV_NOPTS_VALUE ? 0 : av_rescale_q(ts, st->time_base, kMicros) - s.startUs;
    const std::int64_t dur = av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, kMicros);
    if (!t.started && ts != AV_NOPTS_VALUE && rel + dur <= 0)
        return; // wholly before the trimmed start
    if (!t.swr || frame->sample_rate != t.inRate || frame->ch_layout.nb_channels != t.inChannels ||
        frame->format != t.inFormat) {
        if (t.swr)
            ConvertExtra(s, k, nullptr, 0);
        OpenResampler(&t.swr, t.enc, frame);
        t.inRate = frame->sample_rate;
        t.inChannels = frame->ch_layout.nb_channels;
        t.inFormat = frame->format;
    }
    std::int64_t skip = 0;
    if (!t.started && ts != AV_NOPTS_VALUE) {
        if (rel > 0) { // a track that starts late begins with silence
            const int n = static_cast<int>(av_rescale_q(rel, kMicros, AVRational{1, t.enc->sample_rate}));
            if (n > 0) {
                FramePtr f(av_frame_alloc());
                f->nb_samples = n;
                f->format = t.enc->sample_fmt;
                av_channel_layout_copy(&f->ch_layout, &t.enc->ch_layout);
                Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
                av_samples_set_silence(f->extended_data, 0, n, t.enc->ch_layout.nb_channels, t.enc->sample_fmt);
                if (av_audio_fifo_write(t.fifo, reinterpret_cast<void**>(f->extended_data), n) != n)
                    Fail(mt::kOutOfMemory);
                t.queued += n;
            }
        } else if (rel < 0) {
            skip = av_rescale_q(-rel, kMicros, AVRational{1, frame->sample_rate});
        }
    }
    t.started = true;
    if (skip >= frame->nb_samples)
        return;
    const std::vector<const uint8_t*> planes = PlanesFrom(frame, skip);
    ConvertExtra(s, k, planes.data(), frame->nb_samples - static_cast<int>(skip));
}

// Samples of a further track (null data: what its converter still holds)
// into its FIFO, up to the segment's limit.
void Transcoder::ConvertExtra(Segment& s, size_t k, const uint8_t* const* data, int samples)
{
    SoundOut& t = extras_[k];
    const int inSamples = data ? samples : 0;
    const int capacity = swr_get_out_samples(t.swr, inSamples);
    if (capacity <= 0)
        return;
    FramePtr f(av_frame_alloc());
    if (!f)
        Fail(mt::kOutOfMemory);
    f->nb_samples = capacity;
    f->format = t.enc->sample_fmt;
    av_channel_layout_copy(&f->ch_layout, &t.enc->ch_layout);
    Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
    int n = swr_convert(t.swr, f->extended_data, capacity, const_cast<const uint8_t**>(data), inSamples);
    Check(n, mt::kSoundConversionFailed);
    const std::int64_t limit = s.limitUs == INT64_MAX
                                   ? INT64_MAX
                                   : av_rescale_q(s.limitUs, kMicros, AVRational{1, t.enc->sample_rate});
    if (t.queued + n >= limit) {
        n = static_cast<int>(std::max<std::int64_t>(0, limit - t.queued));
        t.done = true;
    }
    if (n <= 0)
        return;
    if (av_audio_fifo_write(t.fifo, reinterpret_cast<void**>(f->extended_data), n) != n)
        Fail(mt::kOutOfMemory);
    t.queued += n;
    EncodeExtraFromFifo(k, false);
}

void Transcoder::EncodeExtraFromFifo(size_t k, bool final)
{
    SoundOut& t = extras_[k];
    while (av_audio_fifo_size(t.fifo) >= t.frameSize || (final && av_audio_fifo_size(t.fifo) > 0)) {
        const int n = std::min(t.frameSize, av_audio_fifo_size(t.fifo));
        FramePtr f(av_frame_alloc());
        f->nb_samples = n;
        f->format = t.enc->sample_fmt;
        f->sample_rate = t.enc->sample_rate;
        av_channel_layout_copy(&f->ch_layout, &t.enc->ch_layout);
        Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
        if (av_audio_fifo_read(t.fifo, reinterpret_cast<void**>(f->extended_data), n) != n)
            Fail(mt::kSoundBufferError);
        f->pts = t.sent;
        t.sent += n;
        PostToEncoder(f.get(), false, static_cast<int>(k) + 1);
    }
}

void Transcoder::FlushExtras(Segment& s)
{
    for (size_t k = 0; k < s.extraIdx.size() && k < extras_.size(); ++k) {
        if (extras_[k].done)
            continue;
        AVCodecContext* dec = s.extraDec[k];
        if (avcodec_send_packet(dec, nullptr) >= 0)
            while (avcodec_receive_frame(dec, frame_.get()) >= 0) {
                HandleExtraFrame(s, k, frame_.get());
                av_frame_unref(frame_.get());
            }
        if (extras_[k].swr && !extras_[k].done)
            ConvertExtra(s, k, nullptr, 0);
    }
}

void Transcoder::FinishSegment(Segment& s, bool eof)
{
    if (s.vIdx >= 0 && s.videoEndRel < 0 && s.lastError < 0)
        Fail(mt::FormatText(mt::kGaveNoPictureBecause, s.fileName, AvErrorText(s.lastError)));
    // Pictures may be missing after a start the user set late in the file; from
    // the beginning, a picture stream that yields nothing is a damaged file.
    if (s.vIdx >= 0 && s.videoEndRel < 0 && s.timeStart == 0)
        Fail(mt::FormatText(mt::kGaveNoPicture, s.fileName));
    if (venc_ && s.videoEndRel >= 0)
        EmitPendingUntil(av_rescale_q_rnd(offsetUs_ + s.videoEndRel, kMicros, av_inv_q(rate_), AV_ROUND_NEAR_INF));
    const std::int64_t audioRel = aenc_ ? av_rescale_q(s.audioSamples, AVRational{1, aenc_->sample_rate}, kMicros) : 0;
    // Parts keep picture and sound together: black for a part without
    // pictures, silence for a part without sound.
    if (venc_ && s.videoEndRel < 0 && audioRel > 0)
        ShowBlack(offsetUs_, offsetUs_ + audioRel);
    if (aenc_ && s.aIdx < 0 && s.videoEndRel > 0)
        PadAudioTo(offsetUs_ + s.videoEndRel);
    const bool limited = s.limitUs != INT64_MAX && (s.videoDone || s.audioDone);
    if (eof && !limited)
        CheckReadToEnd(s, audioRel);
    offsetUs_ = OutputUs();
}

// The time a segment's streams declare they end, from the file's time 0; 0
// when none is known.
std::int64_t DeclaredEnd(const Segment& s)
{
    const std::int64_t fileStart = s.startUs - s.timeStart;
    const bool avi = std::string(s.ic->iformat->name) == "avi";
    std::int64_t end = 0;
    for (int idx : {s.vIdx, s.aIdx}) {
        if (idx < 0)
            continue;
        AVStream* st = s.ic->streams[idx];
        const std::int64_t start =
            st->start_time != AV_NOPTS_VALUE ? av_rescale_q(st->start_time, st->time_base, kMicros) : fileStart;
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            end = std::max(end, start + av_rescale_q(st->duration, st->time_base, kMicros) - fileStart);
        // AVI's header counts its frames, one tick each; the reader shortens
        // the duration of a cut file to what it finds, not the count.
        if (avi && idx == s.vIdx && st->nb_frames > 0)
            end = std::max(end, start + av_rescale_q(st->nb_frames, st->time_base, kMicros) - fileStart);
    }
    return end > 0 ? end : ContentLength(s.ic);
}

std::string ClockMs(std::int64_t us)
{
    char ms[8];
    snprintf(ms, sizeof ms, ".%03lld", static_cast<long long>(std::max<std::int64_t>(0, us) / 1000 % 1000));
    return Clock(us) + ms;
}

// Decoders drop what encoders padded at the ends (MP3's delay and padding),
// which the declared length counts: what was read is measured by the packets.
void Transcoder::NoteRead(Segment& s, const AVPacket* pkt)
{
    if ((pkt->stream_index != s.vIdx && pkt->stream_index != s.aIdx) || pkt->pts == AV_NOPTS_VALUE)
        return;
    AVStream* st = s.ic->streams[pkt->stream_index];
    const std::int64_t end = av_rescale_q(pkt->pts + std::max<std::int64_t>(0, pkt->duration), st->time_base, kMicros);
    s.readEndRel = std::max(s.readEndRel, end - s.startUs);
}

// An untrimmed input whose readable part ends more than a frame before the
// length it declares is damaged or incomplete: the output would be silently
// short. A length only estimated from the bit rate promises nothing.
void Transcoder::CheckReadToEnd(const Segment& s, std::int64_t audioRel)
{
    if (s.ic->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return;
    const std::int64_t declared = DeclaredEnd(s);
    if (declared <= 0)
        return;
    const std::int64_t got = std::max({s.videoEndRel, audioRel, s.readEndRel}) + s.timeStart;
    std::int64_t frameUs = 0;
    if (s.vIdx >= 0)
        frameUs = s.videoFrameUs;
    if (s.aIdx >= 0)
        frameUs = std::max(frameUs, s.audioFrameUs);
    // A millisecond more for the times containers store rounded.
    if (got + frameUs + 1000 >= declared)
        return;
    char missing[32];
    snprintf(missing, sizeof missing, "%.2f", (declared - got) / 1e6);
    Fail(mt::FormatText(mt::kEndsEarly, s.fileName, ClockMs(got), ClockMs(declared), missing));
}

void Transcoder::ShowBlack(std::int64_t fromUs, std::int64_t toUs)
{
    FramePtr black(av_frame_alloc());
    if (!black)
        Fail(mt::kOutOfMemory);
    black->format = encFormat_;
    black->width = width_;
    black->height = height_;
    Check(av_frame_get_buffer(black.get(), 0), mt::kOutOfMemoryBecause);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(encFormat_);
    const bool fullRange = d && std::string(d->name).rfind("yuvj", 0) == 0;
    ptrdiff_t lines[4];
    for (int i = 0; i < 4; ++i)
        lines[i] = black->linesize[i];
    Check(av_image_fill_black(black->data, lines, encFormat_, fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG, width_,
                              height_),
          mt::kCannotMakeBlack);
    PlaceVideoFrame(black.get(), av_rescale_q_rnd(fromUs, kMicros, av_inv_q(rate_), AV_ROUND_NEAR_INF));
    EmitPendingUntil(av_rescale_q_rnd(toUs, kMicros, av_inv_q(rate_), AV_ROUND_NEAR_INF));
}

std::string Transcoder::FirstInputWith(bool video) const
{
    for (int i : order_)
        if (video ? inputs_[i].hasVideo : inputs_[i].hasAudio)
            return inputs_[i].options.fileName;
    return inputs_.empty() ? std::string() : inputs_.front().options.fileName;
}

void Transcoder::Finish()
{
    // An output stream set up for pictures or sound that got none of them
    // would be a file that only looks converted.
    if (venc_ && sourcePictures_ == 0)
        Fail(mt::FormatText(mt::kGaveNoPicture, FirstInputWith(true)));
    if (aenc_ && sourceSamples_ == 0)
        Fail(mt::FormatText(mt::kGaveNoSound, FirstInputWith(false)));
    if (venc_) {
        if (pending_ && !pendingSent_)
            EmitPendingUntil(nextIndex_ + 1);
        EncodeVideo(nullptr);
    }
    if (aenc_) {
        EncodeAudioFromFifo(true);
        EncodeAudio(nullptr);
    }
    for (size_t k = 0; k < extras_.size(); ++k)
        if (extras_[k].enc) {
            EncodeExtraFromFifo(k, true);
            PostToEncoder(nullptr, false, static_cast<int>(k) + 1);
        }
    WaitForEncoder();
    StopEncoding();
    Check(av_write_trailer(oc_), mt::kCannotFinish, plan_.options.fileName);
    oc_->pb = nullptr;
    if (pass_.pass == 1)
        return;
    std::string err;
    if (!part_.Close(&err) || !part_.Place(plan_.options.fileName, plan_.options.overwrite, &written_, &err))
        Fail(mt::FormatText(mt::kCannotWrite, plan_.options.fileName, err));
}

void Transcoder::Cleanup()
{
    StopEncoding();
    setupSegment_.reset();
    if (oc_) {
        oc_->pb = nullptr; // the part file's own
        avformat_free_context(oc_);
        oc_ = nullptr;
    }
    part_.Discard();
    if (nullIo_) {
        av_freep(&nullIo_->buffer);
        avio_context_free(&nullIo_);
    }
    avcodec_free_context(&venc_);
    avcodec_free_context(&aenc_);
    av_audio_fifo_free(fifo_);
    fifo_ = nullptr;
    for (SoundOut& t : extras_) {
        avcodec_free_context(&t.enc);
        swr_free(&t.swr);
        av_audio_fifo_free(t.fifo);
        t.fifo = nullptr;
    }
    extras_.clear();
    for (SubtitleOut& o : subs_) {
        avcodec_free_context(&o.dec);
        avcodec_free_context(&o.enc);
    }
    subs_.clear();
    if (!convBuf_.empty())
        av_freep(&convBuf_[0]);
    convBuf_.clear();
}

TaskResult Transcoder::Run()
{
    TaskResult result;
    try {
        if (!pkt_ || !outPkt_ || !frame_ || !filtered_)
            Fail(mt::kOutOfMemory);
        const int count = plan_.options.join ? static_cast<int>(inputs_.size()) : 1;
        for (int i = 0; i < count; ++i)
            order_.push_back(i);
        const EncoderOutput& o = plan_.options;
        if (o.timeLength != kEncNoTime && o.timeLength > 0)
            limitUs_ = o.timeLength;
        for (int i : order_) {
            const InputInfo& in = inputs_[i];
            const std::int64_t start = in.options.timeStart > 0 && in.options.timeStart != kEncNoTime ? in.options.timeStart : 0;
            std::int64_t part = in.duration > 0 ? std::max<std::int64_t>(0, in.duration - start) : 0;
            if (o.join && in.options.timeLength != kEncNoTime && in.options.timeLength > 0)
                part = part > 0 ? std::min(part, in.options.timeLength) : in.options.timeLength;
            totalUs_ += part;
            partUs_.push_back(part);
        }
        if (limitUs_ != INT64_MAX)
            totalUs_ = totalUs_ > 0 ? std::min(totalUs_, limitUs_) : limitUs_;

        ReturnFreedMemory();
        SetupOutput();
        ReturnFreedMemory();
        StartEncoding();
        for (int i : order_) {
            if (Aborted())
                break;
            auto s = SegmentToRead(i);
            RunSegment(*s);
            if (offsetUs_ >= limitUs_)
                break;
        }
        if (Aborted()) {
            result.aborted = true;
            Cleanup();
            return result;
        }
        Finish();
        Report(true);
        result.ok = true;
        result.outputFile = written_;
    } catch (const Failure& f) {
        result.aborted = Aborted();
        result.error = f.message;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    Cleanup();
    return result;
}

} // namespace

bool ProbeInput(const EncoderInput& input, InputInfo* info, std::string* error, bool keepOpen)
{
    AVFormatContext* ic = nullptr;
    if (!OpenInputFile(input, nullptr, &ic, error))
        return false;
    *info = InputInfo{};
    info->options = input;
    info->hasVideo = BestStream(ic, AVMEDIA_TYPE_VIDEO) >= 0;
    info->hasAudio = BestStream(ic, AVMEDIA_TYPE_AUDIO) >= 0;
    info->duration = ContentLength(ic);
    info->soundTracks = static_cast<int>(SoundStreams(ic).size());
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        const AVCodecParameters* par = ic->streams[i]->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id);
        info->subtitles.push_back({par->codec_id, d && (d->props & AV_CODEC_PROP_BITMAP_SUB)});
    }
    info->chapters = static_cast<int>(ic->nb_chapters);
    const std::int64_t fileStart = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
    for (unsigned i = 0; i < ic->nb_chapters; ++i) {
        const AVChapter* c = ic->chapters[i];
        InputInfo::Chapter ch;
        ch.startUs = av_rescale_q(c->start, c->time_base, kMicros) - fileStart;
        ch.endUs = av_rescale_q(c->end, c->time_base, kMicros) - fileStart;
        if (const AVDictionaryEntry* t = av_dict_get(c->metadata, "title", nullptr, 0))
            ch.title = t->value;
        info->chapterList.push_back(ch);
    }
    for (const AVDictionaryEntry* t = nullptr; (t = av_dict_get(ic->metadata, "", t, AV_DICT_IGNORE_SUFFIX));)
        info->tags.emplace_back(t->key, t->value);
    if (input.soundTrack >= info->soundTracks && info->soundTracks > 0) {
        avformat_close_input(&ic);
        *error = mt::FormatText(mt::kNoSoundTrack, input.fileName, input.soundTrack + 1, info->soundTracks);
        return false;
    }
    if (!info->hasVideo && !info->hasAudio) {
        avformat_close_input(&ic);
        *error = mt::FormatText(mt::kNeitherPicturesNorSound, input.fileName);
        return false;
    }
    if (keepOpen)
        info->opened = std::make_shared<OpenedInput>(ic, input.fileName);
    else
        avformat_close_input(&ic);
    return true;
}

int Transcoder::NullWrite(void* opaque, std::uint8_t*, int size)
{
    auto* t = static_cast<Transcoder*>(opaque);
    t->nullPos_ += size;
    t->nullEnd_ = std::max(t->nullEnd_, t->nullPos_);
    return size;
}

std::int64_t Transcoder::NullSeek(void* opaque, std::int64_t offset, int whence)
{
    auto* t = static_cast<Transcoder*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return t->nullEnd_;
    case SEEK_SET:
        t->nullPos_ = offset;
        break;
    case SEEK_CUR:
        t->nullPos_ += offset;
        break;
    case SEEK_END:
        t->nullPos_ = t->nullEnd_ + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return t->nullPos_;
}

TaskResult RunTask(int taskIndex, const std::vector<InputInfo>& inputs, const OutputPlan& plan, TaskControl& ctl,
                   int progressIntervalMs, const ProgressFn& progress)
{
    if (static_cast<RateMode>(plan.options.videoRateMode) != RateMode::TwoPass || !plan.videoCodec) {
        Transcoder t(taskIndex, inputs, plan, ctl, progressIntervalMs, progress);
        return t.Run();
    }
    StatsFolder folder;
    TaskResult result;
    if (!folder.Create(&result.error))
        return result;
    PassSetup pass;
    pass.pass = 1;
    pass.statsFile = folder.Path() + "/pass.log";
    // The first pass reads the pictures only.
    OutputPlan first = plan;
    first.audioCodec = nullptr;
    {
        Transcoder t(taskIndex, inputs, first, ctl, progressIntervalMs, progress, pass);
        result = t.Run();
        if (!result.ok)
            return result;
        pass.statsIn = t.Stats();
    }
    if (!KeepsStatsInFile(plan.videoCodec) && pass.statsIn.empty()) {
        result = {};
        result.error = mt::FormatText(mt::kNoFirstPassStatistics, plan.videoCodec->name);
        return result;
    }
    pass.pass = 2;
    Transcoder t(taskIndex, inputs, plan, ctl, progressIntervalMs, progress, pass);
    return t.Run();
}

} // namespace qm::media
