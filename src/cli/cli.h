// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace korvath::cli {

using Args = std::vector<std::string>;  // the arguments after the command name

int RunRoll(const Args& args);
int RunCheck(const Args& args);
int RunCharacter(const Args& args);

}  // namespace korvath::cli
