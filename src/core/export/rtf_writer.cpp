#include "core/export/rtf_writer.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/common/files.h"
#include "core/common/text.h"

namespace korvath {
namespace {

// Writes one character as \uN (a signed 16-bit number) and one fallback
// character for readers that skip \u (the document says \uc1): its
// Windows-1252 byte as \'xx, or "?" where the code page has none.
void AppendUnicode(std::string& out, uint32_t cp) {
  auto put = [&out](uint32_t unit, std::optional<unsigned char> fallback) {
    int32_t n = unit > 32767 ? static_cast<int32_t>(unit) - 65536 : static_cast<int32_t>(unit);
    out += "\\u" + std::to_string(n);
    if (fallback) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[*fallback >> 4];
      out += kHex[*fallback & 0xF];
    } else {
      out += '?';
    }
  };
  if (cp > 0xFFFF) {
    // A surrogate pair, with a "?" for each half.
    cp -= 0x10000;
    put(0xD800 + (cp >> 10), std::nullopt);
    put(0xDC00 + (cp & 0x3FF), std::nullopt);
  } else {
    put(cp, Cp1252Byte(cp));
  }
}

// Escapes one line (no line ends inside) into `out`.
void AppendLine(std::string& out, std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    unsigned char b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      ++i;
      if (b == '\\' || b == '{' || b == '}') {
        out += '\\';
        out += static_cast<char>(b);
      } else if (b == '\t') {
        out += "\\tab ";
      } else if (b >= 0x20 && b != 0x7F) {
        out += static_cast<char>(b);
      }
      continue;
    }
    // A UTF-8 sequence, or a byte that does not start one, read as its
    // Windows-1252 character.
    AppendUnicode(out, ReadCharacter(line, i));
  }
}

}  // namespace

std::string BuildRtfDocument(std::string_view text, std::string_view fontName, double pointSize) {
  int half_points = static_cast<int>(std::lround(pointSize * 2));
  if (half_points < 1) half_points = 1;
  if (half_points > 3276) half_points = 3276;
  std::string out;
  out.reserve(text.size() + text.size() / 4 + 256);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  AppendLine(out, fontName);
  out += ";}}\n\\pard\\plain\\f0\\fs" + std::to_string(half_points) + "\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      AppendLine(out, text.substr(start));
      out += "\n";
      break;
    }
    AppendLine(out, text.substr(start, end - start));
    out += "\\par\n";
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  out += "}\n";
  return out;
}

std::optional<std::string> SaveRtfFile(const std::string& path, std::string_view text,
                                       std::string_view fontName, double pointSize, ExistingFile existing) {
  return WriteFileAtomically(path, BuildRtfDocument(text, fontName, pointSize), existing);
}

}  // namespace korvath
