#include <cstdint>

#include "engine/MediaTexts.h"
#include "engine/media/Player.h"

#include "engine/media/FilterChain.h"
#include "engine/media/PlayerQueues.h"
#include "engine/media/PlayerSound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace mt = qm::mediatext;

namespace qm::media {
namespace {

constexpr std::int64_t kNone = INT64_MIN;
// A wait that only a wake-up should end; bounded all the same.
constexpr std::int64_t kLongWaitUs = 1000000;

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct AudioChunk {
    int serial = 0;
    std::int64_t pts = 0; // of the first byte
    std::vector<std::uint8_t> data;
    std::size_t offset = 0;
};

// Everything that belongs to one opened file. Threads run from Start to Join.
struct Session {
    int id = 0;
    IPlayerListener* listener = nullptr;
    std::string filters;

    AVFormatContext* fmt = nullptr;
    AVCodecContext* vdec = nullptr;
    AVCodecContext* adec = nullptr;
    int vindex = -1;
    int aindex = -1;
    std::int64_t startTime = 0; // of the file, microseconds
    std::int64_t duration = 0;
    std::int64_t frameDuration = 40000;

    PacketQueue vq, aq;
    std::atomic<bool> abort{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> started{false};
    std::atomic<bool> stepRequest{false};
    std::atomic<bool> pauseReadyPending{false};
    std::atomic<int> serial{1};
    std::atomic<std::int64_t> seekTarget{kNone}; // for the current serial
    std::atomic<bool> seeking{false};
    std::mutex seekLock;
    bool seekRequest = false;
    std::int64_t seekRequestPos = 0;
    std::atomic<bool> seekPending{false}; // seekRequest, readable without seekLock

    // The threads sleep until something they wait for happens, never polling:
    // the demuxer until the queues have room or a seek comes; the picture and
    // tick loops until a picture is due or the user pauses, resumes, steps,
    // seeks or stops (each of which counts up controlGen).
    std::mutex wakeLock;
    std::condition_variable demuxCv, controlCv;
    std::uint64_t controlGen = 0; // guarded by wakeLock

    PlayClock clock;
    int droppedInRow = 0;

    // Sound. The device opens on the sound thread, so that neither Open nor the
    // first picture waits for it; audioOn falls when it cannot open.
    void* sdl = nullptr;
    std::atomic<bool> audioOn{false};
    // The sound sets the clock only when a real device plays it; SDL's dummy
    // driver paces itself by sleeping, which drifts, so then the clock runs alone.
    std::atomic<bool> soundClock{false};
    std::atomic<std::int64_t> audioEndPts{kNone}; // end of the last sound decoded
    SoundOutput sound;
    int outRate = 0, outChannels = 0; // guarded by abufLock once the device runs
    std::mutex abufLock; // also orders serial changes against the sound callback
    std::condition_variable roomCv; // with abufLock: the device took sound, or the serial changed
    std::deque<AudioChunk> abuf;
    std::size_t abufBytes = 0;
    std::atomic<int> audioEofSerial{-1};
    std::atomic<int> audioDoneSerial{-1};
    std::atomic<int> volume{128};
    std::atomic<bool> mute{false};

    // Pictures.
    std::atomic<bool> pictureShown{false}; // since the open
    std::atomic<int> videoDoneSerial{-1};
    int endReportedSerial = -1;
    mutable std::mutex pictureLock;
    std::shared_ptr<const PlayerPicture> picture;
    std::vector<std::shared_ptr<PlayerPicture>> pool;
    SwsContext* sws = nullptr;

    std::thread demuxThread, videoThread, audioThread;

    ~Session()
    {
        Join();
        sws_freeContext(sws);
        avcodec_free_context(&vdec);
        avcodec_free_context(&adec);
        avformat_close_input(&fmt);
    }

    void Abort()
    {
        abort = true;
        vq.Wake();
        aq.Wake();
        WakeControl();
        Notify(demuxCv);
        {
            std::lock_guard lock(abufLock);
        }
        roomCv.notify_all();
    }

    void Notify(std::condition_variable& cv)
    {
        // Taking the lock orders the change before a waiter's next check.
        {
            std::lock_guard lock(wakeLock);
        }
        cv.notify_all();
    }

    std::uint64_t ControlGen()
    {
        std::lock_guard lock(wakeLock);
        return controlGen;
    }

    // Pause, resume and step: the picture loop looks again, also when it
    // waits for a packet after the pictures ended.
    void Wake()
    {
        WakeControl();
        vq.Wake();
    }

    // A pause, resume, step, seek or stop: the loops look again at once.
    void WakeControl()
    {
        {
            std::lock_guard lock(wakeLock);
            ++controlGen;
        }
        controlCv.notify_all();
    }

    // Sleeps up to `us` microseconds, or less once the control changes after
    // `gen` was read (read it before looking at the state waited on).
    void WaitControl(std::uint64_t gen, std::int64_t us)
    {
        std::unique_lock lock(wakeLock);
        controlCv.wait_for(lock, std::chrono::microseconds(std::max<std::int64_t>(us, 0)),
                           [&] { return controlGen != gen || abort; });
    }

    void Join()
    {
        Abort();
        for (std::thread* t : {&demuxThread, &videoThread, &audioThread})
            if (t->joinable())
                t->join();
        sound.Close();
    }

    bool HasVideo() const { return vdec != nullptr; }

    void State(PlaybackState s)
    {
        if (listener)
            listener->PlayerState(id, s);
    }

    std::int64_t ToUs(std::int64_t ts, AVRational tb) const
    {
        return av_rescale_q(ts, tb, AVRational{1, AV_TIME_BASE}) - startTime;
    }

    // A seek has ended once something of its serial is ready and no newer
    // request waits.
    void SeekDone(int mySerial)
    {
        std::lock_guard lock(seekLock);
        if (!seekRequest && mySerial == serial.load())
            seeking = false;
    }

    // ---- demuxing -------------------------------------------------------

    static int Interrupt(void* opaque) { return static_cast<Session*>(opaque)->abort.load() ? 1 : 0; }

    // Reading pauses once the queues hold a few seconds, and goes on once they
    // have been drawn down by a third, so the demuxer wakes now and then and
    // not for every packet taken.
    bool QueuesFull(bool low = false) const
    {
        const std::size_t maxBytes = (low ? 16u : 24u) * 1024 * 1024;
        if (vq.Bytes() + aq.Bytes() > maxBytes)
            return true;
        const bool videoEnough = !HasVideo() || vq.Count() > (low ? 40u : 60u);
        const bool audioEnough = !audioOn || aq.Count() > (low ? 80u : 120u);
        return videoEnough && audioEnough;
    }

    void QueueTaken()
    {
        if (!QueuesFull(true))
            Notify(demuxCv);
    }

    // Called with seekLock held, so that no picture of the old serial can end
    // the new seek.
    void NewSerial(std::int64_t pos)
    {
        // Under the sound lock so that the callback never sets the clock
        // from sound of the old serial after the reset.
        std::lock_guard lock(abufLock);
        seekTarget = pos;
        serial.fetch_add(1);
        clock.Reset();
        audioEndPts = kNone;
        abuf.clear();
        abufBytes = 0;
        roomCv.notify_all();
    }

    void DoSeek(std::int64_t pos)
    {
        vq.Clear();
        aq.Clear();
        vq.Wake();
        aq.Wake();
        const std::int64_t ts = pos + startTime;
        const int ret = avformat_seek_file(fmt, -1, INT64_MIN, ts, ts, 0);
        if (ret < 0)
            av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerSeekFailed, pos, AvError(ret)).c_str());
    }

