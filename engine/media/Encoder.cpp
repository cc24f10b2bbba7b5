// The module's encoder: task list and the run thread.
#include "engine/MediaTexts.h"
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"
#include "engine/media/EncoderSetup.h"
#include "engine/media/EncoderTask.h"
#include "engine/media/OutputFile.h"
#include "engine/media/TaskScheduler.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <list>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace mt = qm::mediatext;

namespace qm::media {
namespace {

struct Task {
    std::vector<InputInfo> inputs;
    std::vector<OutputPlan> outputs; // written one after another
};

// Whether output `later` would be the same file as output `earlier`: the same
// options apart from the name and what to do with a file there. Joining one
// input that has no trim or chain of its own reads it as a plain task does.
bool SameContent(const Task& task, const OutputPlan& earlier, const OutputPlan& later)
{
    EncoderOutput a = earlier.options;
    a.fileName = later.options.fileName;
    a.overwrite = later.options.overwrite;
    const bool plainInput = task.inputs.size() == 1 && task.inputs[0].options.timeLength == kEncNoTime &&
                            task.inputs[0].options.videoFilters.empty();
    if (plainInput)
        a.join = later.options.join;
    return earlier.muxer == later.muxer && a == later.options;
}

// A further output of the same content as the finished `source`: linked (or
// copied) beside its name, then placed as every output is.
TaskResult PlaceSameContent(int taskIndex, const std::string& source, const OutputPlan& plan, TaskControl& ctl)
{
    TaskResult r;
    const std::string& name = plan.options.fileName;
    PartFile part;
    bool linked = false;
    std::string err;
    if (!part.CreateCopyOf(source, name, &ctl.abort, &linked, &err) ||
        !part.Place(name, plan.options.overwrite, &r.outputFile, &err)) {
        r.aborted = ctl.abort.load();
        r.error = mt::FormatText(mt::kCannotWrite, name, err);
        r.outputFile.clear();
        return r;
    }
    av_log(nullptr, AV_LOG_INFO, "%s\n",
           mt::FormatText(linked ? mt::kSameConversionLinked : mt::kSameConversionCopied, taskIndex, r.outputFile,
                          source)
               .c_str());
    r.ok = true;
    return r;
}

// The output's folder must take a new file now; the real file is written
// under a temporary name later and renamed when complete. A folder at the name
// cannot be replaced (without overwrite the output takes the next free name).
bool CheckCreatable(const EncoderOutput& output, std::string* error)
{
    struct stat st {};
    if (output.overwrite && stat(output.fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        *error = mt::FormatText(mt::kIsFolder, output.fileName);
        return false;
    }
    PartFile probe;
    return probe.Create(output.fileName, error); // and removed again
}

// Lowers the calling thread (and the threads it makes later) to a background
// nice value and the idle I/O class. Threads inherit both from the thread that
// creates them, and raising them again needs privileges, so only the run's own
// threads are lowered, never the caller's.
void LowerThisThread()
{
    constexpr int kBackgroundNice = 10;
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno == 0 && nice < kBackgroundNice)
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kBackgroundNice);
    // The ioprio values of the kernel's interface.
    constexpr int kWhoProcess = 1, kClassShift = 13, kClassBestEffort = 2, kClassIdle = 3;
    if (syscall(SYS_ioprio_set, kWhoProcess, tid, kClassIdle << kClassShift) != 0)
        syscall(SYS_ioprio_set, kWhoProcess, tid, (kClassBestEffort << kClassShift) | 7);
}

class Encoder final : public IEncoder {
public:
    ~Encoder() override
    {
        Stop(true);
    }

    void SetListener(IEncoderListener* listener) override
    {
        std::lock_guard lock(m_mutex);
        m_listener = listener;
    }
    void SetProgressInterval(int ms) override { m_intervalMs = ms > 0 ? ms : kDefaultProgressIntervalMs; }

    void ClearTasks() override
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            m_tasks.clear();
    }

