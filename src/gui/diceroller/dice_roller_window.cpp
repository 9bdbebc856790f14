// What the dice roller window's controls do. Its layout is in
// dice_roller_window_layout.cpp.
#include "gui/diceroller/dice_roller_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolTip>
#include <optional>
#include <string>
#include <vector>

#include "core/dice/notation.h"
#include "core/diceroller/dice_batch.h"
#include "gui/diceroller/roll_history_model.h"
#include "gui/diceroller/roll_history_window.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/window_placement.h"

namespace korvath {

QString DiceRollerWindow::diceCode() const {
  return diceCodeBox_->text();
}

void DiceRollerWindow::addQuickDie(const QString& die) {
  // AppendQuickDie builds the new code from the box's text and the button's caption. Setting the
  // box fires textChanged, which hides any hint and restarts the typed-code check.
  diceCodeBox_->setText(ToQ(AppendQuickDie(FromQ(diceCodeBox_->text()), FromQ(die))));
}

void DiceRollerWindow::addQuickModifier(const QString& modifier) {
  diceCodeBox_->setText(ToQ(AppendQuickModifier(FromQ(diceCodeBox_->text()), FromQ(modifier))));
}

void DiceRollerWindow::toggleQuickButtons() {
  // isHidden() is true while the buttons are hidden, so each call flips them. showQuickButtons
  // also moves picBottom and refits the window.
  showQuickButtons(quickButtons_->isHidden());
}

void DiceRollerWindow::rollDice() {
  look::BusyPointer busy;
  // Cleared before rolling, so the box never shows the previous batch beside this one.
  results_->clear();
  const QString code = diceCodeBox_->text();
  // With each die shown, the same draws give the same results.
  std::vector<std::string> dice;
  // Read once, so the roll and the results text agree on whether dice are written.
  const bool showDice = showDiceAction_->isChecked();
  BatchFailures failures;
  std::vector<int32_t> results =
      RollDiceResults(FromQ(code), FromQ(repeatBox_->text()), random_, showDice ? &dice : nullptr, &failures);
  results_->setPlainText(ToQ(BatchResultsText(results, showDice ? &dice : nullptr)));

  // The roll has just looked at this same code, so a check still pending would only repeat it.
  typedCheck_.stop();
  // A code that cannot be read outranks a failed term; with neither, any earlier hint goes.
  if (const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(FromQ(code)))
    showUnreadHint(code, *unread);
  else if (failures.first)
    showFailureHint(code, failures, static_cast<int32_t>(results.size()));
  else
    hideCodeHint();

  // dice is moved into the batch here and not used after. results stays in use until it is moved
  // into lastBatch_ below.
  RolledBatch batch = MakeRolledBatch(FromQ(code), results, std::move(dice));
  batch.failedRolls = failures.rolls;
  batch.firstFailure = failures.first;
  historyModel_->add(std::move(batch));

  // Stored before the emit, so a slot that calls lastBatch() or lastBatchCode() sees this batch.
  lastBatchCode_ = code;
  lastBatch_ = std::move(results);
  emit batchRolled(code, lastBatch_);
}

void DiceRollerWindow::checkTypedCode() {
  const QString code = diceCodeBox_->text();
  // Only shows a hint. A readable code needs nothing here, since textChanged already hid the hint.
  if (const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(FromQ(code)))
    showUnreadHint(code, *unread);
}

void DiceRollerWindow::showHistory() {
  // Made on the first call and kept; later calls only bring it forward.
  if (historyWindow_ == nullptr) {
    historyWindow_ = new RollHistoryWindow(*historyModel_, this);
    // Beside the roller the first time, where the screen has room, clear of
    // the other windows shown; the player may move it after.
    QList<QRect> taken;
    // The frames of the other visible top-level windows, which the placement avoids.
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window != this) taken.append(window->frameGeometry());
    // With no screen, an empty area goes to PlaceBeside.
    const QRect screenArea = screen() != nullptr ? screen()->availableGeometry() : QRect();
    historyWindow_->move(
        PlaceBeside(frameGeometry(), historyWindow_->frameGeometry().size(), screenArea, taken));
  }
  historyWindow_->show();
  historyWindow_->raise();
  historyWindow_->activateWindow();
}

