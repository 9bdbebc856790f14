// Reading the single-byte data files by lines and by items, from a stream or
// from bytes in memory, with the line numbers and the "what was expected here"
// that a DataFileError reports. The game data's format readers
// (core/data/format_readers.h) and the settings file read through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/data_error.h"
#include "core/data/gamedata.h"
#include "core/data/loader.h"

namespace korvath {

// The memory that what the readers build from the data files may take:
// kDataMemoryAllowance plus twice the bytes of the files read so far. One
// budget may span several files (the whole start-up load), so that many small
// files cannot add up to more either.
class MemoryBudget {
 public:
  void AddFileBytes(size_t bytes) { fileBytes_ += bytes; }
  // Counts `bytes` more as taken; false when that passes the limit.
  bool Take(size_t bytes) {
    used_ += bytes;
    return used_ <= Limit();
  }
  // Gives back memory counted before, once what took it is gone.
  void Release(size_t bytes) { used_ -= std::min(bytes, used_); }
  size_t Limit() const { return kDataMemoryAllowance + 2 * fileBytes_; }

 private:
  size_t fileBytes_ = 0;
  size_t used_ = 0;
};

class DataReader {
 public:
  // Reads `bytes`, which must outlive the reader. Without a budget the reader
  // keeps one of its own.
  DataReader(std::string_view bytes, std::string fileName, MemoryBudget* budget = nullptr);
  // Reads an open stream in chunks of `chunkSize` bytes, so a file is never
  // held whole in memory.
  DataReader(std::istream& in, std::string fileName, size_t chunkSize = size_t{64} * 1024,
             MemoryBudget* budget = nullptr);

  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  const std::string& fileName() const { return fileName_; }

  // True when nothing is left to read.
  bool AtEnd();

  // The number of the line the read position is on, from 1.
  int LineNumber() const { return line_; }

  // The characters up to the next carriage return, decoded from Windows-1252; a
  // line feed right after the carriage return belongs to the line end, a lone
  // line feed is an ordinary character. A last line without line end is read
  // like the others. At the end of the file the reader fails with
  // "<what()>, but the file ends".
  template <typename What>
  std::string ReadLine(const What& what) {
    std::string raw;
    Status status = ReadRawLine(raw);
    if (status != Status::kOk) Fail(status, what());
    return Decode(std::move(raw));
  }

  // The next comma-separated item: spaces before it are skipped; an item that
  // starts with a double quote runs to the next double quote (which may be on a
  // later line) and the rest of its field is dropped; any other item runs to
  // the next comma or line end, without its trailing spaces. The comma or line
  // end after the item is consumed with it, so an empty line gives an empty
  // item.
  template <typename What>
  std::string ReadItem(const What& what) {
    std::string raw;
    Status status = ReadRawItem(raw);
    if (status != Status::kOk) Fail(status, what());
    return Decode(std::move(raw));
  }

  // Counts `bytes` of memory taken by what was just read (`what()`, as
  // "class 'Scout'") against the budget; past it the reader fails at the
  // current line, since a file of very many very short entries would take
  // memory far out of proportion to its size.
  template <typename What>
  void Charge(size_t bytes, const What& what) {
    if (!budget_->Take(bytes)) FailOverBudget(what());
  }
  void Release(size_t bytes) { budget_->Release(bytes); }

  // Fails at the current line: throws a corrupt-file DataFileError whose
  // expected text is `expected`.
  [[noreturn]] void FailHere(const std::string& expected);
  [[noreturn]] void FailAt(int line, const std::string& expected);

 private:
  enum class Status { kOk, kEnd, kTooLong, kOpenQuote };

  int Peek() {
    if (pos_ < view_.size()) return static_cast<unsigned char>(view_[pos_]);
    return Refill() ? static_cast<unsigned char>(view_[pos_]) : -1;
  }
  bool Refill();
  void CountLines(size_t count);
  // Consumes a line end whose carriage return is at the read position.
  void ConsumeLineEnd();
  Status ReadRawLine(std::string& raw);
  Status ReadRawItem(std::string& raw);
  // Appends view_[pos_, end) to raw, moving the read position; false when raw
  // would pass the length limit.
  bool Take(std::string& raw, size_t end);
  // Moves the read position over one character that is not a line end.
  void Skip() {
    ++pos_;
    lastWasLineEnd_ = false;
  }
  static std::string Decode(std::string&& raw);
  [[noreturn]] void Fail(Status status, const std::string& what);
  [[noreturn]] void FailOverBudget(const std::string& what);
  // A note for a file whose lines end in bare line feeds, which the readers
  // take as ordinary characters; it looks at the bytes read so far.
  std::string LineEndNote() const;
  void NoteLineEnds(std::string_view read);

  std::string fileName_;
  MemoryBudget ownBudget_;
  MemoryBudget* budget_;
  std::istream* in_ = nullptr;
  std::string chunk_;
  std::string_view view_;
  size_t pos_ = 0;
  int line_ = 1;
  int startLine_ = 1;  // where the line or item being read started
  int quoteLine_ = 0;
  size_t bytesSeen_ = 0;
  bool lastWasLineEnd_ = false;
  bool sawCarriageReturn_ = false;
  bool sawLineFeed_ = false;
};

// The memory a text takes: the string and, when it is too long to be kept
// inside the string itself, its own buffer.
inline size_t Footprint(const std::string& text) {
  const char* self = reinterpret_cast<const char*>(&text);
  std::less<const char*> before;
  bool inside = !before(text.data(), self) && before(text.data(), self + sizeof(std::string));
  return sizeof(std::string) + (inside ? 0 : text.capacity() + 1);
}

}  // namespace korvath
