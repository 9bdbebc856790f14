// Fuzzes the reader of races.dat (the race list).
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(data, size,
                              [](korvath::DataReader& reader) { return korvath::ReadRaces(reader); });
  return 0;
}
