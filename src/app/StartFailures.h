#pragma once
// Every way start-up can fail, in the order start-up takes its steps: the exit status, the
// call that failed, for a font the point size it was opened at (and the global that holds
// it), and what the browser page says in Dutch. Start-up, its tests and the page all read
// this one table; the site builder (scripts/lib/web-site.py) gets it as JSON from the facts
// tool (tools/ProgramFacts.cpp) and refuses a site whose table is incomplete.
#include "SDL_ttf.h"
#include "app/Display.h"

struct StartFailure {
    int exitCode;
    const char* call;
    int fontPoints;    // 0 for the steps before the fonts
    TTF_Font** font;   // null for the steps before the fonts
    const char* pageText;
};

// The exit codes of the fonts follow no order: the 40-point size fails with 9.
inline constexpr StartFailure STARTUP_FAILURES[] = {
    {1, "SDL_Init", 0, nullptr, "SDL kon niet worden gestart"},
    {2, "SDL_SetVideoMode", 0, nullptr, "Het venster van 500 bij 550 beeldpunten kon niet worden gemaakt"},
    {3, "TTF_Init", 0, nullptr, "De tekstweergave kon niet worden gestart"},
    {4, "TTF_OpenFont", 60, &gFont60, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 60 punten"},
    {5, "TTF_OpenFont", 50, &gFont50, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 50 punten"},
    {9, "TTF_OpenFont", 40, &gFont40, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 40 punten"},
    {6, "TTF_OpenFont", 230, &gFont230, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 230 punten"},
    {7, "TTF_OpenFont", 100, &gFont100, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 100 punten"},
    {8, "TTF_OpenFont", 80, &gFont80, "Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 80 punten"},
};

constexpr bool SameCall(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The exit code of a step before the fonts; 0 for a call that is not in the table.
constexpr int StartFailureCode(const char* call)
{
    for (const StartFailure& failure : STARTUP_FAILURES) {
        if (failure.font == nullptr && SameCall(failure.call, call)) {
            return failure.exitCode;
        }
    }
    return 0;
}

// How many sizes of the font start-up opens.
constexpr int FontSizesOpened()
{
    int sizes = 0;
    for (const StartFailure& failure : STARTUP_FAILURES) {
        sizes += failure.font != nullptr ? 1 : 0;
    }
    return sizes;
}
