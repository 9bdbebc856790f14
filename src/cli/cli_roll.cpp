#include <iostream>

#include "cli/cli.h"

namespace korvath::cli {

int RunRoll(const Args&) {
  std::cerr << "korvath-cli roll: not available yet\n";
  return 2;
}

}  // namespace korvath::cli
