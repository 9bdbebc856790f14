// Character files: saving the sheet's character and opening it again, and what
// opening does with files that are not characters of the game data.
#include "core/sheet/character_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/data/loader.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::ScratchFolder;

// The game data is loaded once, on the first call, into a function-local static, and every test in
// this file then shares that one GameData.
const GameData& BundledData() {
  static const GameData data = [] {
    GameData d;
    LoadGameData(d, KORVATH_GAMEDATA_DIR);
    return d;
  }();
  return data;
}

// Picks the first class the character may take; false when there is none.
bool TakeAnyClass(SheetSession& session) {
  // Classes are tried in list order, and the loop stops at the first one whose verdict allows it.
  // A refused ChooseClass leaves the character as it was, so trying the earlier classes costs
  // nothing.
  for (int position = 0; position < session.Data().Classes.Count(); ++position)
    if (session.ChooseClass(position).allowed) return true;
  return false;
}

// One round-trip case. The race is looked up by name through RacePosition, and the seed fixes the
// Random, so each run rolls the same character.
struct RoundTrip {
  const char* what;
  const char* race;
  uint64_t seed;
  // Inside this lambda an ASSERT only returns from the lambda, not from the test.
  std::function<void(SheetSession&)> play;  // what the player does after creating the character
};

// ctest lists each case by what it shows, not by its bytes.
void PrintTo(const RoundTrip& trip, std::ostream* out) {
  *out << trip.what;
}

class CharacterFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saved, then opened into a fresh session: the same state, the same sheet
// text byte for byte, and saving it again gives the same file.
TEST_P(CharacterFileRoundTrip, GivesTheSameSheet) {
  // The saved file depends only on the steps below, so two runs of one case write identical bytes.
  const RoundTrip& c = GetParam();
  Settings settings;
  // With three rerolls, the second case spends two and keeps one, and the last case spends all
  // three.
  settings.MaxReroll = 3;
  Random random(c.seed);
  SheetSession session(BundledData(), settings, random);
  session.Start();
  // value() throws if the race name is not in the bundled data, which fails the case before
  // anything is saved.
  session.NewCharacter(session.RacePosition(c.race).value());
  c.play(session);

  ScratchFolder scratch("character_file");
  const std::string file = (scratch / "character.korvath").string();
  // SaveCharacterFile gives nullopt on success and a message otherwise.
  ASSERT_EQ(SaveCharacterFile(file, session), std::nullopt);

  // An OpenedCharacter tests true only when it holds a state; otherwise error carries the message.
  OpenedCharacter opened = OpenCharacterFile(file, BundledData());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(*opened.state, session.State());
  // The restored session gets a different seed, so matching text below shows the sheet comes from
  // the saved state and nothing is rolled again.
  Random other(12345);
  SheetSession restored(BundledData(), settings, other);
  restored.Start();
  restored.Restore(std::move(*opened.state));
  EXPECT_EQ(restored.SheetText(), session.SheetText());
  EXPECT_EQ(restored.AppearanceText(), session.AppearanceText());
  EXPECT_EQ(restored.RerollCaption(), session.RerollCaption());
  EXPECT_EQ(restored.RerollEnabled(), session.RerollEnabled());
  EXPECT_EQ(restored.AlignmentPosition(), session.AlignmentPosition());
  // Restoring counts as opening, so the restored character starts unmodified.
  EXPECT_FALSE(restored.Modified());

  // Writing the restored session must give the same bytes, which means the writer's output depends
  // on the state alone.
  const std::string again = (scratch / "again.korvath").string();
  ASSERT_EQ(SaveCharacterFile(again, restored), std::nullopt);
  EXPECT_EQ(ReadFile(again), ReadFile(file));
  // Pretty-printed: one field a line.
  EXPECT_NE(ReadFile(file).find("\n  \"race\": \"" + std::string(c.race) + "\",\n"), std::string::npos);
}

