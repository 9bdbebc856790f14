/*
 * Shows an AbilityChoice in a frameless dialog: two lists of names (available and chosen), a
 * read-only description and the count of selections left. Each selection, double-click, or Enter,
 * Return or Space in a list is passed to the choice with the list's index and selected row.
 * showChoice then reads the whole display back from the choice. Until Open attaches a choice and a
 * character, and after Release, the handlers return at once and the window shows empty lists with
 * the instructions text. Closing the window is ignored, so only "Done", which accepts the dialog,
 * ends it.
 */
#include "gui/sheet/abilities_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

#include "core/character/character.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The window's size and its controls' places, in twips.
constexpr int kWindowWidth = 7095;
constexpr int kWindowHeight = 4455;

// The names match the object names that the create functions give the controls, and the figures
// are in twips like the window's size.
constexpr GivenPlace kPlaces[] = {
    {"lblTitle", 120, 180, 6855, 375},        {"lblAvailable", 120, 600, 2775, 255},
    {"lblChosen", 3600, 600, 2775, 255},      {"lstAbilities0", 120, 840, 3375, 1500},
    {"lstAbilities1", 3600, 840, 3375, 1500}, {"lblDescription", 120, 2520, 1215, 255},
    {"txtDiz", 120, 2760, 6855, 975},         {"lblSkillsLeftCaption", 120, 4020, 2295, 255},
    {"lblSkillsLeft", 2520, 4020, 255, 255},  {"cmdClose", 5760, 3960, 1215, 375},
};

// These values index lists_, which has two slots, and are also built into the lists' object names
// "lstAbilities0" and "lstAbilities1", so they must stay within 0 and 1.
constexpr int kLists[] = {AbilityChoice::kAvailableList, AbilityChoice::kChosenList};

// The selected row of a list, or -1.
int SelectedRow(const QListWidget* list) {
  // The lists allow a single selection, so the first selected item is the only one; with none, -1
  // is passed on to the choice as the row.
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Whether `key` does in a list what a double-click on its current entry does.
bool ActivatesEntry(const QKeyEvent& key) {
  // The keypad flag is masked out so that keypad Enter counts as a plain key; Shift, Ctrl or Alt
  // (for example Ctrl+Space) means the key does not activate the entry.
  const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
}

// A caption in the window's font.
QLabel* AddCaption(QWidget* window, const QString& name, const QString& text, const QColor& colour) {
  // The label is created with an empty rectangle; it gets its place from kPlaces through the name
  // set here.
  QLabel* label = look::AddLabel(window, text, QRect(), look::WindowFont(), colour);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The window has no frame or title bar; mousePressEvent lets a press on its background drag it
// instead.
AbilitiesWindow::AbilitiesWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSelectSpecialAbilities"));
  setWindowTitle(tr("Select Special Abilities"));
  setFixedSize(look::Px(kWindowWidth), look::Px(kWindowHeight));
  setFont(look::WindowFont());
  look::SetBackgroundPicture(this, [this] { return DialogBackground(size()); });

  // The controls must exist before PlaceControls looks them up. showChoice then runs with no
  // choice attached, so the lists start empty and the description shows the instructions.
  createControls();
  PlaceControls(*this, kPlaces);
  showChoice();
}

void AbilitiesWindow::createControls() {
  QLabel* title = look::AddLabel(this, tr("Select Skills"), QRect(), look::Font("Arial", 15.75, true, true),
                                 look::kTitleColour);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  createLists();
  createDescription();
  createCount();

  QAction* done = AddCommand(this, "cmdClose", tr("Done"));
  connect(done, &QAction::triggered, this, &AbilitiesWindow::finishChoice);
  auto* doneButton = new QPushButton(this);
  doneButton->setObjectName(QStringLiteral("cmdClose"));
  ShowOnButton(doneButton, done);
  look::StyleButton(doneButton);
  // With auto-default off, Done does not become the dialog's default button when it takes the
  // focus.
  doneButton->setAutoDefault(false);
}

void AbilitiesWindow::createLists() {
  AddCaption(this, QStringLiteral("lblAvailable"), tr("List of Available Skills"), look::kLabelColour);
  AddCaption(this, QStringLiteral("lblChosen"), tr("List of Your Skills"), look::kLabelColour);
  for (const int index : kLists) {
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lstAbilities%1").arg(index));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    look::SetColours(list, look::kLabelColour, look::kBoxColour);
    look::SetColours(list->viewport(), look::kLabelColour, look::kBoxColour);
    look::SetScrollBarLook(list->verticalScrollBar());
    look::SetScrollBarLook(list->horizontalScrollBar());
    // The list is stored at its own list index, which the slots and the event filter use to find
    // it again.
    lists_[static_cast<size_t>(index)] = list;
    // A click (or a key) selects a row; the focus alone only marks one.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, index] { selectAbility(index); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, index] { moveAbility(index); });
    list->installEventFilter(this);
  }
}

void AbilitiesWindow::createDescription() {
  AddCaption(this, QStringLiteral("lblDescription"), tr("Skill Description"), look::kLabelColour);
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QStringLiteral("txtDiz"));
  description_->setReadOnly(true);
  description_->setFrameShape(QFrame::NoFrame);
  description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetColours(description_, look::kLabelColour, look::kBoxColour);
  look::SetColours(description_->viewport(), look::kLabelColour, look::kBoxColour);
  look::SetScrollBarLook(description_->verticalScrollBar());
}

