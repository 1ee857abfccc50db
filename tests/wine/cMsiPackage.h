#pragma once
// A Windows Installer package (.msi) read with msitools' msiinfo: its tables and streams, as
// Windows Installer will find them. Also makes a package of another version from the same
// files with the build's own script (scripts/lib/windows-msi.sh).
#include <map>
#include <string>
#include <vector>

class cMsiPackage {
public:
    // One row of a table: each column's value by the column's name.
    using Row = std::map<std::string, std::string>;

    explicit cMsiPackage(std::string path) : path(std::move(path)) {}
    const std::string& Path() const { return path; }

    // The rows of the table; none when it cannot be read (Problem() says why).
    std::vector<Row> Table(const std::string& table) const;
    // The first row whose `column` holds `value`; an empty row when there is none.
    Row Find(const std::string& table, const std::string& column, const std::string& value) const;
    // A property's value from the Property table; "" when it has none.
    std::string Property(const std::string& name) const;
    // A stream's bytes (an icon, the cabinet).
    std::string Stream(const std::string& name) const;
    // What went wrong in the last read; empty when nothing did.
    const std::string& Problem() const { return problem; }

    // Makes the package of the zip's folder `stage` at `version` into `output` with the
    // repository's script; "" when it did, else what went wrong.
    static std::string Make(const std::string& stage, const std::string& version, const std::string& output);

private:
    std::string path;
    mutable std::string problem;
};

// The output of a short command (at most a minute), or "" with `problem` set when it fails.
std::string OutputOf(const std::vector<std::string>& command, std::string& problem);
