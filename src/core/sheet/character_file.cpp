/*
 * Turns the character on a sheet into a versioned JSON document and reads such a document back
 * into a fresh SheetState. Writing builds an ordered document from the record, the session state
 * and names taken from the game data; SaveCharacterFile dumps it and hands it to
 * WriteFileAtomically. Opening goes from the file bytes, capped at kCharacterFileMaxBytes, through
 * ReadStrictJson with a depth limit, then StateOf, which checks format and version before reading
 * each field. Every read helper reports a problem by throwing a Fault; ReadCharacterDocument
 * catches it and other exceptions and turns each into an OpenedCharacter, so a state is only
 * returned once the whole document has been read.
 */
#include "core/sheet/character_file.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/common/files.h"
#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/sheet/strict_json.h"

namespace korvath {

namespace {

// Written in the order of its fields; read into ordered maps of names, so that
// an object with very many names still reads in n log n.
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// No character file is nested deeper than four levels (the root, "abilities",
// one ability, its "bonuses").
constexpr size_t kMaxDepth = 16;
// The lists of the record are numbered with 16-bit positions.
constexpr size_t kMaxListEntries = std::numeric_limits<int16_t>::max();

// ---- Writing ------------------------------------------------------------------------

OrderedJson LayerObject(const ValueArray& values, Layer layer) {
  // Keys follow kAllValues order and include only the values the layer holds, which are the only
  // names ReadLayer accepts back for that layer.
  OrderedJson object = OrderedJson::object();
  for (Value value : kAllValues)
    if (LayerHolds(layer, value)) object[std::string(ValueName(value))] = values[value];
  return object;
}

template <typename List>
OrderedJson NameOrNull(const List& list, int index, const auto& nameOf) {
  // An index the list does not hold is written as null, and IndexByName reads null back as
  // position 0.
  if (!list.Valid(index)) return nullptr;
  return nameOf(list[index]);
}

OrderedJson DocumentOf(const SheetState& state, const GameData& data) {
  const CharacterRecord& r = state.record;
  OrderedJson doc = OrderedJson::object();
  doc["format"] = kCharacterFileFormat;
  doc["version"] = kCharacterFileVersion;
  // Unlike class, alignment and education level, the race is always written as a string; StateOf
  // refuses null for it.
  doc["race"] = data.Races.Valid(r.raceIndex) ? data.Races[r.raceIndex].name : std::string();
  doc["class"] = NameOrNull(data.Classes, r.classIndex, [](const ClassRecord& c) { return c.name; });
  // The state keeps the alignment from 0 while the list counts from 1: position 0 is written as
  // list entry 1, and a position of -1 asks for entry 0; reading subtracts the 1 again.
  doc["alignment"] =
      NameOrNull(data.Alignments, state.alignmentPosition + 1, [](const std::string& a) { return a; });
  doc["educationLevel"] =
      NameOrNull(data.EducationLevels, r.educationLevelIndex, [](const EducationLevel& e) { return e.name; });
  doc["wealth"] = r.wealth;
  OrderedJson typed = OrderedJson::object();
  for (TypedField field : kAllTypedFields)
    typed[std::string(TypedFieldName(field))] = r.typedFields[field];
  doc["typedFields"] = std::move(typed);
  doc["appearance"] = state.appearanceText;
  doc["rerollsLeft"] = state.rerollsLeft;
  doc["rerollEnabled"] = state.rerollEnabled;
  // The three layer names here must match those ObjectWith accepts under "values" when reading.
  doc["values"] = {{"base", LayerObject(r.base, Layer::Base)},
                   {"class", LayerObject(r.classBonus, Layer::Class)},
                   {"ability", LayerObject(r.abilityBonus, Layer::Ability)}};
  OrderedJson abilities = OrderedJson::array();
  for (const RaceAbility& ability : r.SelectedAbilities) {
    OrderedJson bonuses = OrderedJson::object();
    // AbilityBonusCode gives the ability's bonus for a value by reference, so only the
    // kAbilityLayerValues are written and read back for each ability.
    for (Value value : kAbilityLayerValues)
      bonuses[std::string(ValueName(value))] = AbilityBonusCode(ability, value);
    abilities.push_back(OrderedJson::object(
        {{"name", ability.name}, {"description", ability.description}, {"bonuses", std::move(bonuses)}}));
  }
  doc["abilities"] = std::move(abilities);
  OrderedJson modifications = OrderedJson::array();
  for (const RaceModification& modification : r.AppliedModifications)
    modifications.push_back(
        OrderedJson::object({{"name", modification.name}, {"value", modification.value}}));
  doc["modifications"] = std::move(modifications);
  return doc;
}

// ---- Reading ------------------------------------------------------------------------

// Why a document is not a character: thrown inside the reader only.
struct Fault {
  std::string reason;
  // A fault not given another kind counts as a damaged file.
  OpenProblem problem = OpenProblem::kDamaged;
};

// Every check in the reader reports through this; the Fault is caught only in
// ReadCharacterDocument.
[[noreturn]] void Fail(std::string reason, OpenProblem problem = OpenProblem::kDamaged) {
  throw Fault{std::move(reason), problem};
}

std::string Join(std::string_view path, std::string_view name) {
  // An empty path gives the bare name, so top-level fields are named "race" rather than ".race";
  // Join("abilities[0]", "name") gives "abilities[0].name".
  return path.empty() ? std::string(name) : std::string(path) + "." + std::string(name);
}

std::string Quoted(std::string_view path) {
  return "\"" + std::string(path) + "\"";
}

std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    default:
      // The integer, unsigned and floating kinds of nlohmann::json all end up here.
      return "a number";
  }
}

