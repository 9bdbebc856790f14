// The dice roller window's layout: every control, where the table below puts
// it, and the menus. What the controls do is in dice_roller_window.cpp.
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/version.h"
#include "core/diceroller/dice_batch.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/diceroller/roll_history_model.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// Where each control sits in the panel that holds it, in pixels at 96 dots per
// inch, as the window was laid out: the quick buttons shown. picTop,
// picQuickButtons and picBottom sit in the window below its menu bar.
struct Place {
  std::string_view name;
  QRect rect;
};
constexpr Place kPlaces[] = {
    {"picTop", {0, 8, 177, 41}},
    {"lblDiceCode", {8, 0, 63, 17}},  // wide enough for its caption, up to the Clear button
    {"txtDiceCode", {8, 16, 113, 17}},
    {"cmdClearDiceCode", {72, 0, 33, 14}},
    {"lblRepeat", {128, 0, 57, 17}},
    {"txtRep", {128, 16, 41, 17}},

    // Three groups of ten buttons, five a row.
    {"picQuickButtons", {8, 56, 161, 169}},
    {"lblQuickGroup0", {0, 0, 161, 17}},
    {"cmdQuickCode0", {0, 16, 33, 17}},
    {"cmdQuickCode1", {32, 16, 33, 17}},
    {"cmdQuickCode2", {64, 16, 33, 17}},
    {"cmdQuickCode3", {96, 16, 33, 17}},
    {"cmdQuickCode4", {128, 16, 33, 17}},
    {"cmdQuickCode5", {0, 32, 33, 17}},
    {"cmdQuickCode6", {32, 32, 33, 17}},
    {"cmdQuickCode7", {64, 32, 33, 17}},
    {"cmdQuickCode8", {96, 32, 33, 17}},
    {"cmdQuickCode9", {128, 32, 33, 17}},
    {"lblQuickGroup1", {0, 56, 161, 17}},
    {"cmdQuickMD0", {0, 72, 33, 17}},
    {"cmdQuickMD1", {32, 72, 33, 17}},
    {"cmdQuickMD2", {64, 72, 33, 17}},
    {"cmdQuickMD3", {96, 72, 33, 17}},
    {"cmdQuickMD4", {128, 72, 33, 17}},
    {"cmdQuickMD5", {0, 88, 33, 17}},
    {"cmdQuickMD6", {32, 88, 33, 17}},
    {"cmdQuickMD7", {64, 88, 33, 17}},
    {"cmdQuickMD8", {96, 88, 33, 17}},
    {"cmdQuickMD9", {128, 88, 33, 17}},
    {"lblQuickGroup2", {0, 112, 161, 17}},
    {"cmdQuickBP0", {0, 128, 33, 17}},
    {"cmdQuickBP1", {32, 128, 33, 17}},
    {"cmdQuickBP2", {64, 128, 33, 17}},
    {"cmdQuickBP3", {96, 128, 33, 17}},
    {"cmdQuickBP4", {128, 128, 33, 17}},
    {"cmdQuickBP5", {0, 144, 33, 17}},
    {"cmdQuickBP6", {32, 144, 33, 17}},
    {"cmdQuickBP7", {64, 144, 33, 17}},
    {"cmdQuickBP8", {96, 144, 33, 17}},
    {"cmdQuickBP9", {128, 144, 33, 17}},

    // Below the quick buttons, or below picTop while they are hidden.
    {"picBottom", {0, 232, 177, 129}},
    {"lblResults", {8, 0, 41, 17}},
    {"txtResults", {8, 16, 73, 89}},
    {"cmdRollDice", {88, 8, 81, 41}},
    {"cmdQuit", {88, 64, 81, 41}},
    {"lblProgrammer", {8, 112, 161, 17}},
};

constexpr QRect PlaceOf(std::string_view name) {
  for (const Place& place : kPlaces)
    if (place.name == name) return place.rect;
  return {};  // not in the table: the layout test finds the control out of place
}