// The name generator uses `what` as the gtest name, so each `what` must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterFileRoundTrip,
    ::testing::Values(RoundTrip{"new", "Drifter", 1, [](SheetSession&) {}},
                      RoundTrip{"class_alignment_rerolls_typed", "Rustborn", 7,
                                [](SheetSession& s) {
                                  // Two of the three rerolls are spent, leaving one, so a partial
                                  // count is saved.
                                  ASSERT_TRUE(s.RerollStats());
                                  ASSERT_TRUE(s.RerollStats());
                                  ASSERT_TRUE(TakeAnyClass(s));
                                  s.ChooseAlignment(2);
                                  // Non-ASCII text, quotes, a tab and a backslash make the writer
                                  // escape strings and the reader undo it exactly.
                                  s.SetTypedField(0, "Ana");
                                  s.SetTypedField(1, "Zoë Æsirdóttir 🐉");
                                  s.SetTypedField(13, "1,80 m \"tall\"\t\\");
                                  // The appearance mixes CRLF and a lone LF, and the round trip
                                  // must keep both line ends as they are.
                                  s.SetAppearanceText(s.AppearanceText() +
                                                      "Ein Narbe über dem Auge\r\nи шрам\n");
                                }},
                      RoundTrip{"abilities_chosen", "Veilkin", 11,
                                [](SheetSession& s) {
                                  // Double-clicking entry 0 of the available list moves it to the
                                  // chosen list. The loop ends when no picks are left or nothing
                                  // remains to pick.
                                  AbilityChoice choice = s.BeginAbilityChoice();
                                  while (choice.SkillsLeftText() != "0" &&
                                         !choice.Names(AbilityChoice::kAvailableList).empty())
                                    choice.DoubleClick(AbilityChoice::kAvailableList, 0, s.Character());
                                  s.FinishAbilityChoice(choice);
                                  ASSERT_FALSE(s.Character().SelectedAbilities.Empty());
                                }},
                      RoundTrip{"all_rerolls_used", "Sanguine", 2026,
                                [](SheetSession& s) {
                                  // RerollStats returns false once no rerolls are left, so this
                                  // empty loop spends them all.
                                  while (s.RerollStats()) {
                                  }
                                  ASSERT_FALSE(s.RerollEnabled());
                                  // An empty appearance must also survive the round trip.
                                  s.SetAppearanceText("");
                                }}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.what); });

// ---- Documents that are not characters -------------------------------------------------

class CharacterDocumentTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so MaxReroll is set before NewCharacter reads it.
  // That is what makes the document hold "rerollsLeft": 2.
  CharacterDocumentTest() {
    settings_.MaxReroll = 2;
    session_.Start();
    session_.NewCharacter(session_.RacePosition("Drifter").value());
    EXPECT_TRUE(TakeAnyClass(session_));
    // The class name is kept for the unknown-class case below.
    className_ = BundledData().Classes[session_.Character().classIndex].name;
    session_.ChooseAlignment(0);
    session_.SetTypedField(0, "Ana");
    SheetState state = session_.State();
    // Wealth and strength are set by hand so the document holds the exact texts that With() looks
    // for, such as "wealth": "1500" and "physicalStrength": "12".
    state.record.wealth = "1500";
    state.record.base[Value::PhysicalStrength] = "12";
    session_.Restore(std::move(state));
    // The fixed, pretty-printed document that every case below edits.
    document_ = CharacterDocument(session_.State(), BundledData());
  }

  // The document with the first `from` replaced by `to`.
  std::string With(const std::string& from, const std::string& to) const {
    // A search text that is not found records a failure and returns the document unchanged, so the
    // remaining cases still run.
    const size_t at = document_.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return document_;
    return document_.substr(0, at) + to + document_.substr(at + from.size());
  }

  // Declaration order matters here: settings_ and random_ are constructed before session_, which
  // is built from them.
  Settings settings_;
  Random random_{3};
  SheetSession session_{BundledData(), settings_, random_};
  std::string className_;
  std::string document_;
};

