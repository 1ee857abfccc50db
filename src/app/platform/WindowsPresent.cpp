// Windows: tarvo.exe has the original SDL 1.2 linked in (scripts/build-windows.sh), so the
// compatibility library, whose present path the other platforms choose, never runs here.
#include "app/SoftwarePresent.h"

void PreferSoftwarePresent() {}
