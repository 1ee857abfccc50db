/*
 * Derives the paths of the packaged folder and the MSI from the location of the Windows executable
 * and the version, both fixed at compile time. The remaining helpers compute a lower version,
 * list, join and read files, and hold a temporary folder. File errors give empty or shortened
 * results instead of exceptions in most helpers, so callers compare what they get.
 */
#include "MsiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

const std::string VERSION = TARVO_VERSION;

namespace {

fs::path BuildFolder()
{
    return fs::path(TARVO_WINDOWS_EXE).parent_path();
}

}  // namespace

std::string Stage()
{
    return (BuildFolder() / ("tarvo-" + VERSION + "-win64")).string();
}

std::string PackagePath()
{
    return (BuildFolder() / ("tarvo-" + VERSION + "-x64.msi")).string();
}

std::string VersionBelow(const std::string& version)
{
    std::vector<long> parts;
    std::istringstream in(version);
    for (std::string part; std::getline(in, part, '.');) {
        parts.push_back(std::stol(part));
    }
    const long highest[] = {255, 255, 65535};
    // Borrows as in subtraction, from the last part backwards: 1.4.0 skips the 0, lowers 4 to 3
    // and refills the end, giving 1.3.65535. Without exactly three parts the loop does not run and
    // the result is "".
    for (size_t i = parts.size(); parts.size() == 3 && i-- > 0;) {
        if (parts[i] > 0) {
            --parts[i];
            for (size_t j = i + 1; j < parts.size(); ++j) {
                parts[j] = highest[j];
            }
            return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
        }
    }
    return "";
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error while advancing ends the
    // walk with the files found so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(fs::relative(it->path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Joined(const std::vector<std::string>& items, const char* separator)
{
    std::string text;
    for (const std::string& item : items) {
        // The separator depends on the text so far, so empty items at the front leave no separator
        // behind, while later ones do.
        text += (text.empty() ? "" : separator) + item;
    }
    return text;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

cScratch::cScratch()
{
    std::string pattern = (fs::temp_directory_path() / "tarvo-msi-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) != nullptr) {
        folder = pattern;
    }
}

cScratch::~cScratch()
{
    if (!folder.empty()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}
