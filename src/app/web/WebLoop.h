#pragma once
// The program in a browser page (the Emscripten build): the page must get control back
// between passes, so the loop does not sleep there. Each pass hands its rest to the
// page's scheduler instead (WebMain.cpp), which runs every pass that is due whenever the
// page gives it control, and sets no timer at all while nothing is due.
#include <chrono>

#include "SDL.h"

namespace web {

// The rest the pass just made asks for, as RestAfterPass answers it: 0 until the end of the
// shortest pass (minPass), otherwise milliseconds from now (a very large value: none at all).
void NoteRest(Uint32 rest, std::chrono::milliseconds minPass);

}  // namespace web
