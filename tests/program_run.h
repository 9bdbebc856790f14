// For tests that run the built programs and read the files they write.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvath::test_support {

// The whole file, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// `text` as one shell word.
inline std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What a shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// True when the shell finds the command `name`.
inline bool HaveCommand(std::string_view name) {
  return std::system(("command -v " + ShellQuoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A line with every run of blanks made one blank and no blanks around it: how a
// line of the sheet compares with the same line read back by unrtf or from a
// PDF, whose readers space words their own way.
inline std::string Squeezed(std::string_view line) {
  std::string out;
  bool blank = false;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The squeezed lines of a text, empty ones left out.
inline std::vector<std::string> SqueezedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string squeezed = Squeezed(line);
    if (!squeezed.empty()) lines.push_back(std::move(squeezed));
  }
  return lines;
}

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not end normally
  std::string out, err;
};

enum class ErrorStream { Apart, WithOutput };

#ifdef KORVATH_CLI
// Runs korvath-cli with `arguments` (shell text: quote what needs it) and no
// standard input. With ErrorStream::WithOutput, standard error is part of `out`
// in the order written. The files that catch the output are this process's and
// this test's own, so tests can run in parallel.
inline ProgramRun RunCli(const std::string& arguments, ErrorStream error = ErrorStream::Apart) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      "korvath_cli_" + std::to_string(::getpid()) + "_" + (test != nullptr ? test->name() : "run");
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests are named "Name/0"
  const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / name;
  const std::filesystem::path out = base.string() + ".out", err = base.string() + ".err";
  const std::string command =
      ShellQuoted(KORVATH_CLI) + " " + arguments + " </dev/null >" + ShellQuoted(out.string()) + " 2>" +
      (error == ErrorStream::WithOutput ? std::string("&1") : ShellQuoted(err.string()));
  ProgramRun run;
  const int status = std::system(command.c_str());
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}
#endif  // KORVATH_CLI

}  // namespace korvath::test_support
