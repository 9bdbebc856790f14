// A test that reads its PDF files back with poppler (pdftotext, pdfinfo):
// skipped where poppler is not installed, with a folder of its own for the
// files, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath::test_support {

class PdfReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveCommand("pdftotext") || !HaveCommand("pdfinfo"))
      GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed: the PDF is not read back";
    scratch_.emplace("pdf");
    dir_ = scratch_->path();
  }

  std::optional<ScratchFolder> scratch_;
  std::filesystem::path dir_;
};

}  // namespace korvath::test_support