TEST_F(CharacterDocumentTest, EachFaultHasItsOwnMessage) {
  struct Case {
    std::string what;
    std::string text;
    std::string reason;        // the message after "cannot open bad.korvath: "
    bool wholeMessage = true;  // else `reason` is where the message starts
  };
  // Twenty opening brackets followed by twenty closing ones. Placed as the appearance value inside
  // the top object, they nest 21 levels, past the 16-level limit.
  const std::string deep = std::string(20, '[') + std::string(20, ']');
  const std::vector<Case> cases = {
      {"a bare word", With("\"race\": \"Drifter\"", "\"race\": Drifter"),
       "malformed JSON at line 4, column 11: syntax error while parsing value", false},
      {"cut short", document_.substr(0, document_.find("\"values\"")),
       "malformed JSON at line 26, column 3: syntax error while parsing object key - unexpected end of input",
       false},
      {"empty", "", "malformed JSON at line 1, column 1: syntax error while parsing value", false},
      {"text after the document", document_ + "}", "malformed JSON at line", false},
      {"a NUL byte and text after the document", document_ + std::string(1, '\0') + "garbage",
       "malformed JSON at line " + std::to_string(std::count(document_.begin(), document_.end(), '\n') + 1) +
           ", column 1: a NUL byte, which JSON text never holds"},
      {"a number beyond any range", With("\"rerollsLeft\": 2", "\"rerollsLeft\": 1e400"),
       "malformed JSON at line 24, column 22: number overflow parsing '1e400'"},
      {"bytes that are not UTF-8", With("\"Ana\"", "\"An\xff\""),
       "malformed JSON at line 10, column 22: syntax error while parsing value - invalid string: ill-formed "
       "UTF-8 byte",
       false},
      {"a name twice", With("\"version\": 1,", "\"version\": 1,\n  \"version\": 1,"),
       "the name \"version\" is given twice in one object"},
      {"nested too deep", With("\"appearance\": \"", "\"appearance\": " + deep + ", \"x\": \""),
       "the document is nested more than 16 levels deep"},
      {"not an object", "[1, 2]", "not a Korvath character file: the document is not a JSON object"},
      {"another format", With("\"korvath-character\"", "\"korvath-settings\""),
       "not a Korvath character file: \"format\" is not \"korvath-character\""},
      {"a newer version", With("\"version\": 1", "\"version\": 2"),
       "made by a newer Korvath (character file version 2; this one reads version 1)"},
      {"version 0", With("\"version\": 1", "\"version\": 0"),
       "\"version\" is out of range (1 to 9223372036854775807)"},
      {"an unknown race", With("\"Drifter\"", "\"Elfkin\""), "the race 'Elfkin' is not in the game data"},
      {"an unknown class", With("\"class\": \"" + className_ + "\"", "\"class\": \"Bard\""),
       "the class 'Bard' is not in the game data"},
      {"an unknown alignment", With("\"alignment\": \"", "\"alignment\": \"Chaotic "),
       "the alignment 'Chaotic " + BundledData().Alignments[1] + "' is not in the game data"},
      {"an unknown education level", With("\"educationLevel\": \"", "\"educationLevel\": \"Very "),
       "the education level 'Very " +
           BundledData().EducationLevels[session_.Character().educationLevelIndex].name +
           "' is not in the game data"},
      {"a race of null", With("\"race\": \"Drifter\"", "\"race\": null"),
       "\"race\" must be a string, not null"},
      {"a count as text", With("\"rerollsLeft\": 2", "\"rerollsLeft\": \"2\""),
       "\"rerollsLeft\" must be a whole number, not a string"},
      {"a fraction", With("\"rerollsLeft\": 2", "\"rerollsLeft\": 1.5"),
       "\"rerollsLeft\" must be a whole number"},
      {"a value as a number", With("\"physicalStrength\": \"12\"", "\"physicalStrength\": 12"),
       "\"values.base.physicalStrength\" must be a string, not a number"},
      {"a truth as a number", With("\"rerollEnabled\": true", "\"rerollEnabled\": 1"),
       "\"rerollEnabled\" must be true or false, not a number"},
      {"abilities as an object", With("\"abilities\": []", "\"abilities\": {}"),
       "\"abilities\" must be an array, not an object"},
      {"rerolls out of range", With("\"rerollsLeft\": 2", "\"rerollsLeft\": 4294967296"),
       "\"rerollsLeft\" is out of range (-2147483648 to 2147483647)"},
      {"a missing field", With("  \"wealth\": \"1500\",\n", ""), "\"wealth\" is missing"},
      {"a missing layer", With("\"base\": {", "\"basis\": {"), "unknown field \"basis\" in \"values\""},
      {"an unknown field", With("{\n", "{\n  \"colour\": \"red\",\n"), "unknown field \"colour\""},
      {"an unknown typed field", With("\"playerName\"", "\"playerNom\""),
       "unknown field \"playerNom\" in \"typedFields\""},
      {"an unknown value", With("\"physicalStrength\": \"12\"", "\"physicalStrenght\": \"12\""),
       "unknown value \"physicalStrenght\" in \"values.base\""},
      {"a value the layer does not hold", With("\"class\": {", "\"class\": {\n      \"punchDamage\": \"3\","),
       "\"values.class.punchDamage\": the class layer holds no such value"},
      {"an ability without bonuses",
       With("\"abilities\": []", "\"abilities\": [{\"name\": \"Grip\", \"description\": \"\"}]"),
       "\"abilities[0].bonuses\" is missing"},
      {"a modification without a value",
       With("\"modifications\": [", "\"modifications\": [{\"name\": \"Ears\", \"valeur\": \"x\"}, "),
       "unknown field \"valeur\" in \"modifications[0]\""},
  };
  // Cases marked wholeMessage false compare only the start of the message, because the parser's
  // text after that point is not fixed.
  for (const Case& c : cases) {
    // The third argument is the file name that appears in the message prefix.
    const OpenedCharacter opened = ReadCharacterDocument(c.text, BundledData(), "bad.korvath");
    EXPECT_FALSE(opened) << c.what;
    const std::string expected = "cannot open bad.korvath: " + c.reason;
    if (c.wholeMessage)
      EXPECT_EQ(opened.error, expected) << c.what;
    else
      EXPECT_EQ(opened.error.substr(0, expected.size()), expected) << c.what << "\n" << opened.error;
  }
  // The document itself opens.
  EXPECT_TRUE(ReadCharacterDocument(document_, BundledData(), "good.korvath"));
}

