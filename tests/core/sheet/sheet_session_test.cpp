// The sheet session: the sheet's commands without windows.
#include "core/sheet/sheet_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "character/test_world.h"
#include "core/sheet/sheet_text.h"

namespace korvath {
namespace {

using testing::World;

// The plain race, and a second one whose player picks two of three abilities
// and who gets one modification; a class anyone may take, and one that needs
// an Intelligence (the plain race rolls 14) of 18.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    RaceRecord elf = testing::PlainRace("Elf");
    elf.otherLocationName = "Wings";
    elf.abilitiesFile = "elf.dat";
    elf.playerChoosesAbilities = "True";
    elf.abilityCountCode = "2";
    elf.abilities.Add(testing::Ability("Night Sight", "Sees in the dark."));
    RaceAbility grip = testing::Ability("Giant Grip", "Strong hands.");
    grip.statBonus[0] = "3";
    elf.abilities.Add(grip);
    elf.abilities.Add(testing::Ability("Keen Ears"));
    elf.modificationsFile = "elf-mods.dat";
    elf.modificationCountCode = "1";
    elf.modifications.Add(RaceModification{"Ears", "Pointed"});
    world_.data.Races.Add(elf);
    world_.data.Alignments.Add("Chaotic");
    ClassRecord sage = testing::PlainClass("Sage");
    sage.minimumStats[3] = "18";
    world_.data.Classes.Add(sage);
    world_.settings.MaxReroll = 2;
    session_.Start();
  }

  // The character's Physical Strength set to `value`, as an opened character
  // file would give it, so that a reroll shows.
  void SetStrength(const std::string& value) {
    SheetState state = session_.State();
    state.record.base[Value::PhysicalStrength] = value;
    session_.Restore(std::move(state));
  }

  World world_;
  SheetSession session_{world_.data, world_.settings, world_.random};
};

TEST_F(SessionTest, StartsWithoutACharacter) {
  EXPECT_FALSE(session_.HasCharacter());
  EXPECT_EQ(session_.RerollCaption(), "Reroll Stats (2)");
  EXPECT_FALSE(session_.RerollEnabled());
  EXPECT_FALSE(session_.RerollStats());
  EXPECT_FALSE(session_.ChooseClass(0).allowed);
  EXPECT_EQ(session_.OtherLocationCaption(), "Other");
  EXPECT_FALSE(session_.OffersAbilityChoice());
}

TEST_F(SessionTest, NewCharacterRollsTheRaceAtTheListPosition) {
  session_.NewCharacter(1);
  ASSERT_TRUE(session_.HasCharacter());
  EXPECT_EQ(session_.Character().raceIndex, 2);
  EXPECT_EQ(session_.OtherLocationCaption(), "Wings");
  EXPECT_EQ(session_.AppearanceText(), "Ears : Pointed\r\n");
  EXPECT_TRUE(session_.OffersAbilityChoice());
  EXPECT_TRUE(session_.RerollEnabled());

  // A position outside the list leaves no character.
  for (int position : {-1, 2, 40}) {
    session_.NewCharacter(position);
    EXPECT_FALSE(session_.HasCharacter()) << position;
    EXPECT_EQ(session_.Character(), CharacterRecord{}) << position;
  }
}

TEST_F(SessionTest, RerollsCountDownAndTheLastOneDisablesTheCommand) {
  session_.NewCharacter(0);
  SetStrength("1");
  EXPECT_TRUE(session_.RerollStats());
  EXPECT_EQ(session_.Character().base[Value::PhysicalStrength], "11");
  EXPECT_EQ(session_.RerollCaption(), "Reroll Stats (1)");
  EXPECT_TRUE(session_.RerollEnabled());
  EXPECT_TRUE(session_.RerollStats());
  EXPECT_EQ(session_.RerollCaption(), "Reroll Stats (0)");
  EXPECT_FALSE(session_.RerollEnabled());
  EXPECT_FALSE(session_.RerollStats());

  // The count of a new character comes from the settings as they are then.
  world_.settings.MaxReroll = 5;
  session_.NewCharacter(0);
  EXPECT_EQ(session_.RerollCaption(), "Reroll Stats (5)");
}

