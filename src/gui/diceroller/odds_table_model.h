// The odds window's table, and the texts of a probability that the table and
// the chart show.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/diceroller/odds_display.h"

namespace korvath {

// A probability worked out exactly. A result whose chance is below the
// smallest double still is a result: it reads as almost nothing, not nothing.
QString ExactPercent(double p);
// The same within an error bound: only a text that every value within it
// shares, else a bound ("< 3e-15%").
QString ExactPercent(double p, double error);

// A share of a batch with its count: "16.67% (83)".
QString ObservedText(int32_t count, int32_t rolls);

// The table: Result, the chance of rolling exactly, at least or at most it
// (the view chosen) as a percentage, and Observed (the batch's share and
// count, in the same sense) while a batch is shown. Texts are made only for
// the rows on screen, so a million results cost no more than sixteen.
class OddsTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kResult, kChance, kObserved };
  enum View { kExactly, kAtLeast, kAtMost };

  using QAbstractTableModel::QAbstractTableModel;
  void setOdds(std::shared_ptr<const DiceOdds> odds);
  void setObserved(const ObservedBatch& observed);
  void setView(View view);
  const ObservedBatch& observed() const { return observed_; }
  View view() const { return view_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  // How many of the batch's rolls gave `result`, or at least or at most it.
  int32_t observedCount(int32_t result) const;

  std::shared_ptr<const DiceOdds> odds_;
  ObservedBatch observed_;
  std::vector<int32_t> rolledUpTo_;  // the batch's rolls up to each of its results, summed
  View view_ = kExactly;
};

}  // namespace korvath
