// tarvo_facts: the program's facts as one JSON object on standard output, for the scripts
// and checks that need them (scripts/lib/program_facts.py reads it), so that none of them
// reads a C++ header as text.
//
//   tarvo_facts
//
//   "layout"         where the screens put what the scripts click and look for
//                    (tools/facts/FactsJson.h): the window's size, "captions" by name, each
//                    {"text", "points", "x", "y", "rightAligned"}, the check boxes' middles
//                    by group, the pictures' top-left corners
//   "generators"     the generators' names as the parameter screen lists them, box 1 first
//   "startFailures"  every way start-up can fail, in start-up's order (app/StartFailures.h):
//                    {"code": exit status, "call": the call that failed, "points": the
//                    font's point size (0 before the fonts), "font": the point size the
//                    screens take from the font global the row opens into (null before the
//                    fonts), "text": what the browser page says, in Dutch}
//
// The JSON is written by tools/facts/FactsJson.cpp, the tool's one file that compiles the JSON
// library; this one gathers the rows of start-up's table.
#include <iostream>
#include <optional>
#include <vector>

#include "FactsJson.h"
#include "app/StartFailures.h"
#include "screens/LayoutParts.h"

namespace {

// The point size for which the screens take their font from the global that `failure` opens
// its font into: the global is marked, and the screens' own choice of a font by size is asked
// for each size start-up opens. 0 when no size is served by it.
int SizeServedBy(const StartFailure& failure)
{
    static char mark;
    TTF_Font* const marked = reinterpret_cast<TTF_Font*>(&mark);
    TTF_Font* const kept = *failure.font;
    *failure.font = marked;
    int served = 0;
    for (const StartFailure& size : STARTUP_FAILURES) {
        if (size.font != nullptr && LayoutFont(size.fontPoints) == marked) {
            served = size.fontPoints;
        }
    }
    *failure.font = kept;
    return served;
}

std::vector<facts::StartFailureRow> StartFailures()
{
    std::vector<facts::StartFailureRow> rows;
    for (const StartFailure& failure : STARTUP_FAILURES) {
        std::optional<int> font;
        if (failure.font != nullptr) {
            font = SizeServedBy(failure);
        }
        rows.push_back({failure.exitCode, failure.call, failure.fontPoints, font, failure.pageText});
    }
    return rows;
}

}  // namespace

int main()
{
    std::cout << facts::FactsText(StartFailures()) << std::endl;
    return std::cout.good() ? 0 : 1;
}
