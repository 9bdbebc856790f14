// Fuzzes the reader of education.dat.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(
      data, size, [](korvath::DataReader& reader) { return korvath::ReadEducationLevels(reader); });
  return 0;
}
