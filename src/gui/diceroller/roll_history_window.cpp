/*
 * Builds the resizable roll history window around a RollHistoryModel it does not own: a tree view
 * of the model's lines, a note about rolls no longer kept, and Copy, Clear and Close buttons. Each
 * button shows a QAction, so pressing it and its key, Ctrl+C or Escape, run the same slot. The
 * note is refreshed whenever the model inserts rows or resets, and closing the window only hides
 * it, leaving the model and its history as they were.
 */
#include "gui/diceroller/roll_history_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include "gui/diceroller/roll_history_model.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"

namespace korvath {

namespace {

// The first size; the player may make it any other.
constexpr QSize kFirstSize{440, 340};

// Only names the button and puts the action on it; the caller styles, sizes and lays it out.
QPushButton* AddButton(QWidget* parent, QAction* action, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  ShowOnButton(button, action);
  return button;
}

}  // namespace

RollHistoryWindow::RollHistoryWindow(RollHistoryModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("frmHistory"));
  setWindowTitle(tr("Roll History"));
  setFont(look::WindowFont());
  resize(kFirstSize);

  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("lstHistory"));
  list_->setModel(&model_);
  list_->setHeaderHidden(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole lines: a long one scrolls sideways rather than being cut.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setWordWrap(false);
  // Lines never wrap, so every row has the same height and the view need not measure each one.
  list_->setUniformRowHeights(true);
  list_->header()->setStretchLastSection(false);
  // With no stretch, the single column takes the width of its longest line, and the horizontal
  // scroll bar appears once that is wider than the view.
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetScrollBarLook(list_->verticalScrollBar());
  look::SetScrollBarLook(list_->horizontalScrollBar());
  list_->setStyleSheet(look::TableStyleSheet("QTreeView"));

  droppedNote_ = new QLabel(this);
  droppedNote_->setObjectName(QStringLiteral("lblHistoryNote"));
  look::SetCaptionColour(droppedNote_, look::kLabelColour);
  droppedNote_->hide();

  // Ctrl+C copies the selected lines; Escape closes as "Close" does.
  QAction* copy = AddCommand(this, "cmdCopy", tr("&Copy"), QKeySequence::Copy);
  // The shortcut acts wherever focus is inside this window.
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, &RollHistoryWindow::copySelection);
  QAction* clear = AddCommand(this, "cmdClearHistory", tr("C&lear"));
  clear->setToolTip(tr("Forget every roll listed here"));
  connect(clear, &QAction::triggered, this, &RollHistoryWindow::clearHistory);
  QAction* close = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(close);
  connect(close, &QAction::triggered, this, &QWidget::hide);

  auto* buttons = new QHBoxLayout();
  // Copy and Clear sit on the left; the stretch pushes Close to the right edge.
  for (auto [action, name] : {std::pair{copy, "cmdCopy"}, std::pair{clear, "cmdClearHistory"}}) {
    QPushButton* button = AddButton(this, action, name);
    look::StyleButton(button);
    button->setFixedSize(89, 41);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  QPushButton* closeButton = AddButton(this, close, "cmdClose");
  look::StyleButton(closeButton, ButtonKind::Close);
  closeButton->setFixedSize(89, 41);
  buttons->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(list_, 1);
  layout->addWidget(droppedNote_);
  layout->addLayout(buttons);

  // add() ends every change with an insert, after any removal of old batches, so rowsInserted
  // covers drops; clear() sends modelReset.
  connect(&model_, &QAbstractItemModel::rowsInserted, this, &RollHistoryWindow::showDroppedNote);
  connect(&model_, &QAbstractItemModel::modelReset, this, &RollHistoryWindow::showDroppedNote);
  // Run once at the start so a history that already dropped rolls shows its note.
  showDroppedNote();
}

QString RollHistoryWindow::selectedText() const {
  // selectedRows gives one column-0 index per selected line, which linesText puts in listing
  // order.
  return model_.linesText(list_->selectionModel()->selectedRows());
}

void RollHistoryWindow::copySelection() {
  const QString text = selectedText();
  // With nothing selected the clipboard is left as it was.
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void RollHistoryWindow::clearHistory() {
  model_.clear();
}

void RollHistoryWindow::showDroppedNote() {
  const uint64_t dropped = model_.droppedRolls();
  droppedNote_->setVisible(dropped > 0);
  // E.g. 1500 dropped rolls read "The 1500 oldest rolls are no longer kept.", the count written by
  // LocalCount.
  if (dropped > 0)
    droppedNote_->setText(
        tr("The %1 oldest rolls are no longer kept.").arg(LocalCount(static_cast<long long>(dropped))));
}

void RollHistoryWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window from closing; it is hidden instead, so it can be shown
  // again as it was.
  event->ignore();
  hide();
}

}  // namespace korvath
