// Fuzzes the reader of a race's modifications file.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(data, size,
                              [](korvath::DataReader& reader) { return korvath::ReadModifications(reader); });
  return 0;
}
