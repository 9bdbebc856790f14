/*
 * Tests the file helpers in a scratch folder under the system temporary directory, which is made
 * in SetUp and removed in TearDown. FileExists must be true only for an existing regular file, not
 * for a folder, a missing path or an empty string. WriteFileAtomically must replace an existing
 * file's contents, leave only the target in the folder, and return an error value when the parent
 * folder is missing.
 */
#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvath {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps parallel runs of the test binary out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("korvath-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(FilesTest, FileExistsOnlyForRegularFiles) {
  std::ofstream(dir_ / "a.dat") << "x";
  fs::create_directory(dir_ / "folder.dat");
  EXPECT_TRUE(FileExists((dir_ / "a.dat").string()));
  EXPECT_FALSE(FileExists((dir_ / "folder.dat").string()));
  EXPECT_FALSE(FileExists((dir_ / "missing.dat").string()));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
  fs::path target = dir_ / "out.rtf";
  std::ofstream(target) << "old";
  // An empty optional means the write succeeded.
  EXPECT_FALSE(WriteFileAtomically(target.string(), "new text").has_value());
  std::stringstream got;
  got << std::ifstream(target).rdbuf();
  EXPECT_EQ(got.str(), "new text");
  int count = 0;
  // Exactly one entry means whatever the atomic write used on the way was renamed or removed.
  for (auto& e : fs::directory_iterator(dir_))
    (void)e, ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(FilesTest, AtomicWriteIntoMissingFolderFails) {
  auto error = WriteFileAtomically((dir_ / "no" / "such" / "x.rtf").string(), "x");
  EXPECT_TRUE(error.has_value());
}

}  // namespace
}  // namespace korvath
