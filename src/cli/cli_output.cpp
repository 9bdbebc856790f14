// The standard output of korvath-cli: one checked writer for every command.
#include "cli/cli_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvath::cli {

Writer& Writer::operator<<(std::string_view text) {
  if (error_ != 0) return *this;
  if (text.size() > sizeof buffer_ - used_) {
    if (!Flush()) return *this;
    if (text.size() >= sizeof buffer_) {
      Write(text.data(), text.size());
      return *this;
    }
  }
  std::memcpy(buffer_ + used_, text.data(), text.size());
  used_ += text.size();
  if (eachLine_ && used_ > 0 && buffer_[used_ - 1] == '\n') Flush();
  return *this;
}

bool Writer::Flush() {
  const size_t size = used_;
  used_ = 0;
  return Write(buffer_, size);
}

bool Writer::Write(const char* data, size_t size) {
  while (size > 0 && error_ == 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      break;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return error_ == 0;
}

Writer& Out() {
  static Writer writer(STDOUT_FILENO, false);
  return writer;
}

Writer& Err() {
  static Writer writer(STDERR_FILENO, true);
  return writer;
}

int FinishOutput(int status) {
  Out().Flush();
  int error = Out().Error();
  // A file system may report a failed write only when the file is closed. A
  // standard output that was never open is no failure when nothing was written.
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) error = errno;
  if (error != 0 && error != EPIPE)
    Err() << "korvath-cli: cannot write the output: " << std::strerror(error) << "\n";
  Err().Flush();
  return error == 0 ? status : 1;
}

}  // namespace korvath::cli
