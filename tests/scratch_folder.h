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
    // A test may have taken permissions away from the folder or from a
    // folder inside: removing what a folder holds needs them back. Links are
    // never followed, so that nothing outside is touched.
    namespace fs = std::filesystem;
    const auto reopen = [](const fs::path& folder) {
      std::error_code ignored;
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                      ignored);
    };
    reopen(path_);
    std::error_code error;
    for (fs::recursive_directory_iterator it(path_, error), end; !error && it != end; it.increment(error))
      if (std::error_code ignored; fs::is_directory(it->symlink_status(ignored))) reopen(it->path());
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvath::test_support
