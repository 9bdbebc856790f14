/*
 * Tests the plain-text character sheet builder and the wealth formatter by comparing their output
 * with exact strings. Lines() splits the output on CRLF so a single line can be found by its
 * opening label. The tests check that each left value is padded to a fixed box width so the next
 * label starts at the same column whatever the value. They also check that values longer than
 * their box push the next label right instead of being cut, and that each ability and appearance
 * entry is followed by an empty line.
 */
#include "core/sheet/sheet_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvath {
namespace {

// Only CRLF ends a line; a lone LF stays inside the line. A trailing piece with no CRLF is kept
// with a marker appended, so a missing final line end shows up as a failed comparison instead of
// vanishing.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(BuildSheetText, AnEmptySheet) {
  // Box widths for empty values: 33 in the character data and looks blocks, 13 elsewhere. For
  // example "Player Name     : " is 18 characters, and 18 + 33 puts the second label at index 51,
  // column 52.
  const std::string b33(33, ' '), b13(13, ' ');
  const std::string expected =
      "Korvath v1.0 * Beta Version * by Tamsin Vell\r\n"
      "\r\n"
      "\r\n"
      "Character Data\r\n"
      "==============\r\n"
      "\r\n"
      "Player Name     : " +
      b33 +
      "Physical Strength  : \r\n"
      "Character Name  : " +
      b33 +
      "Physical Endurance : \r\n"
      "Character Alias : " +
      b33 +
      "Physical Beauty    : \r\n"
      "Race            : " +
      b33 +
      "Intelligence       : \r\n"
      "Occupation      : " +
      b33 +
      "Mental Endurance   : \r\n"
      "Rank            : " +
      b33 +
      "Charisma           : \r\n"
      "Education Level : " +
      b33 +
      "Agility            : \r\n"
      "Wealth          : " +
      b33 +
      "Speed              : \r\n"
      "Edge Points     : " +
      b33 +
      "Trust              : \r\n"
      "\r\n"
      "Age    : " +
      b33 +
      "Sex    : \r\n"
      "Hair   : " +
      b33 +
      "Eye    : \r\n"
      "Height : " +
      b33 +
      "Weight : \r\n"
      "\r\n"
      "Stats\r\n"
      "=====\r\n"
      "P.E.P.        : " +
      b13 +
      "Dodge              : \r\n"
      "Blood Pool    : " +
      b13 +
      "Parry              : \r\n"
      "Save vs Coma  : " +
      b13 +
      "Simul. Attack      : \r\n"
      "Save vs KO    : " +
      b13 +
      "Hand to Hand Stk   : \r\n"
      "Save vs Magic : " +
      b13 +
      "Firearm Stk.       : \r\n"
      "Save vs Death : " +
      b13 +
      "Energy Weapon Stk. : \r\n"
      "Save vs Toxin : " +
      b13 +
      "Auto Weapon Stk.   : \r\n"
      "\r\n"
      "Body Points\r\n"
      "===========\r\n"
      "Head       : " +
      b13 +
      "Main Body  : \r\n"
      "Neck       : " +
      b13 +
      "Right Leg  : \r\n"
      "Right Arm  : " +
      b13 +
      "Left Leg   : \r\n"
      "Left Arm   : " +
      b13 +
      "Right Foot : \r\n"
      "Right Hand : " +
      b13 +
      "Left Foot  : \r\n"
      "Left Hand  : " +
      b13 +
      "Other      : \r\n"
      "\r\n"
      "Damages                  Probabilities             Special Skills\r\n"
      "=======                  =============             ==============\r\n"
      "Punch     : " +
      b13 + "Tackle     : " + b13 +
      "Run   : \r\n"
      "Kick      : " +
      b13 + "Death Blow : " + b13 +
      "Jump  : \r\n"
      "Jump Kick : " +
      b13 + "Trip       : " + b13 +
      "Flip  : \r\n"
      "Stomp     : " +
      b13 + "Throw      : " + b13 +
      "Climb : \r\n"
      "Maul      : " +
      b13 + "Hold       : " + b13 +
      "Swim  : \r\n"
      "Attack    : " +
      b13 + std::string(26, ' ') +
      "Leap  : \r\n"
      "\r\n"
      "Special Abilities\r\n"
      "=================\r\n"
      "\r\n"
      "None\r\n"
      "\r\n"
      "\r\n"
      "Appearance\r\n"
      "==========\r\n"
      "\r\n"
      "Normal\r\n"
      "\r\n";
  // An empty input still writes every label, shows "None" under Special Abilities and "Normal"
  // under Appearance, and ends with an empty line.
  EXPECT_EQ(BuildSheetText(SheetTextInput{}), expected);
}

