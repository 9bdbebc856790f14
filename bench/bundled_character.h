// The character the benchmarks of the sheets start from: a rolled character
// of the first bundled race, seed 1, in its sheet session.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/common/random.h"
#include "core/data/data_error.h"
#include "core/data/loader.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"

namespace korvath {

// What `take` makes of the session of that character; nothing, with `error`
// set, when the game data cannot be read.
template <typename Take>
auto FromBundledCharacter(Take take, std::string& error)
    -> std::optional<decltype(take(std::declval<SheetSession&>()))> {
  try {
    GameData data;
    LoadGameData(data, KORVATH_GAMEDATA_DIR);
    Settings settings;
    Random random(1);
    SheetSession session(data, settings, random);
    session.Start();
    session.NewCharacter(0);
    return take(session);
  } catch (const DataFileError& e) {
    error = std::string("cannot load the bundled game data: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace korvath
