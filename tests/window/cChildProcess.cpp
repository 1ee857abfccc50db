/*
 * Forks and execs a command with its own folder, environment and output files, then follows it
 * with waitpid. The argument and environment arrays are built before the fork, so that the child
 * need not allocate memory. HasEnded reaps the child and sets the ended flag on which ExitedWith,
 * Describe and Signal rely, so a caller asks it, or WaitForEnd, before judging the result.
 */
#include "cChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

constexpr int PASSED_FD_NUMBER = 3;
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);

// The pointers lead into the given strings, which must stay alive and unchanged while they are
// used. The closing null ends the array for execve.
std::vector<char*> PointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls between fork and exec: the test runner has threads.
[[noreturn]] void BecomeChild(const cChildProcess::Options& options, char** argv, char** envp, pid_t parent)
{
    // A test process that is killed (a time-out of the test runner) takes its X server and
    // program with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal will come; the changed parent id
    // reveals it.
    if (getppid() != parent) {
        _exit(127);
    }
    // dup2 of a descriptor onto itself does nothing and would leave close-on-exec set, so here the
    // flag is cleared instead.
    if (options.passedFd == PASSED_FD_NUMBER) {
        fcntl(PASSED_FD_NUMBER, F_SETFD, 0);  // keep it open across exec
    } else if (options.passedFd >= 0) {
        dup2(options.passedFd, PASSED_FD_NUMBER);  // the copy is not closed on exec
    }
    int in = open("/dev/null", O_RDONLY);
    // Opened before chdir, so a relative path counts from the parent's folder, not from the
    // child's.
    int out = open(options.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(options.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(options.folder.c_str()) != 0) {
        _exit(127);
    }
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The program relies on the default handling of SIGINT and SIGTERM (SDL turns them into
    // a quit request), whatever the test runner set up for itself.
    sigset_t none;
    // The signal mask survives exec, so a signal blocked in the test runner would stay blocked in
    // the program.
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    execve(argv[0], argv, envp);
    // Reached only when execve failed. _exit leaves the exit handlers and the buffered output
    // copied from the parent alone.
    _exit(127);
}

}  // namespace

cChildProcess::cChildProcess(const Options& options)
{
    std::vector<std::string> arguments = options.command;
    std::vector<std::string> variables = options.environment;
    std::vector<char*> argv = PointersTo(arguments);
    std::vector<char*> envp = PointersTo(variables);
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
        BecomeChild(options, argv.data(), envp.data(), parent);
    }
}

cChildProcess::~cChildProcess()
{
    // A reaped child's pid may belong to another process, so HasEnded is asked before killing. The
    // waitpid after it leaves no zombie.
    if (Started() && !HasEnded()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

bool cChildProcess::HasEnded()
{
    // waitpid gives 0 while the child runs. Once it has given the pid, the child is gone and must
    // not be waited for again.
    if (Started() && !ended && waitpid(pid, &status, WNOHANG) == pid) {
        ended = true;
    }
    return ended;
}

bool cChildProcess::WaitForEnd(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    // Asks once more, so that an end during the last sleep still counts.
    return HasEnded();
}

bool cChildProcess::ExitedWith(int code) const
{
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::string cChildProcess::Describe() const
{
    if (!Started()) {
        return "not started";
    }
    if (!ended) {
        return "still running";
    }
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "wait status " + std::to_string(status);
}

void cChildProcess::Signal(int signal) const
{
    if (Started() && !ended) {
        kill(pid, signal);
    }
}

void ReportTimeOut(const std::string& what)
{
    std::cerr << "time-out: " << what << std::endl;
    // Outside a running test there is none to fail, and the line on standard error has to do.
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << what;
    }
}

bool RunToEnd(const cChildProcess::Options& options, std::chrono::milliseconds limit)
{
    cChildProcess child(options);
    return child.Started() && child.WaitForEnd(limit) && child.ExitedWith(0);
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& dropNames,
                                         const std::vector<std::string>& add)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool dropped = false;
        for (const std::string& name : dropNames) {
            // Comparing up to and including the "=" keeps longer names: dropping HOME leaves
            // HOMEPAGE in place.
            dropped = dropped || std::strncmp(*entry, (name + "=").c_str(), name.size() + 1) == 0;
        }
        if (!dropped) {
            result.emplace_back(*entry);
        }
    }
    // To replace an inherited variable, name it in dropNames too; otherwise it appears twice.
    result.insert(result.end(), add.begin(), add.end());
    return result;
}
