// The roll history as a tree of lines: each batch a line, newest first; a
// batch of more than one roll is a summary line that opens to its rolls.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndexList>
#include <QString>

#include "core/diceroller/roll_history.h"

namespace korvath {

class RollHistoryModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit RollHistoryModel(RollHistory& history, QObject* parent = nullptr);

  // Adds the newest batch to the history, at the top of the list; the oldest
  // go from its end when the history keeps no more.
  void add(RolledBatch batch);
  // Empties the history.
  void clear();
  // How many of the oldest rolls the history no longer keeps.
  uint64_t droppedRolls() const { return history_.DroppedRolls(); }

  // The text of the lines at `indexes`, in the order they are listed, one a
  // line; a roll of a batch is indented under its summary.
  QString linesText(QModelIndexList indexes) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  // The batch a line belongs to: its own, or its summary's.
  const RolledBatch& batchOf(const QModelIndex& index) const;
  QString lineOf(const QModelIndex& index) const;
  QString batchLine(const RolledBatch& batch) const;
  QString rollLine(const RolledBatch& batch, size_t roll) const;
  // What is wrong with the batch's code, "" when nothing.
  QString faultOf(const RolledBatch& batch) const;

  RollHistory& history_;
};

}  // namespace korvath
