#include "cXvfb.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Generous: only reached when the server cannot start at all.
constexpr auto START_LIMIT = std::chrono::seconds(30);
constexpr auto STOP_LIMIT = std::chrono::seconds(10);

// Room for the 500 by 550 window at the origin, 24-bit true colour.
const char* const SCREEN_GEOMETRY = "640x600x24";

// Reads the display number that the server writes, followed by a newline, once it
// accepts connections. Empty when it does not come within the limit.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting = {fd, POLLIN, 0};
        int ready = poll(&waiting, 1, 100);
        if (ready < 0 && errno != EINTR) {
            return "";
        }
        if (ready <= 0) {
            continue;
        }
        char c = 0;
        ssize_t got = read(fd, &c, 1);
        if (got <= 0) {
            return "";  // the server closed its end without a number: it failed
        }
        if (c == '\n') {
            return number;
        }
        number += c;
    }
    return "";
}

}  // namespace

cXvfb::cXvfb(const std::string& logPath)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    cChildProcess::Options options;
    options.command = {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", SCREEN_GEOMETRY,
                       "-nolisten", "tcp", "-noreset"};
    options.folder = "/";
    options.environment = EnvironmentWith({}, {});
    options.errPath = logPath;
    options.passedFd = ends[1];
    server = std::make_unique<cChildProcess>(options);
    close(ends[1]);
    std::string number = server->Started() ? ReadDisplayNumber(ends[0]) : "";
    close(ends[0]);
    if (!number.empty()) {
        display = ":" + number;
    }
}

cXvfb::~cXvfb()
{
    if (server && server->Started() && !server->HasEnded()) {
        server->Signal(SIGTERM);  // lets it remove its lock file and socket
        if (!server->WaitForEnd(STOP_LIMIT)) {
            ReportTimeOut("Xvfb " + display + " did not end within 10 s of SIGTERM; killed");
        }
    }
}
