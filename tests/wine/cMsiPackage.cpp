/*
 * Reads a Windows Installer package by running msiinfo as a child process and parsing what it
 * prints. Find and Property go through Table, and Table and Stream go through OutputOf, which
 * sends the command's output to temporary files and reads them back. A read sets or clears the
 * package's shared problem text, so callers look at Problem() before the next read replaces it.
 * Make stands apart: it runs the packaging script and returns its own error text.
 */
#include "cMsiPackage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "cChildProcess.h"
#include "cWinePrefix.h"

namespace fs = std::filesystem;

namespace {

constexpr auto COMMAND_LIMIT = std::chrono::seconds(60);
constexpr auto MAKE_LIMIT = std::chrono::seconds(180);

// Keeps empty parts, so values stay under their columns: "a\t\tb\t" gives "a", "", "b", "". An
// empty line gives no parts.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // getline reports no empty part after a final separator, so it is added here; without it a row
    // whose last column is empty would come out one value short.
    if (!line.empty() && line.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// A temporary file for a command's output, removed with this object.
class cTemporaryFile {
public:
    cTemporaryFile()
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo-msi-XXXXXX").string();
        // mkstemp replaces the X's in place and creates the file, which reserves the name. The
        // descriptor is closed at once because the command's output is directed there by path;
        // path stays empty on failure.
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path = pattern;
        }
    }
    ~cTemporaryFile()
    {
        if (!path.empty()) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
    // A copy would remove the same file a second time, perhaps while the other object still needs
    // it.
    cTemporaryFile(const cTemporaryFile&) = delete;
    cTemporaryFile& operator=(const cTemporaryFile&) = delete;

    std::string path;
};

}  // namespace

std::string OutputOf(const std::vector<std::string>& command, std::string& problem)
{
    cTemporaryFile out;
    cTemporaryFile err;
    if (out.path.empty() || err.path.empty()) {
        problem = "cannot make a temporary file";
        return "";
    }
    cChildProcess::Options run;
    run.command = command;
    // The command must have at least one element. Only the copy in run gets the full path, so the
    // message below names the program as the caller wrote it.
    run.command.front() = OnPath(command.front().c_str());
    run.folder = fs::temp_directory_path().string();
    run.environment = EnvironmentWith({}, {});
    run.outPath = out.path;
    run.errPath = err.path;
    if (!RunToEnd(run, COMMAND_LIMIT)) {
        problem = command.front() + (command.size() > 1 ? " " + command[1] : "") + " failed: ";
        problem += ReadWholeFile(err.path);
        return "";
    }
    problem.clear();
    return ReadWholeFile(out.path);
}

std::vector<cMsiPackage::Row> cMsiPackage::Table(const std::string& table) const
{
    // msiinfo export writes the columns' names, their types and the table's name with its
    // keys, then one row a line, the columns separated by tabs.
    const std::string text = OutputOf({"msiinfo", "export", path, table}, problem);
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    for (int number = 0; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {  // (lines end as in Windows' table files)
            line.pop_back();
        }
        if (number == 0) {
            columns = Split(line, '\t');
        } else if (number >= 3) {
            const std::vector<std::string> values = Split(line, '\t');
            Row row;
            for (size_t i = 0; i < columns.size(); ++i) {
                // A row with fewer values than columns is filled up with "", so every column name
                // can be looked up in every row.
                row[columns[i]] = i < values.size() ? values[i] : "";
            }
            rows.push_back(std::move(row));
        }
    }
    // An error from OutputOf is kept; this catches a command that succeeded but printed no column
    // names.
    if (problem.empty() && columns.empty()) {
        problem = "msiinfo wrote no table " + table + " of " + path;
    }
    return rows;
}

// Runs msiinfo anew on every call. An empty row means either no match or a failed read, and
// Problem() tells which.
cMsiPackage::Row cMsiPackage::Find(const std::string& table, const std::string& column, const std::string& value) const
{
    for (const Row& row : Table(table)) {
        const auto found = row.find(column);
        if (found != row.end() && found->second == value) {
            return row;
        }
    }
    return {};
}

std::string cMsiPackage::Property(const std::string& name) const
{
    const Row row = Find("Property", "Property", name);
    const auto value = row.find("Value");
    return value == row.end() ? "" : value->second;
}

std::string cMsiPackage::Stream(const std::string& name) const
{
    return OutputOf({"msiinfo", "extract", path, name}, problem);
}

std::string cMsiPackage::Make(const std::string& stage, const std::string& version, const std::string& output)
{
    cChildProcess::Options run;
    const std::string script = std::string(TARVO_SOURCE_DIR) + "/scripts/lib/windows-msi.sh";
    run.command = {OnPath("bash"), script, stage, version, output};
    run.folder = fs::path(output).parent_path().string();
    run.environment = EnvironmentWith({}, {});
    // Both streams share one log beside the package, so the failure text below has the script's
    // messages from either.
    run.outPath = output + ".log";
    run.errPath = output + ".log";
    if (!RunToEnd(run, MAKE_LIMIT)) {
        return "scripts/lib/windows-msi.sh failed: " + ReadWholeFile(run.outPath);
    }
    return "";
}
