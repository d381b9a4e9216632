// Slow storage for the makezot benchmark: loaded with LD_PRELOAD, it makes every read call of
// the process wait ZOT_READ_LATENCY_US microseconds (default 1000) before it is carried out,
// as a disk or a network share with that latency per request would. Waits of several threads
// overlap, as requests to such storage do.
#include <dlfcn.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

using Offset = std::int64_t;  // off_t and off64_t of the 64-bit host
using Count = long;           // ssize_t
struct IoVector;              // only passed on

std::chrono::microseconds Latency() {
    static const std::chrono::microseconds latency = [] {
        const char* value = std::getenv("ZOT_READ_LATENCY_US");
        return std::chrono::microseconds(value != nullptr ? std::atol(value) : 1000);
    }();
    return latency;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

static_assert(sizeof(Offset) == sizeof(long) && sizeof(Count) == sizeof(std::size_t));

#define ZOT_SLOW_READ(name, parameters, arguments)          \
    extern "C" Count name parameters {                      \
        using Function = Count(*) parameters;               \
        static const Function next = Next<Function>(#name); \
        std::this_thread::sleep_for(Latency());             \
        return next arguments;                              \
    }

ZOT_SLOW_READ(read, (int fd, void* buffer, std::size_t size), (fd, buffer, size))
ZOT_SLOW_READ(pread, (int fd, void* buffer, std::size_t size, Offset at), (fd, buffer, size, at))
ZOT_SLOW_READ(pread64, (int fd, void* buffer, std::size_t size, Offset at), (fd, buffer, size, at))
ZOT_SLOW_READ(readv, (int fd, const IoVector* vectors, int count), (fd, vectors, count))
ZOT_SLOW_READ(preadv, (int fd, const IoVector* vectors, int count, Offset at),
              (fd, vectors, count, at))
ZOT_SLOW_READ(preadv64, (int fd, const IoVector* vectors, int count, Offset at),
              (fd, vectors, count, at))
