// Character files on the command line: korvath-cli character --save, --pdf,
// --format and --out, and korvath-cli sheet, run as the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/loader.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::RunCli;
using test_support::ShellQuoted;

// Game data for most of these tests comes from the fixture folder under kGolden. kBundled is used
// where a test needs races or classes that only that folder defines, such as Drifter, Veilkin or
// Rebuilt.
const std::string kGolden = KORVATH_FIXTURES_DIR "/character-golden";
const std::string kBundled = KORVATH_GAMEDATA_DIR;
// The text form puts this line, 78 dashes and a CRLF, between characters. The tests find the start
// of character k by skipping k of these lines.
const std::string kSeparator = std::string(78, '-') + "\r\n";

// Passes a path through ShellQuoted, so paths go into command lines the same way plain strings do.
std::string Q(const fs::path& path) {
  return ShellQuoted(path.string());
}

// RunCli, ended after `seconds` should it not end by itself.
ProgramRun RunCliWithin(int seconds, const std::string& arguments) {
  // Unlike RunCli, standard output and standard error go to files in a scratch folder of their
  // own. Standard input comes from /dev/null, so a program that reads it meets end of file at
  // once.
  const test_support::ScratchFolder scratch("cli_within");
  const fs::path out = scratch / "out", err = scratch / "err";
  ProgramRun run;
  const int status = std::system(("timeout " + std::to_string(seconds) + " " + ShellQuoted(KORVATH_CLI) +
                                  " " + arguments + " </dev/null >" + Q(out) + " 2>" + Q(err))
                                     .c_str());
  // std::system gives -1 when no shell could be started, and WIFEXITED is false when a signal
  // ended the program. In both cases run.status keeps the value ProgramRun starts with. When
  // timeout ends the program, the status is 124.
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  // Both files are read whatever the status, so a program ended by timeout still shows what it
  // printed before it was stopped.
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

// A scratch folder of the test's own; the file systems mounted in it are
// unmounted before it goes.
class CliCharacterFileTest : public ::testing::Test {
 protected:
  // TearDown runs before members are destroyed, so each tmpfs is unmounted before scratch_ removes
  // its folder. umount errors are sent to /dev/null, because a mount may already be gone.
  void TearDown() override {
    for (const fs::path& mount : mounts_)
      std::system(("umount " + Q(mount) + " 2>/dev/null").c_str());
  }

  // The names in a folder.
  static std::set<std::string> Names(const fs::path& folder) {
    // Only the direct entries are listed, not what lies inside sub-folders. A std::set makes
    // comparisons independent of the order directory_iterator gives, which is unspecified.
    // directory_iterator throws if the folder is missing.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Mounts a small tmpfs on a new folder `name` (as root only); false when it
  // cannot.
  bool MountTmpfs(const std::string& name, const std::string& options) {
    // Mounting needs root. Any other user gets false, and each caller then skips or takes another
    // route.
    if (::geteuid() != 0) return false;
    const fs::path mount = dir_ / name;
    // mount needs an existing folder to mount on, so the folder is made first, even when the mount
    // then fails.
    fs::create_directories(mount);
    if (std::system(("mount -t tmpfs -o " + options + " tmpfs " + Q(mount) + " 2>/dev/null").c_str()) != 0)
      return false;
    // A mount is recorded only after mount reports success, so TearDown never unmounts a folder it
    // did not mount.
    mounts_.push_back(mount);
    return true;
  }

  // scratch_ must be declared before dir_. Members are initialised in declaration order, and dir_
  // is read from scratch_.path().
  test_support::ScratchFolder scratch_{"cli_character_file"};
  const fs::path dir_ = scratch_.path();
  std::vector<fs::path> mounts_;
};

// ---- Round trips ----------------------------------------------------------------------------

struct Trip {
  // The game data folder the character is made from, and then read back with.
  std::string folder;
  std::string race;
  std::string className;  // "" for none
  // The same seed must give the same character in every run of the command, because each test
  // compares outputs from separate runs.
  int seed;
};

// ctest lists each trip by its race, class and seed, not by its bytes.
void PrintTo(const Trip& trip, std::ostream* out) {
  *out << trip.race << (trip.className.empty() ? "" : " " + trip.className) << ", seed " << trip.seed;
}

// Each Trip gets a fresh scratch folder from CliCharacterFileTest.
class CliRoundTrip : public CliCharacterFileTest, public ::testing::WithParamInterface<Trip> {};

// Saved with --save and with --format json, then shown with sheet: the sheet
// text the character command prints.
TEST_P(CliRoundTrip, SheetShowsWhatCharacterPrinted) {
  // This command has no output option, so it prints the text sheet. Unlike most tests here, it
  // names the game data with --data.
  const Trip& t = GetParam();
  std::string character = "character --race " + ShellQuoted(t.race) + " --seed " + std::to_string(t.seed) +
                          " --data " + ShellQuoted(t.folder);
  // With className empty, no --class is given, so the trips cover characters with a class and
  // without one.
  if (!t.className.empty()) character += " --class " + ShellQuoted(t.className);
  const ProgramRun printed = RunCli(character);
  ASSERT_EQ(printed.status, 0) << printed.err;

  // The file is new in a fresh scratch folder, so --force here only checks that --save accepts it.
  // saved.out must stay empty, because --save writes the file instead of printing.
  const fs::path file = dir_ / "saved.korvath";
  const ProgramRun saved = RunCli(character + " --force --save " + Q(file));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  // sheet reads the file with the same game data. Any field lost or changed between saving and
  // reading shows up as a difference from printed.out.
  const ProgramRun shown = RunCli("sheet " + Q(file) + " " + ShellQuoted(t.folder));
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, printed.out);

  // --format json prints what --save writes.
  const ProgramRun json = RunCli(character + " --format json");
  EXPECT_EQ(json.status, 0) << json.err;
  // The JSON printed to standard output and the file written by --save must match byte for byte.
  EXPECT_EQ(json.out, ReadFile(file));
}

// Each case is named by race, class and seed joined together. For example, the second trip becomes
// "RavenkinWayfarer1". The names must be unique, and gtest accepts only letters, digits and
// underscores in them.
INSTANTIATE_TEST_SUITE_P(Characters, CliRoundTrip,
                         ::testing::Values(Trip{kGolden, "Ravenkin", "", 1},
                                           Trip{kGolden, "Ravenkin", "Wayfarer", 1},
                                           Trip{kBundled, "Veilkin", "", 7},
                                           Trip{kBundled, "Drifter", "Scavenger", 99},
                                           Trip{kBundled, "Sanguine", "", 2026}),
                         [](const ::testing::TestParamInfo<Trip>& info) {
                           return info.param.race + info.param.className + std::to_string(info.param.seed);
                         });

TEST_F(CliCharacterFileTest, SheetShowsTypedTextOfAnyLanguage) {
  // The character is made in this process and only shown by the command. So this checks that the
  // file carries text the command line could not easily type.
  GameData data;
  LoadGameData(data, kBundled);
  Settings settings;
  settings.MaxReroll = 2;
  // A fixed seed gives the same stats and the same file on every run.
  Random random(31);
  SheetSession session(data, settings, random);
  session.Start();
  // RacePosition gives an optional. .value() throws, and so fails the test, if the bundled data
  // has no race by that name.
  session.NewCharacter(session.RacePosition("Rebuilt").value());
  ASSERT_TRUE(session.RerollStats());
  session.ChooseAlignment(1);
  // Field 1 is the one printed as "Character Name", as the search below shows. It mixes Latin
  // letters with diacritics and an emoji outside the Basic Multilingual Plane.
  session.SetTypedField(1, "Zoë Æsirdóttir 🐉");
  session.SetTypedField(4, "Кузнец");
  session.SetAppearanceText("Ein Narbe über dem Auge\r\n");
  // The file name itself is not ASCII, so paths carrying UTF-8 are covered as well.
  const fs::path file = dir_ / "zoë.korvath";
  // SaveCharacterFile gives std::nullopt when it succeeds. Anything else holds the error and fails
  // the assertion with it.
  ASSERT_EQ(SaveCharacterFile(file.string(), session), std::nullopt);

  const ProgramRun shown = RunCli("sheet " + Q(file) + " --data " + ShellQuoted(kBundled));
  EXPECT_EQ(shown.status, 0) << shown.err;
  // The command's text must equal what the session itself prints, so every typed field survives
  // being written and read back.
  EXPECT_EQ(shown.out, session.SheetText());
  EXPECT_NE(shown.out.find("Character Name  : Zoë Æsirdóttir 🐉"), std::string::npos);
}

// The designed sheet of a new character and of the same character saved and
// opened again: the same page, whichever command writes it.
TEST_F(CliCharacterFileTest, DesignedSheetOfCharacterAndOfItsFileAreTheSame) {
  // Without pdftotext there is no way to read the PDFs' text, so the test is skipped rather than
  // failed.
  if (!test_support::HaveCommand("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string character =
      "character --race Drifter --class Scavenger --seed 99 " + ShellQuoted(kBundled);
  const fs::path saved = dir_ / "saved.korvath", made = dir_ / "made.pdf", opened = dir_ / "opened.pdf";
  // One run both saves the character and writes its designed sheet. A second run then makes the
  // sheet from the saved file.
  ASSERT_EQ(RunCli(character + " --save " + Q(saved) + " --sheet " + Q(made)).status, 0);
  const ProgramRun shown =
      RunCli("sheet " + Q(saved) + " --sheet " + Q(opened) + " " + ShellQuoted(kBundled));
  ASSERT_EQ(shown.status, 0) << shown.err;
  // With --sheet, the sheet command writes the PDF and prints nothing.
  EXPECT_EQ(shown.out, "");
  auto text = [](const fs::path& pdf) {
    // -raw keeps the text in content-stream order, and "-" writes it to standard output. Errors
    // are merged into the same output, so a failed extraction shows up in the comparison.
    return test_support::CommandOutput("pdftotext -raw -enc UTF-8 " + Q(pdf) + " - 2>&1");
  };
  // The class name must be in the text, so the comparison below is not between two empty or failed
  // extractions.
  EXPECT_NE(text(made).find("Scavenger"), std::string::npos) << text(made);
  EXPECT_EQ(text(made), text(opened));
}

// The paper of the PDF files: --paper names it; without it PAPERSIZE, then the
// locale's paper (LC_PAPER), then A4. The title is the character's name.
TEST_F(CliCharacterFileTest, PaperComesFromTheOptionOrTheLocale) {
  if (!test_support::HaveCommand("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  // The en_US cases can only run where locale -a lists such a locale. Without one, they are
  // skipped below.
  const bool haveUsLocale =
      test_support::CommandOutput("locale -a 2>/dev/null").find("en_US") != std::string::npos;
  struct Case {
    const char* what;
    const char* option;
    const char* lcPaper;    // nullptr: the variable is not set
    const char* paperSize;  // nullptr: the variable is not set
    const char* pageSize;   // as pdfinfo says it
  };
  // Sizes are in points, 72 to the inch. Letter is 8.5 × 11 in, which gives 612 x 792. A4 is 210 ×
  // 297 mm, and 210 / 25.4 × 72 ≈ 595.276. An unknown PAPERSIZE such as b5 falls back to the C
  // locale's A4.
  const Case cases[] = {
      {"--paper letter", "--paper letter", nullptr, nullptr, "612 x 792"},
      {"--paper A4 over a Letter locale", "--paper A4", "en_US.UTF-8", nullptr, "595.276 x 841.89"},
      {"the C locale", "", "C", nullptr, "595.276 x 841.89"},
      {"PAPERSIZE=letter", "", "C", "letter", "612 x 792"},
      {"PAPERSIZE of no known paper", "", "C", "b5", "595.276 x 841.89"},
      {"an en_US locale", "", "en_US.UTF-8", nullptr, "612 x 792"},
  };
  for (const Case& c : cases) {
    // Cases that need an en_US locale are skipped on systems that lack it.
    if (c.lcPaper != nullptr && std::string(c.lcPaper).starts_with("en_US") && !haveUsLocale) continue;
    ::unsetenv("LC_ALL");
    ::unsetenv("PAPERSIZE");
    // LC_ALL was unset just above, because it would override LC_PAPER. The child started by RunCli
    // inherits this process's environment.
    if (c.lcPaper != nullptr) ::setenv("LC_PAPER", c.lcPaper, 1);
    if (c.paperSize != nullptr) ::setenv("PAPERSIZE", c.paperSize, 1);
    // The same names are reused in every case. --force lets each run replace the files the
    // previous case wrote.
    const fs::path sheet = dir_ / "sheet.pdf", pdf = dir_ / "plain.pdf";
    const ProgramRun run = RunCli("character --race Drifter --seed 3 --force --sheet " + Q(sheet) +
                                  " --pdf " + Q(pdf) + " " + c.option + " " + ShellQuoted(kBundled));
    ::unsetenv("LC_PAPER");
    ::unsetenv("PAPERSIZE");
    // Both variables are unset before this assertion, so a failing case leaves nothing behind for
    // later cases or tests.
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
    // The designed sheet (--sheet) and the plain PDF (--pdf) must both follow the same paper
    // choice.
    for (const fs::path& file : {sheet, pdf}) {
      const std::string info = test_support::CommandOutput("pdfinfo " + Q(file) + " 2>&1");
      const size_t at = info.find("Page size:");
      // Only the "Page size:" line is searched. When it is missing, the empty line fails the
      // check, and the full pdfinfo output is printed.
      const std::string line = at == std::string::npos ? "" : info.substr(at, info.find('\n', at) - at);
      // The leading space and the trailing " pts" bound the size, so one size cannot match inside
      // a longer number.
      EXPECT_NE(line.find(std::string(" ") + c.pageSize + " pts"), std::string::npos)
          << c.what << ", " << file.filename() << ":\n"
          << info;
    }
  }
  // An unknown paper, a missing value, --paper given twice and an empty value are each refused
  // with status 2, the status the usage errors below also give.
  for (const char* wrong : {"--paper b5", "--paper", "--paper a4 --paper letter", "--paper ''"})
    EXPECT_EQ(RunCli(std::string("character --race Drifter --sheet x.pdf ") + wrong).status, 2) << wrong;
}

// The PDF files carry the character's name as their title, and the program
// as their author.
TEST_F(CliCharacterFileTest, PdfTitleIsTheCharactersName) {
  if (!test_support::HaveCommand("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  GameData data;
  LoadGameData(data, kBundled);
  Settings settings;
  Random random(4);
  SheetSession session(data, settings, random);
  session.Start();
  // Position 1 is whichever race the bundled data lists at that place. Only the name matters to
  // this test.
  session.NewCharacter(1);
  // kCharacterNameItem is cast to int because SetTypedField takes the field as an int.
  session.SetTypedField(static_cast<int>(kCharacterNameItem), "Ilse Varga-Ñúñez");
  const fs::path file = dir_ / "named.korvath", sheet = dir_ / "sheet.pdf", pdf = dir_ / "plain.pdf";
  ASSERT_EQ(SaveCharacterFile(file.string(), session), std::nullopt);
  const ProgramRun run =
      RunCli("sheet " + Q(file) + " --sheet " + Q(sheet) + " --pdf " + Q(pdf) + " " + ShellQuoted(kBundled));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const fs::path& made : {sheet, pdf}) {
    // -enc UTF-8 makes pdfinfo print the title's non-ASCII letters as UTF-8, so they can be
    // compared with the string above.
    const std::string info = test_support::CommandOutput("pdfinfo -enc UTF-8 " + Q(made) + " 2>&1");
    // pdfinfo aligns its values with runs of spaces after each key. The search is run on Squeezed
    // output and expects a single space after the colon.
    EXPECT_NE(test_support::Squeezed(info).find("Title: Ilse Varga-Ñúñez"), std::string::npos) << info;
    EXPECT_NE(test_support::Squeezed(info).find("Author: Korvath"), std::string::npos) << info;
  }
}

// Several characters as JSON: one document a line, each the character the
// text form prints in the same place.
TEST_F(CliCharacterFileTest, SeveralDocumentsComeOneALine) {
  // Three characters from one seed. The text form and the JSON form must give the same three
  // characters, in the same order.
  const std::string character = "character --race Stonefolk --count 3 --seed 5 " + ShellQuoted(kGolden);
  const ProgramRun text = RunCli(character);
  const ProgramRun json = RunCli(character + " --format json");
  ASSERT_EQ(json.status, 0) << json.err;
  std::vector<std::string> lines;
  std::istringstream in(json.out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each line begins with format and then version, written with no spaces or line breaks. This
    // differs from the indented layout that --save and --out write, which starts with "{\n
    // \"format\"".
    EXPECT_EQ(lines[i].rfind("{\"format\":\"korvath-character\",\"version\":1,", 0), 0u) << lines[i];
    const fs::path file = dir_ / ("line" + std::to_string(i) + ".korvath");
    // Each line is written to its own file, with the newline the line lost in getline, and then
    // shown by sheet.
    std::ofstream(file, std::ios::binary) << lines[i] << "\n";
    const ProgramRun shown = RunCli("sheet " + Q(file) + " " + ShellQuoted(kGolden));
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Skipping i separators reaches the start of character i. For example, when i = 2 the first
    // find ends after the first separator and the second find ends after the second.
    size_t start = 0;
    for (size_t k = 0; k < i; ++k)
      start = text.out.find(kSeparator, start) + kSeparator.size();
    // Only shown.out.size() bytes are compared at that place, so the separator after the character
    // is not part of the comparison.
    EXPECT_EQ(text.out.compare(start, shown.out.size(), shown.out), 0) << i;
  }
}

// ---- Files for a table: --out and --as ---------------------------------------------------------

TEST_F(CliCharacterFileTest, OutWritesOneFileACharacterNamedByRaceAndNumber) {
  const ProgramRun twelve =
      RunCli("character --race Ravenkin --seed 4 --count 12 --out " + Q(dir_) + " " + ShellQuoted(kGolden));
  ASSERT_EQ(twelve.status, 0) << twelve.err;
  EXPECT_EQ(twelve.out, "");
  std::set<std::string> expected;
  for (int n = 1; n <= 12; ++n)
    expected.insert((n < 10 ? "Ravenkin-0" : "Ravenkin-") + std::to_string(n) + ".korvath");
  EXPECT_EQ(Names(dir_), expected);

  // Each form: the files hold what the character command prints or saves.
  const ProgramRun printed = RunCli("character --race Stonefolk --seed 8 --count 3 " + ShellQuoted(kGolden));
  struct Case {
    const char* as;
    const char* starts;
    const char* ext = nullptr;  // the file names' extension when it is not the form's name
  };
  // Each form comes with the start its files must have. The sheet form is the designed PDF, so its
  // files end in .sheet.pdf instead of .sheet.
  for (const Case& c : {Case{"txt", "Korvath"}, Case{"json", "{\n  \"format\": \"korvath-character\""},
                        Case{"korvath", "{\n  \"format\": \"korvath-character\""}, Case{"rtf", "{\\rtf1"},
                        Case{"pdf", "%PDF-"}, Case{"sheet", "%PDF-", "sheet.pdf"}}) {
    const fs::path out = dir_ / c.as;
    fs::create_directories(out);
    const ProgramRun run = RunCli("character --race Stonefolk --seed 8 --count 3 --out " + Q(out) + " --as " +
                                  c.as + " " + ShellQuoted(kGolden));
    ASSERT_EQ(run.status, 0) << c.as << run.err;
    // For example, "txt" gives ".txt", and "sheet" takes its ext field and gives ".sheet.pdf".
    const std::string ext = std::string(".") + (c.ext != nullptr ? c.ext : c.as);
    EXPECT_EQ(Names(out),
              (std::set<std::string>{"Stonefolk-1" + ext, "Stonefolk-2" + ext, "Stonefolk-3" + ext}))
        << c.as;
    // Only the second file's start is checked here. The lines below compare whole contents.
    EXPECT_EQ(ReadFile(out / ("Stonefolk-2" + ext)).rfind(c.starts, 0), 0u) << c.as;
  }
  // The second character's text lies between the end of the first separator and the start of the
  // next one. A file written with --out holds that text without any separator.
  const size_t second = printed.out.find(kSeparator) + kSeparator.size();
  const size_t third = printed.out.find(kSeparator, second);
  EXPECT_EQ(ReadFile(dir_ / "txt" / "Stonefolk-2.txt"), printed.out.substr(second, third - second));
  // The korvath file, shown by sheet, must give the same text as the txt file, so both forms hold
  // the same character.
  EXPECT_EQ(RunCli("sheet " + Q(dir_ / "korvath" / "Stonefolk-2.korvath") + " " + ShellQuoted(kGolden)).out,
            printed.out.substr(second, third - second));
  // The json form and the korvath form must be the same bytes under two extensions.
  EXPECT_EQ(ReadFile(dir_ / "json" / "Stonefolk-3.json"), ReadFile(dir_ / "korvath" / "Stonefolk-3.korvath"));
}

// A name already taken in the folder stops the batch (the files before it
// stay); --force replaces a regular file; a link is never written through.
TEST_F(CliCharacterFileTest, OutNeverReplacesOrFollowsWithoutForce) {
  const std::string golden = " " + ShellQuoted(kGolden);
  const std::string batch = "character --race Ravenkin --seed 4 --count 3 --out " + Q(dir_ / "out");
  const fs::path outside = dir_ / "notes.txt";
  // The second of the three files is the name that is already there. Ravenkin-1 is then written
  // before the batch reaches it, and Ravenkin-3 comes after it.
  const fs::path second = dir_ / "out" / "Ravenkin-2.korvath";
  struct Case {
    const char* what;
    void (*make)(const fs::path& name, const fs::path& outside);
    bool force;
    const char* err;  // the end of standard error; nullptr when the batch is written
  };
  // A dangling link is tried only with --force. Without --force, a link is refused as a name
  // already there, like any file.
  const Case cases[] = {
      {"a file", [](const fs::path& n, const fs::path&) { std::ofstream(n) << "a player's notes"; }, false,
       " already exists; give --force to replace it\n"},
      {"a file, with --force", [](const fs::path& n, const fs::path&) { std::ofstream(n) << "old"; }, true,
       nullptr},
      {"a link to a file outside", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); },
       false, " already exists; give --force to replace it\n"},
      {"a link to a file outside, with --force",
       [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); }, true,
       ": a symbolic link is not written through\n"},
      {"a link that leads nowhere, with --force",
       [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.parent_path() / "made.txt", n); },
       true, ": a symbolic link is not written through\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the folder and the notes file, because remove_all below clears the folder
    // at the end of each case.
    fs::create_directories(dir_ / "out");
    std::ofstream(outside) << "a player's notes";
    // make puts a file or a link at Ravenkin-2.korvath, the second name the batch will write.
    c.make(second, outside);

    const ProgramRun run = RunCli(batch + (c.force ? " --force" : "") + golden);

    if (c.err == nullptr) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Names(dir_ / "out"),
                (std::set<std::string>{"Ravenkin-1.korvath", "Ravenkin-2.korvath", "Ravenkin-3.korvath"}));
      // symlink_status does not follow links, so a link left in place would fail this check, even
      // one pointing at a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(second)));
      // The replaced file must now hold a character document, which starts with "{".
      EXPECT_EQ(ReadFile(second).rfind("{", 0), 0u);
    } else {
      EXPECT_EQ(run.status, 1);
      // The message must name the refused path, and the batch stops there. Ravenkin-1 stays, and
      // Ravenkin-3 is never written.
      EXPECT_NE(run.err.find(second.string()), std::string::npos) << run.err;
      EXPECT_TRUE(run.err.ends_with(c.err)) << run.err;
      EXPECT_EQ(Names(dir_ / "out"), (std::set<std::string>{"Ravenkin-1.korvath", "Ravenkin-2.korvath"}));
    }
    // The file outside, which the links lead to, must keep its text in every case, --force
    // included.
    EXPECT_EQ(ReadFile(outside), "a player's notes");
    // A dangling link's target, made.txt, must never be created.
    EXPECT_FALSE(fs::exists(dir_ / "made.txt"));
    fs::remove_all(dir_ / "out");
  }
  // --force needs a file to write.
  EXPECT_EQ(RunCli("character --race Ravenkin --force" + golden).status, 2);
}

// The single files of character and sheet (--save, --rtf, --pdf, --sheet): a
// name already taken needs --force, a read-only file as much as any; a
// symbolic link is never written through, even with --force, and what it leads
// to never changes (a link that leads nowhere makes no file there).
TEST_F(CliCharacterFileTest, SingleFilesNeverReplaceOrFollowWithoutForce) {
  const std::string golden = " " + ShellQuoted(kGolden);
  const fs::path character = dir_ / "saved.korvath";
  // This saved character is the input of every sheet command below.
  ASSERT_EQ(RunCli("character --race Ravenkin --seed 4 --save " + Q(character) + golden).status, 0);
  const fs::path target = dir_ / "target";
  const fs::path outside = dir_ / "notes.txt";
  const std::string kNotes = "a player's notes";

  struct Command {
    std::string name;    // the command, for the message
    std::string before;  // the arguments before the option
    std::string option;
    std::string starts;  // how a written file starts
  };
  std::vector<Command> commands;
  // Each option is tried with both commands, except --save, which the sheet command refuses as a
  // usage error.
  for (const auto& [option, starts] : std::vector<std::pair<std::string, std::string>>{
           {"--save", "{"}, {"--rtf", "{\\rtf1"}, {"--pdf", "%PDF-"}, {"--sheet", "%PDF-"}}) {
    // command.name is the word the error message starts with, as in "korvath-cli character: ".
    commands.push_back({"character", "character --race Ravenkin --seed 4" + golden, option, starts});
    if (option != "--save") commands.push_back({"sheet", "sheet " + Q(character) + golden, option, starts});
  }

  // Without --force, an existing regular file gets kExists. A link gets kLink with --force or
  // without, whether or not its target exists.
  const std::string kExists = " already exists; give --force to replace it\n";
  const std::string kLink =
      " is a symbolic link, which is never written through; remove it or name another file\n";
  struct Case {
    const char* what;
    void (*make)(const fs::path& name, const fs::path& outside);
    bool force;
    const std::string* err;  // the end of the line on standard error; nullptr when the file is written
  };
  auto nothing = [](const fs::path&, const fs::path&) {};
  auto file = [](const fs::path& n, const fs::path&) { std::ofstream(n) << "old"; };
  auto readOnly = [](const fs::path& n, const fs::path&) {
    std::ofstream(n) << "old";
    // The owner can no longer write the file. With --force it is still expected to be replaced,
    // like any regular file.
    fs::permissions(n, fs::perms::owner_read | fs::perms::group_read);
  };
  auto link = [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); };
  auto nowhere = [](const fs::path& n, const fs::path& o) {
    fs::create_symlink(o.parent_path() / "made.txt", n);
  };
  const Case cases[] = {
      {"a new file", nothing, false, nullptr},
      {"a file", file, false, &kExists},
      {"a file, with --force", file, true, nullptr},
      {"a read-only file", readOnly, false, &kExists},
      {"a read-only file, with --force", readOnly, true, nullptr},
      {"a link to a file", link, false, &kLink},
      {"a link to a file, with --force", link, true, &kLink},
      {"a link that leads nowhere", nowhere, false, &kLink},
      {"a link that leads nowhere, with --force", nowhere, true, &kLink},
  };
  for (const Command& command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(command.before + " " + command.option + ": " + c.what);
      // fs::remove deletes a link itself, not what it leads to. On a missing name it returns false
      // rather than throwing.
      fs::remove(target);
      std::ofstream(outside) << kNotes;
      c.make(target, outside);
      // The kind of the target is recorded before the run, so after a refusal the test can check
      // that a link is still a link and a file is still a file.
      const fs::file_type type = fs::symlink_status(target).type();

      const ProgramRun run =
          RunCli(command.before + " " + command.option + " " + Q(target) + (c.force ? " --force" : ""));

      EXPECT_EQ(run.out, "");
      if (c.err == nullptr) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(ReadFile(target).rfind(command.starts, 0), 0u);
      } else {
        EXPECT_EQ(run.status, 1);
        // The whole of standard error must be this one line: the command's name, the path and the
        // ending for the case.
        EXPECT_EQ(run.err, "korvath-cli " + command.name + ": " + target.string() + *c.err);
        EXPECT_EQ(fs::symlink_status(target).type(), type);
        // Content is compared only for regular files. A link's own content is checked through the
        // notes file below.
        if (type == fs::file_type::regular) {
          EXPECT_EQ(ReadFile(target), "old");
        }
      }
      EXPECT_EQ(ReadFile(outside), kNotes);
      EXPECT_FALSE(fs::exists(dir_ / "made.txt"));
      // Exactly these three names must remain. No temporary file is left behind, and no made.txt
      // is created through a dangling link.
      EXPECT_EQ(Names(dir_), (std::set<std::string>{"notes.txt", "saved.korvath", "target"}));
    }
  }
}