TEST_F(SessionTest, NoRerollsLeaveTheCommandEnabledButIdle) {
  for (int32_t maxReroll : {0, -3}) {
    world_.settings.MaxReroll = maxReroll;
    session_.NewCharacter(0);
    SetStrength("1");
    const CharacterRecord before = session_.Character();
    EXPECT_TRUE(session_.RerollEnabled()) << maxReroll;
    EXPECT_FALSE(session_.RerollStats()) << maxReroll;
    EXPECT_EQ(session_.Character(), before) << maxReroll;
  }
}

TEST_F(SessionTest, ARefusedClassChangesNothingAndSaysWhy) {
  session_.NewCharacter(0);
  const CharacterRecord before = session_.Character();
  const ClassVerdict refused = session_.ChooseClass(1);
  EXPECT_FALSE(refused.allowed);
  EXPECT_EQ(refused.title, "Minimum Requirement Not Met");
  EXPECT_EQ(refused.text, "The Sage class requires minimum Intelligence of 18");
  EXPECT_EQ(session_.Character(), before);
  EXPECT_EQ(session_.ClassPosition(), -1);

  EXPECT_TRUE(session_.ChooseClass(0).allowed);
  EXPECT_EQ(session_.Character().classIndex, 1);
  EXPECT_EQ(session_.ClassPosition(), 0);
  EXPECT_FALSE(session_.ChooseClass(1).allowed);
  EXPECT_EQ(session_.ClassPosition(), 0);
  // No selection, or one outside the list, allows nothing and says nothing.
  for (int position : {-1, 2}) {
    const ClassVerdict none = session_.ChooseClass(position);
    EXPECT_FALSE(none.allowed);
    EXPECT_TRUE(none.title.empty());
  }
}

TEST_F(SessionTest, CheckingAClassGivesChoosingsVerdictAndTakesNothing) {
  EXPECT_FALSE(session_.CheckClass(0).allowed);  // no character yet
  session_.NewCharacter(0);
  const CharacterRecord before = session_.Character();
  const ClassVerdict refused = session_.CheckClass(1);
  EXPECT_FALSE(refused.allowed);
  EXPECT_EQ(refused.text, "The Sage class requires minimum Intelligence of 18");
  EXPECT_TRUE(session_.CheckClass(0).allowed);
  EXPECT_FALSE(session_.CheckClass(2).allowed);
  EXPECT_EQ(session_.Character(), before);
  EXPECT_FALSE(session_.Modified());
}

TEST_F(SessionTest, TypedTextSurvivesRerollsAndClassesButNotANewCharacter) {
  session_.NewCharacter(0);
  session_.SetTypedField(0, "Mara");
  session_.SetTypedField(14, "60 kg");
  session_.SetTypedField(3, "not a race");  // read-only boxes take nothing
  session_.SetAppearanceText("A scar over one eye");
  session_.ChooseAlignment(1);
  ASSERT_TRUE(session_.RerollStats());
  ASSERT_TRUE(session_.ChooseClass(0).allowed);
  EXPECT_EQ(session_.Values().generalInformation[0], "Mara");
  EXPECT_EQ(session_.Values().generalInformation[14], "60 kg");
  EXPECT_EQ(session_.Values().generalInformation[3], "Plainfolk");
  EXPECT_EQ(session_.AppearanceText(), "A scar over one eye");
  EXPECT_EQ(session_.AlignmentPosition(), 1);

  session_.NewCharacter(0);
  EXPECT_EQ(session_.Values().generalInformation[0], "");
  EXPECT_EQ(session_.AppearanceText(), "");
  EXPECT_EQ(session_.AlignmentPosition(), -1);
  session_.ChooseAlignment(7);  // not in the list
  EXPECT_EQ(session_.AlignmentPosition(), -1);
}

