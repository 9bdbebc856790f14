// The number readings and texts inside a Qt application. QCoreApplication
// switches the C library's LC_NUMERIC to the user's locale, so any reading or
// writing through strtod or printf would take a comma for the decimal point in
// German: the windows must read dice codes, settings and wealth exactly as the
// command line does, whatever the user's locale.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <locale.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/common/numbers.h"
#include "core/common/random.h"
#include "core/dice/dice.h"
#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "core/sheet/sheet_text.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Builds the German locale with localedef into a private folder for LOCPATH,
// so that the test does not depend on the locales installed on the machine.
class MadeLocale {
 public:
  MadeLocale() {
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" + (folder_ / kCommaLocale).string() +
                                "' >'" + (folder_ / "localedef.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    setenv("LOCPATH", folder_.c_str(), 1);
    locale_t made = newlocale(LC_NUMERIC_MASK, kCommaLocale, nullptr);
    if (made == nullptr) {
      problem_ = "localedef could not make " + std::string(kCommaLocale) + " (status " +
                 std::to_string(status) + "; is Debian's locales package installed?)";
      return;
    }
    freelocale(made);
  }
  ~MadeLocale() { unsetenv("LOCPATH"); }
  const std::string& problem() const { return problem_; }

 private:
  test_support::ScratchFolder scratch_{"locale"};
  const fs::path folder_ = scratch_.path();
  std::string problem_;
};

class NumbersInsideQt : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
  }
};

TEST_P(NumbersInsideQt, ReadAndWrittenAsInTheCLocale) {
  const std::string locale = GetParam();
  std::optional<MadeLocale> made;
  if (locale != "C") {
    made.emplace();
    if (!made->problem().empty())
      GTEST_SKIP() << "no comma-decimal locale to test under: " << made->problem();
  }
  setenv("LC_ALL", locale.c_str(), 1);
  int argc = 1;
  char name[] = "numbers_locale_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  // Qt takes the user's locale at the first application object of a process
  // only; take it again as Qt does, so that every case runs in one process too.
  std::setlocale(LC_ALL, "");
  ASSERT_STREQ(std::localeconv()->decimal_point, locale == "C" ? "." : ",")
      << "the application did not take the locale " << locale;

  const std::pair<const char*, double> leading[] = {
      {"3.5", 3.5}, {"2.5", 2.5}, {"1.5E3", 1500}, {"-.25", -0.25}, {"1.5d-2", 0.015}, {"7,5", 7},
  };
  for (const auto& [text, value] : leading)
    EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << text;

  const std::pair<const char*, std::optional<double>> strict[] = {
      {"7.5", 7.5}, {" 1.5E3 ", 1500}, {".5", 0.5}, {"2,5", std::nullopt}, {"1e999", INFINITY},
  };
  for (const auto& [text, value] : strict)
    EXPECT_EQ(StrictNumber(text), value) << text;
  EXPECT_EQ(ReadTruth("0.5"), true);

  const std::pair<double, const char*> canonical[] = {
      {2.5, "2.5"}, {-0.25, "-.25"}, {1.0 / 3, ".333333333333333"}, {1e20, "1E+20"}, {1.5e-7, "1.5E-07"},
  };
  for (const auto& [value, text] : canonical)
    EXPECT_EQ(CanonicalNumberText(value), text) << text;

  const std::pair<const char*, const char*> wealth[] = {
      {"1234.5", "$1,235"}, {"2.5", "$3"}, {"1.5E3", "$1,500"}, {"-1234567.8", "-$1,234,568"}, {"0.4", "$"},
  };
  for (const auto& [text, formatted] : wealth)
    EXPECT_EQ(FormatWealth(text), formatted) << text;

  const std::pair<const char*, int32_t> dice[] = {
      {"3.5", 4},
      {"2.5", 2},
      {"-1.5", -2},
      {"1.5", 2},
      {".5", 0},
      {"2.50000000000001", 3},
      {"2147483647.4", 2147483647},
  };
  for (const auto& [code, result] : dice) {
    Random random(1);
    EXPECT_EQ(RollDiceCode(code, random), result) << code;
  }

  Settings settings;
  ApplySettingsText(settings, "[Options]\r\nEnforceMinStat=0.5\r\nMinStat=7.5\r\nMaxReroll=2.5\r\n");
  EXPECT_TRUE(settings.EnforceMinStat);
  EXPECT_EQ(settings.MinStat, 8);
  EXPECT_EQ(settings.MaxReroll, 2);
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersInsideQt, ::testing::Values("C", kCommaLocale),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace korvath
