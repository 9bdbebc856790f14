#include <iostream>

#include "cli/cli.h"

namespace korvath::cli {

void PrintDataFailure(const DataFileError& error) {
  FatalDataMessage fatal = FatalDataMessageFor(error.reasonCode(), error.fileName());
  std::string text = fatal.text;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.replace(at, 2, "\n");
  std::cerr << fatal.title << "\n" << text << "\n";
  std::cerr << "Reading stopped";
  if (error.line() > 0)
    std::cerr << " at line " << error.line() << " of " << error.fileName();
  else if (error.reason() != DataErrorReason::kMissing)
    std::cerr << " in " << error.fileName();
  if (!error.expected().empty()) std::cerr << ": expected " << error.expected();
  std::cerr << ".\n";
}

}  // namespace korvath::cli
