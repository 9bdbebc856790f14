// The help window: the text of help.txt, read when the window is built, in a
// read-only box.
#pragma once

#include <QDialog>
#include <span>
#include <string>
#include <string_view>

class QAction;
class QPlainTextEdit;

namespace korvath {

struct GivenPlace;

// The help text of a file's bytes: every line (ending at a carriage return; a
// line feed right after it belongs to the line end) with one space before it
// and a carriage return and line feed after it, decoded from Windows-1252.
std::string HelpTextOf(std::string_view bytes);

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  // Reads help.txt from the working folder.
  explicit HelpWindow(QWidget* parent = nullptr);

  // The text as read, lines ending in CR LF, or "ERROR: help.txt not found."
  // when the file cannot be read.
  const std::string& helpText() const { return helpText_; }

  // Where the window and its controls stand, by object name, in twips.
  static std::span<const GivenPlace> Places();

 private:
  // Fills the box from the file `fileName`, or with the error line.
  void ReadHelpFile(const std::string& fileName);

  QPlainTextEdit* textBox_ = nullptr;  // "txtHelp"
  QAction* close_ = nullptr;           // "cmdClose", also Escape: hides the window, which keeps its text
  std::string helpText_;
};

}  // namespace korvath