// Whatever the single files name, a command that refuses one of them writes
// none, and one that writes them writes them all: random sets of options over
// random kinds of names already there, with --force or without.
TEST_F(CliCharacterFileTest, ARefusedFileLeavesNothingWritten) {
  const std::string golden = " " + ShellQuoted(kGolden);
  const fs::path outside = dir_ / "outside" / "notes.txt";
  fs::create_directories(outside.parent_path());
  std::ofstream(outside) << "a player's notes";
  const fs::path out = dir_ / "out";

  // kKinds is the number of kinds, used as the modulus when drawing one. The case for it in the
  // switch below is never reached.
  enum Kind { kNone, kFile, kReadOnly, kLink, kNowhere, kFifo, kFolder, kKinds };
  const char* options[] = {"--save", "--rtf", "--pdf", "--sheet"};
  // The seed is fixed, and the standard specifies std::mt19937's output, so the 40 rounds are the
  // same on every platform.
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    fs::remove_all(out);
    fs::create_directories(out);
    const bool force = random() % 2 == 0;
    std::string arguments = "character --race Ravenkin --seed 4" + golden + (force ? " --force" : "");
    bool refused = false;
    std::string what;
    std::map<std::string, std::string> before;  // the regular files there, and their content
    std::vector<fs::path> targets;
    for (const char* option : options) {
      // Each option is left out of a round with a one-in-three chance.
      if (random() % 3 == 0) continue;
      // option + 2 drops the leading "--". For example, "--rtf" gives the name rtf.out.
      const fs::path name = out / (std::string(option + 2) + ".out");
      const Kind kind = static_cast<Kind>(random() % kKinds);
      switch (kind) {
        case kNone:
          break;
        case kFile:
          std::ofstream(name) << "old " << option;
          break;
        case kReadOnly:
          std::ofstream(name) << "old " << option;
          fs::permissions(name, fs::perms::owner_read);
          break;
        case kLink:
          fs::create_symlink(outside, name);
          break;
        case kNowhere:
          fs::create_symlink(out / "made", name);
          break;
        case kFifo:
          ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
          break;
        case kFolder:
          fs::create_directory(name);
          break;
        case kKinds:
          break;
      }
      // Without --force, any name already there refuses the run. With --force, only a regular or
      // read-only file may be replaced. For example, --force with --pdf on a file and --sheet on a
      // FIFO is still refused.
      refused = refused || (kind != kNone && (!force || (kind != kFile && kind != kReadOnly)));
      arguments += std::string(" ") + option + " " + Q(name);
      what += std::string(" ") + option + ":" + std::to_string(kind);
      targets.push_back(name);
      // The content of every regular file is kept, so a refused run can be checked for leaving it
      // unchanged.
      if (kind == kFile || kind == kReadOnly) before[name.string()] = ReadFile(name);
    }
    // A round with no option names no file, and the command would just print, so it is skipped.
    if (targets.empty()) continue;
    SCOPED_TRACE(what + (force ? " --force" : ""));
    const std::set<std::string> namesBefore = Names(out);

    // A FIFO is never opened: the command would wait for a writer, and the
    // timeout would end it with status 124.
    const ProgramRun run = RunCliWithin(60, arguments);

    EXPECT_EQ(ReadFile(outside), "a player's notes");
    EXPECT_FALSE(fs::exists(out / "made"));
    if (refused) {
      EXPECT_EQ(run.status, 1) << run.err;
      // However many names are refused, standard error holds exactly one line.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      // A refusal leaves the folder's names as they were. No option wrote its file before another
      // option was refused.
      EXPECT_EQ(Names(out), namesBefore);
      for (const auto& [name, content] : before)
        EXPECT_EQ(ReadFile(name), content) << name;
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      for (const fs::path& target : targets)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << target;
      // A successful run leaves one regular file per option and nothing else, with no temporary
      // names.
      EXPECT_EQ(Names(out).size(), targets.size());
    }
  }
  fs::remove_all(out);
}

