#include "core/export/rtf_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/common/text.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

TEST(RtfWriter, EscapesAndKeepsEveryLine) {
  std::string rtf = BuildRtfDocument("a\\b{c}\r\n\r\nlast", "Courier New", 8.25);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs17"), std::string::npos);  // 8.25 pt is 16.5 half points
  EXPECT_NE(rtf.find("a\\\\b\\{c\\}\\par\n\\par\nlast\n}"), std::string::npos) << rtf;
}

// Each \u is followed by one fallback character (\uc1): the Windows-1252 byte
// where the code page has the character, else "?".
TEST(RtfWriter, NonAsciiAsUnicodeEscapes) {
  const std::pair<const char*, const char*> cases[] = {
      {"caf\xc3\xa9", "caf\\u233\\'e9"},            // e acute
      {"Zo\xc3\xab", "Zo\\u235\\'eb"},              // e diaeresis
      {"\xe2\x82\xac", "\\u8364\\'80"},             // euro sign, in the 0x80 to 0x9F range
      {"\xc5\x93", "\\u339\\'9c"},                  // oe ligature
      {"\xc4\x80", "\\u256?"},                      // A macron: not in the code page
      {"\xef\xbf\xbd", "\\u-3?"},                   // U+FFFD is above 32767: written negative
      {"\xf0\x9f\x8e\xb2", "\\u-10180?\\u-8270?"},  // a die, outside the BMP: surrogates
      {"\xff", "\\u255\\'ff"},                      // not UTF-8: the byte's own character
      {"\x80", "\\u8364\\'80"},                     // the same in the 0x80 to 0x9F range
      {"a\tb", "a\\tab b"},
  };
  for (auto [in, out] : cases) {
    std::string rtf = BuildRtfDocument(in, "Courier New", 10);
    EXPECT_NE(rtf.find(out), std::string::npos) << in << " -> " << rtf;
  }
}

class RtfFileTest : public ::testing::Test {
 protected:
  test_support::ScratchFolder scratch_{"rtf"};
};

TEST_F(RtfFileTest, SavedFileReadsBackWithUnrtf) {
  if (!test_support::HaveCommand("unrtf")) GTEST_SKIP() << "unrtf is not installed";
  const std::string text =
      "Korvath sheet\r\n"
      "Name : {Grim} \\ the caf\xc3\xa9 bouncer\r\n"
      "Player : Zo\xc3\xab\r\n"
      "\r\n"
      "Body Points\r\n"
      "===========\r\n";
  fs::path file = scratch_ / "sheet.rtf";
  ASSERT_FALSE(SaveRtfFile(file.string(), text, "Courier New", 8.25).has_value());
  auto unrtf = [&](const char* mode) {
    return test_support::CommandOutput(std::string("unrtf ") + mode + " --nopict " +
                                       test_support::ShellQuoted(file.string()) + " 2>/dev/null");
  };
  // The text mode of unrtf skips \u and writes the fallback byte of the code page.
  std::string out = DecodeCp1252(unrtf("--text"));
  for (const char* line : {"Korvath sheet", "Name : {Grim} \\ the caf\xc3\xa9 bouncer", "Player : Zo\xc3\xab",
                           "Body Points", "==========="})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
  // Its HTML mode reads \u and skips the fallback.
  const std::string html = unrtf("--html");
  EXPECT_NE(html.find("caf&eacute; bouncer"), std::string::npos) << html;
  EXPECT_NE(html.find("Zo&euml;"), std::string::npos) << html;
}

TEST_F(RtfFileTest, FailedSaveLeavesNothing) {
  fs::path file = scratch_ / "missing-folder" / "sheet.rtf";
  EXPECT_TRUE(SaveRtfFile(file.string(), "x", "Courier New", 8.25).has_value());
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace korvath
