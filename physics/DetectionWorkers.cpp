// The detection workers: started when more than one thread is asked for,
// woken for each batch of tasks, stopped and joined at exit or when the
// count changes.
#include "physics/DetectionWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Spreads numbered tasks over a pool of threads that sleep between batches. Run publishes a job
// under the mutex, wakes the workers and claims tasks alongside them from a shared atomic counter,
// then waits for busy_ to reach zero. The free functions at the end pass their calls to one pool
// shared by the whole process.
constexpr int MaxThreads = 64;

class WorkerPool {
public:
    ~WorkerPool() { Stop(); }

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    void Resize(int threads)
    {
        threads = std::clamp(threads, 1, MaxThreads);
        if (threads == Threads()) {
            return;
        }
        Stop();
        // Stop leaves the flag set, and new workers would exit at once if it stayed so.
        stopping_ = false;
        // Starts at 1 because the calling thread counts as one: asking for 4 starts 3 workers.
        for (int n = 1; n < threads; ++n) {
            workers_.emplace_back([this] { WorkerLoop(); });
        }
    }

    void Run(uint32_t count, void (*job)(uint32_t, void*), void* context)
    {
        if (workers_.empty() || count <= 1) {
            for (uint32_t task = 0; task < count; ++task) {
                job(task, context);
            }
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job_ = job;
            context_ = context;
            count_ = count;
            next_.store(0);
            // Counts workers, not tasks; a worker that finds nothing left to claim still lowers
            // it.
            busy_ = static_cast<int>(workers_.size());
            ++batch_;
        }
        wake_.notify_all();
        DoTasks(job, context, count);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
    }

private:
    void DoTasks(void (*job)(uint32_t, void*), void* context, uint32_t count)
    {
        // Each fetch_add hands a number to one thread only. With count 3, claims 0, 1 and 2 run,
        // and a claim of 3 or more ends the loop.
        for (uint32_t task = next_.fetch_add(1); task < count; task = next_.fetch_add(1)) {
            job(task, context);
        }
    }

    void WorkerLoop()
    {
        uint64_t seen = 0;
        for (;;) {
            void (*job)(uint32_t, void*) = nullptr;
            void* context = nullptr;
            uint32_t count = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The condition is checked under the mutex, so a batch announced before this
                // worker sleeps is not missed.
                wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
                if (stopping_) {
                    return;
                }
                seen = batch_;
                job = job_;
                context = context_;
                count = count_;
            }
            DoTasks(job, context, count);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    void Stop()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The lock is released before joining, since a waking worker must take it to see
        // stopping_.
        for (std::thread& worker : workers_) {
            worker.join();
        }
        workers_.clear();
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stopping_ = false;
    uint64_t batch_ = 0;
    int busy_ = 0;
    void (*job_)(uint32_t, void*) = nullptr;
    void* context_ = nullptr;
    uint32_t count_ = 0;
    std::atomic<uint32_t> next_{0};
};

WorkerPool& Pool()
{
    // Built on first use; its destructor joins the workers at exit.
    static WorkerPool pool;
    return pool;
}

// Only stored here: Run does not compare anything with it.
size_t minimumColliders = DefaultDetectionThreadMinColliders;

}  // namespace

void SetDetectionThreadCount(int threads, size_t minColliders)
{
    Pool().Resize(threads);
    minimumColliders = minColliders;
}

size_t DetectionThreadMinColliders()
{
    return minimumColliders;
}

int DetectionThreadCount()
{
    return Pool().Threads();
}

void RunDetectionTasks(uint32_t count, void (*job)(uint32_t task, void* context), void* context)
{
    Pool().Run(count, job, context);
}
