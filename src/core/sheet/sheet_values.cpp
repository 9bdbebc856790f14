#include "core/sheet/sheet_values.h"

#include <array>
#include <span>

#include "core/common/numbers.h"

namespace korvath {

namespace {

constexpr unsigned Bit(Layer layer) {
  return 1u << static_cast<unsigned>(layer);
}

// Which layers the sheet adds up for each value. A value that adds up no layer
// is shown as the base holds it ("" stays "").
constexpr EnumArray<unsigned, Value, kValueCount> kShownLayers = [] {
  const unsigned all = Bit(Layer::Base) | Bit(Layer::Class) | Bit(Layer::Ability);
  EnumArray<unsigned, Value, kValueCount> shown{};
  shown.items.fill(all);  // stats, saves, pools and strikes
  // The class's body points, never the ability layer's total (the share-out
  // has already spread that over the locations).
  shown[Value::BodyPointTotal] = Bit(Layer::Base) | Bit(Layer::Class);
  for (Value value : kLocationValues)
    shown[value] = Bit(Layer::Base) | Bit(Layer::Ability);
  for (Value value : kSkillValues)
    shown[value] = Bit(Layer::Base) | Bit(Layer::Ability);
  for (Value value : kDamageValues)
    shown[value] = 0;
  for (Value value : kProbabilityValues)
    shown[value] = 0;
  return shown;
}();

std::string Shown(const CharacterRecord& r, Value value) {
  const unsigned layers = kShownLayers[value];
  if (layers == 0) return r.base[value];
  // The base comes first: only its "n/a" makes the value "n/a".
  std::array<std::string_view, kLayers.size()> terms;
  size_t count = 0;
  for (Layer layer : kLayers)
    if (layers & Bit(layer)) terms[count++] = r.Values(layer)[value];
  return SumValueList(std::span(terms.data(), count));
}

template <size_t N>
std::array<std::string, N> ShownList(const CharacterRecord& r, const std::array<Value, N>& values) {
  std::array<std::string, N> shown;
  for (size_t i = 0; i < N; ++i)
    shown[i] = Shown(r, values[i]);
  return shown;
}

// The sheet's order of the body point boxes: the total, then the locations.
constexpr auto kBodyPointBoxes = [] {
  std::array<Value, 1 + kLocationValues.size()> boxes{Value::BodyPointTotal};
  for (size_t k = 0; k < kLocationValues.size(); ++k)
    boxes[k + 1] = kLocationValues[k];
  return boxes;
}();

// The order of the Other Information boxes: pools, saves (Coma, K.O., Magic,
// Death, Toxins), dodge, parry, simultaneous attack, the four strikes.
constexpr auto kOtherInformationBoxes = [] {
  using enum Value;
  return std::array{PsionicEnergyPool,
                    BloodPool,
                    SaveVsComa,
                    SaveVsKO,
                    SaveVsMagic,
                    SaveVsDeath,
                    SaveVsToxins,
                    Dodge,
                    Parry,
                    SimultaneousAttack,
                    HandToHandStrike,
                    FirearmsStrike,
                    EnergyWeaponStrike,
                    AssaultWeaponStrike};
}();

}  // namespace

std::optional<TypedField> TypedFieldAtItem(int item) {
  for (TypedField field : kAllTypedFields)
    if (item >= 0 && kTypedFieldItems[field] == static_cast<size_t>(item)) return field;
  return std::nullopt;
}

SheetValues ComputeSheetValues(const CharacterRecord& r, const GameData& data) {
  SheetValues v;
  if (r.classIndex > 0) v.classListPosition = r.classIndex - 1;

  const bool hasRace = data.Races.Valid(r.raceIndex);
  v.replaceRace = r.raceIndex > 0;
  for (TypedField field : kAllTypedFields)
    v.generalInformation[kTypedFieldItems[field]] = r.typedFields[field];
  if (hasRace) v.generalInformation[kRaceItem] = data.Races[r.raceIndex].name;
  if (data.EducationLevels.Valid(r.educationLevelIndex))
    v.generalInformation[kEducationLevelItem] = data.EducationLevels[r.educationLevelIndex].name;
  v.generalInformation[kWealthItem] = r.wealth;

  v.bodyPoints = ShownList(r, kBodyPointBoxes);
  v.stats = ShownList(r, kStatValues);
  v.otherInformation = ShownList(r, kOtherInformationBoxes);
  v.specialSkills = ShownList(r, kSkillValues);
  v.damages = ShownList(r, kDamageValues);
  v.probabilities = ShownList(r, kProbabilityValues);

  for (const RaceAbility& ability : r.SelectedAbilities)
    v.specialAbilities.push_back(ability.name);

  if (hasRace) v.otherLocationName = data.Races[r.raceIndex].otherLocationName;
  for (const RaceModification& modification : r.AppliedModifications)
    v.appearanceLines += modification.name + " : " + modification.value + "\r\n";
  return v;
}

bool ShowsSelectAbilities(const GameData& data, int16_t raceIndex) {
  if (!data.Races.Valid(raceIndex)) return false;
  const RaceRecord& race = data.Races[raceIndex];
  return race.abilitiesFile != "None" && ReadTruth(race.playerChoosesAbilities).value_or(false);
}

std::string RerollCaption(int64_t rerollsLeft) {
  return "Reroll Stats (" + DecimalText(rerollsLeft) + ")";
}

}  // namespace korvath
