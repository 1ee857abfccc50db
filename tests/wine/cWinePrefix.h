#pragma once
// The Wine prefix in which the Windows build's tarvo.exe runs: made once with wineboot and
// shared by every run, since making one takes far longer than a run. Either a folder of
// this process's own (a temporary one, removed at its end) or a folder named with
// UseFolder that test processes run one after another share: the first to need it makes
// it there, and it stays for the next.
#include <string>
#include <vector>

#include "cTarvoRun.h"

class cWinePrefix {
public:
    // Runs of this process share the prefix in `folder` with other processes.
    static void UseFolder(const std::string& folder);
    // The prefix, made when first asked for.
    static cWinePrefix& Get();

    // Why the prefix could not be made; empty when it is ready.
    const std::string& Problem() const { return problem; }
    // What every run under this prefix gets besides its display: no Gecko or Mono prompt,
    // no debug output, no menu entries or icons written for the desktop (winemenubuilder),
    // and a home folder of the prefix's own, so that nothing a Windows program puts on its
    // desktop or in its documents reaches the user's home.
    std::vector<std::string> Environment() const;
    // The prefix (WINEPREFIX): its drive_c is Windows' C:.
    std::string Prefix() const { return folder + "/prefix"; }
    // The home folder of its runs, where the user's Desktop, Documents and the like lead.
    std::string Home() const { return folder + "/home"; }
    // Ends the prefix's wineserver and what it still runs: Wine's desktop process belongs
    // to the X server of the run that started it, and each run has its own.
    void Stop() const;
    // Removes a temporary prefix (after Stop); a shared one stays.
    void RemoveIfOwn();

    // The variables that Environment() sets, to drop from what a run inherits.
    static const std::vector<std::string>& Names();

private:
    explicit cWinePrefix(const std::string& folder, bool own);
    void Make();

    std::string folder;
    bool own;
    std::string problem;
};

// A program by name (Wine's, msitools'), looked up on PATH when a test runs: the test command
// installs Wine while the tests compile, so it may not be there when the build is configured.
// Where it is not found, the name itself: starting it fails and the run says so.
std::string OnPath(const char* name);

// Runs tarvo.exe under Wine as a user does after unpacking the zip: from its own folder,
// beside the chosen Media; the run's folder then also shows what SDL's start-up glue leaves
// beside tarvo.exe.
cTarvoRun::Options UnderWine(MediaKind media);
