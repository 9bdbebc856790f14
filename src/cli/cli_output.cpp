// The standard output of korvath-cli: one checked writer for every command.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/cli.h"

namespace korvath::cli {
namespace {

// A stream buffer on file descriptor 1 that remembers the first failed write.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

  // The errno of the first failed write, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  // Writes the buffer out; after a failure the rest is dropped.
  bool Drain() {
    const char* next = pbase();
    size_t left = static_cast<size_t>(pptr() - pbase());
    while (left > 0 && error_ == 0) {
      ssize_t written = ::write(STDOUT_FILENO, next, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error_ = written < 0 ? errno : EIO;
        break;
      }
      next += written;
      left -= static_cast<size_t>(written);
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
  }

  char buffer_[1 << 16];
  int error_ = 0;
};

StandardOutputBuffer& Buffer() {
  static StandardOutputBuffer buffer;
  return buffer;
}

}  // namespace

std::ostream& Out() {
  static std::ostream stream(&Buffer());
  return stream;
}

int FinishOutput(int status) {
  Out().flush();
  int error = Buffer().error();
  // A file system may report a failed write only when the file is closed. A
  // standard output that was never open is no failure when nothing was written.
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) error = errno;
  if (error == 0) return status;
  if (error != EPIPE) std::cerr << "korvath-cli: cannot write the output: " << std::strerror(error) << "\n";
  return 1;
}

}  // namespace korvath::cli
