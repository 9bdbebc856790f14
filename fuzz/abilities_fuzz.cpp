// Fuzzes the reader of a race's abilities file.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(data, size,
                              [](korvath::DataReader& reader) { return korvath::ReadAbilities(reader); });
  return 0;
}
