#pragma once
// What the MSI's tests share: where the build put the package and the zip's folder it was
// made from, the version below the build's, and small helpers over files and lists.
#include <string>
#include <vector>

// The build's version (x.y.z), as the package carries it.
extern const std::string VERSION;

// The zip's folder (tarvo.exe, Media, licences) beside the Windows build's tarvo.exe, from
// which the package is made.
std::string Stage();
// The package beside it: tarvo-<version>-x64.msi.
std::string PackagePath();

// The version just below `version` (x.y.z): its last part that is not 0 lowered by one and
// the parts after it at the highest Windows Installer takes (255 for the second, 65535 for
// the third), so that the upgrade is tried at its edge; "" below 0.0.1.
std::string VersionBelow(const std::string& version);

// The files below `folder`, '/'-separated and sorted ("Media/bin.png", "tarvo.exe").
std::vector<std::string> FilesIn(const std::string& folder);
std::string Joined(const std::vector<std::string>& items, const char* separator = " ");
// A file's bytes; "" when it cannot be read.
std::string Bytes(const std::string& path);

// A temporary folder for one test's packages and logs, removed with this object; `folder` is
// empty when it could not be made.
class cScratch {
public:
    cScratch();
    ~cScratch();
    cScratch(const cScratch&) = delete;
    cScratch& operator=(const cScratch&) = delete;

    std::string folder;
};