    void DemuxLoop()
    {
        AVPacket* pkt = av_packet_alloc();
        bool eof = false;
        while (!abort) {
            bool doSeek = false;
            std::int64_t pos = 0;
            {
                std::lock_guard lock(seekLock);
                if (seekRequest) {
                    doSeek = true;
                    pos = seekRequestPos;
                    seekRequest = false;
                    seekPending = false;
                    NewSerial(pos);
                }
            }
            if (doSeek) {
                WakeControl(); // a picture waiting for its time is of the old serial
                DoSeek(pos);
                eof = false;
            }
            if (eof || QueuesFull()) {
                std::unique_lock lock(wakeLock);
                demuxCv.wait(lock, [&] { return abort || seekPending || (!eof && !QueuesFull(true)); });
                continue;
            }
            const int ret = av_read_frame(fmt, pkt);
            if (ret < 0) {
                if (abort)
                    break;
                if (ret != AVERROR_EOF)
                    av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerReadingStopped, AvError(ret)).c_str());
                // The end (or an unreadable rest) of the file: drain the decoders.
                const int s = serial.load();
                if (HasVideo())
                    vq.Put(nullptr, s);
                if (audioOn)
                    aq.Put(nullptr, s);
                eof = true;
                continue;
            }
            const int s = serial.load();
            if (pkt->stream_index == vindex && HasVideo()) {
                vq.Put(av_packet_clone(pkt), s);
            } else if (pkt->stream_index == aindex && audioOn) {
                aq.Put(av_packet_clone(pkt), s);
            }
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
    }

    // ---- pictures -------------------------------------------------------

    std::shared_ptr<PlayerPicture> TakePoolPicture(int w, int h)
    {
        for (auto& p : pool)
            if (p.use_count() == 1 && p->width == w && p->height == h) {
                // The last other holder may have read the pixels on another thread.
                std::atomic_thread_fence(std::memory_order_acquire);
                return p;
            }
        if (pool.size() >= 4)
            pool.erase(std::remove_if(pool.begin(), pool.end(), [](auto& p) { return p.use_count() == 1; }),
                       pool.end());
        auto p = std::make_shared<PlayerPicture>();
        p->width = w;
        p->height = h;
        p->stride = w * 4;
        p->pixels.resize(static_cast<std::size_t>(p->stride) * static_cast<std::size_t>(h));
        pool.push_back(p);
        return p;
    }

