/*
 * A fixed-size help dialog that reads a text file, reformats it and shows it read-only in a
 * scrolling box. Form_Load loads help.txt, and LoadFile reads the file whole through
 * ReadWholeFile, turns it into display text with HelpTextOf, keeps that in helpText_ and gives the
 * box a line-feed copy. A missing, unreadable or oversized file shows an error line instead. Close
 * only hides the dialog.
 */
#include "app/frmHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/artwork.h"
#include "common/files.h"
#include "common/text.h"
#include "sheet/frm_widgets.h"

namespace korvath {

namespace {

constexpr QSize kHelpSize{433, 377};
// A help file larger than this is not one: it is refused like a missing file
// rather than filling the memory.
constexpr std::streamsize kMaxHelpFileBytes = 16 * 1024 * 1024;

// Returns nullopt when the file is missing, cannot be opened, hits a hard read error or grows past
// kMaxHelpFileBytes; reaching the end sets failbit, which ends the loop after appending the last
// partial chunk.
std::optional<std::string> ReadWholeFile(const std::string& name) {
  if (!FileExists(name)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(bytes.size()) > kMaxHelpFileBytes) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

// Splits at carriage returns, dropping a line feed right after one, then decodes each line from
// CP1252, starts it with a space and ends it with CRLF; "a\r\nb" gives " a\r\n b\r\n", and empty
// input gives an empty string.
std::string HelpTextOf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16 + 2);
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\r', pos);
    if (end == std::string_view::npos) end = bytes.size();
    text += ' ';
    text += DecodeCp1252(bytes.substr(pos, end - pos));
    text += "\r\n";
    pos = end;
    if (pos < bytes.size()) {
      ++pos;  // the carriage return
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
  }
  return text;
}

frmHelp::frmHelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle("Help");
  setFont(sheetui::WindowFont());
  setFixedSize(kHelpSize);
  SetBackgroundPicture(this, ToolWindowBackground(kHelpSize));

  txtHelp = new QPlainTextEdit(this);
  txtHelp->setGeometry(8, 8, 417, 313);
  txtHelp->setReadOnly(true);
  txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtHelp->setStyleSheet(
      "QPlainTextEdit { color: rgb(255, 255, 255); background-color: rgb(0, 0, 0);"
      " border: 1px solid rgb(92, 62, 28); selection-background-color: rgb(40, 90, 140); }");

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(336, 328, 89, 41);
  cmdClose->setAutoDefault(false);
  StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmHelp::Form_Load() {
  LoadFile("help.txt");
}

void frmHelp::LoadFile(const std::string& strTextFile) {
  txtHelp->clear();
  helpText_.clear();
  if (std::optional<std::string> bytes = ReadWholeFile(strTextFile)) {
    helpText_ = HelpTextOf(*bytes);
  } else {
    helpText_ = "ERROR: " + strTextFile + " not found.";
  }
  // The box breaks lines at line feeds: the carriage returns stay in helpText_.
  QString shown = QString::fromStdString(helpText_);
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  txtHelp->setPlainText(shown);
}

// Hiding keeps the dialog and its loaded text for the next showing.
void frmHelp::cmdClose_Click() {
  hide();
}

}  // namespace korvath
