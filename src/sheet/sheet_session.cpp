/*
 * SheetSession keeps the character being built on the sheet together with the sheet's own state:
 * the reroll count, the chosen alignment position, the appearance text and the caption of the
 * "other" body location. The windows pass 0-based list positions, and the session turns them into
 * the 1-based indices of the game data before calling the character rules. NewCharacter must come
 * first: until it succeeds, RerollStats, ChooseClass and OffersAbilityChoice refuse.
 * BeginAbilityChoice and FinishAbilityChoice form a pair around the user's picks, and Values and
 * SheetText recompute everything from the record on each call.
 */
#include "sheet/sheet_session.h"

#include <utility>

#include "export/sheet_text.h"

namespace korvath {

namespace {

// A list position as the 1-based index of the game data (0 for none or for a
// position outside the list).
template <typename List>
int16_t IndexOf(const List& list, int position) {
  // Position 0 is tried as index 1, and so on. A position that Valid rejects for the shifted index
  // gives 0, which callers read as "no entry".
  return list.Valid(position + 1) ? static_cast<int16_t>(position + 1) : int16_t{0};
}

// Scans entries 1 to Count in order and returns the 0-based position of the first name that
// matches, so the earlier of two equal names wins. Without a match the result is nullopt.
template <typename List, typename NameOf>
std::optional<int> PositionByName(const List& list, std::string_view name, NameOf nameOf) {
  for (int index = 1; index <= list.Count(); ++index)
    if (nameOf(list[index]) == name) return index - 1;
  return std::nullopt;
}

}  // namespace

SheetSession::SheetSession(const GameData& data, const Settings& settings, Random& random)
    : data_(data), settings_(settings), random_(random) {}

// Rerolls are counted from the settings here but stay disabled until NewCharacter rolls a
// character.
void SheetSession::Start() {
  ClearCharacter();
  hasCharacter_ = false;
  rerollsLeft_ = settings_.MaxReroll;
  rerollEnabled_ = false;
  otherLocationCaption_ = "Other";
}

void SheetSession::ClearCharacter() {
  ResetCharacter(record_);
  appearanceText_.clear();
  alignmentPosition_ = -1;
}

void SheetSession::NewCharacter(int racePosition) {
  // Clearing comes first, so a race position that is not valid leaves an empty record as well as
  // no character.
  ClearCharacter();
  const int16_t raceIndex = IndexOf(data_.Races, racePosition);
  if (raceIndex == 0) {
    hasCharacter_ = false;
    return;
  }
  RollCharacter(record_, Context(), raceIndex, false);
  const SheetValues values = ComputeSheetValues(record_, data_);
  otherLocationCaption_ = values.otherLocationName;
  appearanceText_ = values.appearanceLines;
  hasCharacter_ = true;
  // Each new character gets the full reroll allowance again.
  rerollsLeft_ = settings_.MaxReroll;
  rerollEnabled_ = true;
}

// With MaxReroll 3 the first three calls roll again for the same race, and the third also disables
// the button. A fourth call returns false. With MaxReroll 0 the button is enabled after
// NewCharacter, yet the first call already returns false.
bool SheetSession::RerollStats() {
  if (!hasCharacter_ || rerollsLeft_ <= 0) return false;
  RollCharacter(record_, Context(), record_.raceIndex, true);
  --rerollsLeft_;
  if (rerollsLeft_ == 0) rerollEnabled_ = false;
  return true;
}

// With no character or a bad position the verdict is default-constructed. Otherwise the verdict
// comes back whether or not the class was applied, so the caller can show why a class was refused.
ClassVerdict SheetSession::ChooseClass(int classPosition) {
  const int16_t classIndex = IndexOf(data_.Classes, classPosition);
  if (!hasCharacter_ || classIndex == 0) return {};
  ClassVerdict verdict = CheckClassEligibility(record_, data_, classIndex);
  if (verdict.allowed) ApplyClass(record_, Context(), classIndex);
  return verdict;
}

void SheetSession::ChooseAlignment(int alignmentPosition) {
  // Keeps the 0-based position itself, not the data index, and -1 for a position the list does not
  // hold.
  alignmentPosition_ = IndexOf(data_.Alignments, alignmentPosition) > 0 ? alignmentPosition : -1;
}

// The number of skill choices is drawn from the shared random source. The lists are filled from
// the record before the record's earlier selection and ability layer are cleared.
// FinishAbilityChoice stores the new picks.
AbilityChoice SheetSession::BeginAbilityChoice() {
  AbilityChoice choice(data_);
  choice.ClearEverything();
  choice.SetNumSkillChoices(record_.raceIndex, random_);
  choice.FillAbilityLists(record_.raceIndex, record_);
  ClearSelectedAbilities(record_);
  return choice;
}

void SheetSession::FinishAbilityChoice(const AbilityChoice& choice) {
  // Picks are stored before they are resolved, because resolving turns each stored bonus code into
  // a number and totals the ability layer, drawing dice from random_.
  choice.StoreSelectedAbilities(record_);
  ResolveAbilityBonuses(record_, data_, random_);
}

void SheetSession::SetTypedField(int generalPosition, std::string text) {
  // Items that TypedFieldAtItem does not map are dropped without any change.
  if (std::optional<TypedField> field = TypedFieldAtItem(generalPosition))
    record_.typedFields[*field] = std::move(text);
}

void SheetSession::SetAppearanceText(std::string text) {
  appearanceText_ = std::move(text);
}

SheetValues SheetSession::Values() const {
  return ComputeSheetValues(record_, data_);
}

std::string SheetSession::SheetText() const {
  SheetTextInput input = SheetTextInputFromValues(Values(), record_);
  // The caption kept from NewCharacter replaces the computed name, so the sheet text shows the
  // caption as it was when the character was rolled.
  input.otherLocationName = otherLocationCaption_;
  return BuildSheetText(input);
}

std::string SheetSession::RerollCaption() const {
  return korvath::RerollCaption(rerollsLeft_);
}

bool SheetSession::OffersAbilityChoice() const {
  return hasCharacter_ && ShowsSelectAbilities(data_, record_.raceIndex);
}

std::optional<int> SheetSession::RacePosition(std::string_view name) const {
  return PositionByName(data_.Races, name,
                        [](const RaceRecord& race) -> const std::string& { return race.name; });
}

std::optional<int> SheetSession::ClassPosition(std::string_view name) const {
  return PositionByName(data_.Classes, name,
                        [](const ClassRecord& cls) -> const std::string& { return cls.name; });
}

}  // namespace korvath