void DiceRollerWindow::showUnreadHint(const QString& code, const UnreadDiceCode& unread) {
  const std::string text = FromQ(code);
  QString where;
  // Say the code is "2d6+" of 4 bytes and the unread position is 4: since 4 >= 4, the hint says
  // "at the end".
  if (unread.reason == UnreadDiceCode::kTooLong)
    where = tr("Cannot be read: too long");
  else if (unread.position >= text.size())
    where = tr("Cannot be read at the end");
  else
    where = tr("Cannot be read at character %1").arg(DiceCodeCharacterNumber(text, unread.position));
  const QString why = ToQ(UnreadDiceCodeText(text, unread));
  showCodeHint(
      where,
      tr("The code cannot be read %1.\nThe results are the rules' own: what cannot be read counts nothing.")
          .arg(why),
      why);
}

void DiceRollerWindow::showFailureHint(const QString& code, const BatchFailures& failures, int32_t rolls) {
  // The rules count a failed term 0; the hint says that this happened.
  // The longest of these that the hint line holds; its tip says it all.
  const QStringList said =
      rolls == 1
          ? QStringList{tr("A term failed and counted 0"), tr("A term failed")}
          : QStringList{
                tr("A term failed in %1 of %2 rolls").arg(LocalCount(failures.rolls), LocalCount(rolls)),
                tr("A term failed in %1 rolls").arg(LocalCount(failures.rolls)), tr("A term failed")};
  // The line is as wide as the window, less the status bar's margins,
  // whether or not it shows yet.
  const int room = width() - 12;
  // The last entry is the shortest and is used if none fits. With 3 failures in 10 rolls, "in 3 of
  // 10 rolls" is tried first, then "in 3 rolls".
  QString where = said.back();
  for (const QString& text : said)
    if (codeHint_->fontMetrics().horizontalAdvance(text) <= room) {
      where = text;
      break;
    }
  // failures.first is only dereferenced here, and rollDice calls this only when it is set.
  const QString why = ToQ(DiceFailureText(FromQ(code), *failures.first));
  showCodeHint(
      where,
      tr("In \u201c%1\u201d, %2.\nThe rules count a term that fails as 0; the other terms still count.")
          .arg(code, why),
      why);
}

void DiceRollerWindow::showCodeHint(const QString& text, const QString& tip, const QString& why) {
  codeHint_->setText(text);
  codeHint_->setToolTip(tip);
  // Screen readers get the same short text, with the reason as the description.
  codeHint_->setAccessibleName(text);
  codeHint_->setAccessibleDescription(why);
  statusBar()->show();
  // Called after the status bar shows, so the fitted height includes it.
  fitHeight();
}

void DiceRollerWindow::hideCodeHint() {
  // Refits only when the bar was showing. The text and tip are cleared either way.
  if (!statusBar()->isHidden()) {
    statusBar()->hide();
    fitHeight();
  }
  codeHint_->clear();
  codeHint_->setToolTip(QString());
}

bool DiceRollerWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every tooltip event on the viewport ends here with true, so the box shows no tip but this one.
  if (watched == results_->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString line = showDiceAction_->isChecked() ? resultLineAt(help->pos()) : QString();
    if (line.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), line, results_->viewport());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

QString DiceRollerWindow::resultLineAt(QPoint at) const {
  const QTextCursor cursor = results_->cursorForPosition(at);
  // Only a line under the pointer, not the nearest one below the text.
  if (!results_->cursorRect(cursor).adjusted(-1000, -2, 1000, 2).contains(at)) return {};
  return cursor.block().text();
}

void DiceRollerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Each showing reads the file again.
  readSavedCodes();
}

void DiceRollerWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window alive; hiding it keeps its code and results.
  event->ignore();
  hide();
}

}  // namespace korvath