TEST(BuildSheetText, ColumnsLineUpWhateverTheValues) {
  SheetTextInput in;
  in.generalInformation[0] = "Ann";
  // Wealth goes through FormatWealth, so "1500" is shown as "$1,500": 6 characters, then 27 blanks
  // fill the 33-character box.
  in.generalInformation[7] = "1500";
  in.stats[7] = "14";
  in.generalInformation[13] = "Hélène Ødegård";  // characters, not bytes, are counted
  in.otherInformation[0] = "1234567890123";      // exactly the width: no blank after it
  in.bodyPoints[1] = "7";
  in.damages[0] = "12";
  in.probabilities[0] = "40";
  in.specialSkills[0] = "3";
  in.otherLocationName = "Wing";
  std::vector<std::string> lines = Lines(BuildSheetText(in));
  // Returns the first line that starts with the prefix, or "<missing>" so an absent line fails
  // with a readable value.
  auto line = [&](std::string_view start) {
    for (const auto& l : lines)
      if (l.rfind(start, 0) == 0) return l;
    return std::string("<missing>");
  };
  EXPECT_EQ(line("Player Name"), "Player Name     : Ann" + std::string(30, ' ') + "Physical Strength  : ");
  EXPECT_EQ(line("Wealth"), "Wealth          : $1,500" + std::string(27, ' ') + "Speed              : 14");
  // 18 characters of label plus the 33-character box put Speed at index 51.
  EXPECT_EQ(line("Wealth").find("Speed"), 51u);  // column 52
  EXPECT_EQ(line("Height"), "Height : Hélène Ødegård" + std::string(19, ' ') + "Weight : ");
  EXPECT_EQ(line("P.E.P."), "P.E.P.        : 1234567890123Dodge              : ");
  // A one-character value gets 12 blanks to fill its 13-character box.
  EXPECT_EQ(line("Head"), "Head       : 7" + std::string(12, ' ') + "Main Body  : ");
  EXPECT_EQ(line("Left Hand"), "Left Hand  : " + std::string(13, ' ') + "Wing       : ");
  const std::string punch = line("Punch");
  // "Punch     : " is 12 characters, plus a 13-character box, gives 25. Adding the 13-character
  // "Tackle     : " label and another box gives 51.
  EXPECT_EQ(punch.find("Tackle"), 25u);  // column 26
  EXPECT_EQ(punch.find("Run"), 51u);     // column 52
  EXPECT_EQ(punch,
            "Punch     : 12" + std::string(11, ' ') + "Tackle     : 40" + std::string(11, ' ') + "Run   : 3");
  const std::string heading = line("Damages");
  EXPECT_EQ(heading.find("Probabilities"), 25u);
  EXPECT_EQ(heading.find("Special Skills"), 51u);
}

// Overlong values are never truncated; the next label follows directly with no blank.
TEST(BuildSheetText, ALongValueIsWrittenInFull) {
  SheetTextInput in;
  in.generalInformation[3] = std::string(40, 'R');
  in.otherInformation[6] = "12345678901234";
  in.otherLocationName = "Left Antenna Tip";
  const std::string text = BuildSheetText(in);
  EXPECT_NE(text.find("Race            : " + std::string(40, 'R') + "Intelligence       : \r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Save vs Toxin : 12345678901234Auto Weapon Stk.   : \r\n"), std::string::npos);
  // A location name longer than the usual label width is written in full with just " : " after it.
  EXPECT_NE(text.find("Left Antenna Tip : \r\n"), std::string::npos);
}

// Each ability is written as "name : description" and each modification as "name : value", each
// followed by an empty line. One more empty line separates the abilities from the Appearance
// heading.
TEST(BuildSheetText, AbilitiesAndModificationsEachFollowedByAnEmptyLine) {
  SheetTextInput in;
  RaceAbility claws;
  claws.name = "Claws";
  claws.description = "Sharp claws.";
  RaceAbility gills;
  gills.name = "Gills";
  gills.description = "Breathes water.";
  in.SelectedAbilities = {claws, gills};
  in.AppliedModifications = {{"Horns", "short"}};
  const std::string text = BuildSheetText(in);
  const std::string tail = text.substr(text.find("Special Abilities\r\n"));
  EXPECT_EQ(tail,
            "Special Abilities\r\n=================\r\n\r\n"
            "Claws : Sharp claws.\r\n\r\nGills : Breathes water.\r\n\r\n"
            "\r\nAppearance\r\n==========\r\n\r\n"
            "Horns : short\r\n\r\n");
}

// Numeric text is rounded to a whole number, grouped in threes with commas and prefixed with "$",
// with a minus sign going before the "$". A result of zero shows as "$" alone. Half values round
// away from zero, "&H10" reads as hexadecimal 16, exponents are accepted and outer blanks are
// trimmed. Any other text, including text that is already grouped, is returned unchanged.
TEST(FormatWealth, NumbersGroupedOtherTextUnchanged) {
  const std::pair<std::string, std::string> cases[] = {
      {"1500", "$1,500"},
      {"1234567", "$1,234,567"},
      {"0", "$"},
      {"999", "$999"},
      {"1000", "$1,000"},
      {"-1500", "-$1,500"},
      {"2.5", "$3"},
      {"-2.5", "-$3"},
      {"0.4", "$"},
      {" 750 ", "$750"},
      {"&H10", "$16"},
      {"1e3", "$1,000"},
      {"1234567890", "$1,234,567,890"},
      {"", ""},
      {"n/a", "n/a"},
      {"12 gold", "12 gold"},
      {"1,500", "1,500"},
  };
  for (const auto& [wealth, expected] : cases)
    EXPECT_EQ(FormatWealth(wealth), expected) << wealth;
}

}  // namespace
}  // namespace korvath
