// The worker threads on which the menu file codec compresses and inflates pixel blocks, and the
// ordered job queue through which it uses them.
//
// Every picture of a menu file is its own zlib stream, so its block can be coded on any core
// while the file is still written and read strictly in order: a job's work runs on a worker, and
// its delivery (writing the block, storing the picture) runs on the thread that added it, in the
// order the jobs were added. At most a few jobs per thread are in flight, so memory stays
// bounded whatever the size of the menu. While it waits for the next delivery, the adding thread
// works on the jobs no worker has taken yet.
#pragma once

#include <condition_variable>
#include <cstdint>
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

// Runs task on one of at least `workers` worker threads (started on first need, kept for the life
// of the program). The task must not throw. Throws, without queuing the task, when no worker
// thread exists and none can be started.
void Run(std::function<void()> task, int workers);

} // namespace codec_workers

// Jobs of type Job whose work may run on the workers and whose deliveries run on the thread that
// owns this object, in the order the jobs were added. A delivery that returns false stops the
// queue: later jobs are dropped undelivered (their work is waited for, never used). With one
// codec thread, or when no more than one job is expected, every job is worked and delivered at
// once on the calling thread.
//
// Memory stays bounded: at most InFlightPerThread jobs per thread wait for work or are under
// work. Finished jobs wait for their turn behind an earlier, longer one (so that one large picture
// does not leave the other threads idle), but no more than WaitingPerThread per thread, holding
// at most WaitingBytes between them (as the job's held() says).
template <typename Job>
class TOrderedJobs {
public:
    using TWork = std::function<bool(Job &)>;                 // any thread; false: the job failed
    using TDeliver = std::function<bool(Job &, bool worked)>; // this thread; false: stop
    using THeld = std::function<std::size_t(const Job &)>;    // bytes a finished job holds

    static constexpr int InFlightPerThread = 4;
    static constexpr int WaitingPerThread = 256;
    static constexpr std::size_t WaitingBytes = std::size_t(64) << 20;

    TOrderedJobs(int expectedJobs, TWork work, TDeliver deliver, THeld held = nullptr)
        : threads_(CodecThreads()), work_(std::move(work)), deliver_(std::move(deliver)), held_(std::move(held))
    {
        inline_ = threads_ <= 1 || expectedJobs <= 1;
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
        makeRoom();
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
            ++submitted_;
            bool moreWorkers = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                pending_.push_back(slot);
                moreWorkers = workers_ < threads_ - 1;
                workers_ += moreWorkers ? 1 : 0;
            }
            // A worker takes one job after the other until none is left, so that small jobs do
            // not each wait for a thread to wake.
            if (moreWorkers) {
                try {
                    codec_workers::Run([this] { workOnPending(); }, threads_ - 1);
                } catch (...) {
                    // No worker could be had: this thread works on every job while it waits.
                    std::lock_guard<std::mutex> lock(mutex_);
                    --workers_;
                }
            }
        }
        deliverFinished();
        return !stopped_;
    }

    // Delivers every job still queued (unless stopped). False when a delivery stopped the queue.
    bool finish()
    {
        while (!slots_.empty() && !stopped_) {
            waitUntil([this] { return slots_.front()->done; });
            deliverFinished();
        }
        waitForAll();
        return !stopped_;
    }

    bool stopped() const { return stopped_; }

private:
    struct TSlot {
        Job job{};
        bool worked = false;
        bool done = false;      // guarded by mutex_ while the work may run
        std::size_t held = 0;   // counted in waitingBytes_ from done until delivered
    };

    bool runWork(Job &job)
    {
        try {
            return work_(job);
        } catch (...) {
            return false;   // allocation failures and the like fail the job, not the program
        }
    }

    // Takes a job nobody works on yet, the oldest or the newest; null when there is none. Under
    // the lock.
    TSlot *takePending(bool newest = false)
    {
        if (pending_.empty())
            return nullptr;
        TSlot *slot = newest ? pending_.back() : pending_.front();
        if (newest)
            pending_.pop_back();
        else
            pending_.pop_front();
        return slot;
    }

    // Works on slot (taken from pending_) and marks it done. The slot stays the adding thread's:
    // a worker touches it only until it is marked done, so the job (and the pictures it shares)
    // is always released there.
    void workOn(TSlot *slot)
    {
        const bool worked = runWork(slot->job);
        const std::size_t held = held_ ? held_(slot->job) : 0;
        std::lock_guard<std::mutex> lock(mutex_);
        slot->worked = worked;
        slot->held = held;
        waitingBytes_ += held;
        slot->done = true;
        ++completed_;
        finished_.notify_all();
    }

    // A worker's loop.
    void workOnPending()
    {
        for (;;) {
            TSlot *slot = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                slot = takePending();
                if (!slot) {
                    --workers_;
                    finished_.notify_all();
                    return;   // the last touch of this object
                }
            }
            workOn(slot);
        }
    }

    // Until ready() (checked under the lock) holds, this thread works on the jobs nobody has
    // taken yet, and then waits for the workers. While it still has jobs to add it takes the
    // newest: the oldest are the workers' (they take them first), and one of them may be long
    // (a menu's background comes first) and would keep this thread from adding the rest.
    template <typename Ready>
    void waitUntil(Ready ready, bool stillAdding = false)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!ready()) {
            if (TSlot *slot = takePending(stillAdding)) {
                lock.unlock();
                workOn(slot);
                lock.lock();
            } else {
                finished_.wait(lock);
            }
        }
    }

    // Delivers the jobs at the front that are finished.
    void deliverFinished()
    {
        while (!slots_.empty() && !stopped_) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!slots_.front()->done)
                    return;
                waitingBytes_ -= slots_.front()->held;
            }
            std::unique_ptr<TSlot> slot = std::move(slots_.front());
            slots_.pop_front();
            stopped_ = !deliver_(slot->job, slot->worked);
        }
    }

    // Waits (working meanwhile) until one more job may be added.
    void makeRoom()
    {
        const std::uint64_t inFlight = std::uint64_t(InFlightPerThread) * threads_;
        const std::size_t waiting = std::size_t(WaitingPerThread) * threads_;
        for (;;) {
            // The count of finished jobs is read before the delivery: a job that finishes after
            // the delivery has looked at it ends the wait below at once instead of never.
            std::uint64_t done = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done = completed_;
            }
            deliverFinished();
            if (stopped_)
                return;
            std::size_t bytes = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bytes = waitingBytes_;
            }
            if (submitted_ - done < inFlight && slots_.size() < waiting && bytes < WaitingBytes)
                return;
            waitUntil([this, done] { return completed_ != done; }, true);
        }
    }

    // Jobs still being worked on, and the workers' loops, refer to this object: none may outlive
    // it. Jobs nobody has taken yet are worked on here.
    void waitForAll()
    {
        waitUntil([this] { return completed_ == submitted_ && workers_ == 0; });
        slots_.clear();
    }

    const int threads_;
    TWork work_;
    TDeliver deliver_;
    THeld held_;
    bool inline_ = true;
    bool stopped_ = false;
    std::deque<std::unique_ptr<TSlot>> slots_;
    std::uint64_t submitted_ = 0;   // this thread's count of jobs handed to the workers
    std::uint64_t completed_ = 0;   // guarded by mutex_, as are the two below
    std::deque<TSlot *> pending_;   // jobs nobody works on yet, oldest first
    std::size_t waitingBytes_ = 0;  // held by finished jobs not yet delivered
    int workers_ = 0;               // workers in their loop over pending_
    std::mutex mutex_;
    std::condition_variable finished_;
};