TEST_F(SessionTest, TheAbilityChoiceReplacesTheAbilitiesAndRollsTheirBonuses) {
  session_.NewCharacter(1);
  ASSERT_EQ(session_.Character().SelectedAbilities.Count(), 2);
  AbilityChoice choice = session_.BeginAbilityChoice();
  EXPECT_EQ(session_.Character().SelectedAbilities.Count(), 0);
  EXPECT_EQ(choice.Names(AbilityChoice::kChosenList).size(), 2u);
  EXPECT_EQ(choice.SkillsLeftText(), "0");
  // Give both back, then take the grip alone.
  choice.DoubleClick(AbilityChoice::kChosenList, 0, session_.Character());
  choice.DoubleClick(AbilityChoice::kChosenList, 0, session_.Character());
  choice.DoubleClick(AbilityChoice::kAvailableList, 1, session_.Character());
  session_.FinishAbilityChoice(choice);
  ASSERT_EQ(session_.Character().SelectedAbilities.Count(), 1);
  EXPECT_EQ(session_.Character().SelectedAbilities[1].name, "Giant Grip");
  EXPECT_EQ(session_.Values().stats[0], "14");  // 11 + 3
}

// The sheet text is what the sheet shows: a class changes the values, not the
// caption of the race's location that the new character set.
TEST_F(SessionTest, SheetTextFollowsTheSheet) {
  session_.NewCharacter(1);
  session_.SetTypedField(1, "Zoë");
  ASSERT_TRUE(session_.ChooseClass(0).allowed);
  SheetTextInput expected = SheetTextInputFromValues(session_.Values(), session_.Character());
  expected.otherLocationName = "Wings";
  EXPECT_EQ(session_.SheetText(), BuildSheetText(expected));
  EXPECT_NE(session_.SheetText().find("Character Name  : Zoë"), std::string::npos);
  EXPECT_NE(session_.SheetText().find("Wings      : "), std::string::npos);
}

// A change the player makes marks the character modified; creating, opening
// and saving it leave it unmodified. Commands that change nothing mark nothing.
TEST_F(SessionTest, ChangesSinceCreatedOpenedOrSavedMarkTheCharacterModified) {
  struct Case {
    const char* what;
    std::function<void(SheetSession&)> command;
    bool modifies;
  };
  const std::vector<Case> cases = {
      {"typed text", [](SheetSession& s) { s.SetTypedField(1, "Zoë"); }, true},
      {"the appearance", [](SheetSession& s) { s.SetAppearanceText("A scar"); }, true},
      {"a class", [](SheetSession& s) { s.ChooseClass(0); }, true},
      {"an alignment", [](SheetSession& s) { s.ChooseAlignment(1); }, true},
      {"a reroll", [](SheetSession& s) { s.RerollStats(); }, true},
      {"an ability choice",
       [](SheetSession& s) {
         const AbilityChoice choice = s.BeginAbilityChoice();
         s.FinishAbilityChoice(choice);
       },
       true},
      {"a refused class", [](SheetSession& s) { s.ChooseClass(1); }, false},
      {"no class", [](SheetSession& s) { s.ChooseClass(-1); }, false},
      {"the same alignment", [](SheetSession& s) { s.ChooseAlignment(-1); }, false},
      {"a read-only box", [](SheetSession& s) { s.SetTypedField(3, "Elf"); }, false},
      {"the same typed text", [](SheetSession& s) { s.SetTypedField(0, ""); }, false},
      // A text box gives back the appearance lines with LF alone.
      {"the appearance with LF line ends", [](SheetSession& s) { s.SetAppearanceText("Ears : Pointed\n"); },
       false},
  };
  for (const Case& c : cases) {
    session_.NewCharacter(1);
    ASSERT_FALSE(session_.Modified()) << c.what;
    c.command(session_);
    EXPECT_EQ(session_.Modified(), c.modifies) << c.what;
    if (!c.modifies) continue;

    // Saved, then changed again; opened again: unmodified.
    session_.MarkSaved();
    EXPECT_FALSE(session_.Modified()) << c.what;
    const SheetState saved = session_.State();
    session_.SetTypedField(0, "changed");
    EXPECT_TRUE(session_.Modified()) << c.what;
    session_.Restore(saved);
    EXPECT_FALSE(session_.Modified()) << c.what;
    EXPECT_EQ(session_.State(), saved) << c.what;
  }
  session_.SetTypedField(0, "changed");
  session_.Start();
  EXPECT_FALSE(session_.Modified());
}