// Two options that name one file would write it twice.
TEST_F(CliCharacterFileTest, OneFileNamedTwiceIsRefused) {
  const fs::path file = dir_ / "sheet.pdf";
  // The two paths differ as strings, but "." makes them the same file. The check must therefore
  // compare the files the paths lead to, not their spelling.
  const ProgramRun run = RunCli("character --race Ravenkin --pdf " + Q(file) + " --sheet " +
                                Q(dir_ / "." / "sheet.pdf") + " " + ShellQuoted(kGolden));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "korvath-cli character: --pdf and --sheet name the same file " +
                         (dir_ / "." / "sheet.pdf").string() + "; give each a file of its own\n");
  // The refusal comes before anything is written, so the scratch folder stays empty.
  EXPECT_TRUE(Names(dir_).empty());
}

TEST_F(CliCharacterFileTest, WrongOptionsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string arguments;
    std::string err;  // the start of standard error
  };
  const std::string golden = " " + ShellQuoted(kGolden);
  const std::string file = Q(dir_ / "one.korvath");
  // Each case is refused with status 2 and prints nothing to standard output. --as needs --out,
  // and a --count above 1 cannot go with a single-file option.
  for (const Case& c : std::vector<Case>{
           {"character --race Ravenkin --as txt" + golden, "usage: korvath-cli character"},
           {"character --race Ravenkin --out " + Q(dir_) + " --as docx" + golden,
            "usage: korvath-cli character"},
           {"character --race Ravenkin --format yaml" + golden, "usage: korvath-cli character"},
           {"character --race Ravenkin --save ''" + golden, "usage: korvath-cli character"},
           {"character --race Ravenkin --count 2 --save " + file + golden,
            "korvath-cli character: --save saves one character"},
           {"character --race Ravenkin --count 2 --pdf " + file + golden,
            "korvath-cli character: --pdf saves one character"},
           {"character --race Ravenkin --count 2 --sheet " + file + golden,
            "korvath-cli character: --sheet saves one character"},
           {"character --race Ravenkin --sheet ''" + golden, "usage: korvath-cli character"},
           {"sheet " + file + " --sheet", "usage: korvath-cli sheet FILE"},
           {"character --race Ravenkin --out " + Q(dir_ / "nowhere") + golden,
            "korvath-cli character: " + (dir_ / "nowhere").string() + " is not a folder\n"},
           {"sheet", "usage: korvath-cli sheet FILE"},
           {"sheet " + file + golden + " extra", "usage: korvath-cli sheet FILE"},
           {"sheet " + file + " --rtf", "usage: korvath-cli sheet FILE"},
           {"sheet " + file + " --save x", "usage: korvath-cli sheet FILE"},
       }) {
    const ProgramRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  // No case wrote anything, not even one.korvath, which several of them name.
  EXPECT_TRUE(Names(dir_).empty());
}

