// A test that reads its PDF files back with poppler (pdftotext, pdfinfo):
// skipped where poppler is not installed, with a folder of its own for the
// files, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "program_run.h"

namespace korvath::test_support {

class PdfReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveCommand("pdftotext") || !HaveCommand("pdfinfo"))
      GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed: the PDF is not read back";
    dir_ = std::filesystem::temp_directory_path() /
           ("korvath-pdf-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path dir_;
};

}  // namespace korvath::test_support
