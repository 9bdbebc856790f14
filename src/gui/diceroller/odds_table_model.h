// The odds window's table, and the texts of a probability that the table and
// the chart show.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <memory>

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

// The table: Result, P(=), P(>=), P(<=) as percentages, and Observed (the
// batch's share and count) while a batch is shown. Texts are made only for the
// rows on screen, so a million results cost no more than sixteen.
class OddsTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kResult, kEqual, kAtLeast, kAtMost, kObserved };

  using QAbstractTableModel::QAbstractTableModel;
  void setOdds(std::shared_ptr<const DiceOdds> odds);
  void setObserved(const ObservedBatch& observed);
  const ObservedBatch& observed() const { return observed_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const DiceOdds> odds_;
  ObservedBatch observed_;
};

}  // namespace korvath