// ---- Files that are not characters --------------------------------------------------------------

TEST_F(CliCharacterFileTest, SheetRefusesBadFilesWithTheirReason) {
  const fs::path good = dir_ / "good.korvath";
  ASSERT_EQ(
      RunCli("character --race Veilkin --seed 7 --save " + Q(good) + " " + ShellQuoted(kBundled)).status, 0);
  const std::string document = ReadFile(good);
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  std::string newer = document;
  // The length 12 is the length of "\"version\": 1", so only the number changes, from 1 to 2.
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
  // good.korvath was saved with the bundled data but is opened with kGolden, which lacks the
  // Veilkin race. huge is one byte over kCharacterFileMaxBytes.
  std::vector<Case> cases = {
      {"malformed.korvath",
       "{\n  \"format\": \"korvath-character\",\n  \"version\": 1\n  \"race\": \"x\"\n}\n",
       "malformed JSON at line 4, column 8: syntax error while parsing object - unexpected string literal; "
       "expected '}'"},
      {"newer.korvath", newer,
       "made by a newer Korvath (character file version 2; this one reads version 1)"},
      // The bundled race is not in the other game data.
      {"good.korvath", document, "the race 'Veilkin' is not in the game data"},
      {"huge.korvath", std::string(kCharacterFileMaxBytes + 1, ' '), "the file is larger than 4 MiB"},
      {"missing.korvath", "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir_ / c.name;
    // missing.korvath is never made, and good.korvath already holds the saved character, so
    // neither is written here.
    if (c.name != "missing.korvath" && c.name != "good.korvath")
      std::ofstream(file, std::ios::binary) << c.bytes;
    const fs::path rtf = dir_ / "sheet.rtf";
    // --rtf gives the run a file to write. The check after it shows that a file that cannot be
    // opened leads to no output file either.
    const ProgramRun run = RunCli("sheet " + Q(file) + " --rtf " + Q(rtf) + " " + ShellQuoted(kGolden));
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "korvath-cli sheet: cannot open " + file.string() + ": " + c.reason + "\n") << c.name;
    EXPECT_FALSE(fs::exists(rtf)) << c.name;
  }
  // The file itself is as it was.
  EXPECT_EQ(ReadFile(good), document);
}