    bool Convert(const AVFrame* f, std::int64_t pos, std::shared_ptr<PlayerPicture>* out)
    {
        const auto srcFormat = static_cast<AVPixelFormat>(f->format);
        sws = sws_getCachedContext(sws, f->width, f->height, srcFormat, f->width, f->height, AV_PIX_FMT_BGRA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws)
            return false;
        // Follow the picture's own colour matrix and range.
        const int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
        const int srcRange = f->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
        int* invTable = nullptr;
        int* table = nullptr;
        int curSrcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
        if (sws_getColorspaceDetails(sws, &invTable, &curSrcRange, &table, &dstRange, &brightness, &contrast,
                                     &saturation)
            >= 0)
            sws_setColorspaceDetails(sws, sws_getCoefficients(space), srcRange, sws_getCoefficients(SWS_CS_DEFAULT),
                                     1, brightness, contrast, saturation);
        auto pic = TakePoolPicture(f->width, f->height);
        std::uint8_t* dst[4] = {pic->pixels.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {pic->stride, 0, 0, 0};
        if (sws_scale(sws, f->data, f->linesize, 0, f->height, dst, dstStride) <= 0)
            return false;
        pic->sarNum = f->sample_aspect_ratio.num;
        pic->sarDen = f->sample_aspect_ratio.den > 0 ? f->sample_aspect_ratio.den : 1;
        pic->position = pos;
        *out = std::move(pic);
        return true;
    }

    // Waits until the clock reaches `pos`. False: drop the picture (stop, seek,
    // or too late to be worth showing).
    bool WaitForTime(std::int64_t pos, int mySerial, bool* late)
    {
        *late = false;
        while (true) {
            const std::uint64_t gen = ControlGen();
            if (abort || serial.load() != mySerial)
                return false;
            if (paused) {
                if (stepRequest)
                    return true;
                WaitControl(gen, kLongWaitUs);
                continue;
            }
            const std::int64_t now = clock.Get();
            if (now == PlayClock::kUnset) {
                clock.SetIfUnset(pos);
                return true;
            }
            const std::int64_t diff = pos - now;
            if (diff <= 0) {
                // Far behind: skip the picture, but never many in a row.
                *late = -diff > 250000 && ++droppedInRow < 8;
                if (!*late)
                    droppedInRow = 0;
                return true;
            }
            if (diff > 5000000 && !soundClock) {
                // A jump in the timestamps: follow the pictures.
                clock.Set(pos);
                return true;
            }
            // Until the picture is due; looked at again after a while in case
            // the sound moved the clock.
            WaitControl(gen, std::min<std::int64_t>(diff, 100000));
        }
    }

    void Show(const AVFrame* f, std::int64_t pos, int mySerial, bool* firstOfSerial)
    {
        const bool first = *firstOfSerial;
        if (!first) {
            bool late = false;
            if (!WaitForTime(pos, mySerial, &late))
                return;
            if (late)
                return; // catch up with the sound
        } else if (serial.load() != mySerial || abort) {
            return;
        }
        std::shared_ptr<PlayerPicture> pic;
        if (!Convert(f, pos, &pic))
            return;
        {
            std::lock_guard lock(pictureLock);
            picture = pic;
        }
        if (first) {
            *firstOfSerial = false;
            clock.SetIfUnset(pos);
            SeekDone(mySerial);
            if (!pictureShown.exchange(true))
                WakeControl(); // the sound device may open now
        }
        if (listener) {
            listener->PlayerPicture(id, pos);
            listener->PlayerPosition(id, pos);
        }
        if (pauseReadyPending.exchange(false))
            State(psPause);
        if (paused && stepRequest.exchange(false)) {
            // The clock stays where the stepped picture is.
            clock.Reset();
            clock.SetIfUnset(pos);
            State(psStep);
        }
    }

    std::int64_t PictureTime(const AVFrame* f, AVRational tb, std::int64_t* last)
    {
        std::int64_t ts = f->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            ts = f->pts;
        std::int64_t pos = ts == AV_NOPTS_VALUE ? (*last == kNone ? 0 : *last + frameDuration) : ToUs(ts, tb);
        *last = pos;
        return pos;
    }

    void VideoLoop()
    {
        AVFrame* frame = av_frame_alloc();
        AVFrame* filtered = av_frame_alloc();
        std::unique_ptr<FilterChain> chain;
        bool chainFailed = false;
        FrameFormat chainInput;
        int decSerial = -1;
        bool first = true;
        std::int64_t last = kNone;
        const AVRational tb = fmt->streams[vindex]->time_base;

        auto present = [&](AVFrame* f, std::int64_t pos) {
            const std::int64_t target = seekTarget.load();
            if (target != kNone && pos + frameDuration <= target)
                return; // before the seek target: decoded only to get there
            Show(f, pos, decSerial, &first);
        };

        auto filterAndShow = [&](AVFrame* f, std::int64_t pos) {
            if (filters.empty() || chainFailed) {
                present(f, pos);
                return;
            }
            FrameFormat in;
            in.width = f->width;
            in.height = f->height;
            in.format = static_cast<AVPixelFormat>(f->format);
            in.timeBase = AVRational{1, AV_TIME_BASE};
            in.sampleAspect = f->sample_aspect_ratio;
            in.frameRate = av_guess_frame_rate(fmt, fmt->streams[vindex], nullptr);
            if (!chain || in.width != chainInput.width || in.height != chainInput.height
                || in.format != chainInput.format) {
                chain = std::make_unique<FilterChain>();
                std::string error;
                if (!chain->Init(filters, in, AV_PIX_FMT_NONE, &error)) {
                    av_log(nullptr, AV_LOG_ERROR, "%s\n", mt::FormatText(mt::kPlayerFiltersCannotRun, error).c_str());
                    chain.reset();
                    chainFailed = true;
                    present(f, pos);
                    return;
                }
                chainInput = in;
            }
            const std::int64_t savedPts = f->pts;
            f->pts = pos;
            const int ret = chain->Push(f);
            f->pts = savedPts;
            if (ret < 0)
                return;
            while (!abort && chain->Pull(filtered) == 0) {
                const AVRational otb = chain->Output().timeBase;
                const std::int64_t fpos =
                    filtered->pts == AV_NOPTS_VALUE ? pos : av_rescale_q(filtered->pts, otb, AVRational{1, AV_TIME_BASE});
                present(filtered, fpos);
                av_frame_unref(filtered);
            }
        };

        // A decoder with frame threads or reordered pictures gives its first
        // picture only after several packets. So the first packet of a serial,
        // when it is a key packet whose picture is to be shown, is decoded on
        // its own (sent, then drained) and shown at once; the decoder then
        // starts over from that packet, and its copy of that picture is skipped.
        bool quickFirst = false;
        std::int64_t shownUpTo = kNone; // the picture shown early, of this serial
        auto decodeFirstAlone = [&](AVPacket* pkt) {
            const std::int64_t target = seekTarget.load();
            if (!(pkt->flags & AV_PKT_FLAG_KEY)
                || (target != kNone && (pkt->pts == AV_NOPTS_VALUE || ToUs(pkt->pts, tb) + frameDuration <= target)))
                return;
            if (avcodec_send_packet(vdec, pkt) < 0)
                return;
            avcodec_send_packet(vdec, nullptr);
            std::int64_t at = kNone;
            while (!abort && avcodec_receive_frame(vdec, frame) >= 0) {
                // Only a whole, undamaged picture: not half of an interlaced pair.
                if (first && frame->key_frame && !frame->interlaced_frame && frame->decode_error_flags == 0
                    && !(frame->flags & AV_FRAME_FLAG_CORRUPT)) {
                    const std::int64_t pos = PictureTime(frame, tb, &at);
                    filterAndShow(frame, pos);
                    if (!first)
                        shownUpTo = pos;
                }
                av_frame_unref(frame);
            }
            avcodec_flush_buffers(vdec);
        };

        while (!abort) {
            PacketQueue::Item item;
            // Once the pictures have ended, Idle reports the sound's position
            // and the end; before that, only a packet or a wake-up is waited for.
            if (!vq.Get(&item, VideoDone() ? IdleWaitMs() : int(kLongWaitUs / 1000))) {
                Idle();
                continue;
            }
            if (item.serial != serial.load()) {
                av_packet_free(&item.packet);
                continue;
            }
            if (item.serial != decSerial) {
                avcodec_flush_buffers(vdec);
                decSerial = item.serial;
                first = true;
                last = kNone;
                chain.reset(); // a fresh chain after a seek
                quickFirst = true;
                shownUpTo = kNone;
            }
            if (quickFirst && item.packet) {
                quickFirst = false;
                decodeFirstAlone(item.packet);
            }
            const bool endOfStream = item.packet == nullptr;
            int ret = avcodec_send_packet(vdec, item.packet);
            av_packet_free(&item.packet);
            if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN))
                av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerDamagedPicture, AvError(ret)).c_str());
            while (!abort) {
                ret = avcodec_receive_frame(vdec, frame);
                if (ret < 0)
                    break;
                const std::int64_t pos = PictureTime(frame, tb, &last);
                if (shownUpTo == kNone || pos > shownUpTo)
                    filterAndShow(frame, pos);
                av_frame_unref(frame);
            }
            if (endOfStream && !abort && decSerial == serial.load()) {
                if (chain && chain->Push(nullptr) >= 0) {
                    while (!abort && chain->Pull(filtered) == 0) {
                        const std::int64_t fpos = filtered->pts == AV_NOPTS_VALUE
                                                      ? last
                                                      : av_rescale_q(filtered->pts, chain->Output().timeBase,
                                                                     AVRational{1, AV_TIME_BASE});
                        present(filtered, fpos);
                        av_frame_unref(filtered);
                    }
                }
                chain.reset();
                // Let the last picture stay for its own duration.
                if (last != kNone && !first) {
                    bool late = false;
                    WaitForTime(last + frameDuration, decSerial, &late);
                }
                if (decSerial == serial.load()) {
                    videoDoneSerial = decSerial;
                    WakeControl();
                }
                SeekDone(decSerial);
                pauseReadyPending.exchange(false) ? State(psPause) : void();
            }
        }
        av_frame_free(&frame);
        av_frame_free(&filtered);
    }

    bool VideoDone() const { return !HasVideo() || videoDoneSerial.load() == serial.load(); }

    // How long the loops may sleep before Idle has work again: the next
    // position report while only sound plays, or the moment the last sound
    // has been heard when no device clock tells it.
    int IdleWaitMs()
    {
        if (paused)
            return int(kLongWaitUs / 1000); // Resume wakes the loops
        const std::int64_t c = clock.Get();
        if (c == PlayClock::kUnset)
            return int(kIdleReportUs / 1000); // nothing heard yet
        std::int64_t wait = std::max<std::int64_t>(lastIdleAt + kIdleReportUs - MonotonicUs(), 0);
        const int s = serial.load();
        if (audioOn && !soundClock && audioEofSerial.load() == s && audioDoneSerial.load() != s
            && endReportedSerial != s)
            wait = std::min(wait, audioEndPts.load() - c);
        return int(std::clamp<std::int64_t>(wait / 1000 + 1, 1, kIdleReportUs / 1000));
    }

    // Runs when there is no picture to show: reports the position while only
    // sound plays, and the end of the file once every stream has ended.
    static constexpr std::int64_t kIdleReportUs = 100000;
    std::int64_t lastIdlePosition = kNone;
    std::int64_t lastIdleAt = 0;
    void Idle()
    {
        const int s = serial.load();
        const bool videoDone = !HasVideo() || videoDoneSerial.load() == s;
        bool audioDone = !audioOn || audioDoneSerial.load() == s;
        if (!audioDone && !soundClock && audioEofSerial.load() == s) {
            // The clock alone says when the last sound would have been heard.
            const std::int64_t c = clock.Get();
            audioDone = c == PlayClock::kUnset || c >= audioEndPts.load();
        }
        if (videoDone && !paused) {
            const std::int64_t now = MonotonicUs();
            const std::int64_t c = clock.Get();
            if (c != PlayClock::kUnset && now - lastIdleAt >= kIdleReportUs && c != lastIdlePosition) {
                lastIdleAt = now;
                lastIdlePosition = duration > 0 ? std::min(c, duration) : c;
                if (listener)
                    listener->PlayerPosition(id, lastIdlePosition);
            }
        }
        if (videoDone && audioDone && endReportedSerial != s) {
            endReportedSerial = s;
            SeekDone(s);
            State(psEnd);
        }
    }

    // Without pictures the idle step is the whole loop.
    void TickLoop()
    {
        while (!abort) {
            const std::uint64_t gen = ControlGen();
            Idle();
            WaitControl(gen, std::int64_t(IdleWaitMs()) * 1000);
        }
    }

    // ---- sound ----------------------------------------------------------

    // Opens the device for the sound thread. Without one the pictures keep
    // time by the clock alone.
    bool OpenSound()
    {
        const int channels = std::clamp(adec->ch_layout.nb_channels, 1, 2);
        std::string error;
        const bool opened = sound.Open(
            sdl, adec->sample_rate > 0 ? adec->sample_rate : 44100, channels,
            [this](std::uint8_t* out, int len) { Fill(out, len); }, &error);
        if (opened && sound.Channels() >= 1 && sound.Channels() <= 2 && sound.Rate() > 0) {
            std::lock_guard lock(abufLock);
            outRate = sound.Rate();
            outChannels = sound.Channels();
            soundClock = sound.Driver() != "dummy";
            return true;
        }
        if (opened)
            sound.Close();
        else
            av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerPicturesOnlyBecause, error).c_str());
        audioOn = false;
        aq.Clear();
        Wake(); // the end no longer waits for sound
        return false;
    }

    void AudioLoop()
    {
        // The device opens once the first picture is out: finding and setting
        // up the system's sound output can take a good part of a second of CPU,
        // which would hold the first picture back on a busy machine. The sound
        // then starts where the pictures are (SkipHeard).
        const std::int64_t until = MonotonicUs() + kLongWaitUs;
        while (HasVideo() && !abort) {
            const std::uint64_t gen = ControlGen();
            const std::int64_t left = until - MonotonicUs();
            if (pictureShown || VideoDone() || left <= 0)
                break;
            WaitControl(gen, left);
        }
        if (abort || !OpenSound())
            return;
        AVFrame* frame = av_frame_alloc();
        SwrContext* swr = nullptr;
        AVChannelLayout swrIn{};
        int swrInRate = 0, swrInFormat = -1;
        int decSerial = -1;
        std::int64_t next = kNone;
        const AVRational tb = fmt->streams[aindex]->time_base;
        const int bytesPerSample = 2 * outChannels;
        const std::size_t maxBytes = static_cast<std::size_t>(outRate) * bytesPerSample / 2; // half a second

        bool serialStarted = false; // sound of the current serial went to the device
        while (!abort) {
            PacketQueue::Item item;
            if (!aq.Get(&item, int(kLongWaitUs / 1000)))
                continue;
            if (item.serial != serial.load()) {
                av_packet_free(&item.packet);
                continue;
            }
            if (item.serial != decSerial) {
                avcodec_flush_buffers(adec);
                decSerial = item.serial;
                next = kNone;
                serialStarted = false;
                if (swr)
                    swr_free(&swr); // drop the samples it still holds
            }
            const bool endOfStream = item.packet == nullptr;
            int ret = avcodec_send_packet(adec, item.packet);
            av_packet_free(&item.packet);
            if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN))
                av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerDamagedSound, AvError(ret)).c_str());
            while (!abort && avcodec_receive_frame(adec, frame) >= 0) {
                std::int64_t ts = frame->best_effort_timestamp;
                std::int64_t pos = ts == AV_NOPTS_VALUE ? (next == kNone ? 0 : next) : ToUs(ts, tb);
                const std::int64_t dur =
                    frame->sample_rate > 0 ? std::int64_t(frame->nb_samples) * 1000000 / frame->sample_rate : 0;
                next = pos + dur;
                const std::int64_t target = seekTarget.load();
                if (target != kNone && pos + dur <= target) {
                    av_frame_unref(frame);
                    continue;
                }
                if (!swr || swrInRate != frame->sample_rate || swrInFormat != frame->format
                    || av_channel_layout_compare(&swrIn, &frame->ch_layout) != 0) {
                    swr_free(&swr);
                    av_channel_layout_uninit(&swrIn);
                    av_channel_layout_copy(&swrIn, &frame->ch_layout);
                    if (swrIn.order == AV_CHANNEL_ORDER_UNSPEC)
                        av_channel_layout_default(&swrIn, swrIn.nb_channels);
                    swrInRate = frame->sample_rate;
                    swrInFormat = frame->format;
                    AVChannelLayout outLayout{};
                    av_channel_layout_default(&outLayout, outChannels);
                    if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, outRate, &swrIn,
                                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                            nullptr)
                            < 0
                        || swr_init(swr) < 0) {
                        swr_free(&swr);
                        av_log(nullptr, AV_LOG_ERROR, "%s\n", mt::kPlayerSoundNotConverted);
                    }
                    av_channel_layout_uninit(&outLayout);
                }
                if (!swr) {
                    av_frame_unref(frame);
                    continue;
                }
                AudioChunk chunk;
                chunk.serial = decSerial;
                chunk.pts = pos;
                const int outMax = swr_get_out_samples(swr, frame->nb_samples);
                chunk.data.resize(static_cast<std::size_t>(std::max(outMax, 0)) * bytesPerSample);
                std::uint8_t* outPtr = chunk.data.data();
                const int got = swr_convert(swr, &outPtr, outMax, const_cast<const std::uint8_t**>(frame->extended_data),
                                            frame->nb_samples);
                av_frame_unref(frame);
                if (got <= 0)
                    continue;
                chunk.data.resize(static_cast<std::size_t>(got) * bytesPerSample);
                if (!serialStarted && !SkipHeard(&chunk, bytesPerSample))
                    continue;
                {
                    // Wait for room; the device drains the buffer in real time.
                    std::unique_lock lock(abufLock);
                    roomCv.wait(lock, [&] { return abort || decSerial != serial.load() || abufBytes < maxBytes; });
                    if (abort || decSerial != serial.load())
                        continue;
                    serialStarted = true;
                    abufBytes += chunk.data.size();
                    audioEndPts = chunk.pts + std::int64_t(chunk.data.size()) * 1000000 / (outRate * bytesPerSample);
                    abuf.push_back(std::move(chunk));
                }
                if (!HasVideo())
                    SeekDone(decSerial);
            }
            if (endOfStream && decSerial == serial.load()) {
                audioEofSerial = decSerial;
                if (!HasVideo())
                    SeekDone(decSerial);
            }
        }
        swr_free(&swr);
        av_channel_layout_uninit(&swrIn);
        av_frame_free(&frame);
    }

    // The first sound of a serial starts where the pictures are: when the
    // pictures started the clock before the sound came (the device opening, or
    // the sound decoded after a seek), the part already passed is left out.
    // False: the whole chunk has passed.
    bool SkipHeard(AudioChunk* chunk, int bytesPerSample)
    {
        const std::int64_t now = clock.Get();
        if (now == PlayClock::kUnset || now <= chunk->pts)
            return true;
        const std::int64_t skip = av_rescale(now - chunk->pts, outRate, 1000000) * bytesPerSample;
        if (skip >= std::int64_t(chunk->data.size()))
            return false;
        chunk->data.erase(chunk->data.begin(), chunk->data.begin() + skip);
        chunk->pts += av_rescale(skip / bytesPerSample, 1000000, outRate);
        return true;
    }

    // SDL's thread: the buffer to the device, and the clock from what is played.
    void Fill(std::uint8_t* out, int len)
    {
        if (abort || paused || !started)
            return;
        std::unique_lock lock(abufLock);
        const int bytesPerSecond = outRate * 2 * outChannels;
        const int cur = serial.load();
        std::int64_t firstPts = kNone;
        int written = 0;
        while (written < len && !abuf.empty()) {
            AudioChunk& c = abuf.front();
            if (c.serial != cur) {
                abufBytes -= c.data.size() - c.offset;
                abuf.pop_front();
                continue;
            }
            if (firstPts == kNone)
                firstPts = c.pts + std::int64_t(c.offset) * 1000000 / bytesPerSecond;
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len - written), c.data.size() - c.offset);
            std::memcpy(out + written, c.data.data() + c.offset, n);
            c.offset += n;
            written += static_cast<int>(n);
            abufBytes -= n;
            if (c.offset >= c.data.size())
                abuf.pop_front();
        }
        if (written > 0) {
            roomCv.notify_one();
            if (soundClock)
                clock.Set(firstPts - sound.LatencyUs());
            else
                clock.SetIfUnset(firstPts);
            const int vol = mute ? 0 : volume.load();
            if (vol < 128) {
                auto* s = reinterpret_cast<std::int16_t*>(out);
                for (int i = 0; i < written / 2; ++i)
                    s[i] = static_cast<std::int16_t>(s[i] * vol / 128);
            }
        } else if (audioEofSerial.load() == cur && audioDoneSerial.load() != cur) {
            audioDoneSerial = cur;
            lock.unlock();
            Wake(); // the end can be reported
        }
    }
};

