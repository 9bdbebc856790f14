// A folder of the test's own, empty at the start and removed with everything
// in it at the end, for every test that writes files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace korvath::test_support {

class ScratchFolder {
 public:
  // Named after the running test and the process, under gtest's temporary
  // folder, so that tests running side by side never share one.
  explicit ScratchFolder(const std::string& purpose = "scratch") {
    std::string name = "korvath_" + purpose + "_" + std::to_string(::getpid());
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name)
      if (c == '/' || c == ' ') c = '_';
    path_ = std::filesystem::path(::testing::TempDir()) / name;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // A test may have taken write permission away from something inside.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvath::test_support