// ---- Where a save goes ------------------------------------------------------------------------

TEST_F(CliCharacterFileTest, AnExistingFileIsReplacedWhole) {
  const fs::path file = dir_ / "old.korvath";
  // 200000 bytes is far more than a character file. If the old file were written over without
  // being cut short, x's would remain after the new content.
  std::ofstream(file, std::ios::binary) << std::string(200000, 'x');
  const std::string character = "character --race Ravenkin --seed 2 " + ShellQuoted(kGolden);
  const ProgramRun saved = RunCli(character + " --force --save " + Q(file));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(ReadFile(file), RunCli(character + " --format json").out);
  // Only the one name remains, so the save leaves no second or temporary file beside it.
  EXPECT_EQ(Names(dir_), std::set<std::string>{"old.korvath"});

  const fs::path pdf = dir_ / "old.pdf";
  std::ofstream(pdf, std::ios::binary) << std::string(200000, 'x');
  ASSERT_EQ(RunCli("sheet " + Q(file) + " --pdf " + Q(pdf) + " --force " + ShellQuoted(kGolden)).status, 0);
  const std::string bytes = ReadFile(pdf);
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  // A run of x's anywhere in the PDF would mean part of the old content was kept.
  EXPECT_EQ(bytes.find("xxxxxxxx"), std::string::npos);
}

