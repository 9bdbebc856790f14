#include "sheet/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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

#include "common/version.h"
#include "sheet/character_file.h"
#include "sheet/sheet_host.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_session.h"
#include "toolkit/drag_window.h"
#include "toolkit/look.h"
#include "toolkit/qt_text.h"
#include "toolkit/save_dialog.h"

namespace korvath {

using look::Px;
using look::TwipsRect;
using namespace sheet_layout;

// ---- Sheet operations -------------------------------------------------------------

void frmMain::Form_Load() {
  InitSheetWindow();
}

void frmMain::InitSheetWindow() {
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

void frmMain::ScrollIntoView(QWidget* control) {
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

void frmMain::ScrollSheet() {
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

void frmMain::ShowCharacter(bool withModifications) {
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

void frmMain::ClearSheet() {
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

void frmMain::EnableSheetCommands() {
  cboClass->setEnabled(true);
  cboAlignment->setEnabled(true);
  cmdPrint->setEnabled(true);
  cmdSave->setEnabled(true);
  ShowRerolls();
  cmdSelectAbilities->setVisible(session_.OffersAbilityChoice());
}

void frmMain::ShowSession() {
  ClearSheet();
  ShowCharacter(false);
  ShowOtherLocationCaption();
  {
    const QSignalBlocker quiet(txtAppearance);
    txtAppearance->setPlainText(ToQ(session_.AppearanceText()));
  }
  cboAlignment->setCurrentIndex(session_.AlignmentPosition());
  if (session_.HasCharacter()) EnableSheetCommands();
}

void frmMain::ShowOtherLocationCaption() {
  // The caption of the twelfth location is the race's, and so is its box's
  // name for screen readers.
  lblBPOther->setText(ToQ(session_.OtherLocationCaption()));
  txtBP[12]->setAccessibleName(lblBPOther->text());
}

void frmMain::ShowRerolls() {
  cmdRerollStats->setText(ToQ(session_.RerollCaption()));
  cmdRerollStats->setEnabled(session_.RerollEnabled());
}

// ---- Commands -------------------------------------------------------------------------

void frmMain::cmdNewCharacter_Click() {
  // The race window closed without "Create!" cancels: the character on the
  // sheet stays as it was.
  const std::optional<int> race = host_.AskRace();
  if (host_.Ending() || !race) return;
  ClearSheet();
  session_.NewCharacter(*race);
  ShowCharacter(true);
  EnableSheetCommands();
}

void frmMain::cmdRerollStats_Click() {
  if (!session_.RerollStats()) return;
  ShowCharacter(false);
  ShowRerolls();
}

void frmMain::cboClass_Click() {
  const int position = cboClass->currentIndex();
  if (position < 0) return;
  const ClassVerdict verdict = session_.ChooseClass(position);
  if (verdict.allowed) {
    ShowCharacter(false);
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

void frmMain::cmdSelectAbilities_Click() {
  AbilityChoice choice = session_.BeginAbilityChoice();
  host_.AskAbilities(choice, session_.Character());
  if (host_.Ending()) return;
  session_.FinishAbilityChoice(choice);
  ShowCharacter(false);
}

void frmMain::cmdDiceRoller_Click() {
  host_.ShowTool(SheetHost::Tool::DiceRoller);
}
void frmMain::cmdPrint_Click() {
  host_.ShowTool(SheetHost::Tool::Print);
}
void frmMain::cmdHelp_Click() {
  host_.ShowTool(SheetHost::Tool::Help);
}
void frmMain::cmdOptions_Click() {
  host_.ShowTool(SheetHost::Tool::Options);
}
void frmMain::cmdAbout_Click() {
  host_.ShowTool(SheetHost::Tool::About);
}

// Unloading the sheet window ends the program (Form_Unload, below).
void frmMain::cmdQuit_Click() {
  close();
}

void frmMain::txtItem_Change(int index, const QString& text) {
  // What the player types belongs to the character: kept by the session, it
  // survives a reroll, a class change and the abilities choice; a new
  // character clears it.
  session_.SetTypedField(index, FromQ(text));
}

// ---- Character files --------------------------------------------------------------------

bool frmMain::MayDropCharacter() {
  if (!session_.HasCharacter() || !session_.Modified()) return true;
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kProgramName), "Save changes to this character?",
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveCharacter();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool frmMain::SaveCharacter() {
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
  characterFile_ = *saved;
  return true;
}

void frmMain::cmdSave_Click() {
  SaveCharacter();
}

void frmMain::cmdOpen_Click() {
  if (!MayDropCharacter()) return;
  QFileDialog dialog(this, "Open", SaveFolder(), "Korvath Character (*.korvath)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  const OpenedCharacter opened = OpenCharacterFile(QFile::encodeName(path).toStdString(), session_.Data());
  if (!opened) {
    // The character on the sheet stays as it was.
    QString text = ToQ(opened.error);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    QMessageBox box(QMessageBox::Warning, "Open Failed", text + ".", QMessageBox::Ok, this);
    box.exec();
    return;
  }
  session_.Restore(*opened.state);
  characterFile_ = path;
  RememberFolderOf(path);
  ShowSession();
}

void frmMain::cmdClassOdds_Click() {
  host_.ShowTool(SheetHost::Tool::ClassOdds);
}

// ---- Window events ----------------------------------------------------------------

void frmMain::mousePressEvent(QMouseEvent* event) {
  // Form_MouseDown: only a press on the window's own background moves it.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  event->accept();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Form_Unload: closing the sheet window ends the program, once changes not
  // yet saved are saved or let go.
  if (!host_.Ending() && !MayDropCharacter()) {
    event->ignore();
    return;
  }
  event->accept();
  host_.EndProgram();
}

void frmMain::wheelEvent(QWheelEvent* event) {
  // The wheel over the sheet scrolls it.
  if (picContainer[0]->geometry().contains(event->position().toPoint())) {
    QCoreApplication::sendEvent(vsbSheet, event);
  } else {
    event->ignore();
  }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // The class and alignment lists pick only by click or keys; the wheel over
  // them scrolls the sheet.
  if (event->type() == QEvent::Wheel && (watched == cboClass || watched == cboAlignment)) {
    QCoreApplication::sendEvent(vsbSheet, event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvath
