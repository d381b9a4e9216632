// Work spread over a few threads and taken back in the order it was handed in, as a parallel
// build prints each job's output in the order the jobs were asked for. The threads only
// compute; the thread that hands the jobs in takes every result and does everything else.
//
//   OrderedPool<Job> pool(threads, Compute);
//   pool.Submit(job);                 // as many as Room() allows, then Publish()
//   while (pool.Pending() > 0) Use(pool.Take());   // in the order of Submit
//
// Jobs live in a ring of kWindow slots; at the end (or on an interrupt) the pool's
// destructor stops the threads after the jobs they are computing, the others stay undone. A thread
// claims the next job by one atomic step and marks it done when computed; the taker waits only when
// the oldest job is not done yet, and then for a batch of jobs at once, so that a run of thousands
// of jobs costs a handful of waits. An idle thread spins a moment before it sleeps, as new jobs
// usually follow soon. With one thread (or none that could be started) nothing runs beside the
// taker: Take computes each job itself, exactly as a loop over the jobs would.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace builder {

template <typename Job>
class OrderedPool {
  public:
    using Compute = void (*)(Job&);
    static constexpr std::size_t kWindow = 1024;   // jobs handed in and not yet taken
    static constexpr std::size_t kWaitBatch = 32;  // the taker waits for this many at once

    // threads: how many compute; 1 or less computes in Take.
    OrderedPool(int threads, Compute compute) : compute_(compute), slots_(kWindow) {
        for (int i = 0; threads > 1 && i < threads; ++i) {
            // A thread the system refuses leaves the others (or Take) to do the work.
            std::thread thread;
            try {
                thread = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                break;
            }
            threads_.push_back(std::move(thread));
        }
    }
    ~OrderedPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_.store(true);
        }
        workCv_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // How many more jobs Submit takes before the oldest must be taken.
    std::size_t Room() const { return kWindow - (submitted_ - taken_); }
    // Jobs handed in and not taken yet.
    std::size_t Pending() const { return submitted_ - taken_; }

    // Hands in a job (Room() must be above 0); with compute false it needs no work and is
    // taken as it is. The threads see it at the next Publish.
    void Submit(Job job, bool compute = true) {
        Slot& slot = slots_[submitted_ % kWindow];
        slot.Work = std::move(job);
        slot.Compute = compute;
        slot.Done.store(!compute || threads_.empty(), std::memory_order_relaxed);
        ++submitted_;
    }
    // Lets the threads see the jobs handed in so far and wakes those that sleep.
    void Publish() {
        published_.store(submitted_);
        if (sleepers_.load() > 0) {
            std::lock_guard lock(mutex_);
            workCv_.notify_all();
        }
    }

    // Whether the oldest job is done, so that Take will not wait.
    bool OldestDone() const {
        return Pending() > 0 && slots_[taken_ % kWindow].Done.load(std::memory_order_acquire);
    }

    // The oldest job, computed (waiting for it when it is not done yet).
    Job Take() {
        Slot& slot = slots_[taken_ % kWindow];
        if (threads_.empty()) {
            if (slot.Compute) {
                compute_(slot.Work);
            }
        } else if (!slot.Done.load(std::memory_order_acquire)) {
            Publish();
            WaitFor(std::min(taken_ + kWaitBatch, submitted_) - 1);
            while (!slot.Done.load(std::memory_order_acquire)) {
                WaitFor(taken_);
            }
        }
        ++taken_;
        return std::move(slot.Work);
    }

  private:
    struct Slot {
        Job Work{};
        bool Compute = false;
        std::atomic<bool> Done{false};
    };
    static constexpr auto kSpin = std::chrono::microseconds(50);

    // Waits until job number index is done: a moment's spin, then sleep.
    void WaitFor(std::size_t index) {
        const Slot& slot = slots_[index % kWindow];
        if (Spin([&] { return slot.Done.load(std::memory_order_acquire); })) {
            return;
        }
        std::unique_lock lock(mutex_);
        wakeAt_.store(index);
        doneCv_.wait(lock, [&] { return slot.Done.load(); });
        wakeAt_.store(kNobody);
    }

    template <typename Condition>
    static bool Spin(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (unsigned round = 0;; ++round) {
            if (condition()) {
                return true;
            }
            if (round % 64 == 63 && std::chrono::steady_clock::now() >= until) {
                return false;
            }
        }
    }

    void Work() {
        while (!stopping_.load()) {
            std::size_t index = claimed_.load();
            if (index < published_.load()) {
                if (claimed_.compare_exchange_weak(index, index + 1)) {
                    Slot& slot = slots_[index % kWindow];
                    if (slot.Compute) {
                        compute_(slot.Work);
                    }
                    slot.Done.store(true);
                    if (wakeAt_.load() == index) {
                        std::lock_guard lock(mutex_);
                        doneCv_.notify_one();
                    }
                }
                continue;
            }
            if (Spin([&] { return stopping_.load() || claimed_.load() < published_.load(); })) {
                continue;
            }
            std::unique_lock lock(mutex_);
            sleepers_.fetch_add(1);
            workCv_.wait(lock,
                         [&] { return stopping_.load() || claimed_.load() < published_.load(); });
            sleepers_.fetch_sub(1);
        }
    }

    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);

    Compute compute_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    // Counts of jobs since the start; only the taker's thread changes submitted_ and taken_.
    std::size_t submitted_ = 0;
    std::size_t taken_ = 0;
    std::atomic<std::size_t> published_{0};
    std::atomic<std::size_t> claimed_{0};
    std::atomic<std::size_t> wakeAt_{kNobody};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable workCv_;  // new jobs or the end, for the threads
    std::condition_variable doneCv_;  // the job at wakeAt_ done, for the taker
};

}  // namespace builder
