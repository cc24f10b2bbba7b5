// The module's encoder: task list and the run thread.
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"
#include "engine/media/EncoderSetup.h"
#include "engine/media/EncoderTask.h"
#include "engine/media/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace qm::media {
namespace {

struct Task {
    std::vector<InputInfo> inputs;
    std::vector<OutputPlan> outputs; // written one after another
};

// The output's folder must take a new file now; the real file is written
// under a temporary name later and renamed when complete. A folder at the name
// cannot be replaced (without overwrite the output takes the next free name).
bool CheckCreatable(const EncoderOutput& output, std::string* error)
{
    struct stat st {};
    if (output.overwrite && stat(output.fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        *error = "\"" + output.fileName + "\" is a folder";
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
        std::lock_guard lock(mutex_);
        listener_ = listener;
    }
    void SetProgressInterval(int ms) override { intervalMs_ = ms > 0 ? ms : kDefaultProgressIntervalMs; }

    void ClearTasks() override
    {
        std::lock_guard lock(mutex_);
        if (!running_)
            tasks_.clear();
    }

    int AddTask(const EncoderInput& input, std::string* error) override
    {
        InputInfo info;
        if (!ProbeInput(input, &info, error))
            return -1;
        std::lock_guard lock(mutex_);
        if (running_) {
            *error = "Cannot add a task while converting";
            return -1;
        }
        Task t;
        t.inputs.push_back(info);
        tasks_.push_back(std::move(t));
        return static_cast<int>(tasks_.size()) - 1;
    }

    bool AddInputFile(int taskIndex, const EncoderInput& input, std::string* error) override
    {
        {
            std::lock_guard lock(mutex_);
            if (!CheckTask(taskIndex, error))
                return false;
            if (tasks_[taskIndex].inputs.size() >= static_cast<size_t>(kMaxInputs)) {
                *error = "A task can read at most " + std::to_string(kMaxInputs) + " input files";
                return false;
            }
        }
        InputInfo info;
        if (!ProbeInput(input, &info, error))
            return false;
        std::lock_guard lock(mutex_);
        if (!CheckTask(taskIndex, error))
            return false;
        for (const OutputPlan& out : tasks_[taskIndex].outputs)
            if (SamePath(out.options.fileName, input.fileName)) {
                *error = "\"" + input.fileName + "\" is an output of the same task";
                return false;
            }
        tasks_[taskIndex].inputs.push_back(info);
        return true;
    }

    bool SetOutputFile(int taskIndex, const EncoderOutput& output, std::string* error) override
    {
        std::vector<InputInfo> inputs;
        {
            std::lock_guard lock(mutex_);
            if (!CheckTask(taskIndex, error))
                return false;
            inputs = tasks_[taskIndex].inputs;
        }
        OutputPlan plan;
        if (!PrepareOutput(output, inputs, &plan, error) || !CheckCreatable(output, error))
            return false;
        std::lock_guard lock(mutex_);
        if (!CheckTask(taskIndex, error))
            return false;
        // Another file is a further output of the task; the same file is replaced.
        auto& outputs = tasks_[taskIndex].outputs;
        for (OutputPlan& existing : outputs)
            if (SamePath(existing.options.fileName, output.fileName)) {
                existing = std::move(plan);
                return true;
            }
        outputs.push_back(std::move(plan));
        return true;
    }

    int TasksCount() const override
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(tasks_.size());
    }

    bool Start(int /*threadCount*/, std::string* error) override
    {
        std::unique_lock lock(mutex_);
        if (running_) {
            *error = "A conversion is already running";
            return false;
        }
        if (tasks_.empty()) {
            *error = "No task to convert";
            return false;
        }
        for (size_t i = 0; i < tasks_.size(); ++i)
            if (tasks_[i].outputs.empty()) {
                *error = "Task " + std::to_string(i) + " has no output file";
                return false;
            }
        if (thread_.joinable()) {
            lock.unlock();
            thread_.join();
            lock.lock();
        }
        ctl_ = std::make_shared<TaskControl>();
        running_ = true;
        thread_ = std::thread(&Encoder::RunAll, this, tasks_, ctl_);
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
        if (wait && thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
            thread_.join();
    }

    bool Running() const override
    {
        std::lock_guard lock(mutex_);
        return running_;
    }

    void SetLowPriority(bool low) override { lowPriority_.store(low); }

private:
    bool CheckTask(int taskIndex, std::string* error) const
    {
        if (running_) {
            *error = "Cannot change tasks while converting";
            return false;
        }
        if (taskIndex < 0 || taskIndex >= static_cast<int>(tasks_.size())) {
            *error = "No task " + std::to_string(taskIndex);
            return false;
        }
        return true;
    }

    std::shared_ptr<TaskControl> Control() const
    {
        std::lock_guard lock(mutex_);
        return ctl_;
    }

    IEncoderListener* Listener()
    {
        std::lock_guard lock(mutex_);
        return listener_;
    }

    void RunAll(std::vector<Task> tasks, std::shared_ptr<TaskControl> ctl)
    {
        bool lowered = false;
        const ProgressFn progress = [this](const EncoderProgress& p) {
            if (IEncoderListener* l = Listener())
                l->OnProgress(p);
        };
        for (size_t i = 0; i < tasks.size() && !ctl->abort.load(); ++i) {
            // Asked for during a run, low priority begins with the next task,
            // whose threads this thread makes.
            if (!lowered && lowPriority_.load()) {
                LowerThisThread();
                lowered = true;
            }
            EncoderTermination t;
            t.taskIndex = static_cast<int>(i);
            t.finished = true;
            for (const OutputPlan& plan : tasks[i].outputs) {
                if (ctl->abort.load())
                    break;
                const TaskResult r = RunTask(static_cast<int>(i), tasks[i].inputs, plan, *ctl, intervalMs_.load(), progress);
                t.finished = t.finished && r.ok;
                if (r.ok && t.outputFile.empty())
                    t.outputFile = r.outputFile;
                if (!r.ok && !r.aborted && !ctl->abort.load() && !t.exception) {
                    t.exception = true;
                    t.exceptionMsg = r.error;
                }
            }
            if (!t.finished)
                t.outputFile.clear();
            if (ctl->abort.load()) {
                t.finished = false;
                t.exception = false;
                t.exceptionMsg.clear();
            }
            if (IEncoderListener* l = Listener())
                l->OnTerminate(t);
        }
        const bool cancelled = ctl->abort.load();
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        if (!cancelled) {
            EncoderTermination t;
            t.taskIndex = -1;
            t.finished = true;
            if (IEncoderListener* l = Listener())
                l->OnTerminate(t);
        }
    }

    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    IEncoderListener* listener_ = nullptr;
    std::atomic<int> intervalMs_{kDefaultProgressIntervalMs};
    std::shared_ptr<TaskControl> ctl_;
    bool running_ = false;
    std::atomic<bool> lowPriority_{false};
    std::thread thread_;
};

} // namespace
} // namespace qm::media

qm::IEncoder* qm_impl_create_encoder()
{
    return new qm::media::Encoder();
}
