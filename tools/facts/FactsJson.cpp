#include "FactsJson.h"

#include <array>
#include <cstdio>

#include "app/Display.h"

namespace facts {

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Point(int x, int y)
{
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

std::string List(const std::vector<std::string>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        out += (i > 0 ? ", " : "") + values[i];
    }
    return out + "]";
}

std::string Object(const Members& members)
{
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) {
        out += (i > 0 ? ", " : "") + Quoted(members[i].first) + ": " + members[i].second;
    }
    return out + "}";
}

std::string CaptionPlace(const layout::Caption& caption)
{
    return Object({{"text", Quoted(caption.text)},
                   {"points", std::to_string(caption.pointSize)},
                   {"x", std::to_string(caption.x)},
                   {"y", std::to_string(caption.y)},
                   {"rightAligned", caption.rightAligned ? "true" : "false"}});
}

namespace {

std::string BoxMiddles(const layout::BoxGroup& group)
{
    std::vector<std::string> middles;
    for (int n = 1; n <= group.count; ++n) {
        middles.push_back(Point(group.Centre(n).x, group.Centre(n).y));
    }
    return List(middles);
}

std::string SpotPoint(const layout::Spot& spot)
{
    return Point(spot.x, spot.y);
}

// The labels the parameter screen shows, in the catalogue's order; read at compile time, so
// that linking this needs none of the generators' code.
constexpr std::array<const char*, GENERATOR_COUNT> CatalogueNames()
{
    std::array<const char*, GENERATOR_COUNT> names{};
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        names[number - 1] = layout::LookOf(number).label;
    }
    return names;
}
constexpr std::array<const char*, GENERATOR_COUNT> GENERATOR_NAMES = CatalogueNames();

}  // namespace

Members LayoutMembers(const CaptionValue& captionValue)
{
    Members captions;
    for (const NamedCaption& caption : SCREEN_CAPTIONS) {
        captions.emplace_back(caption.name, captionValue(caption));
    }
    return {
        {"window", Point(WINDOW_WIDTH, WINDOW_HEIGHT)},
        {"captions", Object(captions)},
        {"algorithms", BoxMiddles(layout::ALGORITHM_BOXES)},
        {"sizes", BoxMiddles(layout::SIZE_BOXES)},
        {"tempos", BoxMiddles(layout::TEMPO_BOXES)},
        {"speeds", BoxMiddles(layout::SPEED_BOXES)},
        {"pictures", Object({{"header", SpotPoint(layout::HEADER_PICTURE)},
                             {"instructions", SpotPoint(layout::INSTRUCTIONS_PICTURE)},
                             {"check", SpotPoint(layout::CHECK_PICTURE)}})},
    };
}

std::string GeneratorNames()
{
    std::vector<std::string> names;
    for (const char* name : GENERATOR_NAMES) {
        names.push_back(Quoted(name));
    }
    return List(names);
}

}  // namespace facts
