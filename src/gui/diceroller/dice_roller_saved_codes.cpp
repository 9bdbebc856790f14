// The dice roller's saved codes: "Save Code..." names the code in the box and
// keeps it in the saved codes file; the Options menu lists the codes saved
// there, the first nine on Ctrl+1 to Ctrl+9. The file is read again each time
// the window shows and the menu opens, so that a code saved by hand counts.
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <string>

#include "core/diceroller/saved_codes.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The codes that have a key: Ctrl+1 to Ctrl+9.
constexpr int kCodesOnKeys = 9;
// The skipped lines a message lists at most; it counts the rest.
constexpr size_t kSkippedLinesListed = 10;

// A menu shows "&" as the mark of the Alt letter: a name's own is doubled.
QString MenuText(const QString& text) {
  QString doubled = text;
  return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

void DiceRollerWindow::readSavedCodes() {
  SavedCodesFile file = ReadSavedCodesFile(savedCodesFile_);
  const bool changed = !savedCodesRead_ || file.bytes != savedCodes_.bytes || file.error != savedCodes_.error;
  if (!changed) return;
  savedCodes_ = std::move(file);
  savedCodesRead_ = true;
  listSavedCodes();
  noteSavedCodesProblems();
}

void DiceRollerWindow::listSavedCodes() {
  qDeleteAll(savedCodeActions_);
  savedCodeActions_.clear();
  const std::vector<SavedCode>& codes = savedCodes_.codes.codes;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string name = "mnuOptionsSavedCode" + std::to_string(number);
    const QString text = MenuText(ToQ(codes[i].name) + QStringLiteral(": ") + ToQ(codes[i].code));
    // The first nine have their number as their Alt letter and their key.
    QAction* action = number <= kCodesOnKeys
                          ? AddCommand(this, name.c_str(), QStringLiteral("&%1 %2").arg(number).arg(text),
                                       QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number)))
                          : AddCommand(this, name.c_str(), text);
    connect(action, &QAction::triggered, this, [this, i] { useSavedCode(static_cast<int>(i)); });
    options_->insertAction(skippedCodesAction_, action);
    savedCodeActions_.append(action);
  }

  const bool problems = savedCodes_.error || savedCodes_.codes.skippedCount > 0;
  skippedCodesAction_->setVisible(problems);
  if (savedCodes_.error)
    skippedCodesAction_->setText(tr("Why %1 Cannot Be &Read...").arg(ToQ(kSavedCodesFileName)));
  else
    skippedCodesAction_->setText(tr("&Lines Skipped in %1...").arg(ToQ(kSavedCodesFileName)));
}

void DiceRollerWindow::useSavedCode(int index) {
  const std::vector<SavedCode>& codes = savedCodes_.codes.codes;
  if (index < 0 || static_cast<size_t>(index) >= codes.size()) return;
  diceCodeBox_->setText(ToQ(codes[static_cast<size_t>(index)].code));
  diceCodeBox_->setFocus();
}

QString DiceRollerWindow::savedCodesProblems() const {
  if (savedCodes_.error) return ToQ(*savedCodes_.error);
  const SavedCodes& codes = savedCodes_.codes;
  if (codes.skippedCount == 0) return {};
  QStringList lines;
  lines << tr("These lines of %1 are skipped:").arg(ToQ(savedCodesFile_));
  for (size_t i = 0; i < codes.skipped.size() && i < kSkippedLinesListed; ++i) {
    const SkippedCodeLine& skipped = codes.skipped[i];
    lines << tr("line %1: %2 (\u201c%3\u201d)")
                 .arg(static_cast<qulonglong>(skipped.line))
                 .arg(ToQ(skipped.reason), ToQ(skipped.written));
  }
  if (codes.skippedCount > kSkippedLinesListed)
    lines << tr("and %1 more lines").arg(static_cast<qulonglong>(codes.skippedCount - kSkippedLinesListed));
  lines << tr("Every other line counts. Mend the file by hand: one \u201cname: code\u201d a line.");
  return lines.join(QLatin1Char('\n'));
}

void DiceRollerWindow::noteSavedCodesProblems() {
  const QString problems = savedCodesProblems();
  if (problems.isEmpty() || problems == notedProblems_) return;
  notedProblems_ = problems;
  // Told once in the hint line, its tip saying it all; the Options menu has
  // it for as long as it lasts.
  const QString file = ToQ(kSavedCodesFileName);
  const size_t skipped = savedCodes_.codes.skippedCount;
  QString said;
  if (savedCodes_.error)
    said = tr("%1 cannot be read").arg(file);
  else if (skipped == 1)
    said = tr("%1: a line skipped").arg(file);
  else
    said = tr("%1: %2 lines skipped").arg(file, LocalCount(static_cast<long long>(skipped)));
  showCodeHint(said, problems, problems);
}

void DiceRollerWindow::showSkippedCodeLines() {
  const QString problems = savedCodesProblems();
  if (problems.isEmpty()) return;
  QMessageBox box(QMessageBox::Warning, tr("Saved Codes"), problems, QMessageBox::Ok, this);
  box.exec();
}

QString DiceRollerWindow::askCodeName(const QString& code) {
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("dlgSaveCode"));
  dialog.setWindowTitle(tr("Save Code"));
  dialog.setLabelText(tr("Name for the code %1:").arg(code));
  dialog.setTextEchoMode(QLineEdit::Normal);
  // A code saved before offers its name.
  for (const SavedCode& saved : savedCodes_.codes.codes)
    if (ToQ(saved.code) == code) {
      dialog.setTextValue(ToQ(saved.name));
      break;
    }
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return {};
    QString name = dialog.textValue().trimmed();
    const std::optional<std::string> problem = SavedCodeNameProblem(FromQ(name));
    if (!problem) return name;
    QMessageBox box(QMessageBox::Warning, tr("Save Code"),
                    tr("\u201c%1\u201d cannot name a code: %2.").arg(name, ToQ(*problem)), QMessageBox::Ok,
                    this);
    box.exec();
  }
}

void DiceRollerWindow::saveCode() {
  const QString code = diceCodeBox_->text().trimmed();
  if (const std::optional<std::string> problem = SavedCodeProblem(FromQ(code))) {
    QMessageBox box(QMessageBox::Warning, tr("Save Code"),
                    tr("This code cannot be saved: %1.").arg(ToQ(*problem)), QMessageBox::Ok, this);
    box.exec();
    return;
  }
  readSavedCodes();
  const QString name = askCodeName(code);
  if (name.isEmpty()) return;

  readSavedCodes();
  if (const SavedCode* saved = savedCodes_.codes.Find(FromQ(name));
      saved != nullptr && ToQ(saved->code) != code) {
    QMessageBox box(QMessageBox::Question, tr("Save Code"),
                    tr("\u201c%1\u201d is saved as %2. Save %3 in its place?")
                        .arg(ToQ(saved->name), ToQ(saved->code), code),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return;
  }
  if (const std::optional<std::string> error = SaveCodeToFile(savedCodesFile_, FromQ(name), FromQ(code))) {
    QMessageBox box(QMessageBox::Warning, tr("Save Failed"),
                    tr("The code was not saved: %1.").arg(ToQ(*error)), QMessageBox::Ok, this);
    box.exec();
    return;
  }
  readSavedCodes();
}

}  // namespace korvath
