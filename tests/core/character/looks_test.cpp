// Names and looks drawn from a race's tables into the identity fields.
#include "core/character/looks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/data/loader.h"
#include "core/sheet/sheet_session.h"

namespace korvath {
namespace {

// A race's look tables with every field filled. The weight code "1d1+69" always shows 70 and has
// no unit, and the height code is a plain number, so both have fixed expected text.
RaceLooks FullLooks() {
  RaceLooks looks;
  looks.names = {"Ada", "Bram", "Cole"};
  looks.aliases = {"Fox"};
  looks.sexes = {"Female", "Male"};
  looks.hairColors = {"Red"};
  looks.eyeColors = {"Grey"};
  looks.ageCode = "2d6+16";
  looks.ageUnit = "years";
  looks.heightCode = "170";
  looks.heightUnit = "cm";
  looks.weightCode = "1d1+69";
  return looks;
}

TEST(DrawLooks, FillsEveryEmptyFieldFromTheTables) {
  Random random(1);
  TypedFieldArray fields;
  // DrawLooks returns the fields it filled, in field order. PlayerName and Occupation have no
  // table and stay empty, and height is written as the number, a space and its unit.
  const std::vector<TypedField> filled = DrawLooks(fields, FullLooks(), random);
  using enum TypedField;
  EXPECT_EQ(filled,
            (std::vector<TypedField>{CharacterName, Alias, Age, Sex, HairColor, EyeColor, Height, Weight}));
  EXPECT_TRUE(std::set<std::string>({"Ada", "Bram", "Cole"}).contains(fields[CharacterName]));
  EXPECT_EQ(fields[Alias], "Fox");
  EXPECT_TRUE(fields[Age].ends_with(" years"));
  EXPECT_EQ(fields[Height], "170 cm");
  EXPECT_EQ(fields[Weight], "70");  // no unit
  EXPECT_EQ(fields[PlayerName], "");
  EXPECT_EQ(fields[Occupation], "");
}

// The player's text always wins: a field with text (even only a letter) is
// never drawn over, and a field of blanks counts as empty.
TEST(DrawLooks, NeverReplacesWhatThePlayerTyped) {
  Random random(2);
  for (int n = 0; n < 200; ++n) {
    TypedFieldArray fields;
    std::vector<bool> typed;
    for (TypedField field : kAllTypedFields) {
      // Each field is typed with even chance, and about a third of the rest get only blanks, which
      // must still count as empty and be drawn over.
      typed.push_back(random.Next() < 0.5);
      if (typed.back())
        fields[field] = "typed " + std::to_string(n);
      else if (random.Next() < 0.3)
        fields[field] = "  ";
    }
    DrawLooks(fields, FullLooks(), random);
    // Only the typed fields are checked; the others may hold drawn text.
    for (size_t i = 0; i < kAllTypedFields.size(); ++i)
      if (typed[i]) {
        EXPECT_EQ(fields[kAllTypedFields[i]], "typed " + std::to_string(n));
      }
  }
  // Tables without entries draw nothing.
  TypedFieldArray fields;
  EXPECT_TRUE(DrawLooks(fields, RaceLooks{}, random).empty());
  EXPECT_EQ(fields, TypedFieldArray{});
}

TEST(DrawLooks, DrawsEveryNameAboutAsOften) {
  Random random(3);
  std::vector<int> seen(3);
  const RaceLooks looks = FullLooks();
  for (int n = 0; n < 3000; ++n) {
    TypedFieldArray fields;
    DrawLooks(fields, looks, random);
    // Each of the three names lands in its own slot. Over 3000 draws each slot should hold about
    // 1000, within 150.
    ++seen[static_cast<size_t>(looks.names[1] == fields[TypedField::CharacterName]   ? 0
                               : looks.names[2] == fields[TypedField::CharacterName] ? 1
                                                                                     : 2)];
  }
  for (int count : seen)
    EXPECT_NEAR(count, 1000, 150);
}

TEST(SheetSession, DrawLooksFillsTheCharactersEmptyBoxesAndCountsAsAChange) {
  GameData data;
  LoadGameData(data, KORVATH_FIXTURES_DIR "/data-looks");
  const Settings settings;
  Random random(4);
  SheetSession session(data, settings, random);
  session.Start();
  EXPECT_TRUE(session.DrawLooks().empty());  // no character yet
  session.NewCharacter(0);                   // Human
  session.MutableCharacter().typedFields[TypedField::Sex] = "Male";
  // Only these four fields are filled: the sex is typed, and the fixture race gives no entries for
  // alias, hair or eyes. Its height code carries no unit.
  const std::vector<TypedField> filled = session.DrawLooks();
  using enum TypedField;
  EXPECT_EQ(filled, (std::vector<TypedField>{CharacterName, Age, Height, Weight}));  // not the sex typed
  EXPECT_TRUE(session.Modified());
  EXPECT_EQ(session.Character().typedFields[TypedField::Sex], "Male");
  EXPECT_EQ(session.Character().typedFields[TypedField::Height], "170");
  // Everything is filled now: a second draw changes nothing.
  session.MarkSaved();
  EXPECT_TRUE(session.DrawLooks().empty());
  EXPECT_FALSE(session.Modified());
  // Ketari has no tables.
  session.NewCharacter(1);
  EXPECT_TRUE(session.DrawLooks().empty());
}

}  // namespace
}  // namespace korvath
