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

OpenedInput::OpenedInput(AVFormatContext* ic, const std::string& path) : m_ic(ic)
{
    m_known = Look(path, &m_identity);
}

OpenedInput::~OpenedInput()
{
    if (AVFormatContext* ic = m_ic.exchange(nullptr))
        avformat_close_input(&ic);
}

// Fills `id` with what tells one file state from another; false when stat fails, and `id` is then
// left as it was.
bool OpenedInput::Look(const std::string& path, Identity* id)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    id->device = st.st_dev;
    id->inode = st.st_ino;
    id->size = st.st_size;
    // Nanoseconds since the epoch in one number: 2 s and 5 ns become 2000000005. The cast comes
    // before the multiplication so that the product is formed in 64 bits.
    id->modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

AVFormatContext* OpenedInput::Take(const std::string& path)
{
    AVFormatContext* ic = m_ic.exchange(nullptr);
    if (!ic)
        return nullptr;
    // A file removed, replaced or changed since it was opened is read as the
    // name gives it now.
    Identity now;
    if (!m_known || !Look(path, &now) || !(now == m_identity)) {
        avformat_close_input(&ic);
        return nullptr;
    }
    return ic;
}

// Blocks while the task is paused and tells whether it should go on. The condition is tested again
// only on a wake-up, so code that clears `paused` or sets `abort` has to notify `wake`; an abort
// ends the wait even if the task is still paused.
bool TaskControl::WaitWhilePaused()
{
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return !paused || abort.load(); });
    return !abort.load();
}

