#pragma once
// What a process has spent on the CPU, and its share of one core over a stretch of time,
// read from /proc so that any process can be measured from outside (the program, the X
// server) or from inside.
#include <chrono>
#include <cstdint>
#include <sys/types.h>
#include <vector>

// Nanoseconds on the CPU, summed over all threads of the process: the scheduler's own
// account (/proc/PID/task/*/schedstat), which is exact; from /proc/PID/stat in clock ticks
// where the kernel keeps no such account. -1 when the process is gone.
int64_t CpuNanoseconds(pid_t pid);

// A stretch of time over which several processes are measured together.
class cCpuWatch {
public:
    explicit cCpuWatch(std::vector<pid_t> pids);
    // Percent of one core each process (in the constructor's order) spent since
    // construction; -1 for one that could not be read.
    std::vector<double> Shares() const;

private:
    std::vector<pid_t> pids;
    std::vector<int64_t> startNs;
    std::chrono::steady_clock::time_point start;
};
