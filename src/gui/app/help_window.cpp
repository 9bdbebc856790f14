/*
 * Builds the help window and fills its read-only box from help.txt in the working folder during
 * construction. HelpTextOf turns the file's bytes into lines each prefixed by a space and ended by
 * CR LF; ReadHelpFile keeps that text in helpText_ and shows a copy with line feeds only. The
 * Close action, also bound to Escape, hides the window, so the text stays loaded for the next
 * showing.
 */
#include "gui/app/help_window.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "core/common/files.h"
#include "core/common/text.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/backgrounds.h"
#include "gui/toolkit/button_look.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/fonts.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/style_sheets.h"
#include "gui/toolkit/twips.h"

namespace korvath {

namespace {

// The window and its controls where they stand, in twips.
constexpr GivenPlace kPlaces[] = {
    {"frmHelp", 0, 0, 6495, 5655},
    {"txtHelp", 120, 120, 6255, 4695},
    {"cmdClose", 5040, 4920, 1335, 615},
};

}  // namespace

std::span<const GivenPlace> HelpWindow::Places() {
  return kPlaces;
}

std::string HelpTextOf(std::string_view bytes) {
  std::string text;
  // Reserves a little over the input's size for the space and CR LF added per line; it is only a
  // hint, and the string still grows if decoding or many short lines need more.
  text.reserve(bytes.size() + bytes.size() / 16 + 2);
  for (std::string_view line : SplitLines(bytes)) {
    text += ' ';
    // Each line is decoded on its own; Windows-1252 uses one byte per character, so splitting
    // before decoding cannot cut a character in two.
    text += DecodeCp1252(line);
    text += "\r\n";
  }
  return text;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(tr("Help"));
  setFont(look::WindowFont());
  look::SetBackgroundPicture(this, [this] { return ToolWindowBackground(size()); });

  textBox_ = new QPlainTextEdit(this);
  textBox_->setObjectName(QStringLiteral("txtHelp"));
  textBox_->setReadOnly(true);
  textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lines wrap at the box's width, which is why the horizontal scroll bar is off.
  textBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  textBox_->setStyleSheet(look::FramedBoxStyleSheet("QPlainTextEdit", {}));

  close_ = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(close_);
  connect(close_, &QAction::triggered, this, &HelpWindow::hide);
  auto* closeButton = new QPushButton(this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  // Without autoDefault the button does not become the dialog's default, so Enter does not press
  // Close.
  closeButton->setAutoDefault(false);
  look::StyleButton(closeButton, ButtonKind::Close);
  ShowOnButton(closeButton, close_);

  PlaceControls(*this, kPlaces);
  // ReadHelpFile writes into textBox_, which must already exist.
  ReadHelpFile("help.txt");
}

void HelpWindow::ReadHelpFile(const std::string& fileName) {
  // A file too large to be a help file is refused like a missing one.
  if (std::optional<std::string> bytes = ReadWholeFile(fileName))
    helpText_ = HelpTextOf(*bytes);
  else
    helpText_ = FromQ(tr("ERROR: %1 not found.").arg(ToQ(fileName)));
  // The box breaks lines at line feeds: the carriage returns stay in helpText_.
  QString shown = ToQ(helpText_);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // After CR LF pairs become LF, any lone CR also becomes a line break: "a\r\nb\rc" shows as three
  // lines.
  shown.replace(u'\r', u'\n');
  textBox_->setPlainText(shown);
}

}  // namespace korvath
