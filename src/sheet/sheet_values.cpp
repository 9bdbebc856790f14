/*
 * Builds the text the sheet shows from a character record and the game data. Each shown number is
 * the base value added to its bonus layers through SumValueList, and the layers each group takes
 * differ. The function only reads the record, so it can be called again after any change. Small
 * helpers decide whether a race lets the player choose abilities and write the reroll caption or
 * read it back.
 */
#include "sheet/sheet_values.h"

#include "common/numbers.h"

namespace korvath {

SheetValues ComputeSheetValues(const CharacterRecord& r, const GameData& data) {
  SheetValues v;
  // The class list position is 0-based and keeps its default when no class is chosen.
  if (r.classIndex > 0) v.classListPosition = r.classIndex - 1;

  // The race name and caption are looked up only for a valid index, while replaceRace only asks
  // whether an index was set at all.
  const bool hasRace = data.Races.Valid(r.raceIndex);
  v.replaceRace = r.raceIndex > 0;
  // The items follow the numbering that EditableItemField uses: race (3), education level (6) and
  // wealth (7) come from data or rolls and cannot be edited, and every other position is a typed
  // field.
  v.txtItem = {r.playerName,
               r.characterName,
               r.alias,
               hasRace ? data.Races[r.raceIndex].name : std::string(),
               r.occupation,
               r.rank,
               data.EducationLevels.Valid(r.educationLevelIndex)
                   ? data.EducationLevels[r.educationLevelIndex].name
                   : std::string(),
               r.wealth,
               r.edgePoints,
               r.age,
               r.sex,
               r.hairColor,
               r.eyeColor,
               r.height,
               r.weight};

  const auto& a = r.abilityBonus;
  // The body point total adds the class body points and no ability layer. Each location adds only
  // its ability layer, with no class layer.
  v.txtBP = {SumValueList({r.bodyPointTotal, r.classBodyPoints}),
             SumValueList({r.bodyPointsHead, a.bodyPointsHead}),
             SumValueList({r.bodyPointsNeck, a.bodyPointsNeck}),
             SumValueList({r.bodyPointsRightArm, a.bodyPointsRightArm}),
             SumValueList({r.bodyPointsLeftArm, a.bodyPointsLeftArm}),
             SumValueList({r.bodyPointsRightHand, a.bodyPointsRightHand}),
             SumValueList({r.bodyPointsLeftHand, a.bodyPointsLeftHand}),
             SumValueList({r.bodyPointsMainBody, a.bodyPointsMainBody}),
             SumValueList({r.bodyPointsRightLeg, a.bodyPointsRightLeg}),
             SumValueList({r.bodyPointsLeftLeg, a.bodyPointsLeftLeg}),
             SumValueList({r.bodyPointsRightFoot, a.bodyPointsRightFoot}),
             SumValueList({r.bodyPointsLeftFoot, a.bodyPointsLeftFoot}),
             SumValueList({r.bodyPointsOther, a.bodyPointsOther})};

  const auto& c = r.classBonus;
  // base + class layer + ability layer
  auto layered = [](const std::string& base, const std::string& cls, const std::string& ability) {
    // A stat or pool shows its base value, class bonus and ability bonus added together, for
    // example "12", "3" and "2" gives 17 as written by SumValueList.
    return SumValueList({base, cls, ability});
  };
  v.txtStat = {layered(r.physicalStrength, c.physicalStrength, a.physicalStrength),
               layered(r.physicalEndurance, c.physicalEndurance, a.physicalEndurance),
               layered(r.physicalBeauty, c.physicalBeauty, a.physicalBeauty),
               layered(r.intelligence, c.intelligence, a.intelligence),
               layered(r.mentalEndurance, c.mentalEndurance, a.mentalEndurance),
               layered(r.charisma, c.charisma, a.charisma),
               layered(r.agility, c.agility, a.agility),
               layered(r.speed, c.speed, a.speed),
               layered(r.trust, c.trust, a.trust)};
  v.txtOther = {layered(r.psionicEnergyPool, c.psionicEnergyPool, a.psionicEnergyPool),
                layered(r.bloodPool, c.bloodPool, a.bloodPool),
                layered(r.saveVsComa, c.saveVsComa, a.saveVsComa),
                layered(r.saveVsKO, c.saveVsKO, a.saveVsKO),
                layered(r.saveVsMagic, c.saveVsMagic, a.saveVsMagic),
                layered(r.saveVsDeath, c.saveVsDeath, a.saveVsDeath),
                layered(r.saveVsToxins, c.saveVsToxins, a.saveVsToxins),
                layered(r.dodge, c.dodge, a.dodge),
                layered(r.parry, c.parry, a.parry),
                layered(r.simultaneousAttack, c.simultaneousAttack, a.simultaneousAttack),
                layered(r.handToHandStrike, c.handToHandStrike, a.handToHandStrike),
                layered(r.firearmsStrike, c.firearmsStrike, a.firearmsStrike),
                layered(r.energyWeaponStrike, c.energyWeaponStrike, a.energyWeaponStrike),
                layered(r.assaultWeaponStrike, c.assaultWeaponStrike, a.assaultWeaponStrike)};
  // Special skills take no class layer, only the ability layer.
  v.txtSpecialSkills = {SumValueList({r.runSkill, a.runSkill}),   SumValueList({r.jumpSkill, a.jumpSkill}),
                        SumValueList({r.flipSkill, a.flipSkill}), SumValueList({r.climbSkill, a.climbSkill}),
                        SumValueList({r.swimSkill, a.swimSkill}), SumValueList({r.leapSkill, a.leapSkill})};
  // Damages and probabilities are shown as stored in the record, with no layer added here.
  v.txtDamage = {r.punchDamage, r.kickDamage, r.jumpKickDamage, r.stompDamage, r.maulDamage, r.attackDamage};
  v.txtProbability = {r.tackleProbability, r.deathBlowProbability, r.tripProbability, r.throwProbability,
                      r.holdProbability};

  for (const RaceAbility& ability : r.SelectedAbilities)
    v.specialAbilities.push_back(ability.name);

  if (hasRace) v.otherLocationCaption = data.Races[r.raceIndex].otherLocationName;
  // Each applied modification becomes a line such as "Scales : green\r\n", including a line break
  // after the last one.
  for (const RaceModification& modification : r.AppliedModifications)
    v.appearanceLines += modification.name + " : " + modification.value + "\r\n";
  return v;
}

// The race must name an abilities file other than the literal "None" and have a choice flag that
// reads as true. A flag that cannot be read counts as false.
bool ShowsSelectAbilities(const GameData& data, int16_t raceIndex) {
  if (!data.Races.Valid(raceIndex)) return false;
  const RaceRecord& race = data.Races[raceIndex];
  return race.abilitiesFile != "None" && ReadTruth(race.playerChoosesAbilities).value_or(false);
}

std::string RerollCaption(int64_t rerollsLeft) {
  // For example, 3 gives "Reroll Stats (3)". RerollsLeft reads this back.
  return "Reroll Stats (" + DecimalText(rerollsLeft) + ")";
}

// "Reroll Stats (3)" gives 3. A caption with no "(" gives 0 at once, and "Reroll Stats (4" reads
// the rest, "4".
int32_t RerollsLeft(std::string_view caption) {
  size_t open = caption.find('(');
  if (open == std::string_view::npos) return 0;
  size_t close = caption.find(')');
  // The text between the first "(" and the first ")"; nothing when the ")"
  // comes first, the rest of the caption when there is none.
  std::string_view inside;
  if (close == std::string_view::npos)
    inside = caption.substr(open + 1);
  else if (close > open)
    inside = caption.substr(open + 1, close - open - 1);
  // When the leading number cannot be rounded to a 32-bit value, the result is 0.
  return RoundToInt32(LeadingNumber(inside)).value_or(0);
}

}  // namespace korvath
