// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_error.h"
#include "data/gamedata.h"
#include "settings/settings.h"

namespace korvath::cli {

using Args = std::vector<std::string>;  // the arguments after the command name

int RunRoll(const Args& args);
int RunCheck(const Args& args);
int RunCharacter(const Args& args);
int RunOdds(const Args& args);

// Prints to standard error the message the program would stop with for a data
// file (its title and text), then where reading stopped.
void PrintDataFailure(const DataFileError& error);

// An option's value as a whole number of 0 or more in plain digits, nothing else.
std::optional<uint64_t> ReadWholeNumber(std::string_view text);

// Loads the game data of FOLDER and its settings file (when there is one) for
// `command`; on a failure prints why and returns the exit status.
std::optional<int> LoadDataFolder(std::string_view command, const std::filesystem::path& folder,
                                  GameData& data, Settings& settings);

// Position of the entry named exactly `name`, or 0.
template <typename List, typename NameOf>
int16_t FindByName(const List& list, std::string_view name, NameOf nameOf) {
  for (int i = 1; i <= list.Count(); ++i)
    if (nameOf(list[i]) == name) return static_cast<int16_t>(i);
  return 0;
}

// Prints that `name` is no `kind` ("race" or "class") of the data and lists the
// names there are; returns the exit status 2.
template <typename List, typename NameOf>
int UnknownName(std::string_view command, std::string_view kind, std::string_view name, const List& list,
                NameOf nameOf) {
  std::string known;
  for (const auto& entry : list)
    known += (known.empty() ? "" : ", ") + std::string("'") + nameOf(entry) + "'";
  std::cerr << "korvath-cli " << command << ": unknown " << kind << " '" << name << "'; the " << kind
            << (kind == "class" ? "es" : "s") << " are: " << (known.empty() ? "(none)" : known) << "\n";
  return 2;
}

}  // namespace korvath::cli
