/*
 * Reads a data file from bytes in memory or from a stream refilled chunk by chunk, with view_
 * holding the current bytes and pos_ the read position; Peek is where an exhausted view is
 * refilled. ReadRawLine and ReadRawItem advance through Take, which copies bytes out, counts
 * carriage returns as lines and notes which kinds of line end were seen, and through
 * ConsumeLineEnd. A status other than kOk goes to Fail, which picks the reported line from
 * startLine_, quoteLine_ or lastWasLineEnd_. Every byte read raises the memory budget's limit.
 */
#include "core/data/data_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "core/common/text.h"
#include "core/data/loader.h"

namespace korvath {

// Without a stream Refill always fails, so these bytes are the only view.
DataReader::DataReader(std::string_view bytes, std::string fileName, MemoryBudget* budget)
    : fileName_(std::move(fileName)),
      budget_(budget ? budget : &ownBudget_),
      view_(bytes),
      bytesSeen_(bytes.size()) {
  budget_->AddFileBytes(bytes.size());
}

// view_ starts empty, so the first Peek refills; a chunk size of 0 becomes 1.
DataReader::DataReader(std::istream& in, std::string fileName, size_t chunkSize, MemoryBudget* budget)
    : fileName_(std::move(fileName)),
      budget_(budget ? budget : &ownBudget_),
      in_(&in),
      chunk_(std::max<size_t>(chunkSize, 1), '\0') {}

bool DataReader::AtEnd() {
  return Peek() == -1;
}

// Each refill overwrites chunk_, so bytes of the old view survive only where Take already copied
// them into raw.
bool DataReader::Refill() {
  if (in_ == nullptr) return false;
  in_->read(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  std::streamsize got = in_->gcount();
  if (in_->bad()) FailAt(line_, "a readable file, but reading it failed");
  if (got <= 0) return false;
  view_ = std::string_view(chunk_.data(), static_cast<size_t>(got));
  pos_ = 0;
  bytesSeen_ += view_.size();
  budget_->AddFileBytes(view_.size());
  return true;
}

void DataReader::NoteLineEnds(std::string_view chunk) {
  if (!sawCarriageReturn_ && chunk.find('\r') != std::string_view::npos) sawCarriageReturn_ = true;
  if (!sawLineFeed_ && chunk.find('\n') != std::string_view::npos) sawLineFeed_ = true;
}

void DataReader::CountLines(size_t count) {
  // A file of more lines than an int counts stops counting at the largest.
  line_ = static_cast<int>(std::min<int64_t>(int64_t{line_} + static_cast<int64_t>(count), INT_MAX));
}

void DataReader::ConsumeLineEnd() {
  ++pos_;  // the carriage return
  sawCarriageReturn_ = true;
  CountLines(1);
  // Peek may refill here, so a CR LF split across two chunks is still one line end.
  if (Peek() == '\n') ++pos_;
  lastWasLineEnd_ = true;
}

// Carriage returns inside the taken bytes are counted because a quoted item may span lines.
bool DataReader::Take(std::string& raw, size_t end) {
  size_t n = end - pos_;
  // With raw 5 bytes short of kMaxDataLineLength, room is 5: taking 6 fails and leaves pos_
  // unmoved.
  size_t room = kMaxDataLineLength - raw.size();
  if (n > room) {
    // Only the bytes up to the limit count as read, however the file is split
    // into chunks.
    NoteLineEnds(view_.substr(pos_, room + 1));
    return false;
  }
  std::string_view taken = view_.substr(pos_, n);
  NoteLineEnds(taken);
  CountLines(static_cast<size_t>(std::count(taken.begin(), taken.end(), '\r')));
  raw.append(taken);
  pos_ = end;
  if (n > 0) lastWasLineEnd_ = false;
  return true;
}

DataReader::Status DataReader::ReadRawLine(std::string& raw) {
  // Set before reading, so a too-long line is reported where it began.
  startLine_ = line_;
  if (Peek() == -1) return Status::kEnd;
  for (;;) {
    size_t cr = view_.find('\r', pos_);
    if (cr != std::string_view::npos) {
      if (!Take(raw, cr)) return Status::kTooLong;
      ConsumeLineEnd();
      return Status::kOk;
    }
    if (!Take(raw, view_.size())) return Status::kTooLong;
    if (!Refill()) return Status::kOk;  // a last line without line end
  }
}

DataReader::Status DataReader::ReadRawItem(std::string& raw) {
  startLine_ = line_;
  if (Peek() == -1) return Status::kEnd;
  // Only spaces are skipped; a tab starts the item.
  while (Peek() == ' ')
    Skip();
  int c = Peek();
  if (c == -1) return Status::kOk;

  if (c == '"') {
    // Kept because the closing quote may be lines later, while Take moves line_ on.
    quoteLine_ = line_;
    Skip();
    for (;;) {
      if (Peek() == -1) return Status::kOpenQuote;
      size_t quote = view_.find('"', pos_);
      size_t end = quote == std::string_view::npos ? view_.size() : quote;
      if (!Take(raw, end)) return Status::kTooLong;
      if (quote != std::string_view::npos) {
        Skip();
        break;
      }
    }
    // Whatever follows the closing quote up to the comma or line end is dropped.
    for (;;) {
      c = Peek();
      if (c == -1) return Status::kOk;
      if (c == ',') {
        Skip();
        return Status::kOk;
      }
      if (c == '\r') {
        ConsumeLineEnd();
        return Status::kOk;
      }
      // Dropped bytes bypass Take, so a line feed among them is noted here.
      if (c == '\n') sawLineFeed_ = true;
      Skip();
    }
  }

  for (;;) {
    size_t end = view_.find_first_of(",\r", pos_);
    if (end != std::string_view::npos) {
      if (!Take(raw, end)) return Status::kTooLong;
      if (view_[pos_] == ',')
        Skip();
      else
        ConsumeLineEnd();
      break;
    }
    if (!Take(raw, view_.size())) return Status::kTooLong;
    if (!Refill()) break;
  }
  while (!raw.empty() && raw.back() == ' ')
    raw.pop_back();
  return Status::kOk;
}

// Bytes below 0x80 read the same in ASCII and Windows-1252, so such text skips decoding.
std::string DataReader::Decode(std::string&& raw) {
  for (char c : raw)
    if (static_cast<unsigned char>(c) >= 0x80) return DecodeCp1252(raw);
  return raw;
}

std::string DataReader::LineEndNote() const {
  // A file mixing both kinds of line end gets no note.
  if (sawLineFeed_ && !sawCarriageReturn_)
    return " (its lines end in bare line feeds, which this program reads as ordinary characters: "
           "save the file with CR LF or CR line ends)";
  return {};
}

void DataReader::Fail(Status status, const std::string& what) {
  switch (status) {
    case Status::kEnd:
      if (bytesSeen_ == 0) FailAt(0, what + ", but the file is empty");
      FailAt(lastWasLineEnd_ ? line_ - 1 : line_, what + ", but the file ends" + LineEndNote());
    case Status::kTooLong:
      FailAt(startLine_, what + ", but it is longer than " + std::to_string(kMaxDataLineLength) +
                             " characters" + LineEndNote());
    case Status::kOpenQuote:
      FailAt(quoteLine_, what + ", but its opening double quote on line " + std::to_string(quoteLine_) +
                             " is never closed");
    case Status::kOk:
      break;
  }
  FailHere(what);
}

void DataReader::FailOverBudget(const std::string& what) {
  // Rounds up: 1 byte gives 1, 1048576 gives 1, 1048577 gives 2.
  auto mebibytes = [](size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); };
  FailHere("entries that fit in the memory the game data may take (" + mebibytes(kDataMemoryAllowance) +
           " MiB plus twice the size of the data files read so far, here " + mebibytes(budget_->Limit()) +
           " MiB), but by " + what +
           " they take more: the file holds so many very short entries or items that they would take "
           "memory far out of proportion to its size");
}

void DataReader::FailHere(const std::string& expected) {
  FailAt(line_, expected);
}

void DataReader::FailAt(int line, const std::string& expected) {
  throw DataFileError(DataErrorReason::kCorrupt, fileName_, line, expected);
}

}  // namespace korvath
