#pragma once
// The user's choices on the parameter screen, handed to the maze screen. Each field is
// the 1-based number of the checked box of its group, 0 when none was checked.

struct cSettings {
    int algorithm = 0;  // the generator's number in the catalogue (maze/Generators.h)
    int size = 0;       // 1 small, 2 normal, 3 large
    int tempo = 0;      // 1 slow, 2 normal, 3 fast
};
