// What the sheet window asks of the program around it: the race and
// special-ability windows, the tool windows, and the end of the program. The
// window set provides it; a test can provide its own.
#pragma once

#include <optional>

namespace korvath {

class AbilityChoice;
struct CharacterRecord;

class SheetHost {
 public:
  enum class Tool { DiceRoller, Print, Help, Options, About, ClassOdds };

  virtual ~SheetHost() = default;

  // Shows the race window modally: the race list position chosen with
  // "Create!", or nothing when the window was closed without it.
  virtual std::optional<int> AskRace() = 0;
  // Shows the special-ability window modally on `choice` until "Done".
  virtual void AskAbilities(AbilityChoice& choice, const CharacterRecord& character) = 0;
  // Shows a tool window: the dice roller, print, options and class odds
  // windows beside the sheet, help and about modally.
  virtual void ShowTool(Tool tool) = 0;
  // Ends the program, as closing the sheet window does.
  virtual void EndProgram() = 0;
  // Whether the program is ending: a modal window may have returned because of it.
  virtual bool Ending() const = 0;
};

}  // namespace korvath
