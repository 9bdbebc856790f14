/*
 * Builds the plain-text character sheet and formats wealth. SheetTextInputFromValues copies the
 * sheet's values and the record's abilities and modifications into a SheetTextInput.
 * BuildSheetText then passes it to one writer function per part, each appending lines to a
 * SheetWriter, which ends every line with CR LF and hands back the whole text from Take.
 */
#include "core/sheet/sheet_text.h"

#include <charconv>
#include <cmath>

#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/common/version.h"

namespace korvath {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The value followed by blanks up to `width` characters; a longer value is
// written in full without blanks.
std::string Pad(std::string_view value, size_t width) {
  std::string out(value);
  // The width is measured with CharCount, not value.size(); Pad("Bob", 5) gives "Bob" followed by
  // two blanks.
  size_t length = CharCount(value);
  if (length < width) out.append(width - length, ' ');
  return out;
}

class SheetWriter {
 public:
  void Line(std::string_view text = {}) {
    out_ += text;
    out_ += kLineEnd;
  }
  void TwoColumns(std::string_view leftLabel, std::string_view left, size_t width,
                  std::string_view rightLabel, std::string_view right) {
    // The left value is padded so the right label starts at the same column on every row, as long
    // as no left value is longer than `width`.
    Line(std::string(leftLabel) + Pad(left, width) + std::string(rightLabel) + std::string(right));
  }
  void Heading(std::string_view title) {
    Line(title);
    // The underline is as long as the title in bytes.
    Line(std::string(title.size(), '='));
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace

std::string FormatWealth(std::string_view wealth) {
  std::optional<double> number = StrictNumber(wealth);
  // Text that is not a finite number is written as it stands.
  if (!number || !std::isfinite(*number)) return std::string(wealth);
  double whole = std::round(*number);  // halves away from zero
  // A value that is zero after rounding, -0.4 included, is written as "$" alone.
  if (whole == 0) return "$";
  // A double has at most 309 whole digits.
  char digits[400];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, std::fabs(whole), std::chars_format::fixed, 0);
  const std::string plain(digits, written.ptr);
  std::string grouped;
  for (size_t i = 0; i < plain.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: 1234568 gives
    // 1,234,568. So "1234567.5" becomes "$1,234,568" and "-2500" becomes "-$2,500".
    if (i > 0 && (plain.size() - i) % 3 == 0) grouped += ',';
    grouped += plain[i];
  }
  return (whole < 0 ? "-$" : "$") + grouped;
}

namespace {

// The general information beside the stats, then the character's looks.
void WriteCharacterData(SheetWriter& w, const SheetTextInput& in) {
  w.Heading("Character Data");
  w.Line();
  const auto& item = in.generalInformation;
  const auto& stat = in.stats;
  // Left values are padded to 33 so the stats column lines up; general items 0 to 8 pair with
  // stats 0 to 8.
  w.TwoColumns("Player Name     : ", item[0], 33, "Physical Strength  : ", stat[0]);
  w.TwoColumns("Character Name  : ", item[1], 33, "Physical Endurance : ", stat[1]);
  w.TwoColumns("Character Alias : ", item[2], 33, "Physical Beauty    : ", stat[2]);
  w.TwoColumns("Race            : ", item[3], 33, "Intelligence       : ", stat[3]);
  w.TwoColumns("Occupation      : ", item[4], 33, "Mental Endurance   : ", stat[4]);
  w.TwoColumns("Rank            : ", item[5], 33, "Charisma           : ", stat[5]);
  w.TwoColumns("Education Level : ", item[6], 33, "Agility            : ", stat[6]);
  // Wealth is formatted here; every other item is written as it is.
  w.TwoColumns("Wealth          : ", FormatWealth(item[kWealthItem]), 33, "Speed              : ", stat[7]);
  w.TwoColumns("Edge Points     : ", item[8], 33, "Trust              : ", stat[8]);
  w.Line();
  w.TwoColumns("Age    : ", item[9], 33, "Sex    : ", item[10]);
  w.TwoColumns("Hair   : ", item[11], 33, "Eye    : ", item[12]);
  w.TwoColumns("Height : ", item[13], 33, "Weight : ", item[14]);
}

void WriteStats(SheetWriter& w, const SheetTextInput& in) {
  w.Heading("Stats");
  const auto& other = in.otherInformation;
  w.TwoColumns("P.E.P.        : ", other[0], 13, "Dodge              : ", other[7]);
  w.TwoColumns("Blood Pool    : ", other[1], 13, "Parry              : ", other[8]);
  w.TwoColumns("Save vs Coma  : ", other[2], 13, "Simul. Attack      : ", other[9]);
  w.TwoColumns("Save vs KO    : ", other[3], 13, "Hand to Hand Stk   : ", other[10]);
  w.TwoColumns("Save vs Magic : ", other[4], 13, "Firearm Stk.       : ", other[11]);
  w.TwoColumns("Save vs Death : ", other[5], 13, "Energy Weapon Stk. : ", other[12]);
  w.TwoColumns("Save vs Toxin : ", other[6], 13, "Auto Weapon Stk.   : ", other[13]);
}

void WriteBodyPoints(SheetWriter& w, const SheetTextInput& in) {
  w.Heading("Body Points");
  const auto& bp = in.bodyPoints;
  // Index 0 of the body points is not written; locations 1 to 12 are paired in two columns.
  w.TwoColumns("Head       : ", bp[1], 13, "Main Body  : ", bp[7]);
  w.TwoColumns("Neck       : ", bp[2], 13, "Right Leg  : ", bp[8]);
  w.TwoColumns("Right Arm  : ", bp[3], 13, "Left Leg   : ", bp[9]);
  w.TwoColumns("Left Arm   : ", bp[4], 13, "Right Foot : ", bp[10]);
  w.TwoColumns("Right Hand : ", bp[5], 13, "Left Foot  : ", bp[11]);
  // The race's own location caption is padded to 10, the width of the other right labels such as
  // "Right Foot".
  w.TwoColumns("Left Hand  : ", bp[6], 13, Pad(in.otherLocationName, 10) + " : ", bp[12]);
}

// Three columns side by side: the damages, the probabilities (one fewer) and
// the special skills.
void WriteDamagesAndSkills(SheetWriter& w, const SheetTextInput& in) {
  const std::string gap18(18, ' '), gap13(13, ' ');
  // The gaps line the headings up with the rows: 7 + 18 = 25, a damage label of 12 plus a value
  // padded to 13, and 13 + 13 = 26 for a probability label and its value.
  w.Line("Damages" + gap18 + "Probabilities" + gap13 + "Special Skills");
  w.Line("=======" + gap18 + "=============" + gap13 + "==============");
  static constexpr const char* kDamageLabels[] = {
      "Punch     : ", "Kick      : ", "Jump Kick : ", "Stomp     : ", "Maul      : ", "Attack    : "};
  static constexpr const char* kProbabilityLabels[] = {
      "Tackle     : ", "Death Blow : ", "Trip       : ", "Throw      : ", "Hold       : "};
  static constexpr const char* kSkillLabels[] = {
      "Run   : ", "Jump  : ", "Flip  : ", "Climb : ", "Swim  : ", "Leap  : "};
  for (size_t i = 0; i < 6; ++i) {
    std::string line = kDamageLabels[i] + Pad(in.damages[i], 13);
    // The sixth row has no probability, so 26 blanks keep the skills column in place.
    line += i < 5 ? kProbabilityLabels[i] + Pad(in.probabilities[i], 13) : std::string(26, ' ');
    line += kSkillLabels[i] + in.specialSkills[i];
    w.Line(line);
  }
}

// The race's abilities the character has, or "None".
void WriteAbilities(SheetWriter& w, const SheetTextInput& in) {
  w.Heading("Special Abilities");
  w.Line();
  // Each ability, or "None", is followed by an empty line.
  if (in.SelectedAbilities.Empty()) {
    w.Line("None");
    w.Line();
  }
  for (const RaceAbility& ability : in.SelectedAbilities) {
    w.Line(ability.name + " : " + ability.description);
    w.Line();
  }
}

// The race's modifications applied to the character, or "Normal".
void WriteAppearance(SheetWriter& w, const SheetTextInput& in) {
  w.Heading("Appearance");
  w.Line();
  if (in.AppliedModifications.Empty()) {
    w.Line("Normal");
    w.Line();
  }
  for (const RaceModification& modification : in.AppliedModifications) {
    w.Line(modification.name + " : " + modification.value);
    w.Line();
  }
}

}  // namespace

// The title, then each part of the sheet after an empty line.
std::string BuildSheetText(const SheetTextInput& in) {
  SheetWriter w;
  w.Line(kProgramTitle);
  w.Line();
  w.Line();
  WriteCharacterData(w, in);
  // Each part after the character data is preceded by one empty line.
  for (void (*part)(SheetWriter&, const SheetTextInput&) :
       {WriteStats, WriteBodyPoints, WriteDamagesAndSkills, WriteAbilities, WriteAppearance}) {
    w.Line();
    part(w, in);
  }
  return w.Take();
}

SheetTextInput SheetTextInputFromValues(const SheetValues& values, const CharacterRecord& record) {
  SheetTextInput in;
  in.generalInformation = values.generalInformation;
  // When replaceRace is off, the race item is blanked and otherLocationName keeps the default that
  // SheetTextInput gives it.
  if (!values.replaceRace) in.generalInformation[kRaceItem].clear();
  in.stats = values.stats;
  in.otherInformation = values.otherInformation;
  in.bodyPoints = values.bodyPoints;
  if (values.replaceRace) in.otherLocationName = values.otherLocationName;
  in.damages = values.damages;
  in.probabilities = values.probabilities;
  in.specialSkills = values.specialSkills;
  in.SelectedAbilities = record.SelectedAbilities;
  in.AppliedModifications = record.AppliedModifications;
  return in;
}

}  // namespace korvath
