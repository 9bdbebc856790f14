// Text conventions: the single-byte files of the program are Windows-1252;
// inside the program every text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// Decodes Windows-1252 bytes into UTF-8. The five bytes that code page leaves
// undefined are kept as the matching C1 control characters.
std::string DecodeCp1252(std::string_view bytes);

// Encodes UTF-8 into Windows-1252; a character the code page cannot hold
// becomes "?". Invalid UTF-8 bytes are taken as Windows-1252 bytes.
std::string EncodeCp1252(std::string_view utf8);

// The Windows-1252 byte of one character (code point), or no value where the
// code page has none. The inverse of DecodeCp1252 for every byte.
std::optional<unsigned char> Cp1252Byte(char32_t codePoint);

// The lines of a single-byte text file (help.txt, korvath.ini): a line ends
// at a carriage return, and a line feed right after it belongs to the line end;
// a lone line feed is an ordinary character. A last line without an end is a
// line; a file ending in a line end has no empty line after it. The views point
// into `bytes`.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// The character of `text` at byte `i`, moving `i` past it: a UTF-8 sequence,
// or, for a byte that does not start a valid one (overlong forms and
// surrogates included), that byte read as its Windows-1252 character. The one
// way the program reads text that may not be UTF-8.
char32_t ReadCharacter(std::string_view text, size_t& i);

// Appends the UTF-8 form of one character (code point up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// A C0 or C1 control character (a line end, a tab, DEL and the like).
inline bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// A Unicode noncharacter, which PDF text (and cairo) refuse.
inline bool IsNoncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Number of characters (code points) of a UTF-8 text.
size_t CharCount(std::string_view utf8);

// Removes leading and trailing spaces (spaces only, not tabs).
std::string_view TrimSpaces(std::string_view text);

// Compares two texts without regard to the letter case of A to Z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A text from outside (a file, a command line) as a message shows it: control
// characters as "?", and cut after 60 characters.
std::string Shown(std::string_view text);

}  // namespace korvath