// Restore puts back every part of the state, whatever the session held before.
TEST_F(SessionTest, RestoreGivesBackTheWholeState) {
  session_.NewCharacter(1);
  session_.SetTypedField(1, "Zoë");
  session_.SetAppearanceText("A scar\r\nover one eye");
  session_.ChooseAlignment(1);
  ASSERT_TRUE(session_.ChooseClass(0).allowed);
  ASSERT_TRUE(session_.RerollStats());
  const SheetState state = session_.State();
  const std::string sheet = session_.SheetText();
  EXPECT_EQ(state.rerollsLeft, 1);
  EXPECT_EQ(state.alignmentPosition, 1);
  EXPECT_EQ(state.otherLocationCaption, "Wings");

  session_.Start();
  session_.Restore(state);
  EXPECT_EQ(session_.State(), state);
  EXPECT_EQ(session_.SheetText(), sheet);
  EXPECT_EQ(session_.RerollCaption(), "Reroll Stats (1)");
  EXPECT_TRUE(session_.OffersAbilityChoice());
}

// ---- Undo and redo ---------------------------------------------------------------

// Each choice of the player's is taken back whole and made again whole, and
// the mark of changes not yet saved follows.
TEST_F(SessionTest, UndoTakesBackEachChoiceAndRedoMakesItAgain) {
  struct Case {
    const char* what;
    std::function<void(SheetSession&)> command;
  };
  const std::vector<Case> cases = {
      {"typed text", [](SheetSession& s) { s.SetTypedField(1, "Zoë"); }},
      {"the appearance", [](SheetSession& s) { s.SetAppearanceText("A scar"); }},
      {"a class", [](SheetSession& s) { ASSERT_TRUE(s.ChooseClass(0).allowed); }},
      {"an alignment", [](SheetSession& s) { s.ChooseAlignment(1); }},
      {"an ability choice",
       [](SheetSession& s) {
         // Both drawn abilities given back, the grip alone taken.
         AbilityChoice choice = s.BeginAbilityChoice();
         choice.DoubleClick(AbilityChoice::kChosenList, 0, s.Character());
         choice.DoubleClick(AbilityChoice::kChosenList, 0, s.Character());
         choice.DoubleClick(AbilityChoice::kAvailableList, 1, s.Character());
         s.FinishAbilityChoice(choice);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_.NewCharacter(1);
    EXPECT_FALSE(session_.CanUndo());
    const SheetState before = session_.State();
    c.command(session_);
    const SheetState after = session_.State();
    ASSERT_NE(after, before);
    ASSERT_TRUE(session_.CanUndo());
    EXPECT_FALSE(session_.CanRedo());

    EXPECT_TRUE(session_.Undo());
    EXPECT_EQ(session_.State(), before);
    EXPECT_FALSE(session_.Modified());
    EXPECT_FALSE(session_.CanUndo());
    EXPECT_FALSE(session_.Undo());
    EXPECT_TRUE(session_.Redo());
    EXPECT_EQ(session_.State(), after);
    EXPECT_TRUE(session_.Modified());
    EXPECT_FALSE(session_.Redo());
  }
}

// Typing on in one box is one step; another box, or another command between,
// starts the next.
TEST_F(SessionTest, TypingInOneBoxIsOneStep) {
  session_.NewCharacter(0);
  for (const char* text : {"M", "Ma", "Mara"})
    session_.SetTypedField(1, text);
  session_.SetTypedField(0, "Ann");
  session_.ChooseAlignment(0);
  session_.SetTypedField(0, "Anna");

  const std::pair<std::string, std::string> steps[] = {
      {"Mara", "Ann"}, {"Mara", "Ann"}, {"Mara", ""}, {"", ""}};
  for (const auto& [name, player] : steps) {
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(session_.Values().generalInformation[1], name);
    EXPECT_EQ(session_.Values().generalInformation[0], player);
  }
  EXPECT_EQ(session_.AlignmentPosition(), -1);
  EXPECT_FALSE(session_.CanUndo());
}

// A reroll is the game's limit: it is never taken back, a spent reroll never
// comes back, and the choices before it are no longer steps to undo.
TEST_F(SessionTest, RerollsAreNeverUndone) {
  session_.NewCharacter(0);
  ASSERT_TRUE(session_.ChooseClass(0).allowed);
  session_.SetTypedField(1, "Mara");
  ASSERT_TRUE(session_.Undo());  // something to make again, too
  ASSERT_TRUE(session_.RerollStats());
  const SheetState rerolled = session_.State();
  EXPECT_EQ(rerolled.rerollsLeft, 1);
  EXPECT_FALSE(session_.CanUndo());
  EXPECT_FALSE(session_.CanRedo());
  EXPECT_FALSE(session_.Undo());
  EXPECT_FALSE(session_.Redo());
  EXPECT_EQ(session_.State(), rerolled);
  EXPECT_TRUE(session_.Modified());

  // Choices after the reroll are undone down to it, with its count.
  session_.ChooseAlignment(1);
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.State(), rerolled);
  EXPECT_EQ(session_.RerollsLeft(), 1);
  EXPECT_TRUE(session_.Modified());  // the reroll is not saved

  // A new character and an opened one start the history too.
  session_.ChooseAlignment(1);
  session_.Restore(rerolled);
  EXPECT_FALSE(session_.CanUndo());
  session_.ChooseAlignment(1);
  session_.NewCharacter(0);
  EXPECT_FALSE(session_.CanUndo());
}

// Saving marks the step saved: undoing back to it is unmodified, and typing on
// after a save is a step of its own, so that the saved text comes back.
TEST_F(SessionTest, TheSavedStepIsUnmodified) {
  session_.NewCharacter(0);
  session_.SetTypedField(1, "Ma");
  session_.MarkSaved();
  session_.SetTypedField(1, "Mara");
  EXPECT_TRUE(session_.Modified());
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Values().generalInformation[1], "Ma");
  EXPECT_FALSE(session_.Modified());
  ASSERT_TRUE(session_.Undo());
  EXPECT_TRUE(session_.Modified());  // older than the saved file
  ASSERT_TRUE(session_.Redo());
  EXPECT_FALSE(session_.Modified());

  // A new change after an undo drops what could be made again; the saved
  // state among it is gone for good.
  ASSERT_TRUE(session_.Undo());
  session_.ChooseAlignment(0);
  EXPECT_FALSE(session_.CanRedo());
  ASSERT_TRUE(session_.Undo());
  EXPECT_TRUE(session_.Modified());
}

// The history keeps the last kUndoSteps steps.
TEST_F(SessionTest, TheHistoryKeepsItsLastSteps) {
  session_.NewCharacter(0);
  const size_t steps = SheetSession::kUndoSteps + 20;
  for (size_t i = 0; i < steps; ++i)
    session_.ChooseAlignment(static_cast<int>(i % 2));
  size_t undone = 0;
  while (session_.Undo())
    ++undone;
  EXPECT_EQ(undone, SheetSession::kUndoSteps);
  EXPECT_TRUE(session_.Modified());
  while (session_.Redo())
    --undone;
  EXPECT_EQ(undone, 0u);
  EXPECT_EQ(session_.AlignmentPosition(), static_cast<int>((steps - 1) % 2));
}

TEST_F(SessionTest, FindsListPositionsByExactName) {
  EXPECT_EQ(session_.RacePosition("Elf"), 1);
  EXPECT_EQ(session_.RacePosition("elf"), std::nullopt);
  EXPECT_EQ(session_.ClassPosition("Sage"), 1);
  EXPECT_EQ(session_.ClassPosition("Bard"), std::nullopt);
}

}  // namespace
}  // namespace korvath
