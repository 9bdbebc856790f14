#include "gui/sheet/abilities_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "core/character/character.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

using look::TwipsRect;

namespace {

// The selected row of a list, or -1.
int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

AbilitiesWindow::AbilitiesWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmSelectSpecialAbilities");
  setWindowTitle(QStringLiteral("Select Special Abilities"));
  setFixedSize(look::Px(7095), look::Px(4455));
  setFont(look::WindowFont());
  look::SetBackgroundPicture(this, [this] { return DialogBackground(size()); });

  lblTitle = look::AddLabel(this, QStringLiteral("Select Skills"), TwipsRect(120, 180, 6855, 375),
                            look::Font("Arial", 15.75, true, true), look::kTitleColour);
  lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  const QFont font = look::WindowFont();
  look::AddLabel(this, QStringLiteral("List of Available Skills"), TwipsRect(120, 600, 2775, 255), font,
                 look::kLabelColour);
  look::AddLabel(this, QStringLiteral("List of Your Skills"), TwipsRect(3600, 600, 2775, 255), font,
                 look::kLabelColour);

  for (int index = 0; index < 2; ++index) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString("lstAbilities%1").arg(index));
    list->setGeometry(TwipsRect(index == 0 ? 120 : 3600, 840, 3375, 1500));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    look::SetColours(list, look::kLabelColour, look::kBoxColour);
    look::SetColours(list->viewport(), look::kLabelColour, look::kBoxColour);
    look::SetScrollBarLook(list->verticalScrollBar());
    look::SetScrollBarLook(list->horizontalScrollBar());
    lstAbilities[index] = list;
    // A click (or a key) selects a row; the focus alone only marks one.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, index] { lstAbilities_Click(index); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, index] { lstAbilities_DblClick(index); });
    list->installEventFilter(this);
  }

  look::AddLabel(this, QStringLiteral("Skill Description"), TwipsRect(120, 2520, 1215, 255), font,
                 look::kLabelColour);
  txtDiz = new QPlainTextEdit(this);
  txtDiz->setObjectName("txtDiz");
  txtDiz->setGeometry(TwipsRect(120, 2760, 6855, 975));
  txtDiz->setReadOnly(true);
  txtDiz->setFrameShape(QFrame::NoFrame);
  txtDiz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetColours(txtDiz, look::kLabelColour, look::kBoxColour);
  look::SetColours(txtDiz->viewport(), look::kLabelColour, look::kBoxColour);
  look::SetScrollBarLook(txtDiz->verticalScrollBar());

  QLabel* leftCaption = look::AddLabel(this, QStringLiteral("Special Ability Selections Left :"),
                                       TwipsRect(120, 4020, 2295, 255), font, look::kTitleColour);
  look::SetColours(leftCaption, look::kTitleColour, look::kBoxColour);
  lblSkillsLeft =
      look::AddLabel(this, QString(), TwipsRect(2520, 4020, 255, 255), font, look::kWarningColour);
  lblSkillsLeft->setObjectName("lblSkillsLeft");
  lblSkillsLeft->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  look::SetColours(lblSkillsLeft, look::kWarningColour, look::kBoxColour);

  cmdClose = new QPushButton(QStringLiteral("Done"), this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setGeometry(TwipsRect(5760, 3960, 1215, 375));
  look::StyleButton(cmdClose);
  cmdClose->setAutoDefault(false);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  ShowChoice();
}

void AbilitiesWindow::Open(AbilityChoice& choice, const CharacterRecord& character) {
  choice_ = &choice;
  character_ = &character;
  ShowChoice();
}

void AbilitiesWindow::Release() {
  choice_ = nullptr;
  character_ = nullptr;
}

void AbilitiesWindow::lstAbilities_Click(int index) {
  if (choice_ == nullptr) return;
  choice_->Click(index, SelectedRow(lstAbilities[index]), *character_);
  ShowChoice();
}

void AbilitiesWindow::lstAbilities_DblClick(int index) {
  if (choice_ == nullptr) return;
  choice_->DoubleClick(index, SelectedRow(lstAbilities[index]), *character_);
  ShowChoice();
}

void AbilitiesWindow::ActivateCurrent(int index) {
  QListWidget* list = lstAbilities[index];
  const int row = list->currentRow();
  if (row < 0) return;
  // As a double-click: its first press selects the entry (and shows its
  // description), then it acts on the selection.
  if (SelectedRow(list) != row) list->setCurrentRow(row);
  lstAbilities_DblClick(index);
  // A list given back a name is filled again without a current entry: the
  // keyboard keeps its place, on the entry that moved up into it, without
  // selecting it.
  if (list->currentRow() < 0 && list->count() > 0)
    list->selectionModel()->setCurrentIndex(list->model()->index(std::min(row, list->count() - 1), 0),
                                            QItemSelectionModel::NoUpdate);
}

bool AbilitiesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool activates =
        plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space);
    for (int index = 0; activates && index < 2; ++index) {
      if (watched != lstAbilities[index]) continue;
      // A key held down acts once, as one double-click does.
      if (!key->isAutoRepeat()) ActivateCurrent(index);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AbilitiesWindow::cmdClose_Click() {
  accept();
}

void AbilitiesWindow::ShowChoice() {
  static const std::vector<std::string> kNone;
  for (int index = 0; index < 2; ++index) {
    QListWidget* list = lstAbilities[index];
    const std::vector<std::string>& names = choice_ != nullptr ? choice_->Names(index) : kNone;
    bool same = list->count() == static_cast<int>(names.size());
    for (int row = 0; same && row < list->count(); ++row)
      same = list->item(row)->text() == ToQ(names[row]);
    if (same) continue;
    // The list changed: refill it without a selection (and without running the
    // click handler for the refill).
    const QSignalBlocker blocker(list);
    list->clear();
    for (const std::string& name : names)
      list->addItem(ToQ(name));
    list->setCurrentRow(-1);
  }
  const QString description =
      ToQ(choice_ != nullptr ? choice_->DescriptionText() : AbilityChoice::kInstructions);
  if (txtDiz->toPlainText() != description) txtDiz->setPlainText(description);
  lblSkillsLeft->setText(choice_ != nullptr ? ToQ(choice_->SkillsLeftText()) : QString());
}

void AbilitiesWindow::mousePressEvent(QMouseEvent* event) {
  // Form_MouseDown: a press on the background moves the window.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  event->accept();
}

void AbilitiesWindow::closeEvent(QCloseEvent* event) {
  // "Done" is the only way out: the chosen list must be stored.
  event->ignore();
}

}  // namespace korvath
