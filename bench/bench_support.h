#pragma once
// Timing and heap figures shared by the benchmarks.
#include <chrono>
#include <malloc.h>

using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Heap in use, in bytes.
inline double heapInUse()
{
    return double(mallinfo2().uordblks);
}