    int AddTask(const EncoderInput& input, std::string* error) override
    {
        // The first task starts as soon as the run does, so its file stays
        // open for it. Later ones open theirs when they start: holding every
        // file open from now on would hold each one's read-ahead all run long.
        bool first;
        {
            std::lock_guard lock(m_mutex);
            first = m_tasks.empty();
        }
        InputInfo info;
        if (!ProbeInput(input, &info, error, first))
            return -1;
        std::lock_guard lock(m_mutex);
        if (m_running) {
            *error = mt::kCannotAddWhileConverting;
            return -1;
        }
        Task t;
        t.inputs.push_back(info);
        m_tasks.push_back(std::move(t));
        return static_cast<int>(m_tasks.size()) - 1;
    }

    bool AddInputFile(int taskIndex, const EncoderInput& input, std::string* error) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (!CheckTask(taskIndex, error))
                return false;
            if (m_tasks[taskIndex].inputs.size() >= static_cast<size_t>(kMaxInputs)) {
                *error = mt::FormatText(mt::kTooManyInputs, kMaxInputs);
                return false;
            }
        }
        InputInfo info;
        if (!ProbeInput(input, &info, error))
            return false;
        std::lock_guard lock(m_mutex);
        if (!CheckTask(taskIndex, error))
            return false;
        for (const OutputPlan& out : m_tasks[taskIndex].outputs)
            if (out.options.overwrite && SamePath(out.options.fileName, input.fileName)) {
                *error = mt::FormatText(mt::kInputIsOutputOfTask, input.fileName);
                return false;
            }
        m_tasks[taskIndex].inputs.push_back(info);
        return true;
    }

    bool SetOutputFile(int taskIndex, const EncoderOutput& output, std::string* error) override
    {
        std::vector<InputInfo> inputs;
        {
            std::lock_guard lock(m_mutex);
            if (!CheckTask(taskIndex, error))
                return false;
            inputs = m_tasks[taskIndex].inputs;
        }
        OutputPlan plan;
        if (!PrepareOutput(output, inputs, &plan, error) || !CheckCreatable(output, error))
            return false;
        std::lock_guard lock(m_mutex);
        if (!CheckTask(taskIndex, error))
            return false;
        // Another file is a further output of the task; the same file is replaced.
        auto& outputs = m_tasks[taskIndex].outputs;
        for (OutputPlan& existing : outputs)
            if (SamePath(existing.options.fileName, output.fileName)) {
                existing = std::move(plan);
                return true;
            }
        outputs.push_back(std::move(plan));
        return true;
    }

    std::vector<std::string> Notes(int taskIndex) const override
    {
        std::lock_guard lock(m_mutex);
        if (taskIndex < 0 || taskIndex >= static_cast<int>(m_tasks.size()) || m_tasks[taskIndex].outputs.empty())
            return {};
        return m_tasks[taskIndex].outputs.front().notes;
    }

    int TasksCount() const override
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_tasks.size());
    }

    bool Start(int tasksAtOnce, std::string* error) override
    {
        std::unique_lock lock(m_mutex);
        if (m_running) {
            *error = mt::kAlreadyRunning;
            return false;
        }
        if (m_tasks.empty()) {
            *error = mt::kNoTaskToConvert;
            return false;
        }
        for (size_t i = 0; i < m_tasks.size(); ++i)
            if (m_tasks[i].outputs.empty()) {
                *error = mt::FormatText(mt::kTaskHasNoOutput, i);
                return false;
            }
        // An output that replaces files never replaces a source of the run.
        for (const Task& t : m_tasks)
            for (const OutputPlan& out : t.outputs)
                for (const Task& other : m_tasks)
                    for (const InputInfo& in : other.inputs)
                        if (out.options.overwrite && SamePath(out.options.fileName, in.options.fileName)) {
                            *error = mt::FormatText(mt::kOutputIsSourceOfRun, out.options.fileName);
                            return false;
                        }
        if (m_thread.joinable()) {
            lock.unlock();
            m_thread.join();
            lock.lock();
        }
        m_ctl = std::make_shared<TaskControl>();
        m_running = true;
        m_thread = std::thread(&Encoder::RunAll, this, m_tasks, m_ctl, tasksAtOnce);
        return true;
    }

    void Pause() override
    {
        if (auto c = Control()) {
            std::lock_guard lock(c->mutex);
            c->paused = true;
        }
    }

    void Resume() override
    {
        if (auto c = Control()) {
            {
                std::lock_guard lock(c->mutex);
                c->paused = false;
            }
            c->wake.notify_all();
        }
    }

    bool Paused() const override
    {
        auto c = Control();
        if (!c || !Running())
            return false;
        std::lock_guard lock(c->mutex);
        return c->paused;
    }

    void Stop(bool wait) override
    {
        if (auto c = Control()) {
            {
                std::lock_guard lock(c->mutex);
                c->abort = true;
            }
            c->wake.notify_all();
        }
        if (wait && m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
    }

    bool Running() const override
    {
        std::lock_guard lock(m_mutex);
        return m_running;
    }

    void SetLowPriority(bool low) override { m_lowPriority.store(low); }

private:
    bool CheckTask(int taskIndex, std::string* error) const
    {
        if (m_running) {
            *error = mt::kCannotChangeWhileConverting;
            return false;
        }
        if (taskIndex < 0 || taskIndex >= static_cast<int>(m_tasks.size())) {
            *error = mt::FormatText(mt::kNoSuchTask, taskIndex);
            return false;
        }
        return true;
    }

    std::shared_ptr<TaskControl> Control() const
    {
        std::lock_guard lock(m_mutex);
        return m_ctl;
    }

    IEncoderListener* Listener()
    {
        std::lock_guard lock(m_mutex);
        return m_listener;
    }

    // One task from its first output to its last; the report of its end.
    EncoderTermination RunOne(int index, const Task& task, TaskControl& ctl, int intervalMs, const ProgressFn& progress)
    {
        EncoderTermination t;
        t.taskIndex = index;
        t.finished = true;
        std::vector<std::string> written(task.outputs.size()); // empty: not written
        for (size_t k = 0; k < task.outputs.size(); ++k) {
            const OutputPlan& plan = task.outputs[k];
            if (ctl.abort.load())
                break;
            size_t same = 0;
            while (same < k && (written[same].empty() || !SameContent(task, task.outputs[same], plan)))
                ++same;
            TaskResult r;
            if (same < k) {
                r = PlaceSameContent(index, written[same], plan, ctl);
            } else {
                av_log(nullptr, AV_LOG_INFO, "%s\n",
                       mt::FormatText(mt::kTaskConvertingInto, index, plan.options.fileName).c_str());
                r = RunTask(index, task.inputs, plan, ctl, intervalMs, progress);
            }
            t.finished = t.finished && r.ok;
            if (r.ok) {
                written[k] = r.outputFile;
                t.outputFiles.push_back(r.outputFile);
                if (t.outputFile.empty())
                    t.outputFile = r.outputFile;
            }
            if (!r.ok && !r.aborted && !ctl.abort.load() && !t.exception) {
                t.exception = true;
                t.exceptionMsg = r.error;
            }
        }
        if (!t.finished) {
            t.outputFile.clear();
            t.outputFiles.clear();
        }
        if (ctl.abort.load()) {
            t.finished = false;
            t.exception = false;
            t.exceptionMsg.clear();
        }
        return t;
    }

    static TaskLoad LoadOf(const Task& task)
    {
        std::vector<const AVCodec*> encoders;
        for (const OutputPlan& plan : task.outputs)
            encoders.push_back(plan.videoCodec);
        return LoadOfEncoders(encoders);
    }

    // Two tasks writing the same file run one after the other, so the earlier
    // task takes the name and the later one the next free name (or replaces
    // it last), as when every task runs alone.
    static bool SharesAnOutput(const Task& a, const Task& b)
    {
        for (const OutputPlan& x : a.outputs)
            for (const OutputPlan& y : b.outputs)
                if (SamePath(x.options.fileName, y.options.fileName))
                    return true;
        return false;
    }

    // Tasks running side by side report one at a time.
    void ReportProgress(const EncoderProgress& progress)
    {
        std::lock_guard calls(m_listenerCalls);
        if (IEncoderListener* l = Listener())
            l->OnProgress(progress);
    }
    void ReportEnd(const EncoderTermination& termination)
    {
        std::lock_guard calls(m_listenerCalls);
        if (IEncoderListener* l = Listener())
            l->OnTerminate(termination);
    }

    // The run's thread: starts the tasks in their order, as many at a time as
    // MayStartNext allows, each on a thread of its own.
    void RunAll(std::vector<Task> tasks, std::shared_ptr<TaskControl> ctl, int tasksAtOnce)
    {
        using Clock = std::chrono::steady_clock;
        // Idle cores are measured over windows this long, each begun after the
        // last task started or ended, so that a window shows the running tasks
        // as they are now.
        constexpr auto kIdleWindow = std::chrono::milliseconds(500);
        constexpr auto kPoll = std::chrono::milliseconds(100);

        const int intervalMs = m_intervalMs.load();
        const ProgressFn progress = [this](const EncoderProgress& p) { ReportProgress(p); };
        struct Running {
            size_t index;
            TaskLoad load;
            bool done = false;
            std::thread thread;
        };
        std::mutex m;
        std::condition_variable changed;
        std::list<Running> running;
        RunSlots room;
        room.tasksAtOnce = tasksAtOnce;
        room.cores = UsableCores();
        IdleMeter meter;
        Clock::time_point windowStart = Clock::now();
        bool lowered = false;
        size_t next = 0;
        const auto settled = [&] {
            meter.Sample(); // a new window begins
            windowStart = Clock::now();
            room.idleCores = 0;
        };

        for (;;) {
            // Ended tasks leave their room.
            std::vector<std::thread> ended;
            {
                std::lock_guard lock(m);
                for (auto it = running.begin(); it != running.end();)
                    if (it->done) {
                        ended.push_back(std::move(it->thread));
                        it = running.erase(it);
                    } else {
                        ++it;
                    }
            }
            for (std::thread& t : ended)
                t.join();
            if (!ended.empty())
                settled();
            const bool aborted = ctl->abort.load();
            if (running.empty() && (aborted || next >= tasks.size()))
                break;
            bool paused;
            {
                std::lock_guard lock(ctl->mutex);
                paused = ctl->paused;
            }
            if (paused)
                settled(); // nothing is measured or started while paused
            if (!aborted && !paused && next < tasks.size()) {
                if (room.tasksAtOnce <= 0 && !running.empty() && Clock::now() - windowStart >= kIdleWindow) {
                    room.idleCores = meter.Sample();
                    windowStart = Clock::now();
                }
                std::vector<TaskLoad> loads;
                for (const Running& r : running)
                    loads.push_back(r.load);
                const TaskLoad load = LoadOf(tasks[next]);
                // Paths are compared only when there is room: each comparison asks the file system.
                const auto clashes = [&] {
                    return std::any_of(running.begin(), running.end(),
                                       [&](const Running& r) { return SharesAnOutput(tasks[r.index], tasks[next]); });
                };
                if (MayStartNext(loads, load, room) && !clashes()) {
                    // Asked for during a run, low priority begins with the
                    // next task, whose threads this thread makes.
                    if (!lowered && m_lowPriority.load()) {
                        LowerThisThread();
                        lowered = true;
                    }
                    if (load == TaskLoad::AllCores)
                        room.allCoreTasksFitted =
                            std::max(room.allCoreTasksFitted, static_cast<int>(running.size()) + 1);
                    const size_t index = next++;
                    std::lock_guard lock(m);
                    running.push_back(Running{index, load, false, std::thread()});
                    Running* slot = &running.back();
                    slot->thread = std::thread([this, &tasks, &m, &changed, ctl, index, slot, intervalMs, &progress] {
                        const EncoderTermination t =
                            RunOne(static_cast<int>(index), tasks[index], *ctl, intervalMs, progress);
                        ReportEnd(t);
                        std::lock_guard lock(m);
                        slot->done = true;
                        changed.notify_all();
                    });
                    settled();
                    continue;
                }
            }
            std::unique_lock lock(m);
            changed.wait_for(lock, kPoll, [&] {
                return std::any_of(running.begin(), running.end(), [](const Running& r) { return r.done; });
            });
        }
        const bool cancelled = ctl->abort.load();
        {
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        if (!cancelled) {
            EncoderTermination t;
            t.taskIndex = -1;
            t.finished = true;
            ReportEnd(t);
        }
    }

    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
    IEncoderListener* m_listener = nullptr;
    std::atomic<int> m_intervalMs{kDefaultProgressIntervalMs};
    std::shared_ptr<TaskControl> m_ctl;
    bool m_running = false;
    std::atomic<bool> m_lowPriority{false};
    std::thread m_thread;
    std::mutex m_listenerCalls;
};

} // namespace
} // namespace qm::media

qm::IEncoder* qm_impl_create_encoder()
{
    return new qm::media::Encoder();
}
