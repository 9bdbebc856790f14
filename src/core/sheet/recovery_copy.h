// The recovery copy of a character with changes not yet saved, kept in the
// player's state folder so that a program that dies loses nothing: the next
// start offers it back. It is the character's document (as a character file
// holds it) below two lines: a marker, and the character file the character
// belongs to (empty for one never saved).
#pragma once

#include <string>
#include <string_view>

#include "core/data/gamedata.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"

namespace korvath {

inline constexpr std::string_view kRecoveryCopyMarker = "Korvath recovery copy";

// The text of the recovery copy of `state` (which must hold a character),
// belonging to the file `characterFile` ("" for none; a name with a line
// feed, which the line cannot hold, is written as none).
std::string RecoveryCopyText(const SheetState& state, const GameData& data, const std::string& characterFile);

struct RecoveredCharacter {
  OpenedCharacter opened;     // the character, or why it cannot be read
  std::string characterFile;  // the file it belongs to; "" for none
};
// Reads the recovery copy at `path` with the names of `data`. A file that is
// not a recovery copy, or whose character does not read, gives the reason.
// Never throws.
RecoveredCharacter ReadRecoveryCopy(const std::string& path, const GameData& data);

}  // namespace korvath
