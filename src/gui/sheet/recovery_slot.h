// Where this program keeps the recovery copy of a character with changes not
// yet saved: one of kSlots copies in the player's state folder
// (recovery-N.korvath), each held by a lock file while a program uses it, so
// that two Korvaths running at once never write over each other's copy. The
// lock of a program that ended, however it ended, is free again, and its copy
// is then the one the next start offers back.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace korvath {

class RecoverySlot {
 public:
  // Takes a free slot in `folder` (made when it is not there): the first that
  // holds a copy left behind, else the first free one. Without a folder that
  // can hold locks, or with every slot taken, there is no slot.
  explicit RecoverySlot(const QString& folder);

  bool Held() const { return lock_ != nullptr; }
  // The copy of the slot (empty without a slot).
  const QString& CopyPath() const { return copyPath_; }

  static constexpr int kSlots = 8;

 private:
  std::unique_ptr<QLockFile> lock_;  // held for the program's life
  QString copyPath_;
};

}  // namespace korvath
