/*
 * A frameless dialog that shows an AbilityChoice borrowed through Open and passes list clicks into
 * it. Each click or double-click hands the list index and its selected row to the choice, then
 * ShowChoice redraws both lists, the description and the count. Without a choice, the lists are
 * empty and the instructions show. Release drops the borrowed pointers. Close requests are
 * refused, so the dialog ends through "Done" (accept). A press on its background drags the window.
 */
#include "sheet/frmSelectSpecialAbilities.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/artwork.h"
#include "app/drag_window.h"
#include "character/character.h"
#include "sheet/frm_widgets.h"

namespace korvath {

using sheetui::ToQ;
using sheetui::TwipsRect;

namespace {

// The selected row of a list, or -1.
int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  // The selection is single, so the first selected item is the only one. With nothing selected (as
  // after a refill), the result is -1.
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

frmSelectSpecialAbilities::frmSelectSpecialAbilities(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmSelectSpecialAbilities");
  setWindowTitle(QStringLiteral("Select Special Abilities"));
  setFixedSize(sheetui::Px(7095), sheetui::Px(4455));
  setFont(sheetui::WindowFont());
  SetBackgroundPicture(this, DialogBackground(size()));

  lblTitle = sheetui::AddLabel(this, QStringLiteral("Select Skills"), TwipsRect(120, 180, 6855, 375),
                               sheetui::Font("Arial", 15.75, true, true), sheetui::kYellow);
  lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  const QFont font = sheetui::WindowFont();
  sheetui::AddLabel(this, QStringLiteral("List of Available Skills"), TwipsRect(120, 600, 2775, 255), font,
                    sheetui::kCyan);
  sheetui::AddLabel(this, QStringLiteral("List of Your Skills"), TwipsRect(3600, 600, 2775, 255), font,
                    sheetui::kCyan);

  // Index 0 is the left (available) list at 120 twips and index 1 the right (chosen) list at 3600;
  // their object names are lstAbilities0 and lstAbilities1.
  for (int index = 0; index < 2; ++index) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString("lstAbilities%1").arg(index));
    list->setGeometry(TwipsRect(index == 0 ? 120 : 3600, 840, 3375, 1500));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    sheetui::SetColours(list, sheetui::kCyan, sheetui::kBlack);
    // Colours are set on both the list and its viewport, so the whole list area is cyan on black.
    sheetui::SetColours(list->viewport(), sheetui::kCyan, sheetui::kBlack);
    sheetui::SetScrollBarLook(list->verticalScrollBar());
    sheetui::SetScrollBarLook(list->horizontalScrollBar());
    lstAbilities[index] = list;
    // A click (or a key) selects a row; the focus alone only marks one.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, index] { lstAbilities_Click(index); });
    // A double-click's first press already changes the selection, so Click for that row runs
    // before DoubleClick.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, index] { lstAbilities_DblClick(index); });
  }

  sheetui::AddLabel(this, QStringLiteral("Skill Description"), TwipsRect(120, 2520, 1215, 255), font,
                    sheetui::kCyan);
  txtDiz = new QPlainTextEdit(this);
  txtDiz->setObjectName("txtDiz");
  txtDiz->setGeometry(TwipsRect(120, 2760, 6855, 975));
  txtDiz->setReadOnly(true);
  txtDiz->setFrameShape(QFrame::NoFrame);
  txtDiz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sheetui::SetColours(txtDiz, sheetui::kCyan, sheetui::kBlack);
  sheetui::SetColours(txtDiz->viewport(), sheetui::kCyan, sheetui::kBlack);
  sheetui::SetScrollBarLook(txtDiz->verticalScrollBar());

  QLabel* leftCaption = sheetui::AddLabel(this, QStringLiteral("Special Ability Selections Left :"),
                                          TwipsRect(120, 4020, 2295, 255), font, sheetui::kYellow);
  sheetui::SetColours(leftCaption, sheetui::kYellow, sheetui::kBlack);
  lblSkillsLeft = sheetui::AddLabel(this, QString(), TwipsRect(2520, 4020, 255, 255), font, sheetui::kRed);
  lblSkillsLeft->setObjectName("lblSkillsLeft");
  lblSkillsLeft->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  sheetui::SetColours(lblSkillsLeft, sheetui::kRed, sheetui::kBlack);

  cmdClose = new QPushButton(QStringLiteral("Done"), this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setGeometry(TwipsRect(5760, 3960, 1215, 375));
  StyleButton(cmdClose);
  // Not auto-default, so Enter does not press "Done" through the dialog's default-button handling.
  cmdClose->setAutoDefault(false);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  // Fills the lists, the description and the count from the current choice, or shows the
  // instructions when there is none.
  ShowChoice();
}

// Only pointers are kept. The choice and character must stay alive until Release, and every click
// changes the choice in place.
void frmSelectSpecialAbilities::Open(AbilityChoice& choice, const CharacterRecord& character) {
  choice_ = &choice;
  character_ = &character;
  ShowChoice();
}

// From here on clicks are ignored. The widgets keep their last contents until the next ShowChoice.
void frmSelectSpecialAbilities::Release() {
  choice_ = nullptr;
  character_ = nullptr;
}

void frmSelectSpecialAbilities::lstAbilities_Click(int index) {
  if (choice_ == nullptr) return;
  // The row is read after the selection changed; it is -1 when the selection was cleared.
  // ShowChoice may then refill the lists.
  choice_->Click(index, SelectedRow(lstAbilities[index]), *character_);
  ShowChoice();
}

void frmSelectSpecialAbilities::lstAbilities_DblClick(int index) {
  if (choice_ == nullptr) return;
  choice_->DoubleClick(index, SelectedRow(lstAbilities[index]), *character_);
  ShowChoice();
}

void frmSelectSpecialAbilities::cmdClose_Click() {
  // accept ends the modal showing without going through closeEvent, so the refusal below does not
  // block it.
  accept();
}

void frmSelectSpecialAbilities::ShowChoice() {
  // A static empty list, so the reference below stays valid when there is no choice.
  static const std::vector<std::string> kNone;
  for (int index = 0; index < 2; ++index) {
    QListWidget* list = lstAbilities[index];
    const std::vector<std::string>& names = choice_ != nullptr ? choice_->Names(index) : kNone;
    // Rows are compared name by name. A click that moves nothing keeps the list as it is, with its
    // selection and scroll position. Only a changed list is rebuilt.
    bool same = list->count() == static_cast<int>(names.size());
    for (int row = 0; same && row < list->count(); ++row)
      same = list->item(row)->text() == ToQ(names[row]);
    if (same) continue;
    // The list changed: refill it without a selection (and without running the
    // click handler for the refill).
    const QSignalBlocker blocker(list);
    // Clearing runs under the blocker, so the selection signals it raises do not call
    // lstAbilities_Click again.
    list->clear();
    for (const std::string& name : names)
      list->addItem(ToQ(name));
    list->setCurrentRow(-1);
  }
  const QString description =
      ToQ(choice_ != nullptr ? choice_->DescriptionText() : AbilityChoice::kInstructions);
  // The text is replaced only when it differs, so reading a long description is not reset to the
  // top by every click.
  if (txtDiz->toPlainText() != description) txtDiz->setPlainText(description);
  lblSkillsLeft->setText(choice_ != nullptr ? ToQ(choice_->SkillsLeftText()) : QString());
}

void frmSelectSpecialAbilities::mousePressEvent(QMouseEvent* event) {
  // Form_MouseDown: a press on the background moves the window.
  if (childAt(event->position().toPoint()) == nullptr) DragWindow(this);
  // The press is accepted so it does not travel on to a parent widget.
  event->accept();
}

// Every close request is ignored, including the window manager's.
void frmSelectSpecialAbilities::closeEvent(QCloseEvent* event) {
  // "Done" is the only way out: the chosen list must be stored.
  event->ignore();
}

}  // namespace korvath