// The client area is as wide as picTop; at its tallest it reaches picBottom's
// bottom edge.
constexpr int kClientWidth = PlaceOf("picTop").width();
constexpr int kTallestContent = PlaceOf("picBottom").bottom() + 1;
// The gap between picBottom and the panel above it.
constexpr int kPanelGap = 7;
// The year of the credit line.
constexpr auto kCreditYear = QLatin1String("2026");

// `name` from the working folder as it is now, so that a later change of
// folder does not move it.
std::string AbsoluteName(const std::string& name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(name, error);
  return error ? name : path.string();
}

// `control` under its given name, at its place in the table.
template <typename Control>
Control* Placed(Control* control, std::string_view name) {
  control->setObjectName(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
  control->setGeometry(PlaceOf(name));
  return control;
}

QLabel* AddLabel(QWidget* parent, std::string_view name, const QString& text, const QColor& colour) {
  auto* label = Placed(new QLabel(text, parent), name);
  look::SetCaptionColour(label, colour);
  return label;
}

QLineEdit* AddBox(QWidget* parent, std::string_view name, int maxLength) {
  auto* box = Placed(new QLineEdit(parent), name);
  box->setMaxLength(maxLength);
  box->setStyleSheet(look::FramedBoxStyleSheet("QLineEdit", {.padded = true}));
  return box;
}

// A small button whose caption fills it, reached by Tab only.
QPushButton* AddSmallButton(QWidget* parent, std::string_view name) {
  auto* button = Placed(new QPushButton(parent), name);
  button->setFocusPolicy(Qt::TabFocus);
  look::StyleSmallButton(button);
  return button;
}

}  // namespace

