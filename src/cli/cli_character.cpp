#include <iostream>

#include "cli/cli.h"

namespace korvath::cli {

int RunCharacter(const Args&) {
  std::cerr << "korvath-cli character: not available yet\n";
  return 2;
}

}  // namespace korvath::cli
