#include <iostream>

#include "cli/cli.h"

namespace korvath::cli {

int RunCheck(const Args&) {
  std::cerr << "korvath-cli check: not available yet\n";
  return 2;
}

}  // namespace korvath::cli
