#pragma once
// A strict reader of JSON text, as a browser's JSON.parse reads it, for the tests of what the
// program hands the page: a text it refuses is one the page could not read either.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct cJsonValue {
    enum Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
    Kind kind = NUL;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<cJsonValue> items;                             // an array's
    std::vector<std::pair<std::string, cJsonValue>> members;  // an object's, in order

    // The member with this key; a null value when there is none.
    const cJsonValue& operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    // The members' keys, in order.
    std::vector<std::string> Keys() const;
    int Int() const { return static_cast<int>(number); }
};

// The one value that TEXT holds (white space around it allowed); none when TEXT is not
// exactly one valid JSON value.
std::optional<cJsonValue> ReadJson(std::string_view text);
