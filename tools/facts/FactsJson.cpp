/*
 * Builds the facts document bottom-up: small helpers turn a caption, a box group or a picture spot
 * into a JSON value, and Layout, GeneratorNames and StartFailures gather those into the three
 * sections that FactsText joins and Text serialises. Nothing is kept between calls. Members come
 * out in the order they are assigned, so moving an assignment changes the output text.
 */
#include "FactsJson.h"

#include <array>

#include <nlohmann/json.hpp>

#include "app/Display.h"

namespace facts {

Json Point(int x, int y)
{
    return Json::array({x, y});
}

Json CaptionPlace(const layout::Caption& caption)
{
    Json place = Json::object();
    place["text"] = caption.text;
    place["points"] = caption.pointSize;
    place["x"] = caption.x;
    place["y"] = caption.y;
    place["rightAligned"] = caption.rightAligned;
    return place;
}

namespace {

Json BoxMiddles(const layout::BoxGroup& group)
{
    Json middles = Json::array();
    // Boxes count from 1 but the array from 0: with a count of 3, Centre(1) to Centre(3) land at
    // indexes 0 to 2.
    for (int n = 1; n <= group.count; ++n) {
        middles.push_back(Point(group.Centre(n).x, group.Centre(n).y));
    }
    return middles;
}

Json SpotPoint(const layout::Spot& spot)
{
    return Point(spot.x, spot.y);
}

// The labels the parameter screen shows, in the catalogue's order; read at compile time, so
// that linking this needs none of the generators' code.
constexpr std::array<const char*, GENERATOR_COUNT> CatalogueNames()
{
    // The braces set each entry to null first; before C++20 a constexpr function may not hold an
    // uninitialised variable.
    std::array<const char*, GENERATOR_COUNT> names{};
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        names[number - 1] = layout::LookOf(number).label;
    }
    return names;
}
constexpr std::array<const char*, GENERATOR_COUNT> GENERATOR_NAMES = CatalogueNames();

Json StartFailures(const std::vector<StartFailureRow>& rows)
{
    Json failures = Json::array();
    for (const StartFailureRow& row : rows) {
        Json failure = Json::object();
        failure["code"] = row.code;
        failure["call"] = row.call;
        failure["points"] = row.points;
        // An absent font becomes null, while a present 0 stays the number 0. Both branches are
        // wrapped in Json because the conditional needs one common type.
        failure["font"] = row.font ? Json(*row.font) : Json(nullptr);
        failure["text"] = row.text;
        failures.push_back(std::move(failure));
    }
    return failures;
}

}  // namespace

Json Layout(const CaptionValue& captionValue)
{
    Json captions = Json::object();
    for (const NamedCaption& caption : SCREEN_CAPTIONS) {
        // The name is the member's key, so a repeated name in the table would overwrite the
        // earlier caption. An empty captionValue would throw here.
        captions[caption.name] = captionValue(caption);
    }
    Json places = Json::object();
    places["window"] = Point(WINDOW_WIDTH, WINDOW_HEIGHT);
    places["captions"] = std::move(captions);
    places["algorithms"] = BoxMiddles(layout::ALGORITHM_BOXES);
    places["sizes"] = BoxMiddles(layout::SIZE_BOXES);
    places["tempos"] = BoxMiddles(layout::TEMPO_BOXES);
    places["speeds"] = BoxMiddles(layout::SPEED_BOXES);
    Json pictures = Json::object();
    pictures["header"] = SpotPoint(layout::HEADER_PICTURE);
    pictures["instructions"] = SpotPoint(layout::INSTRUCTIONS_PICTURE);
    pictures["check"] = SpotPoint(layout::CHECK_PICTURE);
    places["pictures"] = std::move(pictures);
    return places;
}

Json GeneratorNames()
{
    return Json(GENERATOR_NAMES);
}

std::string FactsText(const std::vector<StartFailureRow>& startFailures)
{
    Json document = Json::object();
    document["layout"] = Layout([](const NamedCaption& named) { return CaptionPlace(named.caption); });
    document["generators"] = GeneratorNames();
    document["startFailures"] = StartFailures(startFailures);
    return Text(document);
}

std::string Text(const Json& value)
{
    // Indent -1 keeps everything on one line, and false leaves non-ASCII characters unescaped. The
    // library's default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace facts
