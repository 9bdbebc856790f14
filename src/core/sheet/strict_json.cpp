#include "core/sheet/strict_json.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/common/numbers.h"
#include "core/common/text.h"

namespace korvath {

namespace {

using Json = nlohmann::json;

// Builds the document from the reader's events, as the library's own builder
// does, but stops at a name given twice in one object and at nesting deeper
// than the limit, and keeps where a syntax error was found.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit DocumentBuilder(size_t maxDepth) : maxDepth_(maxDepth) {}

  Json& Root() { return root_; }
  // Why the reading stopped: empty when it did not.
  const std::string& Failure() const { return failure_; }
  size_t FailurePosition() const { return failurePosition_; }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(std::move(value)); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    Json& object = *open_.back();
    if (object.contains(name)) {
      failure_ = "the name \"" + Shown(name) + "\" is given twice in one object";
      return false;
    }
    slot_ = &object[name];
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failurePosition_ = position;
    std::string_view what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    if (what.starts_with("parse error"))
      if (size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    failure_ = ShownDetail(what);
    return false;
  }

 private:
  // The place of the next value: the root, the end of the open array, or the
  // object's entry of the last name.
  Json* Put(Json&& value) {
    Json* place = &root_;
    if (!open_.empty()) {
      Json& container = *open_.back();
      if (container.is_array()) {
        container.push_back(std::move(value));
        return &container.back();
      }
      place = slot_;
    }
    *place = std::move(value);
    return place;
  }
  bool Open(Json&& container) {
    if (open_.size() == maxDepth_) {
      failure_ = "the document is nested more than " + DecimalText(maxDepth_) + " levels deep";
      return false;
    }
    open_.push_back(Put(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  size_t maxDepth_;
  Json root_;
  std::vector<Json*> open_;
  Json* slot_ = nullptr;
  std::string failure_;
  size_t failurePosition_ = 0;
};

// "line L, column C" of the character read last when the reader had read
// `position` characters (counting the end of the input as one).
std::string LineAndColumn(std::string_view text, size_t position) {
  const size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  size_t column = 1;
  for (size_t i = lineStart; i < at; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return "line " + DecimalText(static_cast<int64_t>(line)) + ", column " +
         DecimalText(static_cast<int64_t>(column));
}

}  // namespace

std::string ShownDetail(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (out.size() == 160) return out + "...";
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  return out;
}

StrictJson ReadStrictJson(std::string_view text, size_t maxDepth) {
  StrictJson read;
  // The JSON reader would take a NUL byte for the end of the text and never
  // see what follows it.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    read.failure =
        "malformed JSON at " + LineAndColumn(text, nul + 1) + ": a NUL byte, which JSON text never holds";
    return read;
  }
  DocumentBuilder builder(maxDepth);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    // A syntax error has a place; a name given twice or nesting too deep is
    // told as it is.
    read.failure = builder.Failure();
    if (builder.FailurePosition() > 0)
      read.failure =
          "malformed JSON at " + LineAndColumn(text, builder.FailurePosition()) + ": " + read.failure;
    return read;
  }
  read.root = std::move(builder.Root());
  return read;
}

}  // namespace korvath
