#include "gui/app/help_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "core/common/files.h"
#include "core/common/text.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kHelpSize{433, 377};

}  // namespace

std::string HelpTextOf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16 + 2);
  for (std::string_view line : SplitLines(bytes)) {
    text += ' ';
    text += DecodeCp1252(line);
    text += "\r\n";
  }
  return text;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle("Help");
  setFont(look::WindowFont());
  setFixedSize(kHelpSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kHelpSize); });

  txtHelp = new QPlainTextEdit(this);
  txtHelp->setGeometry(8, 8, 417, 313);
  txtHelp->setReadOnly(true);
  txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtHelp->setStyleSheet(look::FramedBoxStyleSheet("QPlainTextEdit", {}));

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(336, 328, 89, 41);
  cmdClose->setAutoDefault(false);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void HelpWindow::Form_Load() {
  LoadFile("help.txt");
}

void HelpWindow::LoadFile(const std::string& strTextFile) {
  txtHelp->clear();
  helpText_.clear();
  // A file too large to be a help file is refused like a missing one.
  if (std::optional<std::string> bytes = ReadWholeFile(strTextFile)) {
    helpText_ = HelpTextOf(*bytes);
  } else {
    helpText_ = "ERROR: " + strTextFile + " not found.";
  }
  // The box breaks lines at line feeds: the carriage returns stay in helpText_.
  QString shown = ToQ(helpText_);
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  txtHelp->setPlainText(shown);
}

void HelpWindow::cmdClose_Click() {
  hide();
}

}  // namespace korvath