namespace {

constexpr AVRational kMicros{1, 1000000};
// Every decoded frame sets the count back to zero, and the test is "greater than", so the 21st
// error in a row ends the task while scattered damage is passed over.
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

// Formats microseconds for messages: 3725000000 is 3725 s and gives 01:02:05. Negative times show
// as 00:00:00, and hours simply grow past two digits.
std::string Clock(std::int64_t us)
{
    const std::int64_t s = std::max<std::int64_t>(0, us / 1000000);
    char buf[32];
    snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
             static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

// libavformat polls this during blocking input and output; a non-zero answer makes the call return
// early, so an abort does not have to wait for a slow read. `opaque` must be a TaskControl that
// outlives the format context.
int InterruptCallback(void* opaque)
{
    return static_cast<TaskControl*>(opaque)->abort.load() ? 1 : 0;
}

// av_frame_free wants the address of a pointer; it clears the deleter's own copy, which is about
// to vanish anyway.
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// What Fail and Check throw. Run catches it on the reading thread and EncoderLoop on the encoding
// thread; one that escaped the latter would end the whole program.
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
    // Stream indexes in `ic`; -1 means that kind of stream is not read from this input.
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
    // Length of one source picture, used when a frame carries no duration. The default of 40000 is
    // 25 pictures a second.
    std::int64_t videoFrameUs = 40000;
    // Segment time at which the furthest accepted picture ends. It stays -1 until one is accepted,
    // which FinishSegment reads as "no picture".
    std::int64_t videoEndRel = -1;
    bool videoStarted = false;
    // Taken off each picture's time so that the first one after a trimmed start lands on segment
    // time 0.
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
    // Kept even when later frames decode well, so that FinishSegment can give a reason if no
    // picture was accepted.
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
    // Cover art is stored as a video stream of one picture. Counting it as video would turn a
    // music file into a film, so such an input is treated as having no pictures.
    if (type == AVMEDIA_TYPE_VIDEO && (ic->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return -1;
    return i;
}

// The average rate is preferred, then the stream's base rate, then 25. Rates of 1000 and more are
// not believed: an average of 90000/1 falls through to the next choice. The result is always
// positive, so callers may invert it.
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
        : m_taskIndex(taskIndex), m_inputs(inputs), m_plan(plan), m_ctl(ctl), m_intervalMs(intervalMs),
          m_progress(progress), m_pass(pass)
    {
    }
    ~Transcoder() { Cleanup(); }

    TaskResult Run();
    // What a first pass's encoder handed over in stats_out.
    const std::string& Stats() const { return m_stats; }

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
    bool Aborted() const { return m_ctl.abort.load(); }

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

    int m_taskIndex;
    const std::vector<InputInfo>& m_inputs;
    const OutputPlan& m_plan;
    TaskControl& m_ctl;
    int m_intervalMs;
    const ProgressFn& m_progress;
    PassSetup m_pass;
    std::string m_stats;
    AVIOContext* m_nullIo = nullptr; // a first pass writes nothing
    std::int64_t m_nullPos = 0, m_nullEnd = 0;
    static int NullWrite(void* opaque, std::uint8_t*, int size);
    static std::int64_t NullSeek(void* opaque, std::int64_t offset, int whence);

    std::vector<int> m_order; // inputs read, in order
    // The first input as the set-up opened it, kept for reading: opening and
    // analysing a file again costs as much as a second of sound to convert.
    std::unique_ptr<Segment> m_setupSegment;
    PartFile m_part;          // the output while it is written
    std::string m_written;    // where the finished output went
    AVFormatContext* m_oc = nullptr;
    AVCodecContext* m_venc = nullptr;
    AVCodecContext* m_aenc = nullptr;
    AVStream* m_vst = nullptr;
    AVStream* m_ast = nullptr;
    PacketPtr m_pkt{av_packet_alloc()};
    PacketPtr m_outPkt{av_packet_alloc()};
    FramePtr m_frame{av_frame_alloc()};
    FramePtr m_filtered{av_frame_alloc()};

    // Video: constant frame rate output, frame index = pts in 1/rate.
    AVRational m_rate{25, 1};
    int m_width = 0, m_height = 0;
    AVPixelFormat m_encFormat = AV_PIX_FMT_NONE;
    AVRational m_sar{0, 1};
    // Interlaced pictures written as fields (formats interlaced by nature),
    // in this order; otherwise interlaced sources are deinterlaced.
    bool m_keepFields = false;
    AVFieldOrder m_fieldOrder = AV_FIELD_UNKNOWN;
    int m_keepHeight = 0; // the source's picture height the fields are kept for
    std::string m_chainText;  // the output's chain, with its scale
    std::string m_scaleText;  // the scale to the output's size, or empty
    FramePtr m_pending;
    bool m_pendingSent = false;
    std::int64_t m_nextIndex = 0;
    std::int64_t m_framesWritten = 0;
    std::int64_t m_sourcePictures = 0; // pictures that came from the inputs
    std::int64_t m_sourceSamples = 0;  // sound samples that came from the inputs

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
    std::thread m_encoder;
    std::mutex m_encMutex;
    std::condition_variable m_encWake; // the encoding thread: work or stop
    std::condition_variable m_encRoom; // the reading thread: room, all done, or failed
    bool m_encWaitingForRoom = false;
    std::deque<EncodeItem> m_encQueue;
    size_t m_encPictures = 0; // queued items holding a picture
    bool m_encBusy = false;
    bool m_encStop = false;
    bool m_encFailed = false;
    std::string m_encError;
    std::atomic<std::int64_t> m_bytesWritten{0};

    // Audio: samples pass through a FIFO into encoder-sized frames.
    AVAudioFifo* m_fifo = nullptr;
    std::int64_t m_audioQueued = 0; // samples ever put into the FIFO
    std::int64_t m_audioSent = 0;   // samples sent to the encoder
    int m_frameSize = 1024;
    std::vector<uint8_t*> m_convBuf;
    int m_convCapacity = 0;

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
    std::vector<SoundOut> m_extras;
    // Subtitle tracks: copied, or turned into the text form the container takes.
    struct SubtitleOut {
        int inIdx = -1;
        AVStream* st = nullptr;
        AVCodecContext* dec = nullptr;
        AVCodecContext* enc = nullptr;
    };
    std::vector<SubtitleOut> m_subs;
    std::vector<std::int64_t> m_partUs; // each input's length in the output, 0 unknown

    std::int64_t m_offsetUs = 0; // output time where the current segment starts
    std::int64_t m_limitUs = INT64_MAX;
    std::int64_t m_totalUs = 0;
    int m_currentInput = 0;
    std::atomic<double> m_quality{0};
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastReport = m_started;
};

std::unique_ptr<Segment> Transcoder::OpenSegment(int index, bool forSetup)
{
    auto s = std::make_unique<Segment>();
    const EncoderInput& in = m_inputs.at(index).options;
    s->index = index;
    s->fileName = in.fileName;
    std::string err;
    const std::shared_ptr<OpenedInput>& opened = m_inputs.at(index).opened;
    if (AVFormatContext* ic = opened ? opened->Take(in.fileName) : nullptr) {
        s->ic = ic;
        s->ic->interrupt_callback.callback = InterruptCallback;
        s->ic->interrupt_callback.opaque = &m_ctl;
    } else if (!OpenInputFile(in, &m_ctl, &s->ic, &err)) {
        Fail(err);
    }
    if (m_venc || (forSetup && m_plan.videoCodec))
        s->vIdx = BestStream(s->ic, AVMEDIA_TYPE_VIDEO);
    if (m_aenc || (forSetup && m_plan.audioCodec))
        s->aIdx = ChosenSoundStream(s->ic, in.soundTrack);
    const bool first = index == m_order.front();
    if (first && m_plan.allSoundTracks && s->aIdx >= 0 && (forSetup || !m_extras.empty()))
        for (int i : SoundStreams(s->ic))
            if (i != s->aIdx)
                s->extraIdx.push_back(i);
    if (first && m_plan.subtitles && (forSetup || !m_subs.empty()))
        for (unsigned i = 0; i < s->ic->nb_streams; ++i) {
            const AVCodecParameters* par = s->ic->streams[i]->codecpar;
            if (par->codec_type == AVMEDIA_TYPE_SUBTITLE && SubtitleCodecFor(m_plan.muxer, par->codec_id) != 0)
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
    std::unique_ptr<Segment> s = std::move(m_setupSegment);
    // The set-up's segment serves when it chose the streams the run reads;
    // only what the set-up made of its pictures is started again.
    if (s && s->index == index && s->vIdx == (m_venc ? BestStream(s->ic, AVMEDIA_TYPE_VIDEO) : -1) &&
        s->aIdx == (m_aenc ? ChosenSoundStream(s->ic, m_inputs.at(index).options.soundTrack) : -1) &&
        s->extraIdx.size() == m_extras.size() && s->subIdx.size() == m_subs.size()) {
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
    m_rate = m_plan.frameRate.num > 0 ? m_plan.frameRate : StreamRate(ist);
    if (const AVRational* supported = m_plan.videoCodec->supported_framerates)
        m_rate = supported[av_find_nearest_q_idx(m_rate, supported)];
    const AVPixelFormat srcFormat = s.vdec->pix_fmt != AV_PIX_FMT_NONE ? s.vdec->pix_fmt : AV_PIX_FMT_YUV420P;
    m_encFormat = DevicePixelFormat(m_plan.videoCodec, srcFormat);
    if (m_plan.width > 0)
        m_scaleText = "scale=" + std::to_string(m_plan.width) + ":" + std::to_string(m_plan.height);
    m_chainText = m_plan.options.videoFilters;
    if (!m_scaleText.empty())
        m_chainText += (m_chainText.empty() ? "" : ",") + m_scaleText;
    ChooseFieldHandling(s);
    InitChain(s, nullptr);
    const FrameFormat& out = s.chain.Output();
    m_width = out.width;
    m_height = out.height;
    // Fields survive only a chain that keeps every picture row where it was.
    if (m_keepFields && m_height != m_keepHeight)
        m_keepFields = false;
    if (m_plan.squarePixels)
        m_sar = {1, 1};
    else if (m_plan.displayAspect.num > 0)
        m_sar = av_mul_q(m_plan.displayAspect, AVRational{m_height, m_width});
    else
        m_sar = out.sampleAspect;
    if (m_sar.num > 0 && m_sar.den > 0)
        av_reduce(&m_sar.num, &m_sar.den, m_sar.num, m_sar.den, 255);
    else
        m_sar = {0, 1};

    m_venc = avcodec_alloc_context3(m_plan.videoCodec);
    if (!m_venc)
        Fail(mt::kOutOfMemory);
    m_venc->width = m_width;
    m_venc->height = m_height;
    m_venc->pix_fmt = m_encFormat;
    m_venc->time_base = av_inv_q(m_rate);
    m_venc->framerate = m_rate;
    m_venc->sample_aspect_ratio = m_sar;
    m_venc->thread_count = 0;
    SetColourDescription(s);
    if (m_keepFields) {
        m_venc->field_order = m_fieldOrder;
        m_venc->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
    }
    if (m_plan.options.videoBitrate > 0)
        m_venc->bit_rate = m_plan.options.videoBitrate;
    ApplyRateControl(m_venc, m_plan.options, m_pass);
    if (m_plan.videoTag)
        m_venc->codec_tag = m_plan.videoTag;
    if (m_oc->oformat->flags & AVFMT_GLOBALHEADER)
        m_venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!m_plan.preset.empty())
        av_opt_set(m_venc->priv_data, "preset", m_plan.preset.c_str(), 0);
    SetProfileAndLevel(); // before the further options, which may name their own
    for (const ExtOption& o : m_plan.ext) {
        if (o.target != 'v')
            continue;
        if (o.name == "qscale") {
            m_venc->flags |= AV_CODEC_FLAG_QSCALE;
            m_venc->global_quality = static_cast<int>(FF_QP2LAMBDA * strtod(o.value.c_str(), nullptr));
        } else {
            Check(av_opt_set(m_venc, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN),
                  mt::kFurtherOptionFailed, o.name);
        }
    }
    Check(avcodec_open2(m_venc, m_plan.videoCodec, nullptr),
          mt::kCannotOpenVideoEncoder, m_plan.videoCodec->name, m_width, m_height);
    m_vst = avformat_new_stream(m_oc, nullptr);
    if (!m_vst)
        Fail(mt::kOutOfMemory);
    Check(avcodec_parameters_from_context(m_vst->codecpar, m_venc), mt::kVideoStreamFailed);
    m_vst->time_base = m_venc->time_base;
    m_vst->avg_frame_rate = m_rate;
    m_vst->sample_aspect_ratio = m_sar;
}

// A sound encoder with the output's settings for pictures of `dec`'s sound.
AVCodecContext* Transcoder::OpenSoundEncoder(AVCodecContext* dec)
{
    const AVCodec* codec = m_plan.audioCodec;
    int rate = m_plan.options.audioSampleRate > 0 ? m_plan.options.audioSampleRate : dec->sample_rate;
    if (rate <= 0)
        rate = 44100;
    if (codec->supported_samplerates) {
        int best = codec->supported_samplerates[0];
        for (const int* r = codec->supported_samplerates; *r; ++r)
            if (std::abs(*r - rate) < std::abs(best - rate))
                best = *r;
        rate = best;
    }
    int channels = m_plan.options.audioChannels > 0 ? m_plan.options.audioChannels : dec->ch_layout.nb_channels;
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
        if (m_plan.options.audioChannels > 0 && pick->nb_channels != channels)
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
    if (m_plan.options.audioBitrate > 0)
        enc->bit_rate = m_plan.options.audioBitrate;
    if (m_oc->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const auto fail = [&enc](const std::string& m) {
        avcodec_free_context(&enc);
        throw Failure{m};
    };
    for (const ExtOption& o : m_plan.ext)
        if (o.target == 'a')
            if (const int r = av_opt_set(enc, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN); r < 0)
                fail(mt::FormatText(mt::kFurtherOptionFailed, o.name, AvErrorText(r)));
    if (const int r = avcodec_open2(enc, codec, nullptr); r < 0)
        fail(mt::FormatText(mt::kCannotOpenEncoder, codec->name, AvErrorText(r)));
    return enc;
}

void Transcoder::SetupAudioEncoder(Segment& s)
{
    const AVCodec* codec = m_plan.audioCodec;
    m_aenc = OpenSoundEncoder(s.adec);
    m_frameSize = m_aenc->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
                     ? m_aenc->frame_size
                     : 1024;
    m_ast = avformat_new_stream(m_oc, nullptr);
    if (!m_ast)
        Fail(mt::kOutOfMemory);
    Check(avcodec_parameters_from_context(m_ast->codecpar, m_aenc), mt::kAudioStreamFailed);
    m_ast->time_base = m_aenc->time_base;
    m_fifo = av_audio_fifo_alloc(m_aenc->sample_fmt, m_aenc->ch_layout.nb_channels, m_frameSize * 4);
    if (!m_fifo)
        Fail(mt::kOutOfMemory);
}

void Transcoder::SetupExtraSound(Segment& s, size_t k)
{
    SoundOut& t = m_extras.at(k);
    t.enc = OpenSoundEncoder(s.extraDec.at(k));
    t.frameSize = t.enc->frame_size > 0 && !(m_plan.audioCodec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
                      ? t.enc->frame_size
                      : 1024;
    t.st = avformat_new_stream(m_oc, nullptr);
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
    o.st = avformat_new_stream(m_oc, nullptr);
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
    m_subs.push_back(o);
}

void Transcoder::CopyTags(AVDictionary* from, AVStream* to)
{
    if (!m_plan.tags)
        return;
    for (const char* key : {"language", "title"})
        if (const AVDictionaryEntry* e = av_dict_get(from, key, nullptr, 0))
            av_dict_set(&to->metadata, key, e->value, 0);
}

// The file's tags and the chapters, each part's at the part's place in the
// output; a part of a join without chapters gets one of its own.
void Transcoder::AddChaptersAndTags()
{
    const InputInfo& first = m_inputs.at(m_order.front());
    if (m_plan.tags)
        for (const auto& [key, value] : first.tags) {
            static const char* skipped[] = {"encoder", "duration", "major_brand", "minor_version", "compatible_brands"};
            if (std::none_of(std::begin(skipped), std::end(skipped), [&](const char* k) { return key == k; }))
                av_dict_set(&m_oc->metadata, key.c_str(), value.c_str(), AV_DICT_DONT_OVERWRITE);
        }
    if (!m_plan.chapters)
        return;
    const bool joined = m_plan.options.join && m_order.size() >= 2;
    std::int64_t offset = 0;
    std::vector<InputInfo::Chapter> chapters;
    for (size_t n = 0; n < m_order.size(); ++n) {
        const InputInfo& in = m_inputs[m_order[n]];
        const std::int64_t start = in.options.timeStart > 0 && in.options.timeStart != kEncNoTime ? in.options.timeStart : 0;
        std::int64_t length = m_partUs.at(n) > 0 ? m_partUs[n] : INT64_MAX / 4;
        if (m_limitUs != INT64_MAX)
            length = std::min(length, m_limitUs - offset);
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
        if (joined && !any && m_partUs[n] > 0) {
            std::string title = in.options.fileName.substr(in.options.fileName.find_last_of('/') + 1);
            if (const auto dot = title.find_last_of('.'); dot != std::string::npos && dot > 0)
                title.resize(dot);
            chapters.push_back({offset, offset + length, title});
        }
        if (m_partUs[n] <= 0)
            break; // where later parts begin is not known
        offset += length;
    }
    for (const InputInfo::Chapter& c : chapters) {
        auto* ch = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!ch || av_dynarray_add_nofree(&m_oc->chapters, reinterpret_cast<int*>(&m_oc->nb_chapters), ch) < 0) {
            av_free(ch);
            Fail(mt::kOutOfMemory);
        }
        ch->id = m_oc->nb_chapters;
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
    const std::string& own = m_inputs.at(s.index).options.videoFilters;
    const std::string text = !m_plan.options.join || own.empty() ? m_chainText
                             : m_scaleText.empty()                ? own
                                                                 : own + "," + m_scaleText;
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
    const std::string muxer = m_plan.muxer->name;
    m_keepFields = Interlaced(order) && m_plan.videoCodec->id == AV_CODEC_ID_MPEG2VIDEO &&
                  (muxer == "mpeg" || muxer == "vob" || muxer == "mpegts" || muxer == "dvd" || muxer == "svcd") &&
                  UprightFilters(DisplayMatrix(st)).empty() && av_cmp_q(m_rate, StreamRate(st)) == 0;
    m_fieldOrder = m_keepFields ? order : AV_FIELD_PROGRESSIVE;
    m_keepHeight = s.vdec->height;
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
    const bool kept = m_keepFields && order == m_fieldOrder && height == m_keepHeight;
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
    if (FullRangeYuv(format, frame ? frame->color_range : s.vdec->color_range) && !FullRangeFormat(m_encFormat))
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
    m_venc->color_range = FullRangeFormat(m_encFormat) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    if (RgbFormat(d->pix_fmt))
        m_venc->colorspace = AVCOL_SPC_SMPTE170M; // what the RGB-to-YUV step uses
    else if (d->colorspace != AVCOL_SPC_UNSPECIFIED && d->colorspace != AVCOL_SPC_RGB)
        m_venc->colorspace = d->colorspace;
    else // untagged: the matrix players take for its size, kept at any output size
        m_venc->colorspace = d->height >= 720 || d->width >= 1280 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    if (d->color_primaries != AVCOL_PRI_UNSPECIFIED)
        m_venc->color_primaries = d->color_primaries;
    if (d->color_trc != AVCOL_TRC_UNSPECIFIED)
        m_venc->color_trc = d->color_trc;
}

// x264 names a level by the reference frames of its preset (5.1 for a slow
// preset at 1080p) and High 4:4:4 or 10 for such pictures: a device format
// says High at the level its size and rate need, which also bounds the
// reference frames. x265 writes Main at the fitting level by itself.
void Transcoder::SetProfileAndLevel()
{
    if (std::string(m_plan.videoCodec->name) != "libx264" || m_encFormat != AV_PIX_FMT_YUV420P)
        return;
    av_opt_set(m_venc->priv_data, "profile", "high", 0);
    if (const char* level = H264Level(m_width, m_height, m_rate, m_venc->bit_rate))
        av_opt_set(m_venc->priv_data, "level", level, 0);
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
    if (!s.chain.Init(text, in, m_encFormat, &err))
        Fail(mt::FormatText(mt::kInputFailed, s.fileName, err));
    if (m_width > 0 && (s.chain.Output().width != m_width || s.chain.Output().height != m_height)) {
        // A joined input of another shape: fitted inside the output picture.
        const std::string w = std::to_string(m_width), h = std::to_string(m_height);
        std::string fit = text.empty() ? std::string() : text + ",";
        fit += "scale=" + w + ":" + h + ":force_original_aspect_ratio=decrease:force_divisible_by=2,pad=" + w +
               ":" + h + ":(ow-iw)/2:(oh-ih)/2:black";
        if (!s.chain.Init(fit, in, m_encFormat, &err))
            Fail(mt::FormatText(mt::kInputFailed, s.fileName, err));
    }
    s.chainIn = in;
    s.chainReady = true;
}

void Transcoder::SetupOutput()
{
    const EncoderOutput& o = m_plan.options;
    // Muxers that open files of their own could not be kept from following a
    // planted symlink or from leaving partial files.
    if (m_plan.muxer->flags & AVFMT_NOFILE)
        Fail(mt::FormatText(mt::kContainerWritesOwnFiles, m_plan.muxer->name));
    std::string err;
    if (m_pass.pass != 1 && !m_part.Create(o.fileName, &err))
        Fail(err);

    Check(avformat_alloc_output_context2(&m_oc, m_plan.muxer, nullptr, m_pass.pass == 1 ? "" : m_part.Path().c_str()),
          mt::kCannotCreateOutput);
    m_oc->interrupt_callback.callback = InterruptCallback;
    m_oc->interrupt_callback.opaque = &m_ctl;
    // AVI stores no times: a picture's time is its place in the file. Shifting
    // every stream to make the sound encoder's negative start (its priming)
    // non-negative would move the pictures by a whole frame against the sound,
    // with an empty chunk in front of them.
    if (std::string(m_plan.muxer->name) == "avi")
        m_oc->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    if (o.timeStamp != kEncNoTime && o.timeStamp > 0) {
        const time_t secs = static_cast<time_t>(o.timeStamp / 1000000);
        struct tm tmv {};
        gmtime_r(&secs, &tmv);
        char buf[64];
        strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tmv);
        char full[80];
        snprintf(full, sizeof full, "%s.%06dZ", buf, static_cast<int>(o.timeStamp % 1000000));
        av_dict_set(&m_oc->metadata, "creation_time", full, 0);
    }
    for (const ExtOption& e : m_plan.ext)
        if (e.target == 'm')
            Check(av_opt_set(m_oc, e.name.c_str(), e.value.c_str(), AV_OPT_SEARCH_CHILDREN), mt::kFurtherOptionFailed, e.name);

    // Output parameters come from the first input that has each kind of
    // stream. An input serving both is opened once; the first one read stays
    // open for reading.
    if (m_plan.videoCodec || m_plan.audioCodec) {
        std::unique_ptr<Segment> other;
        const auto segment = [&](int i) -> Segment& {
            std::unique_ptr<Segment>& slot = i == m_order.front() ? m_setupSegment : other;
            if (!slot || slot->index != i)
                slot = OpenSegment(i, true);
            return *slot;
        };
        for (int i : m_order) {
            if (m_plan.videoCodec && !m_venc && m_inputs[i].hasVideo) {
                Segment& s = segment(i);
                if (s.vIdx >= 0)
                    SetupVideoEncoder(s);
            }
        }
        for (int i : m_order) {
            if (m_plan.audioCodec && !m_aenc && m_inputs[i].hasAudio) {
                Segment& s = segment(i);
                if (s.aIdx < 0)
                    continue;
                // The further tracks keep their places around the chosen one.
                m_extras.resize(s.extraIdx.size());
                for (size_t k = 0; k < s.extraIdx.size(); ++k)
                    if (s.extraIdx[k] < s.aIdx)
                        SetupExtraSound(s, k);
                SetupAudioEncoder(s);
                if (!s.extraIdx.empty()) {
                    AVStream* ist = s.ic->streams[s.aIdx];
                    m_ast->disposition = ist->disposition & AV_DISPOSITION_DEFAULT;
                }
                for (size_t k = 0; k < s.extraIdx.size(); ++k)
                    if (s.extraIdx[k] > s.aIdx)
                        SetupExtraSound(s, k);
            }
        }
        if (m_venc && m_setupSegment && m_setupSegment->index == m_order.front()) {
            Segment& s = *m_setupSegment;
            for (int i : s.subIdx)
                SetupSubtitle(s, i, SubtitleCodecFor(m_plan.muxer, s.ic->streams[i]->codecpar->codec_id));
            // Streams that could not be converted are not read.
            s.subIdx.clear();
            for (const SubtitleOut& o : m_subs)
                s.subIdx.push_back(o.inIdx);
            for (unsigned i = 0; i < s.ic->nb_streams; ++i)
                if (s.ic->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE &&
                    static_cast<int>(i) != s.burnIdx &&
                    std::find(s.subIdx.begin(), s.subIdx.end(), static_cast<int>(i)) == s.subIdx.end())
                    s.ic->streams[i]->discard = AVDISCARD_ALL;
            s.readsMore = !s.extraIdx.empty() || !s.subIdx.empty() || s.burnIdx >= 0;
        }
        if (m_setupSegment) {
            Segment& s = *m_setupSegment;
            if (m_vst && s.vIdx >= 0)
                CopyTags(s.ic->streams[s.vIdx]->metadata, m_vst);
            if (m_ast && s.aIdx >= 0)
                CopyTags(s.ic->streams[s.aIdx]->metadata, m_ast);
        }
    }
    AddChaptersAndTags();
    if (!m_venc && !m_aenc)
        Fail(mt::kNoStreamOutputCanTake);

    // The muxer writes through the descriptor opened above, never by name.
    if (m_pass.pass == 1) {
        const int size = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(size));
        m_nullIo = buffer ? avio_alloc_context(buffer, size, 1, this, nullptr, NullWrite, NullSeek) : nullptr;
        if (!m_nullIo)
            av_free(buffer);
    }
    m_oc->pb = m_pass.pass == 1 ? m_nullIo : m_part.Io();
    if (!m_oc->pb)
        Fail(mt::kOutOfMemory);
    m_oc->flags |= AVFMT_FLAG_CUSTOM_IO;
    Check(avformat_write_header(m_oc, nullptr), mt::kCannotWriteHeader, o.fileName);
}

void Transcoder::WritePackets(AVCodecContext* enc, AVStream* st)
{
    for (;;) {
        const int r = avcodec_receive_packet(enc, m_outPkt.get());
        // A first pass's statistics come with each packet and at the end.
        if (m_pass.pass == 1 && enc == m_venc && (r >= 0 || r == AVERROR_EOF) && enc->stats_out)
            m_stats += enc->stats_out;
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        Check(r, mt::kEncodingFailed, enc->codec->name);
        if (enc == m_venc) {
            size_t size = 0;
            if (const uint8_t* q = av_packet_get_side_data(m_outPkt.get(), AV_PKT_DATA_QUALITY_STATS, &size);
                q && size >= 4)
                m_quality = static_cast<double>(AV_RL32(q)) / FF_QP2LAMBDA;
        }
        m_outPkt->stream_index = st->index;
        av_packet_rescale_ts(m_outPkt.get(), enc->time_base, st->time_base);
        Check(av_interleaved_write_frame(m_oc, m_outPkt.get()), mt::kCannotWriteTo, m_plan.options.fileName);
    }
}

void Transcoder::EncodeVideo(AVFrame* frame)
{
    if (frame) {
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        frame->sample_aspect_ratio = m_sar;
        // The MPEG family takes its fixed quantiser from each picture.
        if (m_venc->flags & AV_CODEC_FLAG_QSCALE)
            frame->quality = m_venc->global_quality;
        MarkFields(frame, m_keepFields, m_fieldOrder);
        ++m_framesWritten;
    }
    PostToEncoder(frame, true);
}

void Transcoder::StartEncoding()
{
    m_encoder = std::thread([this] { EncoderLoop(); });
}

void Transcoder::PostPacket(PacketPtr packet)
{
    if (!m_encoder.joinable())
        Fail(mt::kEncodersNotRunning);
    EncodeItem item;
    item.packet = std::move(packet);
    std::unique_lock lock(m_encMutex);
    const auto sounds = [this] { return m_encQueue.size() - m_encPictures; };
    if (!m_encFailed && sounds() >= kQueuedSounds) {
        m_encWaitingForRoom = true;
        m_encRoom.wait(lock, [&] { return m_encFailed || sounds() <= kSoundsResume; });
        m_encWaitingForRoom = false;
    }
    if (m_encFailed)
        Fail(m_encError);
    m_encQueue.push_back(std::move(item));
    m_encWake.notify_one();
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
    if (!m_encoder.joinable())
        Fail(mt::kEncodersNotRunning);
    const bool picture = video && item.frame;
    std::unique_lock lock(m_encMutex);
    const auto sounds = [this] { return m_encQueue.size() - m_encPictures; };
    if (!m_encFailed && (picture ? m_encPictures >= kQueuedPictures : sounds() >= kQueuedSounds)) {
        m_encWaitingForRoom = true;
        m_encRoom.wait(lock, [&] {
            return m_encFailed || (picture ? m_encPictures < kQueuedPictures : sounds() <= kSoundsResume);
        });
        m_encWaitingForRoom = false;
    }
    if (m_encFailed)
        Fail(m_encError);
    m_encPictures += picture ? 1 : 0;
    m_encQueue.push_back(std::move(item));
    m_encWake.notify_one();
}

void Transcoder::WaitForEncoder()
{
    std::unique_lock lock(m_encMutex);
    m_encWaitingForRoom = true;
    m_encRoom.wait(lock, [this] { return (m_encQueue.empty() && !m_encBusy) || m_encFailed; });
    m_encWaitingForRoom = false;
    if (m_encFailed)
        Fail(m_encError);
}

void Transcoder::StopEncoding()
{
    if (!m_encoder.joinable())
        return;
    {
        std::lock_guard lock(m_encMutex);
        m_encStop = true;
        m_encQueue.clear();
        m_encPictures = 0;
    }
    m_encWake.notify_all();
    m_encoder.join();
}

void Transcoder::EncoderLoop()
{
    for (;;) {
        EncodeItem item;
        {
            std::unique_lock lock(m_encMutex);
            m_encBusy = false;
            if (m_encQueue.empty() && m_encWaitingForRoom)
                m_encRoom.notify_all(); // all done
            m_encWake.wait(lock, [this] { return m_encStop || !m_encQueue.empty(); });
            if (m_encStop)
                return;
            item = std::move(m_encQueue.front());
            m_encQueue.pop_front();
            const bool picture = item.video && item.frame;
            m_encPictures -= picture ? 1 : 0;
            m_encBusy = true;
            // The reading thread is woken only when what it waits for may be there.
            if (m_encWaitingForRoom && (picture || m_encQueue.size() - m_encPictures <= kSoundsResume))
                m_encRoom.notify_all();
        }
        try {
            if (item.packet) {
                Check(av_interleaved_write_frame(m_oc, item.packet.get()),
                      mt::kCannotWriteTo, m_plan.options.fileName);
                continue;
            }
            AVCodecContext* enc = item.video ? m_venc : item.track ? m_extras[item.track - 1].enc : m_aenc;
            Check(avcodec_send_frame(enc, item.frame.get()), mt::kEncodingFailed, enc->codec->name);
            WritePackets(enc, item.video ? m_vst : item.track ? m_extras[item.track - 1].st : m_ast);
            m_bytesWritten.store(m_oc->pb && m_pass.pass != 1 ? avio_tell(m_oc->pb) : 0);
        } catch (const Failure& f) {
            std::lock_guard lock(m_encMutex);
            m_encFailed = true;
            m_encError = f.message;
            m_encQueue.clear();
            m_encPictures = 0;
            m_encBusy = false;
            m_encRoom.notify_all();
            return;
        }
    }
}

// Each filtered picture holds its slot until the next one arrives, so gaps are
// filled by repeating the picture before them and surplus pictures are dropped.
void Transcoder::PlaceVideoFrame(AVFrame* frame, std::int64_t index)
{
    if (m_pending) {
        while (m_nextIndex < index) {
            m_pending->pts = m_nextIndex++;
            EncodeVideo(m_pending.get());
            m_pendingSent = true;
        }
    }
    if (!m_pending)
        m_pending.reset(av_frame_alloc());
    av_frame_unref(m_pending.get());
    av_frame_move_ref(m_pending.get(), frame);
    m_pendingSent = false;
}

void Transcoder::EmitPendingUntil(std::int64_t endIndex)
{
    if (!m_pending)
        return;
    if (!m_pendingSent && m_nextIndex >= endIndex)
        endIndex = m_nextIndex + 1;
    while (m_nextIndex < endIndex) {
        m_pending->pts = m_nextIndex++;
        EncodeVideo(m_pending.get());
        m_pendingSent = true;
    }
}

void Transcoder::DrainChain(Segment& s)
{
    for (;;) {
        const int r = s.chain.Pull(m_filtered.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        Check(r, mt::kFilteringFailed);
        const std::int64_t ts = m_filtered->pts != AV_NOPTS_VALUE ? m_filtered->pts : m_filtered->best_effort_timestamp;
        const std::int64_t rel =
            ts == AV_NOPTS_VALUE ? 0 : av_rescale_q(ts, s.chain.Output().timeBase, kMicros) - s.startUs;
        const std::int64_t index =
            av_rescale_q_rnd(m_offsetUs + rel, kMicros, av_inv_q(m_rate), AV_ROUND_NEAR_INF);
        PlaceVideoFrame(m_filtered.get(), index);
        ++m_sourcePictures;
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
    while (av_audio_fifo_size(m_fifo) >= m_frameSize || (final && av_audio_fifo_size(m_fifo) > 0)) {
        const int n = std::min(m_frameSize, av_audio_fifo_size(m_fifo));
        FramePtr f(av_frame_alloc());
        f->nb_samples = n;
        f->format = m_aenc->sample_fmt;
        f->sample_rate = m_aenc->sample_rate;
        av_channel_layout_copy(&f->ch_layout, &m_aenc->ch_layout);
        Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
        if (av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(f->data), n) != n)
            Fail(mt::kSoundBufferError);
        f->pts = m_audioSent;
        m_audioSent += n;
        EncodeAudio(f.get());
    }
}

void Transcoder::PadAudioTo(std::int64_t us)
{
    if (!m_aenc)
        return;
    const std::int64_t want = av_rescale_q(us, kMicros, AVRational{1, m_aenc->sample_rate});
    std::int64_t missing = want - m_audioQueued;
    while (missing > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(missing, m_frameSize));
        FramePtr f(av_frame_alloc());
        f->nb_samples = n;
        f->format = m_aenc->sample_fmt;
        av_channel_layout_copy(&f->ch_layout, &m_aenc->ch_layout);
        Check(av_frame_get_buffer(f.get(), 0), mt::kOutOfMemoryBecause);
        av_samples_set_silence(f->data, 0, n, m_aenc->ch_layout.nb_channels, m_aenc->sample_fmt);
        if (av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(f->data), n) != n)
            Fail(mt::kOutOfMemory);
        m_audioQueued += n;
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
    if (capacity > m_convCapacity) {
        if (!m_convBuf.empty())
            av_freep(&m_convBuf[0]);
        m_convBuf.assign(m_aenc->ch_layout.nb_channels, nullptr);
        Check(av_samples_alloc(m_convBuf.data(), nullptr, m_aenc->ch_layout.nb_channels, capacity, m_aenc->sample_fmt, 0),
              mt::kOutOfMemoryBecause);
        m_convCapacity = capacity;
    }
    int n = swr_convert(s.swr, m_convBuf.data(), capacity, const_cast<const uint8_t**>(data), inSamples);
    Check(n, mt::kSoundConversionFailed);
    s.audioFedSamples += inSamples;
    const std::int64_t limit = s.limitUs == INT64_MAX
                                   ? INT64_MAX
                                   : av_rescale_q(s.limitUs, kMicros, AVRational{1, m_aenc->sample_rate});
    if (s.audioSamples + n >= limit) {
        n = static_cast<int>(std::max<std::int64_t>(0, limit - s.audioSamples));
        s.audioDone = true;
    }
    if (n <= 0)
        return;
    if (av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(m_convBuf.data()), n) != n)
        Fail(mt::kOutOfMemory);
    m_audioQueued += n;
    s.audioSamples += n;
    if (!silence)
        m_sourceSamples += n;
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
        OpenResampler(&s.swr, m_aenc, frame);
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
        r = avcodec_receive_frame(dec, m_frame.get());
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
            HandleVideoFrame(s, m_frame.get());
        else
            HandleAudioFrame(s, m_frame.get());
        av_frame_unref(m_frame.get());
    }
}

std::int64_t Transcoder::OutputUs() const
{
    std::int64_t us = 0;
    if (m_venc)
        us = av_rescale_q(m_nextIndex, av_inv_q(m_rate), kMicros);
    if (m_aenc)
        us = std::max(us, av_rescale_q(m_audioQueued, AVRational{1, m_aenc->sample_rate}, kMicros));
    return us;
}

void Transcoder::Report(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - m_lastReport < std::chrono::milliseconds(m_intervalMs))
        return;
    m_lastReport = now;
    if (!m_progress)
        return;
    EncoderProgress p;
    p.taskIndex = m_taskIndex;
    p.fileIndex = m_currentInput;
    p.frameNumber = m_framesWritten;
    const double secs = std::chrono::duration<double>(now - m_started).count();
    p.fps = secs > 0 ? m_framesWritten / secs : 0;
    p.quality = m_quality;
    p.currentSize = m_bytesWritten.load();
    p.currentDuration = m_totalUs > 0 ? std::min(OutputUs(), m_totalUs) : OutputUs();
    p.bitRate = p.currentDuration > 0 ? p.currentSize * 8.0 * 1e6 / p.currentDuration : 0;
    p.totalDuration = m_totalUs;
    // Two passes count as one task of twice the length.
    if (m_pass.pass > 0) {
        p.totalDuration = 2 * m_totalUs;
        if (m_pass.pass == 2)
            p.currentDuration += m_totalUs;
    }
    m_progress(p);
}

