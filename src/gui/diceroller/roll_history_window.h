// The roll history window: every batch the dice roller rolled in this run,
// newest first, each line whole; a batch of several rolls as one summary line
// (count, sum, mean, least, greatest) that opens to its rolls. A code that
// cannot be read is greyed, with the reason.
//
// The dice roller owns it and its history: closing it only hides it.
#pragma once

#include <QWidget>

class QLabel;
class QTreeView;

namespace korvath {

class RollHistoryModel;

class RollHistoryWindow : public QWidget {
  Q_OBJECT

 public:
  // The window showing `model`, a window of its own beside `parent`.
  explicit RollHistoryWindow(RollHistoryModel& model, QWidget* parent = nullptr);

  // The selected lines as Copy puts them on the clipboard.
  QString selectedText() const;

 protected:
  // A request to close the window hides it.
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void copySelection();
  void clearHistory();
  // Says how many old rolls the history no longer keeps, if any.
  void showDroppedNote();

 private:
  RollHistoryModel& model_;
  QTreeView* list_ = nullptr;      // lstHistory
  QLabel* droppedNote_ = nullptr;  // lblHistoryNote
};

}  // namespace korvath
