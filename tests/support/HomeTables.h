#pragma once

#include "support/GameWorld.h"

// The master rows the home screen reads: character 1 with the sample body layout, items 1 to 3 (base care
// points 7, 10 and 20), one tap, stroke and care line each unless told otherwise, and the fever-end line.
namespace HomeTables {

struct Lines {
    std::vector<std::string> tap{"tap line"};
    std::vector<std::string> stroke{"stroke line"};
    std::vector<std::string> care{"care line"};
};

void write(GameWorld& world, const Lines& lines = Lines());

} // namespace HomeTables
