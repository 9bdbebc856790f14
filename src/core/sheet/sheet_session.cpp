#include "core/sheet/sheet_session.h"

#include <string_view>
#include <utility>

#include "core/character/looks.h"
#include "core/sheet/sheet_text.h"

namespace korvath {

namespace {

// A list position as the 1-based index of the game data (0 for none or for a
// position outside the list).
template <typename List>
int16_t IndexOf(const List& list, int position) {
  return list.Valid(position + 1) ? static_cast<int16_t>(position + 1) : int16_t{0};
}

// The list position (from 0) of the entry named `name`.
template <typename T>
std::optional<int> ListPositionOfName(const NumberedList<T>& list, std::string_view name) {
  const int position = PositionOfName(list, name);
  if (position == 0) return std::nullopt;
  return position - 1;
}

// Whether two texts are the same once every line end (CR LF, CR or LF) is
// read as LF.
bool SameExceptLineEnds(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  auto next = [](std::string_view text, size_t& at) {
    char c = text[at++];
    if (c == '\r') {
      if (at < text.size() && text[at] == '\n') ++at;
      c = '\n';
    }
    return c;
  };
  while (i < a.size() && j < b.size())
    if (next(a, i) != next(b, j)) return false;
  return i == a.size() && j == b.size();
}

}  // namespace

SheetSession::SheetSession(const GameData& data, const Settings& settings, Random& random)
    : data_(data), settings_(settings), random_(random) {}

void SheetSession::Start() {
  ClearCharacter();
  hasCharacter_ = false;
  rerollsLeft_ = settings_.MaxReroll;
  rerollEnabled_ = false;
  otherLocationCaption_ = "Other";
  StartHistory(true);
}

void SheetSession::ClearCharacter() {
  ResetCharacter(record_);
  appearanceText_.clear();
  alignmentPosition_ = -1;
}

void SheetSession::NewCharacter(int racePosition) {
  ClearCharacter();
  const int16_t raceIndex = IndexOf(data_.Races, racePosition);
  if (raceIndex == 0) {
    hasCharacter_ = false;
    StartHistory(true);
    return;
  }
  RollCharacter(record_, Context(), raceIndex, false);
  const SheetValues values = ComputeSheetValues(record_, data_);
  otherLocationCaption_ = values.otherLocationName;
  appearanceText_ = values.appearanceLines;
  hasCharacter_ = true;
  rerollsLeft_ = settings_.MaxReroll;
  rerollEnabled_ = true;
  StartHistory(true);
}

bool SheetSession::RerollStats() {
  if (!hasCharacter_ || rerollsLeft_ <= 0) return false;
  RollCharacter(record_, Context(), record_.raceIndex, true);
  --rerollsLeft_;
  if (rerollsLeft_ == 0) rerollEnabled_ = false;
  // The history's states hold the stats before the reroll: it starts again.
  StartHistory(false);
  return true;
}

ClassVerdict SheetSession::ChooseClass(int classPosition) {
  ClassVerdict verdict = CheckClass(classPosition);
  if (verdict.allowed) {
    ApplyClass(record_, Context(), IndexOf(data_.Classes, classPosition));
    Record(Step::kClass);
  }
  return verdict;
}

ClassVerdict SheetSession::CheckClass(int classPosition) const {
  const int16_t classIndex = IndexOf(data_.Classes, classPosition);
  if (!hasCharacter_ || classIndex == 0) return {};
  return CheckClassEligibility(record_, data_, classIndex);
}

void SheetSession::ChooseAlignment(int alignmentPosition) {
  const int position = IndexOf(data_.Alignments, alignmentPosition) > 0 ? alignmentPosition : -1;
  if (position == alignmentPosition_) return;
  alignmentPosition_ = position;
  Record(Step::kAlignment);
}

AbilityChoice SheetSession::BeginAbilityChoice() {
  AbilityChoice choice(data_);
  choice.ClearEverything();
  choice.SetNumSkillChoices(record_.raceIndex, random_);
  choice.FillAbilityLists(record_.raceIndex, record_);
  ClearSelectedAbilities(record_);
  Record(Step::kAbilities);
  return choice;
}

void SheetSession::FinishAbilityChoice(const AbilityChoice& choice) {
  choice.StoreSelectedAbilities(record_);
  ResolveAbilityBonuses(record_, data_, random_);
  // The choice's end joins its beginning: one step.
  Record(Step::kAbilities);
}

void SheetSession::SetTypedField(int generalPosition, std::string text) {
  std::optional<TypedField> field = TypedFieldAtItem(generalPosition);
  if (!field) return;
  std::string& typed = record_.typedFields[*field];
  const bool changed = !SameExceptLineEnds(typed, text);
  typed = std::move(text);
  if (changed) Record(Step::kTyped, generalPosition);
}

void SheetSession::SetAppearanceText(std::string text) {
  const bool changed = !SameExceptLineEnds(appearanceText_, text);
  appearanceText_ = std::move(text);
  if (changed) Record(Step::kAppearance);
}

std::vector<TypedField> SheetSession::DrawLooks() {
  if (!hasCharacter_ || !data_.Races.Valid(record_.raceIndex)) return {};
  std::vector<TypedField> filled =
      korvath::DrawLooks(record_.typedFields, data_.Races[record_.raceIndex].looks, random_);
  // Drawn values are a choice the player may take back, as typing is.
  if (!filled.empty()) Record(Step::kLooks);
  return filled;
}

SheetState SheetSession::State() const {
  return {record_,        hasCharacter_,      rerollsLeft_,
          rerollEnabled_, alignmentPosition_, otherLocationCaption_,
          appearanceText_};
}

void SheetSession::Restore(SheetState state) {
  record_ = std::move(state.record);
  hasCharacter_ = state.hasCharacter;
  rerollsLeft_ = state.rerollsLeft;
  rerollEnabled_ = state.rerollEnabled;
  alignmentPosition_ = state.alignmentPosition;
  otherLocationCaption_ = std::move(state.otherLocationCaption);
  appearanceText_ = std::move(state.appearanceText);
  StartHistory(true);
}

bool SheetSession::Undo() {
  if (!CanUndo()) return false;
  PutBack(at_ - 1);
  return true;
}

bool SheetSession::Redo() {
  if (!CanRedo()) return false;
  PutBack(at_ + 1);
  return true;
}

void SheetSession::StartHistory(bool saved) {
  history_.assign(1, State());
  at_ = 0;
  savedAt_ = saved ? std::optional<size_t>(0) : std::nullopt;
  lastStep_ = Step::kNone;
  lastField_ = -1;
}

void SheetSession::Record(Step step, int field) {
  // Typing on in the same box, or the end of an ability choice, joins the
  // last step, unless that step is the one saved: the saved state stays in
  // the history to come back to.
  const bool joins = step == lastStep_ && field == lastField_ && at_ > 0 && savedAt_ != at_ &&
                     (step == Step::kTyped || step == Step::kAppearance || step == Step::kAbilities);
  lastStep_ = step;
  lastField_ = field;
  if (joins) {
    history_.resize(at_ + 1);
    history_[at_] = State();
    return;
  }
  history_.resize(at_ + 1);  // what was undone can no longer be made again
  if (savedAt_ && *savedAt_ > at_) savedAt_.reset();
  history_.push_back(State());
  ++at_;
  if (history_.size() > kUndoSteps + 1) {
    history_.erase(history_.begin());
    --at_;
    if (savedAt_) savedAt_ = *savedAt_ > 0 ? std::optional<size_t>(*savedAt_ - 1) : std::nullopt;
  }
}

void SheetSession::PutBack(size_t at) {
  // Every state of the history has the rerolls left now (a reroll starts the
  // history again); they are kept as they are all the same.
  SheetState state = history_[at];
  record_ = std::move(state.record);
  hasCharacter_ = state.hasCharacter;
  alignmentPosition_ = state.alignmentPosition;
  otherLocationCaption_ = std::move(state.otherLocationCaption);
  appearanceText_ = std::move(state.appearanceText);
  at_ = at;
  lastStep_ = Step::kNone;
  lastField_ = -1;
}

SheetValues SheetSession::Values() const {
  return ComputeSheetValues(record_, data_);
}

SheetTextInput SheetSession::SheetInput() const {
  SheetTextInput input = SheetTextInputFromValues(Values(), record_);
  input.otherLocationName = otherLocationCaption_;
  return input;
}

std::string SheetSession::SheetText() const {
  return BuildSheetText(SheetInput());
}

std::string SheetSession::RerollCaption() const {
  return korvath::RerollCaption(rerollsLeft_);
}

bool SheetSession::OffersAbilityChoice() const {
  return hasCharacter_ && ShowsSelectAbilities(data_, record_.raceIndex);
}

std::optional<int> SheetSession::RacePosition(std::string_view name) const {
  return ListPositionOfName(data_.Races, name);
}

std::optional<int> SheetSession::ClassPosition(std::string_view name) const {
  return ListPositionOfName(data_.Classes, name);
}

}  // namespace korvath
