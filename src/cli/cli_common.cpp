/*
 * Shared helpers of the command-line commands: reading and finding the data folder, loading it,
 * reading whole numbers and reporting dice codes that cannot be read or can fail. A returned
 * status of 2 means the command line or a folder name was wrong, and 1 means a data file or a dice
 * code failed.
 */
#include <charconv>
#include <system_error>

#include "cli/cli.h"
#include "core/common/text.h"
#include "core/data/data_folder.h"
#include "core/data/loader.h"
#include "core/dice/notation.h"
#include "core/settings/settings_file.h"

namespace korvath::cli {

void PrintDataFailure(std::string_view command, const DataFileError& error) {
  Err() << "korvath-cli " << command << ": " << DataFailureLine(error) << "\n";
}

// At most one folder is taken, bare or after --data, from index `first` on. A second folder, a
// --data with nothing after it, or any other word starting with '-' gives false. For example, "a
// --data b" fails on reaching --data.
bool ReadDataFolderArgument(const Args& args, size_t first, std::optional<std::string>& folder) {
  for (size_t i = first; i < args.size(); ++i) {
    if (folder) return false;
    if (args[i] == "--data") {
      if (i + 1 == args.size()) return false;
      folder = args[++i];
    } else if (args[i].starts_with("-")) {
      return false;
    } else {
      folder = args[i];
    }
  }
  return true;
}

// A named folder must be a directory (status 2). Otherwise the usual search is used, and an empty
// choice gives status 1.
DataFolderFound FindDataFolder(std::string_view command, const std::optional<std::string>& named) {
  if (named) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*named, ec)) {
      Err() << "korvath-cli " << command << ": " << *named << " is not a folder\n";
      return {{}, 2};
    }
    return {*named, 0};
  }
  DataFolderChoice choice = ChooseDataFolder(CurrentDataFolderSearch());
  if (choice.folder.empty()) {
    Err() << "korvath-cli " << command << ": " << choice.failureLine << "\n";
    return {{}, 1};
  }
  return {choice.folder, 0};
}

std::optional<uint64_t> ReadWholeNumber(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  // A leading digit is required because from_chars would take "-1". A sign or a blank is refused.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Trailing text ("12x") and values past uint64_t are refused.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// nullopt means the data loaded. The settings file's status and warnings are not looked at here.
std::optional<int> LoadDataFolder(std::string_view command, const std::filesystem::path& folder,
                                  GameData& data, Settings& settings) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Err() << "korvath-cli " << command << ": " << folder.string() << " is not a folder\n";
    return 2;
  }
  try {
    LoadGameData(data, folder);
  } catch (const DataFileError& error) {
    PrintDataFailure(command, error);
    return 1;
  }
  ReadExistingSettings(settings, folder / kSettingsFileName);
  return std::nullopt;
}

// True after one line on standard error, so the caller stops.
bool RefuseUnreadableCode(std::string_view command, const std::string& code) {
  const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(code);
  if (!unread) return false;
  Err() << "korvath-cli " << command << ": cannot read the dice code '" << Shown(code) << "' "
        << UnreadDiceCodeText(code, *unread) << "\n";
  return true;
}

void ReportDiceFailure(std::string_view command, const std::string& code, std::string_view what,
                       const DiceFailure& failure) {
  Err() << "korvath-cli " << command << ": '" << Shown(code) << "' " << what << ": "
        << DiceFailureText(code, failure) << " (the rules count it 0)\n";
}

}  // namespace korvath::cli