[[noreturn]] void WrongType(const Json& value, std::string_view path, std::string_view wanted) {
  Fail(Quoted(path) + " must be " + std::string(wanted) + ", not " + KindOf(value));
}

const Json& Field(const Json& object, std::string_view path, std::string_view name) {
  // Looking the name up with find makes a missing field a Fault with its full path instead of an
  // exception from the library.
  auto found = object.find(name);
  if (found == object.end()) Fail(Quoted(Join(path, name)) + " is missing");
  return *found;
}

// `value` as an object whose names are all among `known`.
const Json& ObjectWith(const Json& value, std::string_view path,
                       std::initializer_list<std::string_view> known) {
  if (!value.is_object()) WrongType(value, path, "an object");
  for (const auto& [name, _] : value.items()) {
    bool found = false;
    for (std::string_view k : known)
      found = found || name == k;
    // A top-level unknown name has no path, so no " in ..." part is added.
    if (!found) Fail("unknown field " + Quoted(Shown(name)) + (path.empty() ? "" : " in " + Quoted(path)));
  }
  return value;
}

std::string Text(const Json& value, std::string_view path) {
  if (!value.is_string()) WrongType(value, path, "a string");
  return value.get<std::string>();
}

bool Truth(const Json& value, std::string_view path) {
  if (!value.is_boolean()) WrongType(value, path, "true or false");
  return value.get<bool>();
}

// A whole number within [low, high]; a fraction written as 2.0 counts.
int64_t WholeNumber(const Json& value, std::string_view path, int64_t low, int64_t high) {
  const std::string range = " (" + DecimalText(low) + " to " + DecimalText(high) + ")";
  // The check against high comes first, so the cast to int64_t only happens for values that fit;
  // with low = 1, an unsigned 0 is still refused.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(high) || static_cast<int64_t>(n) < low)
      Fail(Quoted(path) + " is out of range" + range);
    return static_cast<int64_t>(n);
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n < low || n > high) Fail(Quoted(path) + " is out of range" + range);
    return n;
  }
  if (value.is_number_float()) {
    const double n = value.get<double>();
    // 2.0 for rerollsLeft reads as 2, while 2.5, infinity and NaN are refused as not whole.
    if (std::isfinite(n) && n == std::trunc(n)) {
      if (n < static_cast<double>(low) || n > static_cast<double>(high))
        Fail(Quoted(path) + " is out of range" + range);
      return static_cast<int64_t>(n);
    }
    Fail(Quoted(path) + " must be a whole number");
  }
  // Strings, booleans, null, objects and arrays end up here.
  WrongType(value, path, "a whole number");
}

// The list position of a name (a string, or null for none: 0), which `data`
// must hold.
template <typename T>
int16_t IndexByName(const Json& value, std::string_view path, const NumberedList<T>& list,
                    std::string_view kind) {
  // Only null means none; IndexByName never returns 0 for a name.
  if (value.is_null()) return 0;
  if (!value.is_string()) WrongType(value, path, "a string or null");
  const std::string name = value.get<std::string>();
  const int index = PositionOfName(list, name);
  // PositionOfName gives 0 for a name the list lacks, which is reported as belonging to other game
  // data rather than as damage.
  if (index == 0)
    Fail("the " + std::string(kind) + " '" + Shown(name) + "' is not in the game data",
         OpenProblem::kNotInTheGameData);
  return static_cast<int16_t>(index);
}

// The values of one layer by name: a value left out is "".
void ReadLayer(const Json& value, std::string_view path, Layer layer, std::string_view layerName,
               ValueArray& values) {
  // Values not named in the object keep what `values` already held.
  if (!value.is_object()) WrongType(value, path, "an object");
  for (const auto& [name, text] : value.items()) {
    const std::optional<Value> v = ValueFromName(name);
    if (!v) Fail("unknown value " + Quoted(Shown(name)) + " in " + Quoted(path));
    if (!LayerHolds(layer, *v))
      Fail(Quoted(Join(path, name)) + ": the " + std::string(layerName) + " layer holds no such value");
    values[*v] = Text(text, Join(path, name));
  }
}

const Json& ListOf(const Json& value, std::string_view path) {
  if (!value.is_array()) WrongType(value, path, "an array");
  // More than 32767 entries could not be numbered by the record, so such a list is refused before
  // any entry is read.
  if (value.size() > kMaxListEntries)
    Fail(Quoted(path) + " is out of range: more than " + DecimalText(kMaxListEntries) + " entries");
  return value;
}

std::string Entry(std::string_view path, size_t index) {
  // For example Entry("abilities", 2) gives "abilities[2]", used as the path in messages.
  return std::string(path) + "[" + DecimalText(static_cast<int64_t>(index)) + "]";
}

// Refuses a document that is no character file of this version or older, or
// that has names other than a character file's.
void CheckFormat(const Json& doc) {
  if (!doc.is_object())
    Fail("not a Korvath character file: the document is not a JSON object", OpenProblem::kNotACharacter);
  auto format = doc.find("format");
  // The format is checked before the version, so JSON from elsewhere is reported as not a
  // character file rather than as damaged.
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kCharacterFileFormat)
    Fail("not a Korvath character file: \"format\" is not \"" + std::string(kCharacterFileFormat) + "\"",
         OpenProblem::kNotACharacter);
  const int64_t version =
      WholeNumber(Field(doc, "", "version"), "version", 1, std::numeric_limits<int64_t>::max());
  // The version is checked before the field names, so a newer file with added fields is reported
  // as newer, not as having unknown fields.
  if (version > kCharacterFileVersion)
    Fail("made by a newer Korvath (character file version " + DecimalText(version) +
             "; this one reads version " + DecimalText(kCharacterFileVersion) + ")",
         OpenProblem::kNewerVersion);
  ObjectWith(doc, "",
             {"format", "version", "race", "class", "alignment", "educationLevel", "wealth", "typedFields",
              "appearance", "rerollsLeft", "rerollEnabled", "values", "abilities", "modifications"});
}

// The special abilities the character has, each with its bonuses.
void ReadSelectedAbilities(const Json& doc, CharacterRecord& r) {
  const Json& abilities = ListOf(Field(doc, "", "abilities"), "abilities");
  for (size_t i = 0; i < abilities.size(); ++i) {
    const std::string path = Entry("abilities", i);
    const Json& entry = ObjectWith(abilities[i], path, {"name", "description", "bonuses"});
    RaceAbility ability;
    ability.name = Text(Field(entry, path, "name"), Join(path, "name"));
    ability.description = Text(Field(entry, path, "description"), Join(path, "description"));
    ValueArray bonuses;
    ReadLayer(Field(entry, path, "bonuses"), Join(path, "bonuses"), Layer::Ability, "ability", bonuses);
    for (Value value : kAbilityLayerValues)
      AbilityBonusCode(ability, value) = std::move(bonuses[value]);
    // Abilities are added in the order the array holds them.
    r.SelectedAbilities.Add(std::move(ability));
  }
}

// The race's modifications applied to the character.
void ReadAppliedModifications(const Json& doc, CharacterRecord& r) {
  const Json& modifications = ListOf(Field(doc, "", "modifications"), "modifications");
  for (size_t i = 0; i < modifications.size(); ++i) {
    const std::string path = Entry("modifications", i);
    const Json& entry = ObjectWith(modifications[i], path, {"name", "value"});
    r.AppliedModifications.Add({Text(Field(entry, path, "name"), Join(path, "name")),
                                Text(Field(entry, path, "value"), Join(path, "value"))});
  }
}

SheetState StateOf(const Json& doc, const GameData& data) {
  // A SheetState built here is only handed out when every field has been read, so a failure leaves
  // nothing half-restored.
  CheckFormat(doc);
  SheetState state;
  state.hasCharacter = true;
  CharacterRecord& r = state.record;

  const Json& race = Field(doc, "", "race");
  // IndexByName would accept null, but a race is required, so null is refused here first.
  if (!race.is_string()) WrongType(race, "race", "a string");
  r.raceIndex = IndexByName(race, "race", data.Races, "race");
  r.classIndex = IndexByName(Field(doc, "", "class"), "class", data.Classes, "class");
  // Subtracting 1 turns the list position back into the state's alignment position; null gives -1.
  state.alignmentPosition =
      IndexByName(Field(doc, "", "alignment"), "alignment", data.Alignments, "alignment") - 1;
  r.educationLevelIndex = IndexByName(Field(doc, "", "educationLevel"), "educationLevel",
                                      data.EducationLevels, "education level");
  r.wealth = Text(Field(doc, "", "wealth"), "wealth");

  const Json& typed = Field(doc, "", "typedFields");
  if (!typed.is_object()) WrongType(typed, "typedFields", "an object");
  // Typed fields left out keep their defaults; an unknown name fails.
  for (const auto& [name, text] : typed.items()) {
    const std::optional<TypedField> field = TypedFieldFromName(name);
    if (!field) Fail("unknown field " + Quoted(Shown(name)) + " in \"typedFields\"");
    r.typedFields[*field] = Text(text, Join("typedFields", name));
  }
  state.appearanceText = Text(Field(doc, "", "appearance"), "appearance");
  // Any value in the int32_t range is accepted, negative ones included.
  state.rerollsLeft = static_cast<int32_t>(WholeNumber(Field(doc, "", "rerollsLeft"), "rerollsLeft",
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
  state.rerollEnabled = Truth(Field(doc, "", "rerollEnabled"), "rerollEnabled");

  const Json& values = ObjectWith(Field(doc, "", "values"), "values", {"base", "class", "ability"});
  ReadLayer(Field(values, "values", "base"), "values.base", Layer::Base, "base", r.base);
  ReadLayer(Field(values, "values", "class"), "values.class", Layer::Class, "class", r.classBonus);
  ReadLayer(Field(values, "values", "ability"), "values.ability", Layer::Ability, "ability", r.abilityBonus);
  ReadSelectedAbilities(doc, r);
  ReadAppliedModifications(doc, r);

  // The caption of the race's own location, as a new character of the race
  // shows it.
  state.otherLocationCaption = data.Races[r.raceIndex].otherLocationName;
  return state;
}

// A character file that did not open, with the reason.
OpenedCharacter OpenFailure(std::string_view fileName, std::string reason, OpenProblem problem) {
  OpenedCharacter opened;
  // The error names the file for display, while `reason` keeps the bare text for callers that add
  // their own context.
  opened.error = "cannot open " + std::string(fileName) + ": " + reason;
  opened.reason = std::move(reason);
  opened.problem = problem;
  return opened;
}

}  // namespace

std::string_view OpenProblemText(OpenProblem problem) {
  switch (problem) {
    case OpenProblem::kNone:
      return "";
    case OpenProblem::kUnreadable:
      return "the file could not be read";
    case OpenProblem::kNotACharacter:
      return "the file is cut short or is not a character file";
    case OpenProblem::kNewerVersion:
      return "the file was made by a newer Korvath";
    case OpenProblem::kNotInTheGameData:
      return "the character belongs to other game data";
    case OpenProblem::kDamaged:
      return "the file is damaged";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

std::string CharacterDocument(const SheetState& state, const GameData& data, JsonLayout layout) {
  // An indent of -1 makes nlohmann::json write the document on one line.
  const int indent = layout == JsonLayout::kPretty ? 2 : -1;
  // Non-ASCII text is written as UTF-8, not escaped, and the replace handler puts U+FFFD for
  // invalid UTF-8 instead of throwing.
  return DocumentOf(state, data).dump(indent, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::optional<std::string> SaveCharacterFile(const std::string& path, const SheetSession& session,
                                             ExistingFile existing) {
  // Without a character nothing is written and any file at `path` is left alone.
  if (!session.HasCharacter()) return "cannot write " + path + ": there is no character to save";
  std::string document;
  try {
    document = CharacterDocument(session.State(), session.Data());
  } catch (const std::exception& error) {
    return "cannot write " + path + ": " + error.what();
  }
  return WriteFileAtomically(path, document, existing);
}

OpenedCharacter ReadCharacterDocument(std::string_view text, const GameData& data,
                                      std::string_view fileName) {
  OpenedCharacter opened;
  try {
    StrictJson read = ReadStrictJson(text, kMaxDepth);
    // A parse failure, such as a cut-short document or one nested deeper than kMaxDepth, counts as
    // not a character file.
    if (!read.failure.empty()) return OpenFailure(fileName, read.failure, OpenProblem::kNotACharacter);
    opened.state = StateOf(read.root, data);
  } catch (const Fault& fault) {
    return OpenFailure(fileName, fault.reason, fault.problem);
  } catch (const std::bad_alloc&) {
    return OpenFailure(fileName, "not enough memory", OpenProblem::kUnreadable);
  } catch (const std::exception& error) {
    // Any other exception from the JSON library is reported as damage, with its text passed
    // through ShownDetail.
    return OpenFailure(fileName, ShownDetail(error.what()), OpenProblem::kDamaged);
  }
  return opened;
}

OpenedCharacter OpenCharacterFile(const std::string& path, const GameData& data) {
  std::string bytes;
  try {
    // A file that is missing, not regular, too large or failing to read gives the reader's own
    // reason as unreadable.
    if (std::optional<std::string> failure = ReadRegularFile(path, bytes, kCharacterFileMaxBytes))
      return OpenFailure(path, std::move(*failure), OpenProblem::kUnreadable);
  } catch (const std::bad_alloc&) {
    return OpenFailure(path, "not enough memory", OpenProblem::kUnreadable);
  }
  return ReadCharacterDocument(bytes, data, path);
}

}  // namespace korvath
