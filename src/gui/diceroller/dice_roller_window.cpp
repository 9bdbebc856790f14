#include "gui/diceroller/dice_roller_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolTip>
#include <optional>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/common/version.h"
#include "core/dice/notation.h"
#include "core/diceroller/dice_batch.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr const char* kShowQuickButtons = "&Show Quick Buttons";
constexpr const char* kHideQuickButtons = "&Hide Quick Buttons";
// The year of the credit line.
constexpr const char* kCreditYear = "2026";
// The gap between picBottom and the panel above it.
constexpr int kPanelGap = 7;
// The tallest layout, quick buttons shown: picBottom from 232 to 361.
constexpr int kTallestContent = 232 + 129;

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  look::SetCaptionColour(label, colour);
  return label;
}

QLineEdit* AddBox(QWidget* parent, const QRect& place, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(place);
  box->setMaxLength(maxLength);
  box->setStyleSheet(look::FramedBoxStyleSheet("QLineEdit", {.padded = true}));
  return box;
}

// A small button whose caption fills it, reached by Tab only.
QPushButton* AddSmallButton(QWidget* parent, const QString& caption, const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(place);
  button->setFocusPolicy(Qt::TabFocus);
  look::StyleSmallButton(button);
  return button;
}

}  // namespace

DiceRollerWindow::DiceRollerWindow(Random& random, QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), random_(random) {
  setWindowTitle("Kobix");
  setFont(look::WindowFont());

  content_ = new QWidget(this);
  look::SetBackgroundPicture(content_,
                             [] { return ToolWindowBackground(QSize(kClientWidth, kTallestContent)); });
  setCentralWidget(content_);

  BuildTop(content_);
  BuildQuickButtons(content_);
  BuildBottom(content_);
  BuildMenus();

  // The hint about a code that cannot be read, under everything else: the
  // window grows by it while it shows, and no control moves.
  lblCodeHint = new QLabel(this);
  lblCodeHint->setObjectName("lblCodeHint");
  look::SetCaptionColour(lblCodeHint, look::kTitleColour);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(lblCodeHint, 1);
  statusBar()->hide();
  connect(txtDiceCode, &QLineEdit::textChanged, this, [this] { ShowCodeHint(QString(), {}, 0); });

  // Escape closes the window as "Close" does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdQuit_Click(); });

  // The window takes the size of the menu bar and the controls, no more.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FitHeight();
}

DiceRollerWindow::~DiceRollerWindow() = default;

void DiceRollerWindow::BuildTop(QWidget* content) {
  picTop = new QWidget(content);
  picTop->setGeometry(0, 8, 177, 41);
  // Wide enough for its caption in this font, up to the Clear button.
  lblDiceCode = AddLabel(picTop, "Dice Code", QRect(8, 0, 63, 17), look::kLabelColour);
  txtDiceCode = AddBox(picTop, QRect(8, 16, 113, 17), 250);
  connect(txtDiceCode, &QLineEdit::textChanged, this,
          [this](const QString& code) { emit DiceCodeChanged(code); });
  cmdClearDiceCode = AddSmallButton(picTop, "Clear", QRect(72, 0, 33, 14));
  connect(cmdClearDiceCode, &QPushButton::clicked, this, [this] { cmdClearDiceCode_Click(); });
  lblRepeat = AddLabel(picTop, "Repeat", QRect(128, 0, 57, 17), look::kLabelColour);
  txtRep = AddBox(picTop, QRect(128, 16, 41, 17), 4);
  txtRep->setText("1");
}

void DiceRollerWindow::BuildQuickButtons(QWidget* content) {
  picQuickButtons = new QWidget(content);
  picQuickButtons->setGeometry(8, 56, 161, 169);
  picQuickButtons->hide();

  const char* headings[] = {"Quick Dice", "Quick Multipliers/Divisors", "Quick Bonuses/Penalties"};
  for (int group = 0; group < 3; ++group)
    lblQuickGroup[group] =
        AddLabel(picQuickButtons, headings[group], QRect(0, 56 * group, 161, 17), look::kTitleColour);

  // In each group, indexes 0 to 4 are the first row and 5 to 9 the second.
  auto place = [](int group, int index) {
    return QRect(32 * (index % 5), 56 * group + 16 + 16 * (index / 5), 33, 17);
  };
  for (int i = 0; i < 10; ++i) {
    cmdQuickCode[i] = AddSmallButton(picQuickButtons, ToQ(kQuickDice[i]), place(0, i));
    connect(cmdQuickCode[i], &QPushButton::clicked, this, [this, i] { cmdQuickCode_Click(i); });
    cmdQuickMD[i] = AddSmallButton(picQuickButtons, ToQ(kQuickMultipliersDivisors[i]), place(1, i));
    connect(cmdQuickMD[i], &QPushButton::clicked, this, [this, i] { cmdQuickMD_Click(i); });
    cmdQuickBP[i] = AddSmallButton(picQuickButtons, ToQ(kQuickBonusesPenalties[i]), place(2, i));
    connect(cmdQuickBP[i], &QPushButton::clicked, this, [this, i] { cmdQuickBP_Click(i); });
  }
}

