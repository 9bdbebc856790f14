// The standard output and standard error of korvath-cli.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace korvath::cli {

// A buffered writer on a file descriptor, with the `<<` of a stream for texts,
// characters and whole numbers. It is no std::ostream: a stream sets up the
// C++ locales, their facets and the standard streams when the program starts,
// some 18 page faults of the 107 of `korvath-cli odds 3d6` (`perf stat -r 100`),
// as long as the command itself.
//
// The first write that fails is remembered and everything after it is dropped,
// so that `if (!Out())` tells a long loop that it may stop.
class Writer {
 public:
  // A writer on `fd` that writes its buffer out when it is full or flushed;
  // `eachLine`, also when what it holds ends a line.
  Writer(int fd, bool eachLine) : fd_(fd), eachLine_(eachLine) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { Flush(); }

  Writer& operator<<(std::string_view text);
  Writer& operator<<(char c) { return *this << std::string_view(&c, 1); }
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) Writer& operator<<(T value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return *this << std::string_view(digits, static_cast<size_t>(end - digits));
  }

  // Writes out what the buffer holds; false once a write has failed.
  bool Flush();
  // The errno of the first failed write, or 0.
  int Error() const { return error_; }
  explicit operator bool() const { return error_ == 0; }

 private:
  bool Write(const char* data, size_t size);

  int fd_;
  bool eachLine_;
  int error_ = 0;
  size_t used_ = 0;
  char buffer_[1 << 16];
};

// Standard output of every command, written out when its buffer is full and
// at the end (FinishOutput).
Writer& Out();

// Standard error, written out a line at a time. A command that writes to both
// flushes Out() first where the order matters on a terminal.
Writer& Err();

// Writes what Out() still holds and returns the exit status of the program:
// `status` when all of the output was written, else 1 after one line on
// standard error naming the reason ("korvath-cli: cannot write the output: No
// space left on device"). A reader that has gone away (a closed pipe) gets no
// message: with SIGPIPE at its default the program has already ended by that
// signal, as any filter does; with SIGPIPE ignored the status is 1, quietly.
int FinishOutput(int status);

}  // namespace korvath::cli
