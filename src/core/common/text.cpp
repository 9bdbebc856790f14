/*
 * Converts text between Windows-1252 bytes and UTF-8, and offers small helpers for UTF-8 text.
 * Decoding copies bytes below 0x80, maps 0x80 to 0x9F through kHigh, and takes 0xA0 to 0xFF as the
 * same code point. Encoding parses each UTF-8 sequence and maps its code point back through
 * Cp1252Byte, which searches the same table. ReadCharacter reads one character at a time and,
 * where no valid sequence starts, falls back to that byte's Windows-1252 character.
 */
#include "core/common/text.h"

#include <cstdint>

namespace korvath {
namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Windows-1252 agrees with Latin-1 outside 0x80 to 0x9F, so those code points map to themselves.
std::optional<unsigned char> Cp1252Byte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<unsigned char>(codePoint);
  // Linear search of the 32 entries. For example, U+20AC is entry 0, which gives byte 0x80.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\r', pos);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(pos, end - pos));
    // Skips the carriage return. A following line feed is skipped too, so "a\r\n" yields only "a",
    // while "a\r\r" yields "a" and "".
    pos = end + 1;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return lines;
}

std::string DecodeCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // For example, byte 0xE9 becomes U+00E9, appended as C3 A9, so the output can be longer than the
  // reserved size.
  for (unsigned char b : bytes) {
    if (b < 0x80)
      out += static_cast<char>(b);
    else if (b < 0xA0)
      AppendUtf8(out, kHigh[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string EncodeCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = b;
    size_t len = 1;
    if (b >= 0xC0 && b < 0xE0)
      len = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b < 0xF0)
      len = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b < 0xF8)
      len = 4, cp = b & 0x07;
    // Stray continuation bytes and bytes from 0xF8 up keep len 1, so they fail here and are copied
    // unchanged.
    bool valid = b < 0x80 || (len > 1 && i + len <= utf8.size());
    for (size_t k = 1; valid && k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80)
        valid = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // For example, E2 82 AC gives U+20AC, which becomes byte 0x80. A code point with no byte
    // becomes '?'.
    out += static_cast<char>(Cp1252Byte(cp).value_or('?'));
    i += len;
  }
  return out;
}

// Counts every byte that is not a continuation byte (10xxxxxx), so each invalid byte counts as one
// character.
size_t CharCount(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Text made only of spaces gives an empty view into `text`.
std::string_view TrimSpaces(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ')
    ++b;
  while (e > b && text[e - 1] == ' ')
    --e;
  return text.substr(b, e - b);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded. Accented UTF-8 letters must match byte for byte.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

char32_t ReadCharacter(std::string_view text, size_t& i) {
  // Precondition: i < text.size().
  const unsigned char b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  size_t len = 0;
  char32_t cp = 0, least = 0;
  // Lead bytes C0 and C1 are left out because they can only start overlong forms. Bytes from F5 up
  // would exceed U+10FFFF.
  if (b >= 0xC2 && b < 0xE0)
    len = 2, cp = b & 0x1F, least = 0x80;
  else if (b >= 0xE0 && b < 0xF0)
    len = 3, cp = b & 0x0F, least = 0x800;
  else if (b >= 0xF0 && b < 0xF5)
    len = 4, cp = b & 0x07, least = 0x10000;
  bool valid = len > 0 && i + len <= text.size();
  for (size_t k = 1; valid && k < len; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80)
      valid = false;
    else
      cp = (cp << 6) | (c & 0x3F);
  }
  // `least` rejects overlong forms. For example, E0 80 80 decodes to 0, which is below 0x800.
  if (valid && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    i += len;
    return cp;
  }
  ++i;
  // Here b is at least 0x80, so it falls back to its kHigh entry or to itself.
  return b < 0xA0 ? kHigh[b - 0x80] : b;
}

// For example, U+20AC falls in the three-byte range and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Shown(std::string_view text) {
  std::string out;
  size_t characters = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only bytes that start a character are counted. On reaching the 61st character, the first 60
    // are returned followed by "...".
    if ((byte & 0xC0) != 0x80 && ++characters > 60) return out + "...";
    // Only the bytes below 0x20 and 0x7F are replaced. Every other byte is copied as it is.
    out += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return out;
}

}  // namespace korvath
