// Fuzzes the reader of a race's modifications file.
#include "data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(data, size, [](korvath::data_internal::DataReader& reader) {
    return korvath::data_internal::ReadModifications(reader);
  });
  return 0;
}
