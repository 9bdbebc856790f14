// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// An option's value as a whole number of 0 or more in plain digits, nothing else.
std::optional<uint64_t> ReadWholeNumber(std::string_view text);

}  // namespace korvath::cli