void Transcoder::RunSegment(Segment& s)
{
    m_currentInput = s.index;
    s.limitUs = m_limitUs == INT64_MAX ? INT64_MAX : m_limitUs - m_offsetUs;
    const std::int64_t partLength = m_inputs.at(s.index).options.timeLength;
    if (m_plan.options.join && partLength != kEncNoTime && partLength > 0)
        s.limitUs = std::min(s.limitUs, partLength);
    if (s.limitUs <= 0)
        return;
    PadAudioTo(m_offsetUs);
    bool eof = false;
    while (!Aborted()) {
        if (!m_ctl.WaitWhilePaused())
            break;
        if ((s.vIdx < 0 || s.videoDone) && (s.aIdx < 0 || s.audioDone))
            break;
        const int r = av_read_frame(s.ic, m_pkt.get());
        if (r == AVERROR_EOF || (r < 0 && s.ic->pb && avio_feof(s.ic->pb) && !Aborted())) {
            eof = true;
            break;
        }
        if (r == AVERROR_EXIT && Aborted())
            break;
        if (r < 0)
            Fail(mt::FormatText(mt::kCannotReadQuoted, s.fileName, AvErrorText(r)));
        NoteRead(s, m_pkt.get());
        if (m_pkt->stream_index == s.vIdx && !s.videoDone)
            DecodeAndHandle(s, s.vdec, m_pkt.get(), true);
        else if (m_pkt->stream_index == s.aIdx && !s.audioDone)
            DecodeAndHandle(s, s.adec, m_pkt.get(), false);
        else if (s.readsMore)
            HandleOtherPacket(s, m_pkt.get());
        av_packet_unref(m_pkt.get());
        Report(false);
    }
    av_packet_unref(m_pkt.get());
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
        if (s.extraIdx[k] != idx || k >= m_extras.size() || m_extras[k].done)
            continue;
        AVCodecContext* dec = s.extraDec[k];
        if (avcodec_send_packet(dec, pkt) < 0)
            return; // a damaged packet of a further track costs that packet only
        while (avcodec_receive_frame(dec, m_frame.get()) >= 0) {
            HandleExtraFrame(s, k, m_frame.get());
            av_frame_unref(m_frame.get());
        }
        return;
    }
    const auto o = std::find_if(m_subs.begin(), m_subs.end(), [idx](const SubtitleOut& x) { return x.inIdx == idx; });
    if (o == m_subs.end() || pkt->pts == AV_NOPTS_VALUE)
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
    start += m_offsetUs;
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
    SoundOut& t = m_extras[k];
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
    SoundOut& t = m_extras[k];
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
    SoundOut& t = m_extras[k];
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
    for (size_t k = 0; k < s.extraIdx.size() && k < m_extras.size(); ++k) {
        if (m_extras[k].done)
            continue;
        AVCodecContext* dec = s.extraDec[k];
        if (avcodec_send_packet(dec, nullptr) >= 0)
            while (avcodec_receive_frame(dec, m_frame.get()) >= 0) {
                HandleExtraFrame(s, k, m_frame.get());
                av_frame_unref(m_frame.get());
            }
        if (m_extras[k].swr && !m_extras[k].done)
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
    if (m_venc && s.videoEndRel >= 0)
        EmitPendingUntil(av_rescale_q_rnd(m_offsetUs + s.videoEndRel, kMicros, av_inv_q(m_rate), AV_ROUND_NEAR_INF));
    const std::int64_t audioRel = m_aenc ? av_rescale_q(s.audioSamples, AVRational{1, m_aenc->sample_rate}, kMicros) : 0;
    // Parts keep picture and sound together: black for a part without
    // pictures, silence for a part without sound.
    if (m_venc && s.videoEndRel < 0 && audioRel > 0)
        ShowBlack(m_offsetUs, m_offsetUs + audioRel);
    if (m_aenc && s.aIdx < 0 && s.videoEndRel > 0)
        PadAudioTo(m_offsetUs + s.videoEndRel);
    const bool limited = s.limitUs != INT64_MAX && (s.videoDone || s.audioDone);
    if (eof && !limited)
        CheckReadToEnd(s, audioRel);
    m_offsetUs = OutputUs();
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
    black->format = m_encFormat;
    black->width = m_width;
    black->height = m_height;
    Check(av_frame_get_buffer(black.get(), 0), mt::kOutOfMemoryBecause);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(m_encFormat);
    const bool fullRange = d && std::string(d->name).rfind("yuvj", 0) == 0;
    ptrdiff_t lines[4];
    for (int i = 0; i < 4; ++i)
        lines[i] = black->linesize[i];
    Check(av_image_fill_black(black->data, lines, m_encFormat, fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG, m_width,
                              m_height),
          mt::kCannotMakeBlack);
    PlaceVideoFrame(black.get(), av_rescale_q_rnd(fromUs, kMicros, av_inv_q(m_rate), AV_ROUND_NEAR_INF));
    EmitPendingUntil(av_rescale_q_rnd(toUs, kMicros, av_inv_q(m_rate), AV_ROUND_NEAR_INF));
}

