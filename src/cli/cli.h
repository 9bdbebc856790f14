// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <cstdint>
#include <filesystem>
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
int RunList(const Args& args);

// Prints to standard error the message the program would stop with for a data
// file (its title and text), then where reading stopped.
void PrintDataFailure(const DataFileError& error);

// Reads a command's data folder from args[first...]: one FOLDER or
// `--data FOLDER`, or nothing. False when anything else is there.
bool ReadDataFolderArgument(const Args& args, size_t first, std::optional<std::string>& folder);

// The data folder of `command`: `named` (its FOLDER or --data FOLDER) when
// given, else the one the program plays in (see app/data_folder.h). When
// there is none it prints why to standard error and gives the exit status.
struct DataFolderFound {
  std::filesystem::path folder;
  int status = 0;  // not 0: no folder; end with this status
};
DataFolderFound FindDataFolder(std::string_view command, const std::optional<std::string>& named);

// An option's value as a whole number of 0 or more in plain digits, nothing else.
std::optional<uint64_t> ReadWholeNumber(std::string_view text);

}  // namespace korvath::cli
