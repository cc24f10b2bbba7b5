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
    void SetOnTake(std::function<void()> onTake) { m_onTake = std::move(onTake); }

    void Put(AVPacket* packet, int serial)
    {
        std::lock_guard lock(m_m);
        if (packet)
            m_bytes += packet->size;
        m_items.push_back({packet, serial});
        m_cv.notify_one();
    }

    // Waits up to `timeoutMs` for an item.
    bool Get(Item* out, int timeoutMs)
    {
        {
            std::unique_lock lock(m_m);
            if (m_items.empty())
                m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !m_items.empty() || m_woken; });
            m_woken = false;
            if (m_items.empty())
                return false;
            *out = m_items.front();
            m_items.pop_front();
            if (out->packet)
                m_bytes -= out->packet->size;
        }
        if (m_onTake)
            m_onTake();
        return true;
    }

    void Clear()
    {
        std::lock_guard lock(m_m);
        for (auto& it : m_items)
            av_packet_free(&it.packet);
        m_items.clear();
        m_bytes = 0;
    }

    void Wake()
    {
        std::lock_guard lock(m_m);
        m_woken = true;
        m_cv.notify_all();
    }

    std::size_t Bytes() const
    {
        std::lock_guard lock(m_m);
        return m_bytes;
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_m);
        return m_items.size();
    }

private:
    mutable std::mutex m_m;
    std::condition_variable m_cv;
    std::deque<Item> m_items;
    std::size_t m_bytes = 0;
    bool m_woken = false;
    std::function<void()> m_onTake;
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
        std::lock_guard lock(m_m);
        if (!m_set)
            return kUnset;
        if (m_paused)
            return m_pts;
        return m_pts + (MonotonicUs() - m_at);
    }
    void Set(std::int64_t pts)
    {
        std::lock_guard lock(m_m);
        m_pts = pts;
        m_at = MonotonicUs();
        m_set = true;
    }
    void SetIfUnset(std::int64_t pts)
    {
        std::lock_guard lock(m_m);
        if (m_set)
            return;
        m_pts = pts;
        m_at = MonotonicUs();
        m_set = true;
    }
    void Reset()
    {
        std::lock_guard lock(m_m);
        m_set = false;
    }
    void SetPaused(bool paused)
    {
        std::lock_guard lock(m_m);
        if (paused == m_paused)
            return;
        const std::int64_t now = MonotonicUs();
        if (paused && m_set)
            m_pts += now - m_at;
        m_at = now;
        m_paused = paused;
    }

private:
    mutable std::mutex m_m;
    bool m_set = false;
    bool m_paused = false;
    std::int64_t m_pts = 0;
    std::int64_t m_at = 0;
};

} // namespace qm::media