DiceRollerWindow::DiceRollerWindow(Random& random, const std::string& savedCodesFile, QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      random_(random),
      historyModel_(new RollHistoryModel(history_, this)),
      savedCodesFile_(AbsoluteName(savedCodesFile)) {
  setObjectName(QStringLiteral("frmDice"));
  setWindowTitle(tr("Kobix"));
  setFont(look::WindowFont());

  content_ = new QWidget(this);
  look::SetBackgroundPicture(content_,
                             [] { return ToolWindowBackground(QSize(kClientWidth, kTallestContent)); });
  setCentralWidget(content_);

  buildTop();
  buildQuickButtons();
  buildBottom();
  buildMenus();
  buildCodeHint();

  // The window takes the size of the menu bar and the controls, no more; it
  // starts with the quick buttons hidden.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  showQuickButtons(false);
}

DiceRollerWindow::~DiceRollerWindow() = default;

void DiceRollerWindow::buildTop() {
  top_ = Placed(new QWidget(content_), "picTop");
  AddLabel(top_, "lblDiceCode", tr("Dice Code"), look::kLabelColour);
  diceCodeBox_ = AddBox(top_, "txtDiceCode", static_cast<int>(kDiceCodeBoxLength));
  connect(diceCodeBox_, &QLineEdit::textChanged, this, &DiceRollerWindow::diceCodeChanged);

  QAction* clear = AddCommand(this, "cmdClearDiceCode", tr("Clear"));
  connect(clear, &QAction::triggered, diceCodeBox_, &QLineEdit::clear);
  ShowOnButton(AddSmallButton(top_, "cmdClearDiceCode"), clear);

  AddLabel(top_, "lblRepeat", tr("Repeat"), look::kLabelColour);
  repeatBox_ = AddBox(top_, "txtRep", 4);
  repeatBox_->setText(QStringLiteral("1"));
}

void DiceRollerWindow::buildQuickButtons() {
  quickButtons_ = Placed(new QWidget(content_), "picQuickButtons");
  const QString headings[] = {tr("Quick Dice"), tr("Quick Multipliers/Divisors"),
                              tr("Quick Bonuses/Penalties")};
  for (size_t group = 0; group < std::size(headings); ++group)
    AddLabel(quickButtons_, "lblQuickGroup" + std::to_string(group), headings[group], look::kTitleColour);

  // A button's caption is what it adds to the code.
  auto add = [this](const char* group, size_t index, std::string_view code, auto append) {
    const std::string name = group + std::to_string(index);
    QAction* action = AddCommand(this, name.c_str(), ToQ(code));
    connect(action, &QAction::triggered, this, [this, append, text = ToQ(code)] { (this->*append)(text); });
    ShowOnButton(AddSmallButton(quickButtons_, name), action);
  };
  // Made index by index: Tab goes from a group's button to the one in the
  // same place in the next group.
  for (size_t i = 0; i < kQuickDice.size(); ++i) {
    add("cmdQuickCode", i, kQuickDice[i], &DiceRollerWindow::addQuickDie);
    add("cmdQuickMD", i, kQuickMultipliersDivisors[i], &DiceRollerWindow::addQuickModifier);
    add("cmdQuickBP", i, kQuickBonusesPenalties[i], &DiceRollerWindow::addQuickModifier);
  }
}

void DiceRollerWindow::buildBottom() {
  bottom_ = Placed(new QWidget(content_), "picBottom");
  AddLabel(bottom_, "lblResults", tr("Results"), look::kLabelColour);
  buildResults();

  rollDiceAction_ = AddCommand(this, "cmdRollDice", tr("Roll Dice"));
  connect(rollDiceAction_, &QAction::triggered, this, &DiceRollerWindow::rollDice);
  auto* roll = Placed(new QPushButton(bottom_), "cmdRollDice");
  ShowOnButton(roll, rollDiceAction_);
  look::StyleButton(roll, ButtonKind::RollDice);
  // Enter in the code or the repeat box rolls, as the button does.
  connect(diceCodeBox_, &QLineEdit::returnPressed, rollDiceAction_, &QAction::trigger);
  connect(repeatBox_, &QLineEdit::returnPressed, rollDiceAction_, &QAction::trigger);

  // Escape closes the window as "Close" does.
  QAction* close = AddCommand(this, "cmdQuit", tr("Close"));
  CloseOnEscape(close);
  connect(close, &QAction::triggered, this, &QWidget::hide);
  auto* quit = Placed(new QPushButton(bottom_), "cmdQuit");
  ShowOnButton(quit, close);
  look::StyleButton(quit, ButtonKind::Close);

  AddLabel(bottom_, "lblProgrammer", tr("%1 by %2").arg(kCreditYear, ToQ(kAuthorName)), look::kLabelColour);
}

void DiceRollerWindow::buildResults() {
  results_ = Placed(new QPlainTextEdit(bottom_), "txtResults");
  results_->setReadOnly(true);
  results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // One result a line: a result wider than the box scrolls sideways rather
  // than wrapping into what would read as a second roll.
  results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  results_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With each die shown a line outgrows the box: pointing at it shows it whole.
  results_->viewport()->installEventFilter(this);
  look::SetScrollBarLook(results_->verticalScrollBar());
  look::SetScrollBarLook(results_->horizontalScrollBar());
  results_->setStyleSheet(look::FramedBoxStyleSheet("QPlainTextEdit", {}));
}

void DiceRollerWindow::buildMenus() {
  look::SetMenuBarLook(menuBar());

  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* quit = AddCommand(this, "mnuFileQuit", tr("&Close"));
  connect(quit, &QAction::triggered, this, &QWidget::hide);
  file->addAction(quit);

  QMenu* options = menuBar()->addMenu(tr("&Options"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  quickButtonsAction_ = AddCommand(this, "mnuOptionsQuickButtons", tr("&Show Quick Buttons"));
  connect(quickButtonsAction_, &QAction::triggered, this, &DiceRollerWindow::toggleQuickButtons);
  options->addAction(quickButtonsAction_);
  // Below the first entry, which keeps its place.
  QAction* odds = AddCommand(this, "mnuOptionsOdds", tr("&Odds..."));
  connect(odds, &QAction::triggered, this, &DiceRollerWindow::oddsRequested);
  options->addAction(odds);
  showDiceAction_ = AddCommand(this, "mnuOptionsShowDice", tr("Show Each &Die"));
  showDiceAction_->setCheckable(true);
  // Takes effect from the next batch: the results shown stay as rolled.
  showDiceAction_->setToolTip(tr("Write the dice of each roll beside its result: 13 [6 5 2 (1)]"));
  options->addAction(showDiceAction_);
  buildHistoryAndCodeMenus(options);
}

void DiceRollerWindow::buildHistoryAndCodeMenus(QMenu* options) {
  options_ = options;
  options->addSeparator();
  QAction* history =
      AddCommand(this, "mnuOptionsHistory", tr("&History..."), QKeySequence(Qt::CTRL | Qt::Key_H));
  history->setToolTip(tr("Every roll of this run, newest first (Ctrl+H)"));
  connect(history, &QAction::triggered, this, &DiceRollerWindow::showHistory);
  options->addAction(history);

  options->addSeparator();
  saveCodeAction_ = AddCommand(this, "mnuOptionsSaveCode", tr("Save &Code..."));
  // The literal is split after the quote: lupdate reads \u201c followed by a
  // letter that is a hex digit as one longer escape, and the text then matches
  // no translation.
  saveCodeAction_->setToolTip(
      tr("Keep the code under a name, as in \u201c"
         "Fireball: 8d6\u201d"));
  saveCodeAction_->setEnabled(false);
  connect(saveCodeAction_, &QAction::triggered, this, &DiceRollerWindow::saveCode);
  connect(diceCodeBox_, &QLineEdit::textChanged, saveCodeAction_,
          [this](const QString& code) { saveCodeAction_->setEnabled(!code.trimmed().isEmpty()); });
  options->addAction(saveCodeAction_);
  // The saved codes follow it, as read when the menu opens.
  skippedCodesAction_ = AddCommand(this, "mnuOptionsSkippedCodes", QString());
  connect(skippedCodesAction_, &QAction::triggered, this, &DiceRollerWindow::showSkippedCodeLines);
  skippedCodesAction_->setVisible(false);
  options->addAction(skippedCodesAction_);
  connect(options, &QMenu::aboutToShow, this, &DiceRollerWindow::readSavedCodes);
}

void DiceRollerWindow::buildCodeHint() {
  // Under everything else: the window grows by it while it shows, and no
  // control moves.
  codeHint_ = new QLabel(this);
  codeHint_->setObjectName(QStringLiteral("lblCodeHint"));
  look::SetCaptionColour(codeHint_, look::kTitleColour);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(codeHint_, 1);
  statusBar()->hide();
  connect(diceCodeBox_, &QLineEdit::textChanged, this, &DiceRollerWindow::hideCodeHint);
  // Where a code cannot be read shows once typing pauses, before Roll.
  typedCheck_.setSingleShot(true);
  typedCheck_.setInterval(kTypedCheckMilliseconds);
  connect(diceCodeBox_, &QLineEdit::textChanged, &typedCheck_, qOverload<>(&QTimer::start));
  connect(&typedCheck_, &QTimer::timeout, this, &DiceRollerWindow::checkTypedCode);
}

void DiceRollerWindow::showQuickButtons(bool show) {
  quickButtons_->setVisible(show);
  const QWidget* above = show ? quickButtons_ : top_;
  bottom_->move(bottom_->x(), above->y() + above->height() + kPanelGap);
  quickButtonsAction_->setText(show ? tr("&Hide Quick Buttons") : tr("&Show Quick Buttons"));
  fitHeight();
}

void DiceRollerWindow::fitHeight() {
  content_->setFixedSize(kClientWidth, bottom_->y() + bottom_->height());
  layout()->activate();
}

}  // namespace korvath
