#include "CpuClock.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// The first field of a schedstat file: nanoseconds the task ran. -1 when unreadable.
int64_t TaskRunNanoseconds(const std::string& path)
{
    std::ifstream in(path);
    long long ns = -1;
    if (!(in >> ns)) {
        return -1;
    }
    return ns;
}

int64_t ScheduledNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    int64_t total = 0;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // A thread that ends between the listing and the read counts as nothing.
        const int64_t ns = TaskRunNanoseconds(tasks + "/" + entry->d_name + "/schedstat");
        if (ns >= 0) {
            total += ns;
            any = true;
        }
    }
    closedir(dir);
    return any ? total : -1;
}

// utime + stime of /proc/PID/stat, in clock ticks turned into nanoseconds: coarse (10 ms
// ticks), but there on every kernel.
int64_t StatNanoseconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return -1;
    }
    // The command name in parentheses may hold spaces; the fields after it do not.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stoll(field);
        } else if (number == 15) {
            stime = std::stoll(field);
        }
    }
    return (utime + stime) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

}  // namespace

int64_t CpuNanoseconds(pid_t pid)
{
    const int64_t scheduled = ScheduledNanoseconds(pid);
    return scheduled >= 0 ? scheduled : StatNanoseconds(pid);
}

cCpuWatch::cCpuWatch(std::vector<pid_t> watched) : pids(std::move(watched))
{
    for (pid_t pid : pids) {
        startNs.push_back(CpuNanoseconds(pid));
    }
    start = std::chrono::steady_clock::now();
}

std::vector<double> cCpuWatch::Shares() const
{
    std::vector<int64_t> nowNs;
    for (pid_t pid : pids) {
        nowNs.push_back(CpuNanoseconds(pid));
    }
    const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    std::vector<double> shares;
    for (size_t i = 0; i < pids.size(); ++i) {
        const bool readable = startNs[i] >= 0 && nowNs[i] >= 0 && wall.count() > 0;
        shares.push_back(readable ? 100.0 * static_cast<double>(nowNs[i] - startNs[i]) / static_cast<double>(wall.count())
                                  : -1.0);
    }
    return shares;
}
