// Fuzzes the reader of classes.dat, with three education levels to look up.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const korvath::GameData levels = [] {
    korvath::GameData d;
    d.EducationLevels.Add({"Basic", 1, 60});
    d.EducationLevels.Add({"Trade", 61, 90});
    d.EducationLevels.Add({"Academy", 91, 100});
    return d;
  }();
  korvath::fuzz::ReadBothWays(
      data, size, [](korvath::DataReader& reader) { return korvath::ReadClasses(reader, levels); });
  return 0;
}