// What the message quotes from the file is cut short and shows no control
// characters.
TEST_F(CharacterDocumentTest, QuotedNamesAreShortAndPrintable) {
  const std::string name = "Elf\\n\\u001b[31m" + std::string(200, 'x');
  const OpenedCharacter opened =
      ReadCharacterDocument(With("\"Drifter\"", "\"" + name + "\""), BundledData(), "bad.korvath");
  EXPECT_EQ(opened.error, "cannot open bad.korvath: the race 'Elf??[31m" + std::string(51, 'x') +
                              "...' is not in the game data");
}

// Each refusal has a kind, for a message in a player's words.
TEST_F(CharacterDocumentTest, RefusalsSayWhatKindOfProblemTheyAre) {
  struct Case {
    std::string text;
    OpenProblem problem;
  };
  // Half a document counts as kNotACharacter, not kDamaged. A wrong format also counts as
  // kNotACharacter, while a fraction where a whole number belongs counts as kDamaged.
  const Case cases[] = {
      {document_.substr(0, document_.size() / 2), OpenProblem::kNotACharacter},
      {"[1, 2]", OpenProblem::kNotACharacter},
      {With("\"korvath-character\"", "\"korvath-settings\""), OpenProblem::kNotACharacter},
      {With("\"version\": 1", "\"version\": 2"), OpenProblem::kNewerVersion},
      {With("\"Drifter\"", "\"Elfkin\""), OpenProblem::kNotInTheGameData},
      {With("\"rerollsLeft\": 2", "\"rerollsLeft\": 1.5"), OpenProblem::kDamaged},
  };
  for (const Case& c : cases) {
    const OpenedCharacter opened = ReadCharacterDocument(c.text, BundledData(), "bad.korvath");
    EXPECT_EQ(opened.problem, c.problem) << opened.error;
    // The reason alone, for a window that names the file itself.
    EXPECT_FALSE(opened.reason.empty()) << opened.error;
    // error is always the prefix followed by reason, so a window can show the reason alone next to
    // the file's name.
    EXPECT_EQ("cannot open bad.korvath: " + opened.reason, opened.error);
  }
  EXPECT_EQ(OpenProblemText(OpenProblem::kNotACharacter), "the file is cut short or is not a character file");
  EXPECT_EQ(OpenProblemText(OpenProblem::kNewerVersion), "the file was made by a newer Korvath");
  // A file that does not exist is kUnreadable, a separate kind from a bad document.
  const OpenedCharacter missing = OpenCharacterFile(::testing::TempDir() + "/no-such.korvath", BundledData());
  EXPECT_EQ(missing.problem, OpenProblem::kUnreadable);
  EXPECT_EQ("cannot open " + ::testing::TempDir() + "/no-such.korvath: " + missing.reason, missing.error);
  // A good document reports kNone.
  EXPECT_EQ(ReadCharacterDocument(document_, BundledData(), "good.korvath").problem, OpenProblem::kNone);
}

