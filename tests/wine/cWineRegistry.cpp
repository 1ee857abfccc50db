/*
 * Loads Wine's two registry text files into one map from full key name to values, for tests that
 * look for traces of a program. The constructor reads both files through ReadFile, which unescapes
 * key and value names but keeps each value's data as written. Mentioning searches that map and
 * uses Text to decode string data as it goes. PackedGuid is independent of the map and turns a
 * GUID into the form Windows Installer uses in its key names.
 */
#include "cWineRegistry.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file doubles every backslash of a key's name and escapes the quotes of a value's.
std::string Unescaped(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// The end of the quoted text that starts at `open` (the index of its closing quote).
size_t ClosingQuote(const std::string& line, size_t open)
{
    for (size_t i = open + 1; i < line.size(); ++i) {
        // Steps over the escaped character, so an escaped quote does not end the text: for "a\"b"
        // with open at 0 the result is 5, not 3.
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

cWineRegistry::cWineRegistry(const std::string& prefix)
{
    ReadFile(prefix + "/system.reg", "HKLM\\");
    ReadFile(prefix + "/user.reg", "HKCU\\");
}

void cWineRegistry::ReadFile(const std::string& path, const std::string& root)
{
    std::ifstream in(path);
    if (!in) {
        // Appended, not assigned, so that both files are named when neither can be read.
        problem += "cannot read " + path + "; ";
        return;
    }
    Values* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        // A value's data goes on over the next lines while a line ends in a backslash.
        while (!line.empty() && line.back() == '\\' && line.front() != '[') {
            std::string next;
            if (!std::getline(in, next)) {
                break;
            }
            line.pop_back();
            line += next.erase(0, next.find_first_not_of(" \t"));
        }
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A number may follow the closing bracket. In [A\\B] 12 the bracket is at 5 and four
            // characters are taken, giving A\B; with no number the line's last character is taken
            // as the bracket.
            const size_t close = line.find("] ");
            const std::string name = line.substr(1, (close == std::string::npos ? line.size() - 1 : close) - 1);
            // The lookup creates the entry, so a key without values is kept too, and a key met
            // twice collects its values in one place.
            current = &keys[root + Unescaped(name)];
            continue;
        }
        // Skips what stands before the first key, such as the file's version line.
        if (current == nullptr) {
            continue;
        }
        std::string name;
        size_t equals = std::string::npos;
        if (line.front() == '@') {
            name = "@";
            // The default value has no quoted name, so its equals sign comes right after the @.
            equals = 1;
        } else if (line.front() == '"') {
            const size_t close = ClosingQuote(line, 0);
            if (close == std::string::npos) {
                continue;
            }
            name = Unescaped(line.substr(1, close - 1));
            equals = close + 1;
        }
        // A line of neither form leaves equals at npos, fails this test and is dropped. For
        // "Path"="x" the closing quote is at 5 and equals is 6.
        if (equals < line.size() && line[equals] == '=') {
            (*current)[name] = line.substr(equals + 1);
        }
    }
}

// Ignores case and matches parts of words. One match in a key's name, a value's name or its text
// returns the key with all its values, data still undecoded. No words match nothing, while an
// empty word matches every key.
std::map<std::string, cWineRegistry::Values> cWineRegistry::Mentioning(const std::vector<std::string>& words) const
{
    std::vector<std::string> lowered;
    for (const std::string& word : words) {
        lowered.push_back(Lower(word));
    }
    auto mentions = [&](const std::string& text) {
        const std::string low = Lower(text);
        return std::any_of(lowered.begin(), lowered.end(),
                           [&](const std::string& word) { return low.find(word) != std::string::npos; });
    };
    std::map<std::string, Values> found;
    for (const auto& [key, values] : keys) {
        bool named = mentions(key);
        for (const auto& [name, data] : values) {
            named = named || mentions(name) || mentions(Text(data));
        }
        if (named) {
            found[key] = values;
        }
    }
    return found;
}

std::string cWineRegistry::Text(const std::string& data)
{
    // A plain string, or one marked with its type (str(2): an expandable string).
    size_t open = 0;
    if (data.rfind("str(", 0) == 0) {
        open = data.find(':');
        // For str(2):"x" the colon is at 6, so the quote is expected at 7. Data that is not quoted
        // text, such as dword:00000001, gives "".
        open = open == std::string::npos ? data.size() : open + 1;
    }
    if (open >= data.size() || data[open] != '"') {
        return "";
    }
    const size_t close = ClosingQuote(data, open);
    if (close == std::string::npos) {
        return "";
    }
    return Unescaped(data.substr(open + 1, close - open - 1));
}

// Braces, dashes and letter case do not matter, but exactly 32 hex digits must remain, or the
// result is "". {12345678-9ABC-DEF0-1234-56789ABCDEF0} becomes 87654321CBA90FED21436587A9CBED0F.
std::string PackedGuid(const std::string& guid)
{
    std::string digits;
    for (char c : guid) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (digits.size() != 32) {
        return "";
    }
    std::string packed;
    for (const auto& [start, length] : {std::pair<size_t, size_t>{0, 8}, {8, 4}, {12, 4}}) {
        // Reverses one whole group by walking backwards: for start 8 and length 4 it takes digits
        // 11 down to 8, so 9ABC becomes CBA9.
        packed += std::string(digits.rbegin() + static_cast<long>(32 - start - length),
                              digits.rbegin() + static_cast<long>(32 - start));
    }
    // The last 16 digits are swapped within each pair instead, so 1234 becomes 2143.
    for (size_t i = 16; i < 32; i += 2) {
        packed += digits[i + 1];
        packed += digits[i];
    }
    return packed;
}