std::string Transcoder::FirstInputWith(bool video) const
{
    for (int i : m_order)
        if (video ? m_inputs[i].hasVideo : m_inputs[i].hasAudio)
            return m_inputs[i].options.fileName;
    return m_inputs.empty() ? std::string() : m_inputs.front().options.fileName;
}

void Transcoder::Finish()
{
    // An output stream set up for pictures or sound that got none of them
    // would be a file that only looks converted.
    if (m_venc && m_sourcePictures == 0)
        Fail(mt::FormatText(mt::kGaveNoPicture, FirstInputWith(true)));
    if (m_aenc && m_sourceSamples == 0)
        Fail(mt::FormatText(mt::kGaveNoSound, FirstInputWith(false)));
    if (m_venc) {
        if (m_pending && !m_pendingSent)
            EmitPendingUntil(m_nextIndex + 1);
        EncodeVideo(nullptr);
    }
    if (m_aenc) {
        EncodeAudioFromFifo(true);
        EncodeAudio(nullptr);
    }
    for (size_t k = 0; k < m_extras.size(); ++k)
        if (m_extras[k].enc) {
            EncodeExtraFromFifo(k, true);
            PostToEncoder(nullptr, false, static_cast<int>(k) + 1);
        }
    WaitForEncoder();
    StopEncoding();
    Check(av_write_trailer(m_oc), mt::kCannotFinish, m_plan.options.fileName);
    m_oc->pb = nullptr;
    if (m_pass.pass == 1)
        return;
    std::string err;
    if (!m_part.Close(&err) || !m_part.Place(m_plan.options.fileName, m_plan.options.overwrite, &m_written, &err))
        Fail(mt::FormatText(mt::kCannotWrite, m_plan.options.fileName, err));
}