void DiceRollerWindow::BuildBottom(QWidget* content) {
  picBottom = new QWidget(content);
  picBottom->setGeometry(0, 232, 177, 129);
  lblResults = AddLabel(picBottom, "Results", QRect(8, 0, 41, 17), look::kLabelColour);

  txtResults = new QPlainTextEdit(picBottom);
  txtResults->setGeometry(8, 16, 73, 89);
  txtResults->setReadOnly(true);
  txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // One result a line: a result wider than the box scrolls sideways rather
  // than wrapping into what would read as a second roll.
  txtResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  txtResults->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With each die shown a line outgrows the box: pointing at it shows it whole.
  txtResults->viewport()->installEventFilter(this);
  look::SetScrollBarLook(txtResults->verticalScrollBar());
  look::SetScrollBarLook(txtResults->horizontalScrollBar());
  txtResults->setStyleSheet(look::FramedBoxStyleSheet("QPlainTextEdit", {}));

  cmdRollDice = new QPushButton("Roll Dice", picBottom);
  cmdRollDice->setGeometry(88, 8, 81, 41);
  look::StyleButton(cmdRollDice, ButtonKind::RollDice);
  connect(cmdRollDice, &QPushButton::clicked, this, [this] { cmdRollDice_Click(); });
  // Enter in the code or the repeat box rolls, as the button does.
  connect(txtDiceCode, &QLineEdit::returnPressed, this, [this] { cmdRollDice_Click(); });
  connect(txtRep, &QLineEdit::returnPressed, this, [this] { cmdRollDice_Click(); });

  cmdQuit = new QPushButton("Close", picBottom);
  cmdQuit->setGeometry(88, 64, 81, 41);
  look::StyleButton(cmdQuit, ButtonKind::Close);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });

  lblProgrammer = AddLabel(picBottom, "by...", QRect(8, 112, 161, 17), look::kLabelColour);
}

void DiceRollerWindow::BuildMenus() {
  look::SetMenuBarLook(menuBar());

  mnuFile = menuBar()->addMenu("&File");
  mnuFileQuit = mnuFile->addAction("&Close");
  connect(mnuFileQuit, &QAction::triggered, this, [this] { mnuFileQuit_Click(); });

  mnuOptions = menuBar()->addMenu("&Options");
  mnuOptionsQuickButtons = mnuOptions->addAction(kShowQuickButtons);
  connect(mnuOptionsQuickButtons, &QAction::triggered, this, [this] { mnuOptionsQuickButtons_Click(); });
  // Below the existing entry, which keeps its place.
  mnuOptionsOdds = mnuOptions->addAction("&Odds...");
  connect(mnuOptionsOdds, &QAction::triggered, this, [this] { mnuOptionsOdds_Click(); });
  mnuOptionsShowDice = mnuOptions->addAction("Show Each &Die");
  mnuOptionsShowDice->setCheckable(true);
  // Takes effect from the next batch: the results shown stay as rolled.
  mnuOptionsShowDice->setToolTip("Write the dice of each roll beside its result: 13 [6 5 2 (1)]");
}

void DiceRollerWindow::Form_Load() {
  mnuOptionsQuickButtons->setText(kHideQuickButtons);
  mnuOptionsQuickButtons_Click();
  lblProgrammer->setText(QString(kCreditYear) + " by " + kAuthorName);
}

void DiceRollerWindow::cmdClearDiceCode_Click() {
  txtDiceCode->clear();
}

void DiceRollerWindow::cmdQuickCode_Click(int index) {
  txtDiceCode->setText(ToQ(AppendQuickDie(FromQ(txtDiceCode->text()), kQuickDice.at(index))));
}

void DiceRollerWindow::cmdQuickMD_Click(int index) {
  txtDiceCode->setText(
      ToQ(AppendQuickModifier(FromQ(txtDiceCode->text()), kQuickMultipliersDivisors.at(index))));
}

void DiceRollerWindow::cmdQuickBP_Click(int index) {
  txtDiceCode->setText(
      ToQ(AppendQuickModifier(FromQ(txtDiceCode->text()), kQuickBonusesPenalties.at(index))));
}

void DiceRollerWindow::cmdRollDice_Click() {
  look::BusyPointer busy;
  RollDiceBatch();
}

QString DiceRollerWindow::DiceCode() const {
  return txtDiceCode->text();
}

