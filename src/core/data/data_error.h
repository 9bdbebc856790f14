// The one error a data reader reports: its file is missing or corrupt.
#pragma once

#include <stdexcept>
#include <string>

namespace korvath {

enum class DataErrorReason : int { kMissing = 1, kCorrupt = 2 };

// The message the program stops with for a data file: its title and its text
// (line breaks as CR LF). Reasons other than 1 and 2 have no message (both empty).
struct FatalDataMessage {
  std::string title;
  std::string text;
};
inline FatalDataMessage FatalDataMessageFor(int reason, const std::string& fileName) {
  if (reason == 1) return {"Missing Data File", "File not found: " + fileName + "\r\n\r\nProgram Aborted"};
  if (reason == 2) return {"Corrupt Data File", "Error reading " + fileName + "\r\n\r\nProgram Aborted"};
  return {};
}

class DataFileError : public std::runtime_error {
 public:
  DataFileError(DataErrorReason reason, std::string fileName, int line = 0, std::string expected = {})
      : std::runtime_error(Describe(reason, fileName, line, expected)),
        reason_(reason),
        fileName_(std::move(fileName)),
        line_(line),
        expected_(std::move(expected)) {}
  // A file that is missing because something else has its name (a FIFO, a
  // device, a folder, a link to itself): `found` says what, in words that
  // follow the name ("is a FIFO, not a file").
  DataFileError(std::string fileName, std::string expected, std::string found)
      : DataFileError(DataErrorReason::kMissing, std::move(fileName), 0, std::move(expected)) {
    found_ = std::move(found);
  }

  DataErrorReason reason() const { return reason_; }
  int reasonCode() const { return static_cast<int>(reason_); }
  // The file name as written (in races.dat, or the fixed name of the file).
  const std::string& fileName() const { return fileName_; }
  // Where reading stopped: a line number from 1 (0 when not known) and what
  // was expected there.
  int line() const { return line_; }
  const std::string& expected() const { return expected_; }
  // For a missing file whose name something else has, what that is; else
  // empty.
  const std::string& found() const { return found_; }

 private:
  static std::string Describe(DataErrorReason reason, const std::string& file, int line,
                              const std::string& expected) {
    std::string s = (reason == DataErrorReason::kMissing ? "File not found: " : "Error reading ") + file;
    if (line > 0) s += " (line " + std::to_string(line) + ")";
    if (!expected.empty()) s += ": " + expected;
    return s;
  }

  DataErrorReason reason_;
  std::string fileName_;
  int line_;
  std::string expected_;
  std::string found_;
};

// Where reading stopped, as `korvath-cli check` says it: "Reading stopped at
// line 3 of education.dat: expected ..." (no full stop).
inline std::string DataFailurePlace(const DataFileError& error) {
  std::string place = "Reading stopped";
  if (error.line() > 0)
    place += " at line " + std::to_string(error.line()) + " of " + error.fileName();
  else if (error.reason() != DataErrorReason::kMissing)
    place += " in " + error.fileName();
  if (!error.expected().empty()) place += ": expected " + error.expected();
  return place;
}

// The failure in one line, as the command line reports it: "corrupt data file
// races.dat: reading stopped at line 9: expected ...", "missing data file
// x.dat: expected ...", and for a name that something else has "data file
// races.dat is not a file: expected the race file, but /x/races.dat is a
// FIFO". A control character of the texts shows as "?", so the line is one
// line whatever the file names hold.
inline std::string DataFailureLine(const DataFileError& error) {
  std::string line = !error.found().empty() ? "data file " + error.fileName() + " is not a file"
                     : error.reason() == DataErrorReason::kMissing ? "missing data file " + error.fileName()
                                                                   : "corrupt data file " + error.fileName();
  if (error.line() > 0) line += ": reading stopped at line " + std::to_string(error.line());
  if (!error.expected().empty()) line += ": expected " + error.expected();
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return line;
}

}  // namespace korvath