class Player final : public IPlayer {
public:
    ~Player() override { Stop(true); }

    void SetListener(IPlayerListener* listener) override { m_listener = listener; }

    bool SetSDLLibrary(void* handle, std::string* error) override
    {
        if (!SoundOutput::CheckLibrary(handle, error))
            return false;
        m_sdl = handle;
        return true;
    }

    int Open(const std::string& path, const PlayerOpenOptions& options, PlayerOpenInfo* info,
             std::string* error) override
    {
        Stop(true);
        auto s = std::make_unique<Session>();
        s->listener = m_listener;
        s->filters = options.videoFilters;
        Session* raw = s.get();
        s->vq.SetOnTake([raw] { raw->QueueTaken(); });
        s->aq.SetOnTake([raw] { raw->QueueTaken(); });
        s->volume = m_volume;
        s->mute = m_mute;

        s->fmt = avformat_alloc_context();
        if (!s->fmt)
            return Fail(error, mt::kOutOfMemory);
        s->fmt->interrupt_callback.callback = &Session::Interrupt;
        s->fmt->interrupt_callback.opaque = s.get();
        int ret = avformat_open_input(&s->fmt, path.c_str(), nullptr, nullptr);
        if (ret < 0)
            return Fail(error, mt::FormatText(mt::kCannotOpen, path, AvError(ret)));
        ret = avformat_find_stream_info(s->fmt, nullptr);
        if (ret < 0)
            return Fail(error, mt::FormatText(mt::kCannotReadStreams, path, AvError(ret)));

        // Cover pictures of sound files are not a video to play.
        s->vindex = av_find_best_stream(s->fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (s->vindex >= 0 && (s->fmt->streams[s->vindex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
            s->vindex = -1;
        if (s->vindex < 0)
            s->vindex = -1;
        s->aindex = av_find_best_stream(s->fmt, AVMEDIA_TYPE_AUDIO, -1, s->vindex, nullptr, 0);
        if (s->aindex < 0)
            s->aindex = -1;
        if (s->vindex < 0 && s->aindex < 0)
            return Fail(error, mt::FormatText(mt::kNoPlayableStream, path));

        std::string why;
        if (s->vindex >= 0
            && !OpenDecoder(s->fmt->streams[s->vindex], VideoThreads(s->fmt->streams[s->vindex]), &s->vdec, &why)) {
            if (s->aindex < 0)
                return Fail(error, mt::FormatText(mt::kCannotDecodeVideo, path, why));
            av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerSoundOnly, why).c_str());
            s->vindex = -1;
        }
        if (s->aindex >= 0 && !OpenDecoder(s->fmt->streams[s->aindex], 1, &s->adec, &why)) {
            if (s->vindex < 0)
                return Fail(error, mt::FormatText(mt::kCannotDecodeSound, path, why));
            av_log(nullptr, AV_LOG_WARNING, "%s\n", mt::FormatText(mt::kPlayerPicturesOnly, why).c_str());
            s->aindex = -1;
        }
        if (s->vdec && (s->vdec->width <= 0 || s->vdec->height <= 0))
            return Fail(error, mt::FormatText(mt::kVideoWithoutSize, path));

        // Pictures show upright, as the conversion writes them; the crop editor
        // edits the upright picture.
        const std::int32_t* matrix = nullptr;
        if (s->vindex >= 0) {
            matrix = reinterpret_cast<const std::int32_t*>(
                av_stream_get_side_data(s->fmt->streams[s->vindex], AV_PKT_DATA_DISPLAYMATRIX, nullptr));
            const std::string upright = UprightFilters(matrix);
            if (!upright.empty())
                s->filters = s->filters.empty() ? upright : upright + "," + s->filters;
        }

        s->startTime = s->fmt->start_time != AV_NOPTS_VALUE ? s->fmt->start_time : 0;
        s->duration = s->fmt->duration != AV_NOPTS_VALUE && s->fmt->duration > 0 ? s->fmt->duration : 0;
        if (s->vindex >= 0) {
            const AVRational rate = av_guess_frame_rate(s->fmt, s->fmt->streams[s->vindex], nullptr);
            if (rate.num > 0 && rate.den > 0)
                s->frameDuration = std::clamp<std::int64_t>(av_rescale(1000000, rate.den, rate.num), 1000, 1000000);
        }

        // Sound: through this player's SDL library, opened by the sound thread;
        // without a library, or without a device, or when muted, the pictures
        // keep time by the clock alone.
        if (s->adec && !options.mute && m_sdl) {
            s->sdl = m_sdl;
            s->audioOn = true;
        }

        if (info) {
            *info = PlayerOpenInfo{};
            info->duration = s->duration;
            if (s->vdec) {
                info->frameWidth = s->vdec->width;
                info->frameHeight = s->vdec->height;
                if (UprightSwapsSides(matrix))
                    std::swap(info->frameWidth, info->frameHeight);
            }
            for (unsigned i = 0; i < s->fmt->nb_streams; ++i) {
                switch (s->fmt->streams[i]->codecpar->codec_type) {
                case AVMEDIA_TYPE_VIDEO:
                    info->streams.push_back(StreamKind::Video);
                    break;
                case AVMEDIA_TYPE_AUDIO:
                    info->streams.push_back(StreamKind::Audio);
                    break;
                case AVMEDIA_TYPE_SUBTITLE:
                    info->streams.push_back(StreamKind::Subtitle);
                    break;
                default:
                    info->streams.push_back(StreamKind::Other);
                }
            }
            info->videoStream = s->vindex;
            info->audioStream = s->aindex;
            info->subtitleStream = -1; // subtitles are not drawn
        }
        s->id = ++m_lastSession;
        {
            std::lock_guard lock(m_sessionLock);
            m_session = std::move(s);
        }
        return m_lastSession;
    }

    void Start(bool paused) override
    {
        Session* s = m_session.get();
        if (!s || s->started)
            return;
        s->paused = paused;
        s->clock.SetPaused(paused);
        s->pauseReadyPending = paused;
        s->started = true;
        if (!paused)
            s->State(psPlay);
        // Named, so that a profile or a thread list tells the player's threads apart.
        s->demuxThread = std::thread([s] {
            pthread_setname_np(pthread_self(), "qm-play-demux");
            s->DemuxLoop();
        });
        if (s->HasVideo())
            s->videoThread = std::thread([s] {
                pthread_setname_np(pthread_self(), "qm-play-video");
                s->VideoLoop();
            });
        else
            s->videoThread = std::thread([s] {
                pthread_setname_np(pthread_self(), "qm-play-tick");
                s->TickLoop();
            });
        if (s->audioOn)
            s->audioThread = std::thread([s] {
                pthread_setname_np(pthread_self(), "qm-play-audio");
                s->AudioLoop();
            });
        if (paused && !s->HasVideo())
            s->pauseReadyPending.exchange(false) ? s->State(psPause) : void();
    }

    void Pause() override
    {
        Session* s = Live();
        if (!s)
            return;
        s->paused = true;
        s->clock.SetPaused(true);
        s->Wake();
        s->State(psPause);
    }

    void Resume() override
    {
        Session* s = Live();
        if (!s)
            return;
        s->pauseReadyPending = false;
        s->paused = false;
        s->clock.SetPaused(false);
        s->Wake();
        s->State(psResume);
    }

    void Step() override
    {
        Session* s = Live();
        if (!s || !s->paused || !s->HasVideo())
            return;
        s->stepRequest = true;
        s->Wake();
    }

    bool Paused() const override
    {
        const Session* s = Live();
        return s && s->paused;
    }

    void Stop(bool wait) override
    {
        std::unique_ptr<Session> old;
        {
            std::lock_guard lock(m_sessionLock);
            if (!m_session)
                return;
            m_session->Abort();
            if (wait)
                old = std::move(m_session);
        }
        // Joined outside the lock: CurrentPicture may be asked meanwhile.
        old.reset();
    }

    bool Active() const override { return Live() != nullptr; }

    void Seek(std::int64_t position) override
    {
        Session* s = Live();
        if (!s)
            return;
        if (position < 0)
            position = 0;
        s->seeking = true;
        {
            std::lock_guard lock(s->seekLock);
            s->seekRequest = true;
            s->seekRequestPos = position;
            s->seekPending = true;
        }
        s->Notify(s->demuxCv);
    }

    bool Seeking() const override
    {
        const Session* s = Live();
        return s && s->seeking;
    }

    void SetVolume(int volume) override
    {
        m_volume = std::clamp(volume, 0, 128);
        if (Session* s = Live())
            s->volume = m_volume;
    }

    void SetMute(bool mute) override
    {
        m_mute = mute;
        if (Session* s = Live())
            s->mute = mute;
    }

    std::shared_ptr<const PlayerPicture> CurrentPicture() const override
    {
        std::lock_guard lock(m_sessionLock);
        if (!m_session)
            return nullptr;
        std::lock_guard pl(m_session->pictureLock);
        return m_session->picture;
    }

private:
    // Threads enough to decode big pictures in time, few for small ones: each
    // frame thread holds a decoder copy and its pictures, and costs some CPU
    // in hand-overs. Sound is decoded on the sound thread alone.
    static int VideoThreads(const AVStream* st)
    {
        const std::int64_t pixels = std::int64_t(st->codecpar->width) * st->codecpar->height;
        const int wanted = pixels <= 1280 * 720 ? 2 : pixels <= 1920 * 1088 ? 4 : 8;
        const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
        return std::min(wanted, cores);
    }

    static bool OpenDecoder(AVStream* st, int threads, AVCodecContext** out, std::string* why)
    {
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        if (!codec) {
            *why = mt::FormatText(mt::kNoDecoderForLower, avcodec_get_name(st->codecpar->codec_id));
            return false;
        }
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        if (!ctx) {
            *why = mt::kOutOfMemoryLower;
            return false;
        }
        int ret = avcodec_parameters_to_context(ctx, st->codecpar);
        if (ret >= 0) {
            ctx->pkt_timebase = st->time_base;
            ctx->thread_count = threads;
            ret = avcodec_open2(ctx, codec, nullptr);
        }
        if (ret < 0) {
            *why = AvError(ret);
            avcodec_free_context(&ctx);
            return false;
        }
        *out = ctx;
        return true;
    }

    int Fail(std::string* error, const std::string& text)
    {
        if (error)
            *error = text;
        return 0;
    }

    Session* Live() const
    {
        Session* s = m_session.get();
        return s && !s->abort ? s : nullptr;
    }

    IPlayerListener* m_listener = nullptr;
    void* m_sdl = nullptr;
    int m_volume = 128;
    bool m_mute = false;
    int m_lastSession = 0;
    mutable std::mutex m_sessionLock;
    std::unique_ptr<Session> m_session;
};

} // namespace

std::unique_ptr<IPlayer> CreatePlayer() { return std::make_unique<Player>(); }

} // namespace qm::media

qm::IPlayer* qm_impl_create_player() { return qm::media::CreatePlayer().release(); }
