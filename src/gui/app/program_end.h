// How the program ends: normally, when the player closes the sheet window, or
// at once, with a message, when a data file it needs is missing or corrupt.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace korvath {

enum class EndReason {
  Quit,             // the player closed the sheet window: no message, status 0
  MissingDataFile,  // "Missing Data File"
  CorruptDataFile,  // "Corrupt Data File"
  StartFailed,      // start-up failed for another reason, already told: no message
};

// The program's exit status after an end for `reason`.
inline constexpr int kDataErrorExitStatus = 1;
inline constexpr int ExitStatusFor(EndReason reason) {
  return reason == EndReason::Quit ? 0 : kDataErrorExitStatus;
}

// Shows the fatal message of a missing or corrupt data file `fileName`
// (critical icon, OK button, modal to the whole program, in front of
// `owner`), with `detail` below the message's own text when given. The other
// reasons have no message.
void ShowEndMessage(EndReason reason, const std::string& fileName, const QString& detail, QWidget* owner);

}  // namespace korvath