TEST_F(CharacterDocumentTest, OneLineLayoutIsTheSameDocument) {
  // The one-line layout must read back as the same state as the pretty layout.
  const std::string line = CharacterDocument(session_.State(), BundledData(), JsonLayout::kOneLine);
  // The first newline being the last character means the whole document is on one line, ending
  // with a single line end.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  const OpenedCharacter opened = ReadCharacterDocument(line, BundledData(), "line.korvath");
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(*opened.state, session_.State());
}

// ---- Files that cannot be opened ---------------------------------------------------------

TEST(CharacterFile, FilesThatCannotBeReadAreRefusedWithTheReason) {
  // Each case below makes the opener refuse before it parses anything.
  ScratchFolder scratch("character_file");
  const fs::path folder = scratch / "a-folder";
  fs::create_directories(folder);
  // The inner braces close the stream before resize_file, which grows the file to one byte over
  // the cap.
  const fs::path huge = scratch / "huge.korvath";
  { std::ofstream(huge) << " "; }
  fs::resize_file(huge, kCharacterFileMaxBytes + 1);
  const fs::path fifo = scratch / "fifo.korvath";
  // A FIFO with no writer must be refused as "not a regular file" and not be opened for reading.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    fs::path path;
    std::string reason;
  };
  // Three of the reasons are the system's error texts. The size and file-type refusals have their
  // own wording.
  for (const Case& c : {Case{scratch / "missing.korvath", "No such file or directory"},
                        Case{folder, "Is a directory"}, Case{huge, "the file is larger than 4 MiB"},
                        Case{fifo, "not a regular file"}, Case{"", "No such file or directory"}}) {
    const OpenedCharacter opened = OpenCharacterFile(c.path.string(), BundledData());
    EXPECT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.error, "cannot open " + c.path.string() + ": " + c.reason);
  }
}

// The cap is the file's size, blanks included: a character padded to exactly
// 4 MiB opens.
TEST(CharacterFile, AFileOfExactlyTheCapOpens) {
  // Default settings are enough here; only the file's size matters.
  Settings settings;
  Random random(5);
  SheetSession session(BundledData(), settings, random);
  session.Start();
  session.NewCharacter(0);
  std::string document = CharacterDocument(session.State(), BundledData());
  // The padding is JSON whitespace after the document, which brings the file to exactly
  // kCharacterFileMaxBytes.
  document.resize(kCharacterFileMaxBytes, ' ');
  ScratchFolder scratch("character_file");
  const fs::path file = scratch / "padded.korvath";
  // Binary mode writes the bytes as they are, and the temporary stream closes at the end of this
  // statement, before the file is opened.
  std::ofstream(file, std::ios::binary) << document;
  const OpenedCharacter opened = OpenCharacterFile(file.string(), BundledData());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(*opened.state, session.State());
}

// Start alone leaves the session without a character.
TEST(CharacterFile, ASessionWithoutACharacterIsNotSaved) {
  Settings settings;
  Random random(5);
  SheetSession session(BundledData(), settings, random);
  session.Start();
  ScratchFolder scratch("character_file");
  const std::string file = (scratch / "none.korvath").string();
  // Saving is refused with a message, and the check below shows no file is left behind.
  EXPECT_EQ(SaveCharacterFile(file, session), "cannot write " + file + ": there is no character to save");
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace korvath
