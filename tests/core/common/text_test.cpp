#include "core/common/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvath {
namespace {

TEST(Cp1252, RoundTripsEveryDefinedByte) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(EncodeCp1252(DecodeCp1252(all)), all);
  EXPECT_EQ(DecodeCp1252("caf\xe9"), "caf\xc3\xa9");
  EXPECT_EQ(DecodeCp1252("\x80"), "\xe2\x82\xac");  // euro sign
}

TEST(Cp1252, UnencodableAndInvalidInput) {
  EXPECT_EQ(EncodeCp1252("\xe4\xb8\xad"), "?");  // a CJK character
  EXPECT_EQ(EncodeCp1252("a\xff"), "a\xff");     // not UTF-8: kept as the byte
  EXPECT_EQ(EncodeCp1252("\xc3"), "\xc3");       // cut sequence
}

TEST(Cp1252, ByteOfOneCharacter) {
  const std::pair<char32_t, std::optional<unsigned char>> cases[] = {
      {U'A', 'A'},       {U'\u00EB', 0xEB}, {U'\u00A0', 0xA0}, {U'\u20AC', 0x80}, {U'\u0178', 0x9F},
      {U'\u0081', 0x81}, {U'\u0080', {}},   {U'\u0100', {}},   {U'\uFFFD', {}},   {U'\U0001F3B2', {}},
  };
  for (auto [codePoint, byte] : cases)
    EXPECT_EQ(Cp1252Byte(codePoint), byte) << static_cast<uint32_t>(codePoint);
}

// Valid UTF-8 is read as it is; any other byte is its Windows-1252 character,
// one byte at a time.
TEST(Text, ReadsUtf8AndTakesOtherBytesAsWindows1252) {
  const std::pair<std::string_view, std::u32string> cases[] = {
      {"Zo\xc3\xab", U"Zo\u00eb"},
      {"\xe2\x82\xac\xf0\x9f\x8e\xb2", U"\u20ac\U0001F3B2"},
      {"\x80\xff", U"\u20ac\u00ff"},            // single bytes
      {"\xc0\x80", U"\u00c0\u20ac"},            // an overlong form
      {"\xed\xa0\x80", U"\u00ed\u00a0\u20ac"},  // a surrogate
      {"a\xc3", U"a\u00c3"},                    // a cut sequence
  };
  for (auto [bytes, characters] : cases) {
    std::u32string read;
    std::string back;
    for (size_t i = 0; i < bytes.size();) {
      read += ReadCharacter(bytes, i);
      AppendUtf8(back, read.back());
    }
    EXPECT_EQ(read, characters) << bytes;
    // What AppendUtf8 writes reads back as the same characters.
    std::u32string again;
    for (size_t i = 0; i < back.size();)
      again += ReadCharacter(back, i);
    EXPECT_EQ(again, characters) << bytes;
  }
}

TEST(Text, SplitsLinesAtCarriageReturns) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},          // the last line without its end
      {"a\rb\r", {"a", "b"}},          // carriage returns alone
      {"a\r\r\nb", {"a", "", "b"}},    // an empty line
      {"a\nb\r\n\n", {"a\nb", "\n"}},  // a lone line feed is text
      {"\r\n", {""}},
      {"", {}},
  };
  for (const auto& [bytes, lines] : cases)
    EXPECT_EQ(SplitLines(bytes), lines) << bytes;
}

TEST(Text, CountsTrimsAndCompares) {
  EXPECT_EQ(CharCount("caf\xc3\xa9"), 4u);
  EXPECT_EQ(TrimSpaces("  a b \t "), "a b \t");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_TRUE(EqualsIgnoreCase("MaxReroll", "maxREROLL"));
  EXPECT_FALSE(EqualsIgnoreCase("MaxReroll", "MaxReroll "));
}

}  // namespace
}  // namespace korvath
