// Which of the player's running Korvaths this one is: the first takes slot 0,
// a second started while the first runs takes slot 1, and so on. A second
// program opens its sheet window offset from the first's, not exactly over it.
//
// A slot is a lock file in the folder given (the player's runtime folder);
// the lock of a program that ended, however it ended, is free again.
#pragma once

#include <QLockFile>
#include <QPoint>
#include <QString>
#include <memory>

namespace korvath {

class InstanceSlot {
 public:
  // Takes the lowest free slot of the first kSlots in `folder`; when the
  // folder cannot hold locks, or every slot is taken, the slot is 0.
  explicit InstanceSlot(const QString& folder);

  int Number() const { return number_; }
  // How far this program's windows sit from the first program's.
  QPoint Offset() const { return QPoint(kStep, kStep) * (number_ % kSlots); }

  // The player's runtime folder, else the player's cache folder.
  static QString DefaultFolder();

  static constexpr int kSlots = 8;
  static constexpr int kStep = 32;

 private:
  std::unique_ptr<QLockFile> lock_;  // held for the program's life
  int number_ = 0;
};

}  // namespace korvath
