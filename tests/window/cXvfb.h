#pragma once
// A virtual X server of the test's own on a free display number, started by the
// constructor and stopped by the destructor. The server picks the number itself
// (-displayfd), so tests running at the same time never share a display.
#include <memory>
#include <string>

#include "cChildProcess.h"

class cXvfb {
public:
    // Log output of the server goes to `logPath`.
    explicit cXvfb(const std::string& logPath);
    ~cXvfb();
    cXvfb(const cXvfb&) = delete;
    cXvfb& operator=(const cXvfb&) = delete;

    bool Running() const { return !display.empty(); }
    // ":<number>", empty when the server did not come up.
    const std::string& Display() const { return display; }
    // The server's process id, to read what it spends; -1 when it did not start.
    pid_t Pid() const { return server ? server->Pid() : -1; }

private:
    std::unique_ptr<cChildProcess> server;
    std::string display;
};