void Transcoder::Cleanup()
{
    StopEncoding();
    m_setupSegment.reset();
    if (m_oc) {
        m_oc->pb = nullptr; // the part file's own
        avformat_free_context(m_oc);
        m_oc = nullptr;
    }
    m_part.Discard();
    if (m_nullIo) {
        av_freep(&m_nullIo->buffer);
        avio_context_free(&m_nullIo);
    }
    avcodec_free_context(&m_venc);
    avcodec_free_context(&m_aenc);
    av_audio_fifo_free(m_fifo);
    m_fifo = nullptr;
    for (SoundOut& t : m_extras) {
        avcodec_free_context(&t.enc);
        swr_free(&t.swr);
        av_audio_fifo_free(t.fifo);
        t.fifo = nullptr;
    }
    m_extras.clear();
    for (SubtitleOut& o : m_subs) {
        avcodec_free_context(&o.dec);
        avcodec_free_context(&o.enc);
    }
    m_subs.clear();
    if (!m_convBuf.empty())
        av_freep(&m_convBuf[0]);
    m_convBuf.clear();
}

TaskResult Transcoder::Run()
{
    TaskResult result;
    try {
        if (!m_pkt || !m_outPkt || !m_frame || !m_filtered)
            Fail(mt::kOutOfMemory);
        const int count = m_plan.options.join ? static_cast<int>(m_inputs.size()) : 1;
        for (int i = 0; i < count; ++i)
            m_order.push_back(i);
        const EncoderOutput& o = m_plan.options;
        if (o.timeLength != kEncNoTime && o.timeLength > 0)
            m_limitUs = o.timeLength;
        for (int i : m_order) {
            const InputInfo& in = m_inputs[i];
            const std::int64_t start = in.options.timeStart > 0 && in.options.timeStart != kEncNoTime ? in.options.timeStart : 0;
            std::int64_t part = in.duration > 0 ? std::max<std::int64_t>(0, in.duration - start) : 0;
            if (o.join && in.options.timeLength != kEncNoTime && in.options.timeLength > 0)
                part = part > 0 ? std::min(part, in.options.timeLength) : in.options.timeLength;
            m_totalUs += part;
            m_partUs.push_back(part);
        }
        if (m_limitUs != INT64_MAX)
            m_totalUs = m_totalUs > 0 ? std::min(m_totalUs, m_limitUs) : m_limitUs;

        ReturnFreedMemory();
        SetupOutput();
        ReturnFreedMemory();
        StartEncoding();
        for (int i : m_order) {
            if (Aborted())
                break;
            auto s = SegmentToRead(i);
            RunSegment(*s);
            if (m_offsetUs >= m_limitUs)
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
        result.outputFile = m_written;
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
    t->m_nullPos += size;
    t->m_nullEnd = std::max(t->m_nullEnd, t->m_nullPos);
    return size;
}

std::int64_t Transcoder::NullSeek(void* opaque, std::int64_t offset, int whence)
{
    auto* t = static_cast<Transcoder*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return t->m_nullEnd;
    case SEEK_SET:
        t->m_nullPos = offset;
        break;
    case SEEK_CUR:
        t->m_nullPos += offset;
        break;
    case SEEK_END:
        t->m_nullPos = t->m_nullEnd + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return t->m_nullPos;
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
