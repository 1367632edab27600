#include "CodecWorkers.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int MaxCodecThreads = 64;

int machineThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(int(cores), 1, MaxCodecThreads);
}

std::atomic<int> &scopedThreads()   // 0: the machine's
{
    static std::atomic<int> threads{0};
    return threads;
}

// Worker threads waiting for tasks; more are started when a caller wants more than there are.
class TWorkerPool {
public:
    ~TWorkerPool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread &worker : workers_)
            worker.join();
    }

    void run(std::function<void()> task, int workers)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            try {
                while (int(workers_.size()) < std::min(workers, MaxCodecThreads))
                    workers_.emplace_back([this] { serve(); });
            } catch (const std::system_error &) {
                // The system gives no more threads: those there are serve; with none, the task
                // is not queued, so that nothing runs it after its caller has gone on alone.
                if (workers_.empty())
                    throw;
            }
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

private:
    void serve()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty())
                    return;   // stopping, and nothing is left to do
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

TWorkerPool &pool()
{
    static TWorkerPool workers;
    return workers;
}

} // namespace

int CodecThreads()
{
    const int scoped = scopedThreads().load();
    return scoped > 0 ? scoped : machineThreads();
}

TScopedCodecThreads::TScopedCodecThreads(int threads) : previous_(scopedThreads().load())
{
    scopedThreads().store(std::clamp(threads, 1, MaxCodecThreads));
}

TScopedCodecThreads::~TScopedCodecThreads()
{
    scopedThreads().store(previous_);
}

void codec_workers::Run(std::function<void()> task, int workers)
{
    pool().run(std::move(task), workers);
}
