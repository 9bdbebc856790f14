// The help window: the text of help.txt in a read-only box.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace korvath {

// The help text of a file's bytes: every line (ending at a carriage return; a
// line feed right after it belongs to the line end) with one space before it
// and a carriage return and line feed after it, decoded from Windows-1252.
std::string HelpTextOf(std::string_view bytes);

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Reads help.txt.
  void Form_Load();
  // Fills txtHelp from the file `strTextFile`, or with "ERROR: " + the name +
  // " not found." when it cannot be read.
  void LoadFile(const std::string& strTextFile);
  // Hides the window; it stays loaded with its text.
  void cmdClose_Click();

  // The text as loaded, lines ending in CR LF.
  const std::string& helpText() const { return helpText_; }

  QPlainTextEdit* txtHelp = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  // Escape closes the window as "Close" does.
  void reject() override { cmdClose_Click(); }

 private:
  std::string helpText_;
};

}  // namespace korvath
