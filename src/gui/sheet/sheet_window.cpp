// What the sheet window's commands do, and how it copies the session into its
// controls. The controls themselves are built in sheet_window_layout.cpp.
#include "gui/sheet/sheet_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/common/files.h"
#include "core/common/version.h"
#include "core/sheet/character_file.h"
#include "core/sheet/recent_files.h"
#include "core/sheet/recovery_copy.h"
#include "core/sheet/sheet_session.h"
#include "gui/sheet/recovery_slot.h"
#include "gui/sheet/sheet_host.h"
#include "gui/sheet/sheet_layout.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/logging.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/save_dialog.h"

namespace korvath {

using look::Px;
using namespace sheet_layout;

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

template <size_t N>
void Clear(const std::array<QLineEdit*, N>& boxes) {
  for (QLineEdit* box : boxes)
    box->clear();
}

QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// A file name as the program's core takes it, and back.
std::string FileName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}
QString FileName(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

// The list of recent character files in the player's state folder.
RecentFiles RecentList() {
  return RecentFiles(PlayerStateFolder() / "recent");
}

// A file name shown as a menu entry: an "&" in it is no Alt letter.
QString MenuText(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// ---- Showing the session ----------------------------------------------------------

void SheetWindow::startSheet() {
  // The scroll bar covers the part of the sheet below the viewport, one unit
  // for every 8 twips.
  const int travel = kSheetHeight - kViewportHeight + kScrollUnit;
  scrollBar_->setRange(0, travel / kScrollUnit);
  scrollBar_->setValue(0);
  scrollSheet();

  const GameData& data = session_.Data();
  alignments_->clear();
  for (const std::string& alignment : data.Alignments)
    alignments_->addItem(ToQ(alignment));
  classes_->clear();
  for (const ClassRecord& record : data.Classes)
    classes_->addItem(ToQ(record.name));
  alignments_->setCurrentIndex(-1);
  classes_->setCurrentIndex(-1);

  session_.Start();
  showOtherLocationCaption();
  showRerolls();
}

void SheetWindow::ShowCharacter(bool withModifications) {
  const SheetValues values = session_.Values();

  if (values.classListPosition >= 0 && values.classListPosition < classes_->count()) {
    // Selecting from here never runs the class change: only a pick of the
    // player does. The list keeps the keyboard focus it had.
    classes_->setCurrentIndex(values.classListPosition);
  }

  for (size_t i = 0; i < kGeneralItemCount; ++i) {
    if (i == kRaceItem && !values.replaceRace) continue;
    SetText(items_[i], values.generalInformation[i]);
  }
  SetTexts(bodyPoints_, values.bodyPoints);
  SetTexts(stats_, values.stats);
  SetTexts(others_, values.otherInformation);
  SetTexts(specialSkills_, values.specialSkills);
  SetTexts(damages_, values.damages);
  SetTexts(probabilities_, values.probabilities);

  specialAbilities_->clear();
  for (const std::string& name : values.specialAbilities)
    specialAbilities_->addItem(ToQ(name));

  if (withModifications) {
    showOtherLocationCaption();
    // Appended after whatever the box holds: text the player typed stays.
    // The session holds the lines already: this is no typing of the player's.
    const QSignalBlocker quiet(appearance_);
    QTextCursor cursor(appearance_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQ(values.appearanceLines));
  }
}

void SheetWindow::ClearSheet() {
  Clear(stats_);
  Clear(others_);
  Clear(items_);
  Clear(bodyPoints_);
  Clear(specialSkills_);
  Clear(damages_);
  Clear(probabilities_);
  specialAbilities_->clear();
  {
    // Clearing the box is the sheet's doing, not the player's typing.
    const QSignalBlocker quiet(appearance_);
    appearance_->clear();
  }
  classes_->setCurrentIndex(-1);
  alignments_->setCurrentIndex(-1);
}

void SheetWindow::enableSheetCommands() {
  classes_->setEnabled(true);
  alignments_->setEnabled(true);
  printAction_->setEnabled(true);
  saveAction_->setEnabled(true);
  saveAsAction_->setEnabled(true);
  showRerolls();
  const bool offered = session_.OffersAbilityChoice();
  selectAbilitiesAction_->setVisible(offered);
  selectAbilitiesButton_->setVisible(offered);
}

void SheetWindow::showSession() {
  ClearSheet();
  ShowCharacter(false);
  showOtherLocationCaption();
  {
    const QSignalBlocker quiet(appearance_);
    appearance_->setPlainText(ToQ(session_.AppearanceText()));
  }
  alignments_->setCurrentIndex(session_.AlignmentPosition());
  if (session_.HasCharacter()) enableSheetCommands();
  showChanged();
}

void SheetWindow::showOtherLocationCaption() {
  // The caption of the twelfth location is the race's, and so is its box's
  // name for screen readers.
  otherLocationLabel_->setText(ToQ(session_.OtherLocationCaption()));
  bodyPoints_[12]->setAccessibleName(otherLocationLabel_->text());
}

void SheetWindow::showRerolls() {
  // "&Reroll Stats (n)": Alt+R rerolls.
  rerollAction_->setText(QLatin1Char('&') + ToQ(session_.RerollCaption()));
  rerollAction_->setEnabled(session_.RerollEnabled());
}

void SheetWindow::showFileState() {
  QString text;
  QString tip;
  if (!characterFile_.isEmpty()) {
    text = QFileInfo(characterFile_).fileName();
    tip = QDir::toNativeSeparators(characterFile_);
  } else if (session_.HasCharacter()) {
    text = tr("not saved");
    tip = tr("This character has not been saved to a file yet");
  }
  if (session_.HasCharacter() && session_.Modified()) {
    text += QStringLiteral(" *");
    tip += QLatin1Char('\n') + tr("Changes not yet saved");
  }
  characterFileLabel_->setText(
      characterFileLabel_->fontMetrics().elidedText(text, Qt::ElideMiddle, characterFileLabel_->width()));
  characterFileLabel_->setToolTip(tip);
  characterFileLabel_->setAccessibleName(tr("Character file: %1").arg(text));
  showUndo();
  keepRecoveryCopy();
}

void SheetWindow::showUndo() {
  undoAction_->setEnabled(session_.CanUndo());
  redoAction_->setEnabled(session_.CanRedo());
}

void SheetWindow::ShowSaved(const QString& path) {
  const QString text = tr("Saved to %1").arg(QFileInfo(path).fileName());
  characterFileLabel_->setText(
      characterFileLabel_->fontMetrics().elidedText(text, Qt::ElideMiddle, characterFileLabel_->width()));
  characterFileLabel_->setToolTip(QDir::toNativeSeparators(path));
  characterFileLabel_->setAccessibleName(text);
  // The file's state comes back after a few seconds, unless another save
  // said so again meanwhile.
  const int notice = ++savedNotices_;
  QTimer::singleShot(kSavedNoticeMs, this, [this, notice] {
    if (notice == savedNotices_) showFileState();
  });
}

void SheetWindow::showClassMarks() {
  // Classes the character does not qualify for are greyed, with the reason as
  // their tip; they can still be picked (and the class rules then say no).
  // A class taken earlier that a reroll left unmet stays, marked the same way.
  QString chosenTip;
  for (int position = 0; position < classes_->count(); ++position) {
    const ClassVerdict verdict = session_.CheckClass(position);
    const bool unmet = session_.HasCharacter() && !verdict.allowed;
    const QString tip = unmet ? ToQ(verdict.text) : QString();
    classes_->setItemData(position, unmet ? QVariant(QBrush(look::kUnmetColour)) : QVariant(),
                          Qt::ForegroundRole);
    classes_->setItemData(position, unmet ? QVariant(tip) : QVariant(), Qt::ToolTipRole);
    if (position == session_.ClassPosition() && unmet) chosenTip = tip;
  }
  const bool chosenUnmet = !chosenTip.isEmpty();
  if (classes_->Unmet() != chosenUnmet) classes_->SetUnmet(chosenUnmet);
  classes_->setToolTip(chosenTip);
}

void SheetWindow::showChanged() {
  showFileState();
  showClassMarks();
}

// ---- Scrolling --------------------------------------------------------------------

void SheetWindow::scrollSheet() {
  // The sheet's top sits 8 twips higher for every unit of the scroll bar.
  sheet_->move(0, Px(-kScrollUnit * scrollBar_->value()));
}

void SheetWindow::scrollIntoView(QWidget* control) {
  if (control == nullptr || !sheet_->isAncestorOf(control)) return;
  // Where the control sits on the sheet, and the part of the sheet in view,
  // in pixels from the sheet's top.
  const int top = control->mapTo(sheet_, QPoint(0, 0)).y();
  const int bottom = top + control->height();
  const int viewTop = -sheet_->y();
  const int viewHeight = viewport_->height();
  constexpr int kMargin = 8;
  int newTop = viewTop;
  if (top - kMargin < viewTop)
    newTop = top - kMargin;
  else if (bottom + kMargin > viewTop + viewHeight)
    newTop = bottom + kMargin - viewHeight;
  if (newTop == viewTop) return;
  // One unit of the scroll bar is 8 twips, 15 twips a pixel.
  scrollBar_->setValue(std::clamp((newTop * 15 + kScrollUnit - 1) / kScrollUnit, 0, scrollBar_->maximum()));
}

// ---- The character ----------------------------------------------------------------

void SheetWindow::createCharacter() {
  // A character with changes not yet saved is let go only when the player
  // says so; the race window closed without "Create!" cancels: the character
  // on the sheet stays as it was.
  if (!mayDropCharacter()) return;
  const std::optional<int> race = host_.AskRace();
  if (host_.Ending() || !race) return;
  ClearSheet();
  session_.NewCharacter(*race);
  // A new character has no file yet, and starts at the top of the sheet.
  characterFile_.clear();
  scrollBar_->setValue(0);
  ShowCharacter(true);
  enableSheetCommands();
  showChanged();
}

void SheetWindow::rerollStats() {
  if (!session_.RerollStats()) return;
  ShowCharacter(false);
  showRerolls();
  showChanged();
}

void SheetWindow::chooseClass() {
  const int position = classes_->currentIndex();
  if (position < 0) return;
  const ClassVerdict verdict = session_.ChooseClass(position);
  if (verdict.allowed) {
    ShowCharacter(false);
    showChanged();
    return;
  }
  if (!verdict.title.empty()) {
    QMessageBox message(QMessageBox::Warning, ToQ(verdict.title), ToQ(verdict.text), QMessageBox::Ok, this);
    message.exec();
  }
  // Back to the character's class (or none); a selection set from here runs
  // no class change.
  classes_->setCurrentIndex(session_.ClassPosition());
}

void SheetWindow::chooseAlignment(int position) {
  session_.ChooseAlignment(position);
  showFileState();
}

void SheetWindow::selectAbilities() {
  AbilityChoice choice = session_.BeginAbilityChoice();
  host_.AskAbilities(choice, session_.Character());
  if (host_.Ending()) return;
  session_.FinishAbilityChoice(choice);
  ShowCharacter(false);
  showChanged();
}

void SheetWindow::keepTypedItem(int index, const QString& text) {
  // What the player types belongs to the character: kept by the session, it
  // survives a reroll, a class change and the abilities choice; a new
  // character clears it.
  session_.SetTypedField(index, FromQ(text));
  showFileState();
}

void SheetWindow::keepAppearanceText() {
  session_.SetAppearanceText(FromQ(appearance_->toPlainText()));
  showFileState();
}

void SheetWindow::undoChoice() {
  if (session_.Undo()) showSession();
}

void SheetWindow::redoChoice() {
  if (session_.Redo()) showSession();
}

// ---- Tool windows -----------------------------------------------------------------

void SheetWindow::showDiceRoller() {
  host_.ShowTool(SheetHost::Tool::DiceRoller);
}
void SheetWindow::printSheet() {
  host_.ShowTool(SheetHost::Tool::Print);
}
void SheetWindow::showHelp() {
  host_.ShowTool(SheetHost::Tool::Help);
}
void SheetWindow::showOptions() {
  host_.ShowTool(SheetHost::Tool::Options);
}
void SheetWindow::showAbout() {
  host_.ShowTool(SheetHost::Tool::About);
}
void SheetWindow::showClassOdds() {
  host_.ShowTool(SheetHost::Tool::ClassOdds);
}

// ---- Character files --------------------------------------------------------------

bool SheetWindow::mayDropCharacter(DropQuestion ask) {
  if (!session_.HasCharacter()) return true;
  const bool neverSaved = characterFile_.isEmpty();
  if (!session_.Modified() && !(ask == DropQuestion::AlsoWhenNeverSaved && neverSaved)) return true;
  const QString question = session_.Modified() ? tr("Save changes to this character?")
                                               : tr("This character has never been saved.  Save it?");
  QMessageBox box(QMessageBox::Question, ToQ(kProgramName), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText(tr("&Save"));
  box.button(QMessageBox::Discard)->setText(tr("&Discard"));
  switch (box.exec()) {
    case QMessageBox::Save:
      return saveCharacter();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool SheetWindow::saveCharacter() {
  if (!session_.HasCharacter()) return false;
  if (characterFile_.isEmpty()) return saveCharacterAs();
  const std::optional<std::string> error =
      SaveCharacterFile(QFile::encodeName(characterFile_).toStdString(), session_);
  if (error) {
    // The file stays as it was; the player chooses another place.
    QMessageBox box(
        QMessageBox::Warning, tr("Save Failed"),
        tr("%1.\n\nThe file was not saved.  Choose another folder or name.").arg(Capitalised(ToQ(*error))),
        QMessageBox::Ok, this);
    box.exec();
    return saveCharacterAs();
  }
  session_.MarkSaved();
  rememberRecentFile(characterFile_);
  showFileState();
  ShowSaved(characterFile_);
  return true;
}

bool SheetWindow::saveCharacterAs() {
  if (!session_.HasCharacter()) return false;
  // The name of the file last used for this character, else the character's.
  const QString name = !characterFile_.isEmpty()
                           ? QFileInfo(characterFile_).completeBaseName()
                           : ToQ(session_.Character().typedFields[TypedField::CharacterName]);
  const std::optional<QString> saved =
      SaveThroughDialog(this, SaveRequest{tr("Korvath Character"), QStringLiteral("korvath"), name},
                        [this](const std::string& path) { return SaveCharacterFile(path, session_); });
  if (!saved) return false;
  session_.MarkSaved();
  characterFile_ = QFileInfo(*saved).absoluteFilePath();
  rememberRecentFile(characterFile_);
  showFileState();
  ShowSaved(characterFile_);
  return true;
}

void SheetWindow::openCharacterFile() {
  if (!mayDropCharacter()) return;
  QFileDialog dialog(this, tr("Open"), SaveFolder(), tr("Korvath Character (*.korvath)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenCharacter(dialog.selectedFiles().first());
}

bool SheetWindow::OpenCharacter(const QString& path) {
  const OpenedCharacter opened = OpenCharacterFile(QFile::encodeName(path).toStdString(), session_.Data());
  if (!opened) {
    // The character on the sheet stays as it was.
    showOpenFailure(path, opened);
    return false;
  }
  session_.Restore(*opened.state);
  characterFile_ = QFileInfo(path).absoluteFilePath();
  RememberFolderOf(path);
  rememberRecentFile(characterFile_);
  scrollBar_->setValue(0);
  showSession();
  return true;
}

// ---- Recent files -----------------------------------------------------------------

void SheetWindow::rememberRecentFile(const QString& path) {
  if (std::optional<std::string> error = RecentList().Add(FileName(path)))
    qCWarning(lcKorvath) << "the list of recent characters was not written:" << ToQ(*error);
}

void SheetWindow::listRecentFiles() {
  // Read anew each time: another Korvath of the player's may have changed it.
  recentMenu_->clear();
  const RecentFiles::Sorted files = RecentList().LoadPresent();
  int number = 0;
  for (const std::string& file : files.present) {
    const QString path = FileName(file);
    const QFileInfo info(path);
    QAction* entry = recentMenu_->addAction(
        QStringLiteral("&%1  %2  (%3)")
            .arg(++number)
            .arg(MenuText(info.fileName()), MenuText(QDir::toNativeSeparators(info.path()))));
    entry->setToolTip(QDir::toNativeSeparators(path));
    connect(entry, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
  if (files.present.empty()) recentMenu_->addAction(tr("No recent characters"))->setEnabled(false);
  if (!files.gone.empty()) {
    QStringList names;
    for (const std::string& file : files.gone)
      names << QFileInfo(FileName(file)).fileName();
    recentMenu_->addSeparator();
    recentMenu_
        ->addAction(tr("No longer there, taken off the list: %1", nullptr, static_cast<int>(names.size()))
                        .arg(MenuText(names.join(QStringLiteral(", ")))))
        ->setEnabled(false);
  }
}

void SheetWindow::openRecentFile(const QString& path) {
  if (!mayDropCharacter()) return;
  if (LookAtName(FileName(path)).kind == NameKind::kNothing) {
    // Gone since the list was shown: it leaves the list, and the character
    // on the sheet stays.
    RecentList().LoadPresent();
    QMessageBox box(QMessageBox::Warning, tr("Open Failed"),
                    tr("%1 is no longer there; it is taken off the list of recent characters.")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }
  OpenCharacter(path);
}

// ---- The recovery copy ------------------------------------------------------------

RecoverySlot* SheetWindow::recoverySlot() {
  if (recovery_ == nullptr) {
    const std::filesystem::path folder = PlayerStateFolder();
    if (std::optional<std::string> error = MakeStateFolder(folder))
      qCWarning(lcKorvath) << "no recovery copy:" << ToQ(*error);
    recovery_ = std::make_unique<RecoverySlot>(FileName(folder.string()));
    recoveryPending_ = recovery_->Held() && QFileInfo(recovery_->CopyPath()).isFile();
  }
  return recovery_->Held() ? recovery_.get() : nullptr;
}

void SheetWindow::keepRecoveryCopy() {
  const bool unsaved = session_.HasCharacter() && session_.Modified();
  // Nothing to write and nothing written: no slot is taken.
  if (!unsaved && !recoveryWritten_) {
    if (recoveryDue_ != nullptr) recoveryDue_->stop();
    return;
  }
  RecoverySlot* slot = recoverySlot();
  // A copy left behind is kept until it has been offered.
  if (slot == nullptr || recoveryPending_) return;
  if (!unsaved) {
    if (recoveryDue_ != nullptr) recoveryDue_->stop();
    removeRecoveryCopy();
    return;
  }
  if (recoveryDue_ == nullptr) {
    recoveryDue_ = new QTimer(this);
    recoveryDue_->setSingleShot(true);
    recoveryDue_->setInterval(kRecoveryDelayMilliseconds);
    connect(recoveryDue_, &QTimer::timeout, this, &SheetWindow::writeRecoveryCopy);
  }
  recoveryDue_->start();
}

void SheetWindow::writeRecoveryCopy() {
  RecoverySlot* slot = recoverySlot();
  if (slot == nullptr || recoveryPending_ || !session_.HasCharacter() || !session_.Modified()) return;
  const std::optional<std::string> error =
      WriteFileAtomically(FileName(slot->CopyPath()),
                          RecoveryCopyText(session_.State(), session_.Data(), FileName(characterFile_)),
                          ExistingFile::kReplaceName);
  if (error) {
    qCWarning(lcKorvath) << "the recovery copy was not written:" << ToQ(*error);
    return;
  }
  recoveryWritten_ = true;
}

void SheetWindow::removeRecoveryCopy() {
  if (recovery_ == nullptr || !recovery_->Held() || recoveryPending_) return;
  QFile::remove(recovery_->CopyPath());
  recoveryWritten_ = false;
}

void SheetWindow::OfferRecovery() {
  RecoverySlot* slot = recoverySlot();
  if (slot == nullptr || !recoveryPending_) return;
  recoveryPending_ = false;
  const RecoveredCharacter recovered = ReadRecoveryCopy(FileName(slot->CopyPath()), session_.Data());
  if (!recovered.opened) {
    // Kept aside for the player (the game data may have changed since), and
    // out of the way of this program's own copy.
    const QString aside = slot->CopyPath() + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(slot->CopyPath(), aside);
    QMessageBox box(QMessageBox::Warning, ToQ(kProgramName),
                    tr("The character you were working on when Korvath last ended cannot be restored."),
                    QMessageBox::Ok, this);
    box.setInformativeText(
        tr("%1.\n\nIts copy is kept as %2.")
            .arg(Capitalised(ToQ(recovered.opened.reason)), QDir::toNativeSeparators(aside)));
    box.exec();
    return;
  }
  const SheetState& state = *recovered.opened.state;
  const QString file = FileName(recovered.characterFile);
  QString name = ToQ(state.record.typedFields[TypedField::CharacterName]);
  if (name.isEmpty()) name = file.isEmpty() ? tr("a character never saved") : QFileInfo(file).fileName();
  QMessageBox box(QMessageBox::Question, ToQ(kProgramName), tr("Restore the character you were working on?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setInformativeText(tr("Korvath ended before the changes to %1 were saved.").arg(name));
  box.setDefaultButton(QMessageBox::Yes);
  box.button(QMessageBox::Yes)->setText(tr("&Restore"));
  box.button(QMessageBox::No)->setText(tr("&Discard"));
  // Escape loses nothing: only Discard lets the character go. What the sheet
  // holds at the start is a file as it was opened, if anything.
  box.setEscapeButton(QMessageBox::Yes);
  if (box.exec() != QMessageBox::Yes) {
    removeRecoveryCopy();
    return;
  }
  session_.RestoreUnsaved(*recovered.opened.state);
  characterFile_ = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
  scrollBar_->setValue(0);
  showSession();
}

void SheetWindow::showOpenFailure(const QString& path, const OpenedCharacter& opened) {
  // The file and the problem in words, then the reader's reason (the place in
  // the file) as the detail. A race, class, alignment or level the game data
  // lacks is the problem itself: the two make one sentence.
  const QString file = QFileInfo(path).fileName();
  const QString problem = ToQ(OpenProblemText(opened.problem));
  const QString reason = ToQ(opened.reason);
  QString text = tr("Cannot open %1: %2.").arg(file, problem);
  QString detail = reason.isEmpty() ? QString() : Capitalised(reason) + QLatin1Char('.');
  if (opened.problem == OpenProblem::kNotInTheGameData) {
    text = tr("Cannot open %1.").arg(file);
    detail = Capitalised(problem) + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) +
             QLatin1Char('.');
  }
  QMessageBox box(QMessageBox::Warning, tr("Open Failed"), text, QMessageBox::Ok, this);
  box.setInformativeText(detail);
  box.exec();
}

// ---- Window events ----------------------------------------------------------------

void SheetWindow::mousePressEvent(QMouseEvent* event) {
  // Only a press on the window's own background moves it.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  event->accept();
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  // Closing the sheet window ends the program, once changes not yet saved,
  // or a character never saved, are saved or let go.
  if (!host_.Ending() && !mayDropCharacter(DropQuestion::AlsoWhenNeverSaved)) {
    event->ignore();
    return;
  }
  event->accept();
  // Saved or let go: nothing is left to recover.
  removeRecoveryCopy();
  host_.EndProgram();
}

void SheetWindow::wheelEvent(QWheelEvent* event) {
  // The wheel over the sheet scrolls it.
  if (viewport_->geometry().contains(event->position().toPoint())) {
    QCoreApplication::sendEvent(scrollBar_, event);
  } else {
    event->ignore();
  }
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
  // The class and alignment lists pick only by click or keys; the wheel over
  // them scrolls the sheet.
  if (event->type() == QEvent::Wheel && (watched == classes_ || watched == alignments_)) {
    QCoreApplication::sendEvent(scrollBar_, event);
    return true;
  }
  // Undo and redo in a box the player types into are the sheet's, which
  // takes back every choice in order: the box neither claims the keys nor
  // keeps a history of its own.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      (watched == appearance_ || std::find(items_.begin(), items_.end(), watched) != items_.end())) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
      event->ignore();
      return true;
    }
  }
  // The appearance box never takes a tab character: Tab and Shift+Tab move
  // the focus on (the box passes them to the window), and a Tab with Ctrl or
  // Alt, which the box would type, does nothing.
  if (event->type() == QEvent::KeyPress && watched == appearance_) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvath
