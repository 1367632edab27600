// The worker threads on which the menu file codec compresses and inflates pixel blocks, and the
// ordered job queue through which it uses them.
//
// Every picture of a menu file is its own zlib stream, so its block can be coded on any core
// while the file is still written and read strictly in order: a job's work runs on a worker, and
// its delivery (writing the block, storing the picture) runs on the thread that added it, in the
// order the jobs were added. At most a few jobs per thread are in flight, so memory stays
// bounded whatever the size of the menu.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// How many blocks the codec codes at once: the machine's cores (a scope may say otherwise). One
// means every block is coded on the calling thread, as the one-core codec always did.
int CodecThreads();

// The codec's thread count for the lifetime of the object (tests and benchmarks compare the
// one-core codec with the parallel one).
class TScopedCodecThreads {
public:
    explicit TScopedCodecThreads(int threads);
    ~TScopedCodecThreads();
    TScopedCodecThreads(const TScopedCodecThreads &) = delete;
    TScopedCodecThreads &operator=(const TScopedCodecThreads &) = delete;

private:
    int previous_;
};

namespace codec_workers {

// Runs task on one of at least `threads` worker threads (started on first need, kept for the
// life of the program). The task must not throw.
void Run(std::function<void()> task, int threads);

} // namespace codec_workers

// Jobs of type Job whose work may run on the workers and whose deliveries run on the thread that
// owns this object, in the order the jobs were added. A delivery that returns false stops the
// queue: later jobs are dropped undelivered (their work is waited for, never used). With one
// codec thread, or when no more than one job is expected, every job is worked and delivered at
// once on the calling thread.
template <typename Job>
class TOrderedJobs {
public:
    using TWork = std::function<bool(Job &)>;                 // any thread; false: the job failed
    using TDeliver = std::function<bool(Job &, bool worked)>; // this thread; false: stop

    TOrderedJobs(int expectedJobs, TWork work, TDeliver deliver)
        : threads_(CodecThreads()), work_(std::move(work)), deliver_(std::move(deliver))
    {
        inline_ = threads_ <= 1 || expectedJobs <= 1;
        window_ = 2 * threads_;
    }
    ~TOrderedJobs() { waitForAll(); }
    TOrderedJobs(const TOrderedJobs &) = delete;
    TOrderedJobs &operator=(const TOrderedJobs &) = delete;

    // Adds a job; when needsWork is false it is only delivered in its turn. False once stopped.
    bool add(Job job, bool needsWork = true)
    {
        if (stopped_)
            return false;
        if (inline_) {
            const bool worked = !needsWork || runWork(job);
            stopped_ = !deliver_(job, worked);
            return !stopped_;
        }
        while (int(slots_.size()) >= window_ && !stopped_)
            deliverFront();
        if (stopped_)
            return false;
        auto owned = std::make_unique<TSlot>();
        TSlot *slot = owned.get();
        slot->job = std::move(job);
        slots_.push_back(std::move(owned));
        if (!needsWork) {
            slot->worked = true;
            slot->done = true;
        } else {
            // The slot stays this thread's: the worker only touches it until it marks it done, so
            // the job (and the pictures it shares) is always released here.
            codec_workers::Run(
                [this, slot] {
                    const bool worked = runWork(slot->job);
                    std::lock_guard<std::mutex> lock(mutex_);
                    slot->worked = worked;
                    slot->done = true;
                    finished_.notify_all();
                },
                threads_);
        }
        return true;
    }

    // Delivers every job still queued (unless stopped). False when a delivery stopped the queue.
    bool finish()
    {
        while (!slots_.empty() && !stopped_)
            deliverFront();
        waitForAll();
        return !stopped_;
    }

    bool stopped() const { return stopped_; }

private:
    struct TSlot {
        Job job{};
        bool worked = false;
        bool done = false;   // guarded by mutex_ while the work may run
    };

    bool runWork(Job &job)
    {
        try {
            return work_(job);
        } catch (...) {
            return false;   // allocation failures and the like fail the job, not the program
        }
    }

    void waitUntilDone(const TSlot &slot)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&slot] { return slot.done; });
    }

    void deliverFront()
    {
        std::unique_ptr<TSlot> slot = std::move(slots_.front());
        slots_.pop_front();
        waitUntilDone(*slot);
        stopped_ = !deliver_(slot->job, slot->worked);
    }

    // Jobs still being worked on refer to this object: none may outlive it.
    void waitForAll()
    {
        for (const auto &slot : slots_)
            waitUntilDone(*slot);
        slots_.clear();
    }

    const int threads_;
    TWork work_;
    TDeliver deliver_;
    bool inline_ = true;
    int window_ = 2;
    bool stopped_ = false;
    std::deque<std::unique_ptr<TSlot>> slots_;
    std::mutex mutex_;
    std::condition_variable finished_;
};
