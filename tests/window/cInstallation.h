#pragma once
// An installation of a build (`cmake --install BUILD --prefix P`) in a temporary prefix
// whose path has a space, as a user's may; removed again on destruction.
#include <string>

class cInstallation {
public:
    cInstallation(const std::string& cmake, const std::string& buildFolder);
    ~cInstallation();
    cInstallation(const cInstallation&) = delete;
    cInstallation& operator=(const cInstallation&) = delete;

    // Why the installation failed; empty when it worked.
    const std::string& Problem() const { return problem; }
    const std::string& Prefix() const { return prefix; }
    std::string Launcher() const { return prefix + "/games/tarvo"; }
    std::string Program() const { return prefix + "/libexec/tarvo/tarvo"; }
    // The folder holding the installed Media, in which the launcher starts the program.
    std::string DataFolder() const { return prefix + "/share/tarvo"; }

private:
    std::string folder;
    std::string prefix;
    std::string problem;
};
