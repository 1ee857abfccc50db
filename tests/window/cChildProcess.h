#pragma once
// A program started as a child process in a folder of the test's choice: standard input
// from /dev/null, standard output and error into files, so that a test sees exactly what
// the program wrote. Ended with SIGKILL when the owner goes while it still runs.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// The whole content of a file (what a child wrote to it), or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

class cChildProcess {
public:
    struct Options {
        std::vector<std::string> command;      // program and its arguments
        std::string folder;                    // working directory
        std::vector<std::string> environment;  // NAME=value pairs replacing the inherited ones
        std::string outPath = "/dev/null";
        std::string errPath = "/dev/null";
        int passedFd = -1;  // when set, the child gets this descriptor as its descriptor 3
    };

    explicit cChildProcess(const Options& options);
    ~cChildProcess();
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }

    // True once the process has ended (checked without blocking).
    bool HasEnded();
    // Waits until the process ends or the time is up; true when it ended.
    bool WaitForEnd(std::chrono::milliseconds limit);
    // The wait status; meaningful once HasEnded() is true.
    int Status() const { return status; }
    // True when it ended normally with the given exit code.
    bool ExitedWith(int code) const;
    // "exit code 3", "signal 9" or "still running", for failure messages.
    std::string Describe() const;

    void Signal(int signal) const;

private:
    pid_t pid = -1;
    bool ended = false;
    int status = 0;
};

// Runs a short command to its end (at most `limit`) and answers whether it exited with 0.
bool RunToEnd(const cChildProcess::Options& options, std::chrono::milliseconds limit);

// Makes a wait whose limit passed heard where no caller could act on it (cleaning up in a
// destructor): a failure of the test running, if any, and a line on standard error (the
// browser tests' helper speaks JSON on standard output, so nothing goes there).
void ReportTimeOut(const std::string& what);

// The current environment without the named variables, plus the given NAME=value pairs.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& dropNames,
                                         const std::vector<std::string>& add);
