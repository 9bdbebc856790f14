// The busy pointer over the program while it works, and the normal pointer
// back for a dialog shown in the middle of that work.
#pragma once

namespace korvath::look {

// The busy pointer over the program while it lives.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// The normal pointer back while it lives, when a busy pointer is up: for a
// dialog or message box shown in the middle of busy work.
class NormalPointer {
 public:
  NormalPointer();
  ~NormalPointer();
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;

 private:
  bool busy_;
};

}  // namespace korvath::look