void DiceRollerWindow::RollDiceBatch() {
  txtResults->clear();
  const QString code = txtDiceCode->text();
  // With each die shown, the same draws give the same results.
  std::vector<std::string> dice;
  const bool showDice = mnuOptionsShowDice->isChecked();
  BatchFailures failures;
  std::vector<int32_t> results =
      RollDiceResults(FromQ(code), FromQ(txtRep->text()), random_, showDice ? &dice : nullptr, &failures);
  txtResults->setPlainText(ToQ(BatchResultsText(results, showDice ? &dice : nullptr)));
  ShowCodeHint(code, failures, static_cast<int32_t>(results.size()));
  lastBatchCode_ = code;
  lastBatch_ = std::move(results);
  emit BatchRolled(code, lastBatch_);
}

void DiceRollerWindow::ShowCodeHint(const QString& code, const BatchFailures& failures, int32_t rolls) {
  const std::string text = FromQ(code);
  const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(text);
  if (!unread && failures.first) {
    // The rules count a failed term 0; the hint says that this happened.
    // The longest of these that the hint line holds; its tip says it all.
    const QStringList said =
        rolls == 1 ? QStringList{"A term failed and counted 0", "A term failed"}
                   : QStringList{QString("A term failed in %1 of %2 rolls")
                                     .arg(LocalCount(failures.rolls), LocalCount(rolls)),
                                 QString("A term failed in %1 rolls").arg(LocalCount(failures.rolls)),
                                 "A term failed"};
    // The line is as wide as the window, less the status bar's margins,
    // whether or not it shows yet.
    const int room = width() - 12;
    QString where = said.back();
    for (const QString& text : said)
      if (lblCodeHint->fontMetrics().horizontalAdvance(text) <= room) {
        where = text;
        break;
      }
    const QString why = ToQ(DiceFailureText(text, *failures.first));
    lblCodeHint->setText(where);
    lblCodeHint->setToolTip("In \u201c" + code + "\u201d, " + why +
                            ".\nThe rules count a term that fails as 0; the other terms still count.");
    lblCodeHint->setAccessibleName(where);
    lblCodeHint->setAccessibleDescription(why);
    statusBar()->show();
    FitHeight();
    return;
  }
  if (!unread) {
    if (!statusBar()->isHidden()) {
      statusBar()->hide();
      FitHeight();
    }
    lblCodeHint->clear();
    lblCodeHint->setToolTip(QString());
    return;
  }
  QString where;
  if (unread->reason == UnreadDiceCode::kTooLong)
    where = "Cannot be read: too long";
  else if (unread->position >= text.size())
    where = "Cannot be read at the end";
  else
    where = QString("Cannot be read at character %1").arg(DiceCodeCharacterNumber(text, unread->position));
  lblCodeHint->setText(where);
  const QString why = ToQ(UnreadDiceCodeText(text, *unread));
  lblCodeHint->setToolTip("The code cannot be read " + why +
                          ".\nThe results are the rules' own: what cannot be read counts nothing.");
  lblCodeHint->setAccessibleName(where);
  lblCodeHint->setAccessibleDescription(why);
  statusBar()->show();
  FitHeight();
}

void DiceRollerWindow::mnuOptionsQuickButtons_Click() {
  if (mnuOptionsQuickButtons->text() == kShowQuickButtons) {
    picQuickButtons->show();
    picBottom->move(picBottom->x(), picQuickButtons->y() + picQuickButtons->height() + kPanelGap);
    mnuOptionsQuickButtons->setText(kHideQuickButtons);
  } else {
    picQuickButtons->hide();
    picBottom->move(picBottom->x(), picTop->y() + picTop->height() + kPanelGap);
    mnuOptionsQuickButtons->setText(kShowQuickButtons);
  }
  FitHeight();
}

void DiceRollerWindow::mnuOptionsOdds_Click() {
  emit OddsRequested();
}

int DiceRollerWindow::DesignOuterHeight() const {
  return picBottom->y() + picBottom->height() + kFrameAllowance;
}

void DiceRollerWindow::FitHeight() {
  content_->setFixedSize(kClientWidth, picBottom->y() + picBottom->height());
  layout()->activate();
}

void DiceRollerWindow::cmdQuit_Click() {
  hide();
}

void DiceRollerWindow::mnuFileQuit_Click() {
  hide();
}

bool DiceRollerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtResults->viewport() && event->type() == QEvent::ToolTip) {
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    const QString line = mnuOptionsShowDice->isChecked() ? ResultLineAt(at) : QString();
    if (line.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), line, txtResults->viewport());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

QString DiceRollerWindow::ResultLineAt(QPoint at) const {
  const QTextCursor cursor = txtResults->cursorForPosition(at);
  // Only a line under the pointer, not the nearest one below the text.
  if (!txtResults->cursorRect(cursor).adjusted(-1000, -2, 1000, 2).contains(at)) return {};
  return cursor.block().text();
}

void DiceRollerWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace korvath
