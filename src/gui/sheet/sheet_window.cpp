#include "gui/sheet/sheet_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>
#include <algorithm>

#include <QMessageBox>

#include "core/common/version.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"
#include "gui/sheet/sheet_host.h"
#include "gui/sheet/sheet_layout.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/save_dialog.h"

namespace korvath {

using look::Px;
using look::TwipsRect;
using namespace sheet_layout;

// ---- Sheet operations -------------------------------------------------------------

void SheetWindow::Form_Load() {
  InitSheetWindow();
}

void SheetWindow::InitSheetWindow() {
  setWindowTitle(ToQ(kProgramName) + " v" + ToQ(kVersionText) + " by " + ToQ(kAuthorName));

  // The scroll bar covers the part of the sheet below the viewport, one unit
  // for every 8 twips.
  const int travel = kSheetHeight - kViewportHeight + kScrollUnit;
  vsbSheet->setRange(0, travel / kScrollUnit);
  vsbSheet->setValue(0);
  ScrollSheet();

  const GameData& data = session_.Data();
  cboAlignment->clear();
  for (const std::string& alignment : data.Alignments)
    cboAlignment->addItem(ToQ(alignment));
  cboClass->clear();
  for (const ClassRecord& record : data.Classes)
    cboClass->addItem(ToQ(record.name));
  cboAlignment->setCurrentIndex(-1);
  cboClass->setCurrentIndex(-1);

  session_.Start();
  ShowOtherLocationCaption();
  ShowRerolls();
}

void SheetWindow::ScrollIntoView(QWidget* control) {
  if (control == nullptr || !picSheet->isAncestorOf(control)) return;
  // Where the control sits on the sheet, and the part of the sheet in view,
  // in pixels from the sheet's top.
  const int top = control->mapTo(picSheet, QPoint(0, 0)).y();
  const int bottom = top + control->height();
  const int viewTop = -picSheet->y();
  const int viewHeight = picContainer[0]->height();
  constexpr int kMargin = 8;
  int newTop = viewTop;
  if (top - kMargin < viewTop)
    newTop = top - kMargin;
  else if (bottom + kMargin > viewTop + viewHeight)
    newTop = bottom + kMargin - viewHeight;
  if (newTop == viewTop) return;
  // One unit of the scroll bar is 8 twips, 15 twips a pixel.
  vsbSheet->setValue(std::clamp((newTop * 15 + kScrollUnit - 1) / kScrollUnit, 0, vsbSheet->maximum()));
}

void SheetWindow::ScrollSheet() {
  // The sheet's top sits 8 twips higher for every unit of the scroll bar.
  picSheet->move(0, Px(-kScrollUnit * vsbSheet->value()));
}

namespace {

// Replaces a box's text; a box that already shows it is left alone, so that
// the cursor of a box being typed into stays where it is.
void SetText(QLineEdit* box, const std::string& text) {
  const QString value = ToQ(text);
  if (box->text() != value) box->setText(value);
}

template <size_t N>
void SetTexts(const std::array<QLineEdit*, N>& boxes, const std::array<std::string, N>& texts) {
  for (size_t i = 0; i < N; ++i)
    SetText(boxes[i], texts[i]);
}

}  // namespace

void SheetWindow::ShowCharacter(bool withModifications) {
  const SheetValues values = session_.Values();

  if (values.classListPosition >= 0 && values.classListPosition < cboClass->count()) {
    // Selecting from here never runs the class change: only a pick of the
    // player does. The list keeps the keyboard focus it had.
    cboClass->setCurrentIndex(values.classListPosition);
  }

  for (size_t i = 0; i < kGeneralItemCount; ++i) {
    if (i == kRaceItem && !values.replaceRace) continue;
    SetText(txtItem[i], values.generalInformation[i]);
  }
  SetTexts(txtBP, values.bodyPoints);
  SetTexts(txtStat, values.stats);
  SetTexts(txtOther, values.otherInformation);
  SetTexts(txtSpecialSkills, values.specialSkills);
  SetTexts(txtDamage, values.damages);
  SetTexts(txtProbability, values.probabilities);

  lstSpecialAbilities->clear();
  for (const std::string& name : values.specialAbilities)
    lstSpecialAbilities->addItem(ToQ(name));

  if (withModifications) {
    ShowOtherLocationCaption();
    // Appended after whatever the box holds: text the player typed stays.
    // The session holds the lines already: this is no typing of the player's.
    const QSignalBlocker quiet(txtAppearance);
    QTextCursor cursor(txtAppearance->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQ(values.appearanceLines));
  }
}

void SheetWindow::ClearSheet() {
  for (auto* box : txtStat)
    box->clear();
  for (auto* box : txtOther)
    box->clear();
  for (auto* box : txtItem)
    box->clear();
  for (auto* box : txtBP)
    box->clear();
  for (auto* box : txtSpecialSkills)
    box->clear();
  for (auto* box : txtDamage)
    box->clear();
  for (auto* box : txtProbability)
    box->clear();
  lstSpecialAbilities->clear();
  {
    // Clearing the box is the sheet's doing, not the player's typing.
    const QSignalBlocker quiet(txtAppearance);
    txtAppearance->clear();
  }
  cboClass->setCurrentIndex(-1);
  cboAlignment->setCurrentIndex(-1);
}

void SheetWindow::EnableSheetCommands() {
  cboClass->setEnabled(true);
  cboAlignment->setEnabled(true);
  cmdPrint->setEnabled(true);
  cmdSave->setEnabled(true);
  cmdSaveAs->setEnabled(true);
  ShowRerolls();
  cmdSelectAbilities->setVisible(session_.OffersAbilityChoice());
}

void SheetWindow::ShowSession() {
  ClearSheet();
  ShowCharacter(false);
  ShowOtherLocationCaption();
  {
    const QSignalBlocker quiet(txtAppearance);
    txtAppearance->setPlainText(ToQ(session_.AppearanceText()));
  }
  cboAlignment->setCurrentIndex(session_.AlignmentPosition());
  if (session_.HasCharacter()) EnableSheetCommands();
  ShowChanged();
}

void SheetWindow::ShowOtherLocationCaption() {
  // The caption of the twelfth location is the race's, and so is its box's
  // name for screen readers.
  lblBPOther->setText(ToQ(session_.OtherLocationCaption()));
  txtBP[12]->setAccessibleName(lblBPOther->text());
}

void SheetWindow::ShowRerolls() {
  // "&Reroll Stats (n)": Alt+R rerolls.
  cmdRerollStats->setText("&" + ToQ(session_.RerollCaption()));
  cmdRerollStats->setEnabled(session_.RerollEnabled());
}

// ---- Commands -------------------------------------------------------------------------

void SheetWindow::cmdNewCharacter_Click() {
  // A character with changes not yet saved is let go only when the player
  // says so; the race window closed without "Create!" cancels: the character
  // on the sheet stays as it was.
  if (!MayDropCharacter()) return;
  const std::optional<int> race = host_.AskRace();
  if (host_.Ending() || !race) return;
  ClearSheet();
  session_.NewCharacter(*race);
  // A new character has no file yet, and starts at the top of the sheet.
  characterFile_.clear();
  vsbSheet->setValue(0);
  ShowCharacter(true);
  EnableSheetCommands();
  ShowChanged();
}

void SheetWindow::cmdRerollStats_Click() {
  if (!session_.RerollStats()) return;
  ShowCharacter(false);
  ShowRerolls();
  ShowChanged();
}

void SheetWindow::cboClass_Click() {
  const int position = cboClass->currentIndex();
  if (position < 0) return;
  const ClassVerdict verdict = session_.ChooseClass(position);
  if (verdict.allowed) {
    ShowCharacter(false);
    ShowChanged();
    return;
  }
  if (!verdict.title.empty()) {
    QMessageBox message(QMessageBox::Warning, ToQ(verdict.title), ToQ(verdict.text), QMessageBox::Ok, this);
    message.exec();
  }
  // Back to the character's class (or none); a selection set from here runs
  // no class change.
  cboClass->setCurrentIndex(session_.ClassPosition());
}

void SheetWindow::cmdSelectAbilities_Click() {
  AbilityChoice choice = session_.BeginAbilityChoice();
  host_.AskAbilities(choice, session_.Character());
  if (host_.Ending()) return;
  session_.FinishAbilityChoice(choice);
  ShowCharacter(false);
  ShowChanged();
}

void SheetWindow::cmdDiceRoller_Click() {
  host_.ShowTool(SheetHost::Tool::DiceRoller);
}
void SheetWindow::cmdPrint_Click() {
  host_.ShowTool(SheetHost::Tool::Print);
}
void SheetWindow::cmdHelp_Click() {
  host_.ShowTool(SheetHost::Tool::Help);
}
void SheetWindow::cmdOptions_Click() {
  host_.ShowTool(SheetHost::Tool::Options);
}
void SheetWindow::cmdAbout_Click() {
  host_.ShowTool(SheetHost::Tool::About);
}

// Unloading the sheet window ends the program (Form_Unload, below).
void SheetWindow::cmdQuit_Click() {
  close();
}

void SheetWindow::txtItem_Change(int index, const QString& text) {
  // What the player types belongs to the character: kept by the session, it
  // survives a reroll, a class change and the abilities choice; a new
  // character clears it.
  session_.SetTypedField(index, FromQ(text));
  ShowFileState();
}

// ---- Character files --------------------------------------------------------------------

bool SheetWindow::MayDropCharacter(bool evenUnsaved) {
  if (!session_.HasCharacter()) return true;
  const bool neverSaved = characterFile_.isEmpty();
  if (!session_.Modified() && !(evenUnsaved && neverSaved)) return true;
  const QString question = session_.Modified() ? "Save changes to this character?"
                                               : "This character has never been saved.  Save it?";
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kProgramName), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText("&Save");
  box.button(QMessageBox::Discard)->setText("&Discard");
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveCharacter();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool SheetWindow::SaveCharacter() {
  if (!session_.HasCharacter()) return false;
  if (characterFile_.isEmpty()) return SaveCharacterAs();
  const std::optional<std::string> error =
      SaveCharacterFile(QFile::encodeName(characterFile_).toStdString(), session_);
  if (error) {
    // The file stays as it was; the player chooses another place.
    QString text = ToQ(*error);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    QMessageBox box(QMessageBox::Warning, "Save Failed",
                    text + ".\n\nThe file was not saved.  Choose another folder or name.", QMessageBox::Ok,
                    this);
    box.exec();
    return SaveCharacterAs();
  }
  session_.MarkSaved();
  ShowFileState();
  return true;
}

bool SheetWindow::SaveCharacterAs() {
  if (!session_.HasCharacter()) return false;
  // The name of the file last used for this character, else the character's.
  const QString name = !characterFile_.isEmpty()
                           ? QFileInfo(characterFile_).completeBaseName()
                           : ToQ(session_.Character().typedFields[TypedField::CharacterName]);
  const std::optional<QString> saved =
      SaveThroughDialog(this, SaveRequest{"Korvath Character", "korvath", name},
                        [this](const std::string& path) { return SaveCharacterFile(path, session_); });
  if (!saved) return false;
  session_.MarkSaved();
  characterFile_ = QFileInfo(*saved).absoluteFilePath();
  ShowFileState();
  return true;
}

void SheetWindow::cmdSave_Click() {
  SaveCharacter();
}

void SheetWindow::cmdSaveAs_Click() {
  SaveCharacterAs();
}

void SheetWindow::cmdOpen_Click() {
  if (!MayDropCharacter()) return;
  QFileDialog dialog(this, "Open", SaveFolder(), "Korvath Character (*.korvath)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenCharacter(dialog.selectedFiles().first());
}

bool SheetWindow::OpenCharacter(const QString& path) {
  const OpenedCharacter opened = OpenCharacterFile(QFile::encodeName(path).toStdString(), session_.Data());
  if (!opened) {
    // The character on the sheet stays as it was. The file and the problem in
    // words, then the reader's reason (the place in the file) as the detail.
    // A race, class, alignment or level the game data lacks is the problem
    // itself: the two make one sentence.
    const auto capitalised = [](QString text) {
      if (!text.isEmpty()) text[0] = text[0].toUpper();
      return text;
    };
    const QString file = QFileInfo(path).fileName();
    const QString problem = ToQ(OpenProblemText(opened.problem));
    const QString reason = ToQ(opened.reason);
    QString text = "Cannot open " + file + ": " + problem + ".";
    QString detail = reason.isEmpty() ? QString() : capitalised(reason) + ".";
    if (opened.problem == OpenProblem::kNotInTheGameData) {
      text = "Cannot open " + file + ".";
      detail = capitalised(problem) + (reason.isEmpty() ? QString() : ": " + reason) + ".";
    }
    QMessageBox box(QMessageBox::Warning, "Open Failed", text, QMessageBox::Ok, this);
    box.setInformativeText(detail);
    box.exec();
    return false;
  }
  session_.Restore(*opened.state);
  characterFile_ = QFileInfo(path).absoluteFilePath();
  RememberFolderOf(path);
  vsbSheet->setValue(0);
  ShowSession();
  return true;
}

void SheetWindow::ShowFileState() {
  QString text;
  QString tip;
  if (!characterFile_.isEmpty()) {
    text = QFileInfo(characterFile_).fileName();
    tip = QDir::toNativeSeparators(characterFile_);
  } else if (session_.HasCharacter()) {
    text = "not saved";
    tip = "This character has not been saved to a file yet";
  }
  if (session_.HasCharacter() && session_.Modified()) {
    text += " *";
    tip += "\nChanges not yet saved";
  }
  lblCharacterFile->setText(
      lblCharacterFile->fontMetrics().elidedText(text, Qt::ElideMiddle, lblCharacterFile->width()));
  lblCharacterFile->setToolTip(tip);
  lblCharacterFile->setAccessibleName("Character file: " + text);
}

void SheetWindow::ShowClassMarks() {
  // Classes the character does not qualify for are greyed, with the reason as
  // their tip; they can still be picked (and the class rules then say no).
  // A class taken earlier that a reroll left unmet stays, marked the same way.
  QString chosenTip;
  for (int position = 0; position < cboClass->count(); ++position) {
    const ClassVerdict verdict = session_.CheckClass(position);
    const bool unmet = session_.HasCharacter() && !verdict.allowed;
    const QString tip = unmet ? ToQ(verdict.text) : QString();
    cboClass->setItemData(position, unmet ? QVariant(QBrush(look::kUnmetColour)) : QVariant(),
                          Qt::ForegroundRole);
    cboClass->setItemData(position, unmet ? QVariant(tip) : QVariant(), Qt::ToolTipRole);
    if (position == session_.ClassPosition() && unmet) chosenTip = tip;
  }
  const bool chosenUnmet = !chosenTip.isEmpty();
  if (cboClass->Unmet() != chosenUnmet) cboClass->SetUnmet(chosenUnmet);
  cboClass->setToolTip(chosenTip);
}

void SheetWindow::ShowChanged() {
  ShowFileState();
  ShowClassMarks();
}

void SheetWindow::cmdClassOdds_Click() {
  host_.ShowTool(SheetHost::Tool::ClassOdds);
}

// ---- Window events ----------------------------------------------------------------

void SheetWindow::mousePressEvent(QMouseEvent* event) {
  // Form_MouseDown: only a press on the window's own background moves it.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  event->accept();
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  // Form_Unload: closing the sheet window ends the program, once changes not
  // yet saved, or a character never saved, are saved or let go.
  if (!host_.Ending() && !MayDropCharacter(true)) {
    event->ignore();
    return;
  }
  event->accept();
  host_.EndProgram();
}

void SheetWindow::wheelEvent(QWheelEvent* event) {
  // The wheel over the sheet scrolls it.
  if (picContainer[0]->geometry().contains(event->position().toPoint())) {
    QCoreApplication::sendEvent(vsbSheet, event);
  } else {
    event->ignore();
  }
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
  // The class and alignment lists pick only by click or keys; the wheel over
  // them scrolls the sheet.
  if (event->type() == QEvent::Wheel && (watched == cboClass || watched == cboAlignment)) {
    QCoreApplication::sendEvent(vsbSheet, event);
    return true;
  }
  // The appearance box never takes a tab character: Tab and Shift+Tab move
  // the focus on (the box passes them to the window), and a Tab with Ctrl or
  // Alt, which the box would type, does nothing.
  if (event->type() == QEvent::KeyPress && watched == txtAppearance) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvath
