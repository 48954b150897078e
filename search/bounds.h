// Bounds: the inclusive range of whole numbers that every given and sought
// coordinate of an exercise must lie in (and that the line parameters are
// taken from). No relation between the two is enforced: lower > upper is
// simply an empty range.
#pragma once

#include <cstdint>

namespace aufgaben {

struct Bounds {
  int32_t lower = -5;
  int32_t upper = 5;
};

}  // namespace aufgaben