// A target that cannot be written: a message naming it and why, status 1, and
// whatever was there stays as it was.
TEST_F(CliCharacterFileTest, ASaveThatFailsLosesNothing) {
  const std::string golden = " " + ShellQuoted(kGolden);
  const std::string character = "character --race Ravenkin --seed 2";

  // A name that is a folder, with --force or without.
  const fs::path folder = dir_ / "taken";
  fs::create_directories(folder);
  std::ofstream(folder / "keep.txt") << "kept";
  // A folder is refused with the same message whether or not --force is given.
  for (const char* option : {"--save", "--rtf", "--force --pdf", "--force --sheet"}) {
    const ProgramRun run = RunCli(character + " " + option + " " + Q(folder) + golden);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err,
              "korvath-cli character: " + folder.string() + " is a folder, not a file; name another file\n")
        << option;
  }
  // The folder's contents stay as they were after all four attempts.
  EXPECT_EQ(ReadFile(folder / "keep.txt"), "kept");

  // A folder that cannot be written to: read-only for a user, a read-only
  // file system for root.
  fs::path readOnly;
  // For a normal user, a folder without write permission refuses new files. Root ignores
  // permission bits, so root gets a read-only tmpfs instead.
  if (::geteuid() != 0) {
    readOnly = dir_ / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  } else if (MountTmpfs("read-only", "ro,size=64k")) {
    readOnly = dir_ / "read-only";
  }
  if (readOnly.empty()) {
    std::cout << "[  SKIPPED ] a read-only folder: root cannot mount a read-only tmpfs here\n";
  } else {
    // The reason is the system's error text, and it differs between the two ways the folder was
    // made read-only.
    const std::string reason = ::geteuid() == 0 ? "Read-only file system" : "Permission denied";
    const ProgramRun save = RunCli(character + " --save " + Q(readOnly / "a.korvath") + golden);
    EXPECT_EQ(save.status, 1);
    EXPECT_EQ(save.err, "korvath-cli character: cannot write " + (readOnly / "a.korvath").string() + ": " +
                            reason + "\n");
    // The batch fails at its first file. With a count of 2 no padding is added, so that file is
    // Ravenkin-1.korvath.
    const ProgramRun out = RunCli(character + " --count 2 --out " + Q(readOnly) + golden);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, "korvath-cli character: cannot write " + (readOnly / "Ravenkin-1.korvath").string() +
                           ": " + reason + "\n");
    // No attempt left any file in the read-only folder.
    EXPECT_TRUE(Names(readOnly).empty());
  }
}

