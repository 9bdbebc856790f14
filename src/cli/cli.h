// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <string>
#include <vector>

#include "data/data_error.h"

namespace korvath::cli {

using Args = std::vector<std::string>;  // the arguments after the command name

int RunRoll(const Args& args);
int RunCheck(const Args& args);
int RunCharacter(const Args& args);

// Prints to standard error the message the program would stop with for a data
// file (its title and text), then where reading stopped.
void PrintDataFailure(const DataFileError& error);

}  // namespace korvath::cli
