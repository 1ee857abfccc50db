#pragma once
// Start-up's choice of how the window is presented, where the platform's SDL 1.2 offers one
// (src/app/platform, chosen by the build); called before SDL starts.
void PreferSoftwarePresent();
