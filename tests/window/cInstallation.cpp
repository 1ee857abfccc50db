/*
 * Runs cmake's install step into a new temporary folder, waits for it to finish and keeps the
 * reason for a failure in problem. The destructor removes the whole folder, log included.
 */
#include "cInstallation.h"

#include <cstdlib>
#include <filesystem>

#include "cChildProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr auto INSTALL_LIMIT = std::chrono::seconds(120);

}  // namespace

cInstallation::cInstallation(const std::string& cmake, const std::string& buildFolder)
{
    std::string pattern = (fs::temp_directory_path() / "tarvo-install-XXXXXX").string();
    // mkdtemp fills in the X's within pattern itself. On failure folder stays empty, and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        problem = "cannot make a temporary folder";
        return;
    }
    folder = pattern;
    prefix = folder + "/pre fix";
    cChildProcess::Options install;
    install.command = {cmake, "--install", buildFolder, "--prefix", prefix};
    install.folder = folder;
    // An inherited DESTDIR would be put before the prefix, and the files would land elsewhere.
    install.environment = EnvironmentWith({"DESTDIR"}, {});
    install.outPath = folder + "/install.log";
    install.errPath = folder + "/install.log";
    if (!RunToEnd(install, INSTALL_LIMIT)) {
        problem = "cmake --install failed: " + ReadWholeFile(install.outPath);
    }
}

cInstallation::~cInstallation()
{
    if (!folder.empty()) {
        // With an error code, remove_all reports a failed removal without throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}
