// The sheet session: the one character on the sheet and the sheet's commands,
// without windows. The sheet window, the print window, the command line and
// the golden tests all go through it, so they cannot drift apart.
//
// The session owns the character record, the rerolls left, what the player
// typed (the identity fields and the appearance box), the chosen alignment and
// the caption of the race's own body location. Lists are addressed by their
// positions as the windows show them, from 0 (-1 for no selection); this is the
// one place where a position becomes a 1-based index of the game data.
//
// Game data, settings and the random generator belong to the program; the
// session reads the settings at the moment a rule needs them, as the options
// window may change them at any time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/character/ability_choice.h"
#include "core/character/character.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_text.h"
#include "core/sheet/sheet_values.h"

namespace korvath {

// Everything the session holds about the character on the sheet: what a
// character file saves and what opening one restores.
struct SheetState {
  CharacterRecord record;
  bool hasCharacter = false;
  int32_t rerollsLeft = 0;
  bool rerollEnabled = false;
  int alignmentPosition = -1;  // in the alignment list, from 0; -1 for none
  std::string otherLocationCaption = "Other";
  std::string appearanceText;

  bool operator==(const SheetState&) const = default;
};

class SheetSession {
 public:
  SheetSession(const GameData& data, const Settings& settings, Random& random);

  // ---- Commands ----------------------------------------------------------------

  // The sheet as the program starts: no character, the rerolls of the settings,
  // the race's location captioned "Other".
  void Start();

  // Drops the character: the record reset, the typed texts, the appearance, the
  // class and the alignment emptied. The location caption stays.
  void ClearCharacter();

  // A new character of the race at list position `racePosition`: the character
  // is cleared and rolled, its modifications become the appearance text, the
  // location takes the race's caption, and the rerolls start again from the
  // settings. A position outside the race list clears the character only.
  void NewCharacter(int racePosition);

  // Rolls the stats again when rerolls are left; true when it did. The last
  // reroll disables the command.
  bool RerollStats();

  // The player picks the class at list position `classPosition`: when the class
  // rules allow it, the class is taken; otherwise the verdict says why and the
  // character stays as it was (the list goes back to ClassPosition()). No
  // selection (-1) does nothing and allows nothing.
  ClassVerdict ChooseClass(int classPosition);
  // What ChooseClass would answer for the class at `classPosition`, without
  // taking it: the character and the session stay as they are.
  ClassVerdict CheckClass(int classPosition) const;

  // The player picks an alignment (-1: none).
  void ChooseAlignment(int alignmentPosition);

  // Opens the choice of special abilities for the character's race: the
  // number of choices is rolled, the lists filled, and the character's current
  // abilities dropped until the choice is finished.
  AbilityChoice BeginAbilityChoice();
  // "Done": the chosen abilities become the character's, their bonuses rolled.
  void FinishAbilityChoice(const AbilityChoice& choice);

  // What the player typed into an editable identity box (by its position in
  // the general information, as SheetValues numbers them), and into the
  // appearance box. Other positions change nothing.
  void SetTypedField(int generalPosition, std::string text);
  void SetAppearanceText(std::string text);

  // Draws the identity fields left empty from the race's looks tables (see
  // core/character/looks.h): what the player typed stays. Returns the fields
  // filled; with none, or no character, nothing changes.
  std::vector<TypedField> DrawLooks();

  // ---- The whole state, and changes not yet saved ------------------------------

  // A copy of everything the session holds about the character.
  SheetState State() const;
  // Puts an earlier state back in place (an opened character file): the
  // session then holds exactly `state`, unmodified. The state's positions and
  // indices must belong to this session's game data.
  void Restore(SheetState state);
  // As Restore, for a character whose changes were never saved (a recovery
  // copy): the session then counts it modified.
  void RestoreUnsaved(SheetState state) {
    Restore(std::move(state));
    savedAt_.reset();
  }