TEST_F(CliCharacterFileTest, AFullDiskLosesNothing) {
  // The disk is a 64 KiB tmpfs, small enough to fill quickly.
  if (!MountTmpfs("full", "size=64k")) {
    GTEST_SKIP() << "a full disk needs a small tmpfs, which only root can mount (and only where mounting is "
                    "allowed)";
  }
  const fs::path disk = dir_ / "full";
  const fs::path file = disk / "old.korvath";
  std::ofstream(file, std::ios::binary) << "the old character";
  // Fill the disk.
  {
    // Up to 64 blocks of 4096 bytes (256 KiB) are written, four times what the disk holds.
    // Flushing each block makes the stream fail as soon as the disk is full, which ends the loop.
    std::ofstream fill(disk / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 64 && fill; ++i)
      fill << block << std::flush;
  }
  // The names at that point, the old file and fill, are what every failed run below must leave.
  const std::set<std::string> before = Names(disk);
  const std::string character = "character --race Ravenkin --seed 2 ";
  struct Case {
    std::string options;
    fs::path named;  // the file the message names
  };
  // Each case must fail with "No space left on device" and name the file it tried. The --out case
  // stops at its first file.
  for (const Case& c :
       {Case{"--force --save " + Q(file), file}, Case{"--force --pdf " + Q(file), file},
        Case{"--force --sheet " + Q(file), file}, Case{"--rtf " + Q(disk / "new.rtf"), disk / "new.rtf"},
        Case{"--count 3 --out " + Q(disk) + " --as txt", disk / "Ravenkin-1.txt"},
        Case{"--format json --force --save " + Q(file), file}}) {
    const ProgramRun run = RunCli(character + c.options + " " + ShellQuoted(kGolden));
    EXPECT_EQ(run.status, 1) << c.options;
    EXPECT_EQ(run.err,
              "korvath-cli character: cannot write " + c.named.string() + ": No space left on device\n")
        << c.options;
    // The old character must keep its content in every case, and no new name may appear, so a full
    // disk leaves neither a partial file nor a leftover.
    EXPECT_EQ(ReadFile(file), "the old character") << c.options;
    EXPECT_EQ(Names(disk), before) << c.options;
  }
}

}  // namespace
}  // namespace korvath
