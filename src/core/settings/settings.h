// The three options that govern rolling a character.
#pragma once

#include <cstdint>

namespace korvath {

struct Settings {
  bool EnforceMinStat = false;
  int32_t MinStat = 0;
  int32_t MaxReroll = 0;
};

}  // namespace korvath