void AbilitiesWindow::createCount() {
  QLabel* caption = AddCaption(this, QStringLiteral("lblSkillsLeftCaption"),
                               tr("Special Ability Selections Left :"), look::kTitleColour);
  look::SetColours(caption, look::kTitleColour, look::kBoxColour);
  selectionsLeft_ = AddCaption(this, QStringLiteral("lblSkillsLeft"), QString(), look::kWarningColour);
  selectionsLeft_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  look::SetColours(selectionsLeft_, look::kWarningColour, look::kBoxColour);
}

void AbilitiesWindow::Open(AbilityChoice& choice, const CharacterRecord& character) {
  choice_ = &choice;
  character_ = &character;
  showChoice();
}

void AbilitiesWindow::Release() {
  choice_ = nullptr;
  character_ = nullptr;
}

void AbilitiesWindow::selectAbility(int list) {
  // character_ is set together with choice_ by Open, so checking choice_ alone covers both.
  if (choice_ == nullptr) return;
  // A cleared selection passes -1 as the row.
  choice_->Click(list, SelectedRow(lists_[static_cast<size_t>(list)]), *character_);
  // The display is refreshed from the choice after every click, because one click can change the
  // lists, the description and the count together.
  showChoice();
}

void AbilitiesWindow::moveAbility(int list) {
  if (choice_ == nullptr) return;
  choice_->DoubleClick(list, SelectedRow(lists_[static_cast<size_t>(list)]), *character_);
  showChoice();
}

void AbilitiesWindow::activateCurrent(int index) {
  QListWidget* list = lists_[static_cast<size_t>(index)];
  // The current row is the keyboard's place and can differ from the selection; with no current row
  // the key does nothing.
  const int row = list->currentRow();
  if (row < 0) return;
  // As a double-click: its first press selects the entry (and shows its
  // description), then it acts on the selection.
  if (SelectedRow(list) != row) list->setCurrentRow(row);
  // moveAbility reads the selection, not the current row, so the selection has to be set first.
  moveAbility(index);
  // A list given back a name is filled again without a current entry: the
  // keyboard keeps its place, on the entry that moved up into it, without
  // selecting it.
  if (list->currentRow() < 0 && list->count() > 0)
    list->selectionModel()->setCurrentIndex(list->model()->index(std::min(row, list->count() - 1), 0),
                                            QItemSelectionModel::NoUpdate);
}

bool AbilitiesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && ActivatesEntry(*static_cast<const QKeyEvent*>(event))) {
    for (const int index : kLists) {
      // Only the two lists are handled here; any other watched object falls through to the default
      // filter.
      if (watched != lists_[static_cast<size_t>(index)]) continue;
      // A key held down acts once, as one double-click does.
      if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat()) activateCurrent(index);
      // The key is consumed, auto-repeats included, so the list's own handling of Space or Enter
      // never sees it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AbilitiesWindow::finishChoice() {
  // accept hides the dialog and ends its exec with Accepted.
  accept();
}

void AbilitiesWindow::showChoice() {
  // Empty names are shown while no choice is attached.
  static const std::vector<std::string> kNone;
  for (const int index : kLists)
    showNames(lists_[static_cast<size_t>(index)], choice_ != nullptr ? choice_->Names(index) : kNone);
  const QString description =
      ToQ(choice_ != nullptr ? choice_->DescriptionText() : AbilityChoice::kInstructions);
  // The text is replaced only when it differs, so the description's scroll position is not reset
  // on every click.
  if (description_->toPlainText() != description) description_->setPlainText(description);
  selectionsLeft_->setText(choice_ != nullptr ? ToQ(choice_->SkillsLeftText()) : QString());
}

void AbilitiesWindow::showNames(QListWidget* list, const std::vector<std::string>& names) {
  // For example, names {A, B} shown as A, B leave the list untouched, while {A, C} or {A} refill
  // it.
  bool same = list->count() == static_cast<int>(names.size());
  for (int row = 0; same && row < list->count(); ++row)
    same = list->item(row)->text() == ToQ(names[static_cast<size_t>(row)]);
  if (same) return;
  // The list changed: refill it without a selection (and without running the
  // click handler for the refill).
  const QSignalBlocker blocker(list);
  list->clear();
  for (const std::string& name : names)
    list->addItem(ToQ(name));
  // No current row is left, so a refilled list also loses its keyboard place; activateCurrent
  // restores that place where it can.
  list->setCurrentRow(-1);
}

void AbilitiesWindow::mousePressEvent(QMouseEvent* event) {
  // Only a press on the dialog's own background drags it; presses on controls reach the controls.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  event->accept();
}

void AbilitiesWindow::closeEvent(QCloseEvent* event) {
  // "Done" is the only way out: the chosen list must be stored.
  event->ignore();
}

}  // namespace korvath
