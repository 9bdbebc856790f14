// Shared by the data-file fuzz targets: reads the input once from memory and
// once as a stream split into small chunks, and stops the run when the two
// readings disagree. A DataFileError is an expected outcome; any other
// exception, a crash or a sanitizer report is a finding.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "core/data/data_reader.h"
#include "core/data/format_readers.h"
#include "core/data/loader.h"

namespace korvath::fuzz {

inline void Put(std::string& out, const std::string& text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}
template <size_t N>
void Put(std::string& out, const std::array<std::string, N>& texts) {
  for (const auto& text : texts)
    Put(out, text);
}
inline void Put(std::string& out, const PercentValue& value) {
  if (const double* number = std::get_if<double>(&value))
    out += "n" + std::to_string(*number) + ";";
  else
    Put(out, std::get<std::string>(value));
}
inline void Put(std::string& out, const RaceRecord& r) {
  Put(out, r.name);
  Put(out, r.bodyPointTotalCode);
  Put(out, r.statCodes);
  Put(out, r.saveCodes);
  Put(out, r.poolAndStrikeCodes);
  Put(out, r.specialSkillCodes);
  Put(out, r.probabilityCodes);
  for (const auto& p : r.bodyPointPercents)
    Put(out, p);
  Put(out, r.otherLocationName);
  Put(out, r.abilitiesFile);
  Put(out, r.playerChoosesAbilities);
  Put(out, r.abilityCountCode);
  Put(out, r.modificationsFile);
  Put(out, r.modificationCountCode);
}
inline void Put(std::string& out, const RaceAbility& a) {
  Put(out, a.name);
  Put(out, a.description);
  Put(out, a.bodyPointBonus);
  Put(out, a.statBonus);
  Put(out, a.saveBonus);
  Put(out, a.poolAndStrikeBonus);
  Put(out, a.specialSkillBonus);
}
inline void Put(std::string& out, const RaceModification& m) {
  Put(out, m.name);
  Put(out, m.value);
}
inline void Put(std::string& out, const EducationLevel& e) {
  Put(out, e.name);
  out += std::to_string(e.rollLow) + "," + std::to_string(e.rollHigh) + ";";
}
inline void Put(std::string& out, const ClassRecord& c) {
  Put(out, c.name);
  Put(out, c.wealth);
  Put(out, c.bodyPointBonusCode);
  Put(out, c.statBonusCodes);
  Put(out, c.saveBonuses);
  Put(out, c.poolAndStrikeBonuses);
  Put(out, c.minimumStats);
  Put(out, c.minimumEducationLevel);
  for (const auto& race : c.allowedRaces)
    Put(out, race);
}

// The outcome of one reading as text: every field read, or the error.
template <typename Read>
std::string Outcome(DataReader& reader, const Read& read) {
  std::string out;
  try {
    for (const auto& entry : read(reader)) {
      Put(out, entry);
      out += '|';
    }
  } catch (const DataFileError& error) {
    out = "error " + std::to_string(error.reasonCode()) + " line " + std::to_string(error.line()) + ": " +
          error.expected();
  }
  return out;
}

template <typename Read>
void ReadBothWays(const uint8_t* data, size_t size, const Read& read) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DataReader whole(bytes, "fuzz.dat");
  std::string expected = Outcome(whole, read);
  // The chunk size comes from the input's length, so every size gets tried.
  std::istringstream in{std::string(bytes)};
  DataReader chunked(in, "fuzz.dat", 1 + size % 61);
  if (Outcome(chunked, read) != expected) std::abort();
}

}  // namespace korvath::fuzz
