/*
 * Writes and reads the recovery copy: two header lines, the marker and the character file's name,
 * then the character document. Reading checks the marker, takes the name, and hands the rest to
 * ReadCharacterDocument.
 */
#include "core/sheet/recovery_copy.h"

#include <filesystem>

#include "core/common/files.h"

namespace korvath {

std::string RecoveryCopyText(const SheetState& state, const GameData& data,
                             const std::string& characterFile) {
  std::string text(kRecoveryCopyMarker);
  text += '\n';
  if (characterFile.find('\n') == std::string::npos) text += characterFile;
  text += '\n';
  return text + CharacterDocument(state, data);
}

RecoveredCharacter ReadRecoveryCopy(const std::string& path, const GameData& data) {
  RecoveredCharacter recovered;
  const std::string name = std::filesystem::path(path).filename().string();
  auto refuse = [&](OpenProblem problem, std::string reason) {
    recovered.opened.problem = problem;
    recovered.opened.error = "cannot open " + name + ": " + reason;
    recovered.opened.reason = std::move(reason);
    return recovered;
  };
  std::string bytes;
  // The limit leaves 4096 bytes beyond a character file's for the two header lines.
  if (std::optional<std::string> error =
          ReadRegularFile(path, bytes, kCharacterFileMaxBytes + 4096, Links::kRefuse))
    return refuse(OpenProblem::kUnreadable, *error);
  const std::string marker = std::string(kRecoveryCopyMarker) + '\n';
  // Searching from past the marker finds the end of the name line; an empty name line gives "" for
  // a character never saved.
  const size_t fileEnd = bytes.find('\n', marker.size());
  if (bytes.compare(0, marker.size(), marker) != 0 || fileEnd == std::string::npos)
    return refuse(OpenProblem::kNotACharacter, "the file is not a recovery copy");
  recovered.characterFile = bytes.substr(marker.size(), fileEnd - marker.size());
  recovered.opened = ReadCharacterDocument(std::string_view(bytes).substr(fileEnd + 1), data, name);
  return recovered;
}

}  // namespace korvath
