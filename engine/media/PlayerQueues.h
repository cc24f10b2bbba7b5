#pragma once
// Small thread-safe pieces of the player: the packet queues between the demuxer
// and the decoders, and the playback clock.

#include <cstdint>

extern "C" {
#include <libavcodec/packet.h>
}

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace qm::media {

inline std::int64_t MonotonicUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Packets tagged with the seek serial they were read under. A null packet marks
// the end of the stream. Wake ends a wait at once, so that callers notice
// stops and seeks without polling.
class PacketQueue {
public:
    struct Item {
        AVPacket* packet = nullptr; // null: end of stream
        int serial = 0;
    };

    ~PacketQueue() { Clear(); }

    // Called after an item was taken, outside the queue's lock (the demuxer
    // waits for room).
    void SetOnTake(std::function<void()> onTake) { onTake_ = std::move(onTake); }

    void Put(AVPacket* packet, int serial)
    {
        std::lock_guard lock(m_);
        if (packet)
            bytes_ += packet->size;
        items_.push_back({packet, serial});
        cv_.notify_one();
    }

    // Waits up to `timeoutMs` for an item.
    bool Get(Item* out, int timeoutMs)
    {
        {
            std::unique_lock lock(m_);
            if (items_.empty())
                cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !items_.empty() || woken_; });
            woken_ = false;
            if (items_.empty())
                return false;
            *out = items_.front();
            items_.pop_front();
            if (out->packet)
                bytes_ -= out->packet->size;
        }
        if (onTake_)
            onTake_();
        return true;
    }

    void Clear()
    {
        std::lock_guard lock(m_);
        for (auto& it : items_)
            av_packet_free(&it.packet);
        items_.clear();
        bytes_ = 0;
    }

    void Wake()
    {
        std::lock_guard lock(m_);
        woken_ = true;
        cv_.notify_all();
    }

    std::size_t Bytes() const
    {
        std::lock_guard lock(m_);
        return bytes_;
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_);
        return items_.size();
    }

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Item> items_;
    std::size_t bytes_ = 0;
    bool woken_ = false;
    std::function<void()> onTake_;
};

// The time being played, in microseconds from the start of the file. Set by
// whoever drives it (the sound callback, or the first picture when there is no
// sound) and extrapolated by the monotonic clock in between, so it keeps running
// when the sound ends before the pictures.
class PlayClock {
public:
    static constexpr std::int64_t kUnset = INT64_MIN;

    std::int64_t Get() const
    {
        std::lock_guard lock(m_);
        if (!set_)
            return kUnset;
        if (paused_)
            return pts_;
        return pts_ + (MonotonicUs() - at_);
    }
    void Set(std::int64_t pts)
    {
        std::lock_guard lock(m_);
        pts_ = pts;
        at_ = MonotonicUs();
        set_ = true;
    }
    void SetIfUnset(std::int64_t pts)
    {
        std::lock_guard lock(m_);
        if (set_)
            return;
        pts_ = pts;
        at_ = MonotonicUs();
        set_ = true;
    }
    void Reset()
    {
        std::lock_guard lock(m_);
        set_ = false;
    }
    void SetPaused(bool paused)
    {
        std::lock_guard lock(m_);
        if (paused == paused_)
            return;
        const std::int64_t now = MonotonicUs();
        if (paused && set_)
            pts_ += now - at_;
        at_ = now;
        paused_ = paused;
    }

private:
    mutable std::mutex m_;
    bool set_ = false;
    bool paused_ = false;
    std::int64_t pts_ = 0;
    std::int64_t at_ = 0;
};

} // namespace qm::media
