/*
 * Parses a shortcut file in one pass in the constructor, and the accessors then hand out what it
 * found. cReader holds the bytes and gives zero or shortened text for reads past the end, so the
 * parser walks on without checking each step and tests its final position once. The position must
 * move past every part whose flag is set, wanted or not, because each part starts where the one
 * before it ends.
 */
#include "cShellLink.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The header's size, and the link flags that say which parts follow it.
constexpr uint32_t HEADER_SIZE = 0x4C;
constexpr uint32_t HAS_TARGET_ID_LIST = 0x01;
constexpr uint32_t HAS_LINK_INFO = 0x02;
constexpr uint32_t HAS_NAME = 0x04;
constexpr uint32_t HAS_RELATIVE_PATH = 0x08;
constexpr uint32_t HAS_WORKING_DIR = 0x10;
constexpr uint32_t HAS_ARGUMENTS = 0x20;
constexpr uint32_t HAS_ICON_LOCATION = 0x40;
constexpr uint32_t IS_UNICODE = 0x80;
// The link information's flag for a local path.
constexpr uint32_t LOCAL_BASE_PATH = 0x01;

class cReader {
public:
    explicit cReader(std::vector<unsigned char> file) : bytes(std::move(file)) {}

    // Subtracting after the first test keeps a huge count from overflowing a sum. With 12 bytes,
    // at 10 and count 4, it compares 4 with 2 and says no.
    bool Has(size_t at, size_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    // Little-endian, low byte first: 4C 00 gives 0x4C. A read that does not fit gives 0.
    uint32_t U16(size_t at) const { return Has(at, 2) ? bytes[at] | bytes[at + 1] << 8 : 0; }
    uint32_t U32(size_t at) const { return Has(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
    // A zero-ended string of single bytes.
    std::string Ansi(size_t at) const
    {
        std::string text;
        while (at < bytes.size() && bytes[at] != 0) {
            text += static_cast<char>(bytes[at++]);
        }
        return text;
    }
    // `count` UTF-16 characters, as UTF-8.
    std::string Utf16(size_t at, size_t count) const
    {
        std::string text;
        for (size_t i = 0; i < count && Has(at + 2 * i, 2); ++i) {
            const uint32_t c = U16(at + 2 * i);
            if (c == 0) {  // (a writer may count the closing zero too)
                break;
            }
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else if (c < 0x800) {
                // U+00E9 takes this branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
                text += static_cast<char>(0xC0 | c >> 6);
                text += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                text += static_cast<char>(0xE0 | c >> 12);
                text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return text;
    }

private:
    std::vector<unsigned char> bytes;
};

}  // namespace

cShellLink::cShellLink(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read " + path;
        return;
    }
    const cReader file(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    // The first field holds the header's own size, which serves as the file's signature.
    if (!file.Has(0, HEADER_SIZE) || file.U32(0) != HEADER_SIZE) {
        problem = path + " is not a shortcut";
        return;
    }
    const uint32_t flags = file.U32(20);
    size_t at = HEADER_SIZE;
    if (flags & HAS_TARGET_ID_LIST) {
        // The list's size does not count its own two bytes, hence the extra 2.
        at += 2 + file.U16(at);
    }
    if (flags & HAS_LINK_INFO) {
        const uint32_t infoFlags = file.U32(at + 8);
        if (infoFlags & LOCAL_BASE_PATH) {
            // The offsets at 16 and 24 count from the start of this structure. The path is stored
            // as a base and a suffix that may be empty, and joined they make the full target.
            target = file.Ansi(at + file.U32(at + 16)) + file.Ansi(at + file.U32(at + 24));
        }
        // Unlike the ID list's size, this one includes its own field, so nothing is added.
        at += file.U32(at);
    }
    // The strings that follow, each its length in characters and the characters.
    const size_t width = (flags & IS_UNICODE) ? 2 : 1;
    auto next = [&]() {
        const size_t count = file.U16(at);
        // Single-byte text is read up to a zero byte and then cut to count, since the strings here
        // need no closing zero. The position below moves by the full count even when the text came
        // out shorter.
        std::string text = width == 2 ? file.Utf16(at + 2, count) : file.Ansi(at + 2).substr(0, count);
        at += 2 + count * width;
        return text;
    };
    // The order is the order of the strings in the file, so it must not change. Name, relative
    // path and arguments are read just to step over them.
    for (uint32_t part : {HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION}) {
        if (!(flags & part)) {
            continue;
        }
        const std::string text = next();
        if (part == HAS_WORKING_DIR) {
            workingFolder = text;
        } else if (part == HAS_ICON_LOCATION) {
            icon = text;
        }
    }
    // Has with a count of 0 asks whether the position is still within the file. In a 100-byte
    // file, a string at 90 claiming 20 wide characters moves it to 90 + 2 + 40 = 132, which is
    // reported here.
    if (!file.Has(at, 0)) {
        problem = path + " ends inside its own strings";
    } else if (target.empty()) {
        problem = path + " names no local file to start";
    }
}
