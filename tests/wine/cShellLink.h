#pragma once
// A Windows shortcut file (.lnk, the Shell Link format) as Windows reads it when the
// shortcut is started: the program it starts, the folder it starts it in, and its icon.
#include <string>

class cShellLink {
public:
    explicit cShellLink(const std::string& path);

    // Why the file could not be read as a shortcut; empty when it was.
    const std::string& Problem() const { return problem; }
    // Windows paths, as the shortcut holds them ("C:\Program Files\Tarvo\tarvo.exe").
    const std::string& Target() const { return target; }
    const std::string& WorkingFolder() const { return workingFolder; }
    const std::string& Icon() const { return icon; }

private:
    std::string target;
    std::string workingFolder;
    std::string icon;
    std::string problem;
};
