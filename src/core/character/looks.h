// A new character's name and looks drawn from its race's looks tables
// (RaceLooks, read from looks_RACE.dat).
#pragma once

#include <vector>

#include "core/character/values.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"

namespace korvath {

// Whether the race has any table to draw from.
bool HasLooks(const RaceLooks& looks);

// Fills each identity field that is empty (or only blanks) and that the tables
// have a list or a dice code for: the character name, alias, age, sex, hair
// and eye colour, height and weight, drawn in that order, one number of the
// generator for each list entry and the code's own draws for each number. A
// field with text keeps it and draws nothing. Returns the fields filled.
std::vector<TypedField> DrawLooks(TypedFieldArray& fields, const RaceLooks& looks, Random& random);

}  // namespace korvath
