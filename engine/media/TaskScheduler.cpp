#include "engine/media/TaskScheduler.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace qm::media {

TaskLoad LoadOfEncoders(const std::vector<const AVCodec*>& encoders)
{
    // Slice threads (the MPEG-4 family, MPEG-1/2, H.263) keep the cores busy
    // only in bursts; frame threads and an encoder's own threads spread for good.
    for (const AVCodec* codec : encoders)
        if (codec && codec->type == AVMEDIA_TYPE_VIDEO &&
            (codec->capabilities & (AV_CODEC_CAP_FRAME_THREADS | AV_CODEC_CAP_OTHER_THREADS)))
            return TaskLoad::AllCores;
    return TaskLoad::OneCore;
}

bool MayStartNext(const std::vector<TaskLoad>& running, TaskLoad next, const RunSlots& room)
{
    if (running.empty())
        return true;
    const int count = static_cast<int>(running.size());
    if (room.tasksAtOnce > 0)
        return count < room.tasksAtOnce;
    const int cores = std::max(room.cores, 1);
    if (count >= cores)
        return false;
    const auto coresOf = [cores](TaskLoad load) { return load == TaskLoad::AllCores ? cores : 1; };
    int used = 0;
    for (TaskLoad load : running)
        used += coresOf(load);
    if (used + coresOf(next) <= cores)
        return true;
    if (next == TaskLoad::AllCores && count < room.allCoreTasksFitted)
        return true;
    // The running tasks leave cores unused (their serial parts, their starts
    // and ends): one more task fills them.
    return room.idleCores >= kIdleCoresToJoin;
}

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

double IdleMeter::Sample()
{
    std::ifstream stat("/proc/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind("cpu ", 0) != 0)
        return 0;
    std::istringstream fields(line.substr(4));
    std::uint64_t value = 0, total = 0, idle = 0;
    for (int i = 0; fields >> value; ++i) {
        if (i >= 8)
            break; // guest times are counted in user time already
        total += value;
        if (i == 3 || i == 4) // idle, iowait
            idle += value;
    }
    const bool usable = m_haveLast && total > m_lastTotal && idle >= m_lastIdle;
    const std::uint64_t dIdle = idle - m_lastIdle, dTotal = total - m_lastTotal;
    m_lastIdle = idle;
    m_lastTotal = total;
    m_haveLast = true;
    if (!usable)
        return 0;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<double>(dIdle) / static_cast<double>(dTotal) * static_cast<double>(std::max(online, 1L));
}

} // namespace qm::media