  // Whether the character has changes not yet saved: typed text, the appearance
  // text, a class, an alignment, an ability choice or a reroll since it was
  // created, restored or marked saved, and not taken back by Undo. Setting a
  // text or an alignment to what it already is changes nothing; nor does a
  // text that differs only in its line ends (CR LF, CR or LF), as a text box
  // gives back LF alone. Start, a new character and Restore leave the session
  // unmodified.
  bool Modified() const { return savedAt_ != at_; }
  // The character has just been saved.
  void MarkSaved() { savedAt_ = at_; }

  // ---- Undo and redo ---------------------------------------------------------------

  // The player's choices on the character are taken back and made again one
  // at a time: a class, an alignment, an ability choice, and what was typed
  // into one box (typing on in the same box adds to the same step). A reroll
  // is the game's limit and is never taken back: it starts the history
  // again, as a new character, Start and Restore do, so no undo gives a spent
  // reroll back. The oldest steps go beyond kUndoSteps.
  static constexpr size_t kUndoSteps = 100;
  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < history_.size(); }
  // True when there was a step to take back (or make again).
  bool Undo();
  bool Redo();

  // ---- What the sheet shows ----------------------------------------------------

  bool HasCharacter() const { return hasCharacter_; }
  const CharacterRecord& Character() const { return record_; }
  // The record itself, for the window tests only: the program changes the
  // character through the commands above, or State and Restore.
  CharacterRecord& MutableCharacter() { return record_; }

  // The values of every sheet field, the layers summed as the sheet shows them.
  SheetValues Values() const;
  // The fields and lists of the printed sheets, as the sheet shows them.
  SheetTextInput SheetInput() const;
  // The plain-text character sheet of what the sheet shows.
  std::string SheetText() const;

  int32_t RerollsLeft() const { return rerollsLeft_; }
  // "Reroll Stats (n)".
  std::string RerollCaption() const;
  // Whether the reroll command can be pressed (with 0 rerolls it may still be:
  // a new character enables it whatever its count; only the last reroll
  // disables it).
  bool RerollEnabled() const { return rerollEnabled_; }
  // Whether "Select Special Abilities" is offered for this character's race.
  bool OffersAbilityChoice() const;

  // The list positions the sheet shows selected (-1: none).
  int ClassPosition() const { return record_.classIndex > 0 ? record_.classIndex - 1 : -1; }
  int AlignmentPosition() const { return alignmentPosition_; }
  const std::string& OtherLocationCaption() const { return otherLocationCaption_; }
  const std::string& AppearanceText() const { return appearanceText_; }

  // List positions by exact name, for callers that know names (the command
  // line); nothing when there is no such entry.
  std::optional<int> RacePosition(std::string_view name) const;
  std::optional<int> ClassPosition(std::string_view name) const;

  const GameData& Data() const { return data_; }

 private:
  GenerationContext Context() const { return {data_, settings_, random_}; }

  // What a step of the history is, to know which steps typing adds to.
  enum class Step { kNone, kClass, kAlignment, kAbilities, kTyped, kAppearance, kLooks };
  // The history from the state as it is now, as after a new character;
  // `saved` says whether that state counts as saved.
  void StartHistory(bool saved);
  // The state as it is now becomes a step of the history, or joins the last
  // one (typing on in the same box, the end of an ability choice).
  void Record(Step step, int field = -1);
  // Puts the history's state `at` in place; the rerolls stay as they are.
  void PutBack(size_t at);

  const GameData& data_;
  const Settings& settings_;
  Random& random_;

  CharacterRecord record_;
  bool hasCharacter_ = false;
  int32_t rerollsLeft_ = 0;
  bool rerollEnabled_ = false;
  int alignmentPosition_ = -1;
  std::string otherLocationCaption_ = "Other";
  std::string appearanceText_;

  // The states of the history, oldest first; history_[at_] is the one in place
  // and savedAt_ the one last saved (none: not in the history).
  std::vector<SheetState> history_{SheetState{}};
  size_t at_ = 0;
  std::optional<size_t> savedAt_ = 0;
  Step lastStep_ = Step::kNone;
  int lastField_ = -1;
};

}  // namespace korvath
