/*
 * Parses JSON by recursive descent: one reader walks the text once, and its parsing methods share
 * a single read position. Value looks at the next character and hands over to Object, Array,
 * String or Number, while Object and Array call Value again for what they contain. An empty
 * optional from any of them is passed straight up, so the first failure ends the whole read. The
 * lookups on a finished value are linear searches through its members and need no reader.
 */
#include "ReadJson.h"

#include <cstdlib>

namespace {

class cJsonReader {
public:
    explicit cJsonReader(std::string_view text) : text(text) {}

    // Value stops right after what it read, so leftover text has to be caught here: for "a"b" the
    // string ends at position 3 of 5, the b remains, and the text is refused.
    std::optional<cJsonValue> Document()
    {
        std::optional<cJsonValue> value = Value();
        SkipSpace();
        if (!value || at != text.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipSpace()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
    }

    bool Take(char c)
    {
        SkipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    bool TakeWord(std::string_view word)
    {
        // Near the end of the text substr returns fewer characters, so a word cut short, such as
        // tru, simply compares unequal. The position moves only on a match, which lets Value try
        // one word after another.
        if (text.substr(at, word.size()) != word) {
            return false;
        }
        at += word.size();
        return true;
    }

    std::optional<cJsonValue> Value()
    {
        SkipSpace();
        if (at >= text.size()) {
            return std::nullopt;
        }
        cJsonValue value;
        const char c = text[at];
        if (c == '{') {
            return Object();
        }
        if (c == '[') {
            return Array();
        }
        if (c == '"') {
            std::optional<std::string> string = String();
            if (!string) {
                return std::nullopt;
            }
            value.kind = cJsonValue::STRING;
            value.text = *string;
            return value;
        }
        if (TakeWord("true") || TakeWord("false")) {
            value.kind = cJsonValue::BOOLEAN;
            // c was read before TakeWord moved the position, so it still tells which of the two
            // words matched.
            value.boolean = c == 't';
            return value;
        }
        if (TakeWord("null")) {
            // A new cJsonValue already has kind NUL, so null needs nothing set.
            return value;
        }
        return Number();
    }

    std::optional<cJsonValue> Object()
    {
        cJsonValue value;
        value.kind = cJsonValue::OBJECT;
        // Value has already seen the opening brace, so it is stepped over unchecked.
        ++at;
        if (Take('}')) {
            return value;
        }
        do {
            // String expects its quote at the current position and, unlike Take and Value, skips
            // no white space itself.
            SkipSpace();
            std::optional<std::string> key = String();
            if (!key || !Take(':')) {
                return std::nullopt;
            }
            std::optional<cJsonValue> member = Value();
            if (!member) {
                return std::nullopt;
            }
            value.members.emplace_back(*key, *member);
        } while (Take(','));
        return Take('}') ? std::optional<cJsonValue>(value) : std::nullopt;
    }

    std::optional<cJsonValue> Array()
    {
        cJsonValue value;
        value.kind = cJsonValue::ARRAY;
        ++at;
        if (Take(']')) {
            return value;
        }
        do {
            std::optional<cJsonValue> item = Value();
            if (!item) {
                return std::nullopt;
            }
            value.items.push_back(*item);
        } while (Take(','));
        return Take(']') ? std::optional<cJsonValue>(value) : std::nullopt;
    }

    // Bits are split into groups of six behind a lead byte. U+00E9 takes the two-byte branch: 0xC0
    // | 3 gives C3, and 0x80 | 0x29 gives A9.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Returns the decoded contents and leaves the position just past the closing quote. Text that
    // runs out before that quote gives no string.
    std::optional<std::string> String()
    {
        if (at >= text.size() || text[at] != '"') {
            return std::nullopt;
        }
        ++at;
        std::string out;
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') {
                return out;
            }
            // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 text
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;  // control characters must be escaped
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size()) {
                return std::nullopt;
            }
            const char escaped = text[at++];
            switch (escaped) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (at + 4 > text.size()) {
                    return std::nullopt;
                }
                const std::string hex(text.substr(at, 4));
                char* end = nullptr;
                const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                // The conversion stops at the first character it cannot use: 00G1 leaves end after
                // two characters, so the escape is refused.
                if (end != hex.c_str() + 4) {
                    return std::nullopt;
                }
                at += 4;
                AppendUtf8(out, static_cast<unsigned>(code));
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<cJsonValue> Number()
    {
        const size_t start = at;
        // Returns false when it consumed nothing, which is how "-", "1." and "1e" are refused.
        auto digits = [this] {
            const size_t from = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
            return at > from;
        };
        if (at < text.size() && text[at] == '-') {
            ++at;
        }
        if (!digits()) {
            return std::nullopt;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!digits()) {
                return std::nullopt;
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            if (!digits()) {
                return std::nullopt;
            }
        }
        cJsonValue value;
        value.kind = cJsonValue::NUMBER;
        // strtod needs a terminated string, which a view does not promise, so just the scanned
        // characters are copied: -12.5e3 becomes -12500.
        value.number = std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
        return value;
    }

    // Not owned: the characters must outlive the reader. Results hold their own strings, so they
    // do not depend on it.
    std::string_view text;
    // The next unread character; it never passes text.size(), and a failed read does not put it
    // back.
    size_t at = 0;
};

}  // namespace

const cJsonValue& cJsonValue::operator[](const std::string& key) const
{
    // Static, so the returned reference stays valid and lookups can be chained through a missing
    // key.
    static const cJsonValue none;
    for (const auto& member : members) {
        if (member.first == key) {
            return member.second;
        }
    }
    return none;
}

// Tells a missing key from one that holds null, which operator[] cannot.
bool cJsonValue::Has(const std::string& key) const
{
    for (const auto& member : members) {
        if (member.first == key) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> cJsonValue::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& member : members) {
        keys.push_back(member.first);
    }
    return keys;
}

std::optional<cJsonValue> ReadJson(std::string_view text)
{
    return cJsonReader(text).Document();
}
