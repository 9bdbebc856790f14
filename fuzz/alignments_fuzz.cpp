// Fuzzes the reader of alignments.dat.
#include "data_fuzz.h"

// Reads each input with ReadAlignments twice, whole and in chunks; ReadBothWays aborts if the
// outcomes differ.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvath::fuzz::ReadBothWays(data, size,
                              [](korvath::DataReader& reader) { return korvath::ReadAlignments(reader); });
  return 0;
}
