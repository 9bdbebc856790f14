#include "core/diceroller/saved_codes.h"

#include "core/common/files.h"
#include "core/common/text.h"
#include "core/diceroller/dice_batch.h"

namespace korvath {

namespace {

// One line of the file: its text and where its line end starts.
struct RawLine {
  std::string_view text;
  size_t start = 0;  // of the text, in the file
  size_t end = 0;    // of the text; the line end follows
};

// The lines of `bytes`, each ending at LF, CR LF or CR (a last line without an
// end is a line too; a file ending in a line end has no empty line after it).
std::vector<RawLine> SplitAnyLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back({bytes.substr(start, end - start), start, end});
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The line as UTF-8: a byte that is not part of a UTF-8 character is read as
// its Windows-1252 character.
std::string AsUtf8(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();)
    AppendUtf8(out, ReadCharacter(line, i));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool HasControlCharacter(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (IsControlCharacter(ReadCharacter(utf8, i))) return true;
  return false;
}

// The line end the file uses: the first one in it, LF when there is none.
std::string_view LineEndOf(std::string_view bytes) {
  const size_t end = bytes.find_first_of("\r\n");
  if (end == std::string_view::npos || bytes[end] == '\n') return "\n";
  return end + 1 < bytes.size() && bytes[end + 1] == '\n' ? "\r\n" : "\r";
}

bool IsComment(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  return text.empty() || text.front() == '#';
}

// The name and code of a line that is not a comment, or why it is skipped.
struct LineReading {
  SavedCode code;
  std::optional<std::string> problem;
};
LineReading ReadCodeLine(std::string_view utf8) {
  const size_t colon = utf8.find(':');
  if (colon == std::string_view::npos) return {{}, "no ':' between a name and a code"};
  LineReading reading;
  reading.code.name = TrimBlanks(utf8.substr(0, colon));
  reading.code.code = TrimBlanks(utf8.substr(colon + 1));
  reading.problem = SavedCodeNameProblem(reading.code.name);
  if (!reading.problem) reading.problem = SavedCodeProblem(reading.code.code);
  return reading;
}

void Skip(SavedCodes& codes, size_t line, std::string reason, std::string_view written) {
  ++codes.skippedCount;
  if (codes.skipped.size() < kMaxSkippedLinesKept)
    codes.skipped.push_back({line, std::move(reason), Shown(written)});
}

}  // namespace

const SavedCode* SavedCodes::Find(std::string_view name) const {
  for (const SavedCode& saved : codes)
    if (EqualsIgnoreCase(saved.name, name)) return &saved;
  return nullptr;
}

std::optional<std::string> SavedCodeNameProblem(std::string_view name) {
  if (name.empty()) return "no name before the ':'";
  if (CharCount(name) > kMaxSavedCodeNameLength)
    return "a name longer than " + std::to_string(kMaxSavedCodeNameLength) + " characters";
  if (name.find(':') != std::string_view::npos) return "a ':' in the name";
  if (name.front() == '#') return "a '#' at the start of the name";
  if (HasControlCharacter(name)) return "a control character in the name";
  return std::nullopt;
}

std::optional<std::string> SavedCodeProblem(std::string_view code) {
  if (code.empty()) return "no code after the ':'";
  if (CharCount(code) > kDiceCodeBoxLength)
    return "a code longer than " + std::to_string(kDiceCodeBoxLength) + " characters";
  if (HasControlCharacter(code)) return "a control character in the code";
  return std::nullopt;
}

SavedCodes ReadSavedCodesText(std::string_view bytes) {
  SavedCodes codes;
  // A byte order mark is not part of the first name.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::vector<RawLine> lines = SplitAnyLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t number = i + 1;
    const std::string utf8 = AsUtf8(lines[i].text);
    if (IsComment(utf8)) continue;
    LineReading reading = ReadCodeLine(utf8);
    if (reading.problem) {
      Skip(codes, number, *reading.problem, utf8);
    } else if (const SavedCode* before = codes.Find(reading.code.name)) {
      Skip(codes, number, "the name is given on line " + std::to_string(before->line) + " already", utf8);
    } else if (codes.codes.size() >= kMaxSavedCodes) {
      Skip(codes, number, "more than " + std::to_string(kMaxSavedCodes) + " saved codes", utf8);
    } else {
      reading.code.line = number;
      codes.codes.push_back(std::move(reading.code));
    }
  }
  return codes;
}

std::string WithSavedCode(std::string_view bytes, std::string_view name, std::string_view code) {
  const std::string line = std::string(name) + ": " + std::string(code);
  const size_t bom = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::vector<RawLine> lines = SplitAnyLines(bytes.substr(bom));
  // Kept for as long as the code found in it is used.
  const SavedCodes codes = ReadSavedCodesText(bytes);
  if (const SavedCode* saved = codes.Find(name)) {
    const RawLine& replaced = lines[saved->line - 1];
    std::string result(bytes.substr(0, bom + replaced.start));
    result += line;
    result += bytes.substr(bom + replaced.end);
    return result;
  }
  std::string result(bytes);
  if (!lines.empty() && lines.back().end == bytes.size() - bom) result += LineEndOf(bytes);
  result += line;
  result += LineEndOf(bytes);
  return result;
}

SavedCodesFile ReadSavedCodesFile(const std::string& path) {
  SavedCodesFile file;
  const WhatIsThere there = LookAtName(path);
  if (there.kind == NameKind::kNothing) return file;
  if (there.kind == NameKind::kFolder || there.kind == NameKind::kSpecial) {
    file.error = path + " " + there.text + ", not a file";
    return file;
  }
  if (there.kind != NameKind::kFile) {
    file.error = path + " " + there.text;
    return file;
  }
  if (std::optional<std::string> error = ReadRegularFile(path, file.bytes, kMaxSavedCodesFileBytes)) {
    file.bytes.clear();
    file.error = "cannot read " + path + ": " + *error;
    return file;
  }
  file.codes = ReadSavedCodesText(file.bytes);
  return file;
}

std::optional<std::string> SaveCodeToFile(const std::string& path, std::string_view name,
                                          std::string_view code) {
  SavedCodesFile file = ReadSavedCodesFile(path);
  if (file.error) return file.error;
  // A code past the most would be written but never read.
  if (file.codes.Find(name) == nullptr && file.codes.codes.size() >= kMaxSavedCodes)
    return path + " holds " + std::to_string(kMaxSavedCodes) + " saved codes already";
  return WriteFileAtomically(path, WithSavedCode(file.bytes, name, code));
}

}  // namespace korvath
