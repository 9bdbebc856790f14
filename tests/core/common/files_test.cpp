/*
 * Tests the file helpers: writing a file atomically through a temporary that is put in place,
 * batching folder flushes, reading whole or fixed-size files with size limits, streaming regular
 * files, and describing what a name is. Each test works inside its own scratch folder, and it
 * builds the awkward names the helpers must refuse or handle: symbolic links, FIFOs, folders,
 * devices and names at the length limit. The write tests check the result and also that nothing
 * else in the folder changed and no temporary remains. When run as root, one case writes in a
 * forked child that gives up root, so a read-only folder really refuses it.
 */
#include "core/common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  test_support::ScratchFolder scratch_{"files"};
  // Declared after scratch_, so the folder exists before its path is read; swapping the two
  // members would read an unbuilt member.
  const fs::path dir_ = scratch_.path();
};

// A batch flushes each folder it wrote into once, at its end; each file is
// in place, whole, as soon as it is written; batches nest, and a write made
// outside any batch leaves nothing waiting.
TEST_F(FilesTest, DeferredFolderSyncFlushesEachFolderOnceAtTheEnd) {
  fs::create_directory(dir_ / "a");
  fs::create_directory(dir_ / "b");
  // A write made before any batch exists, so the batch below must start with nothing pending.
  ASSERT_EQ(WriteFileAtomically((dir_ / "before.txt").string(), "x"), std::nullopt);
  {
    DeferredFolderSync batch;
    EXPECT_TRUE(batch.Pending().empty());
    for (const char* name : {"a/1.txt", "a/2.txt", "b/1.txt"}) {
      ASSERT_EQ(WriteFileAtomically((dir_ / name).string(), name), std::nullopt);
      EXPECT_EQ(ReadWholeFile((dir_ / name).string()), name);
    }
    {
      // Writes are recorded by the innermost live batch: c.txt's folder appears only here, and the
      // outer batch never sees it afterwards.
      DeferredFolderSync inner;
      ASSERT_EQ(WriteFileAtomically((dir_ / "c.txt").string(), "c"), std::nullopt);
      EXPECT_EQ(inner.Pending(), std::set<std::string>{dir_.string()});
    }
    EXPECT_EQ(batch.Pending(), (std::set<std::string>{(dir_ / "a").string(), (dir_ / "b").string()}));
    // Finish flushes and clears the pending folders, returning nullopt when every flush works.
    EXPECT_EQ(batch.Finish(), std::nullopt);
    EXPECT_TRUE(batch.Pending().empty());
  }
  // Only the written files: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "a"), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, FileExistsOnlyForRegularFiles) {
  std::ofstream(dir_ / "a.dat") << "x";
  fs::create_directory(dir_ / "folder.dat");
  EXPECT_TRUE(FileExists((dir_ / "a.dat").string()));
  EXPECT_FALSE(FileExists((dir_ / "folder.dat").string()));
  EXPECT_FALSE(FileExists((dir_ / "missing.dat").string()));
  // An empty name is never taken for an existing file.
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FilesTest, ReadWholeFileGivesEveryByteUpToItsLimit) {
  // Larger than one read, with the bytes a text reader might trip over.
  std::string bytes(200 * 1024, 'x');
  bytes[0] = '\0';
  bytes[1] = '\x1a';
  bytes[2] = '\r';
  bytes[bytes.size() - 1] = '\xff';
  std::ofstream(dir_ / "big.txt", std::ios::binary) << bytes;
  EXPECT_EQ(ReadWholeFile((dir_ / "big.txt").string()), bytes);
  EXPECT_EQ(ReadWholeFile((dir_ / "big.txt").string(), bytes.size()), bytes);
  EXPECT_EQ(ReadWholeFile((dir_ / "big.txt").string(), bytes.size() - 1), std::nullopt);

  std::ofstream(dir_ / "empty.txt");
  // An empty file reads as an empty string even with a limit of 0, which is distinct from the
  // nullopt of a failed read.
  EXPECT_EQ(ReadWholeFile((dir_ / "empty.txt").string(), 0), "");
  fs::create_directory(dir_ / "folder.txt");
  ::mkfifo((dir_ / "fifo.txt").c_str(), 0644);  // never opened: it would wait for a writer
  for (const char* name : {"missing.txt", "folder.txt", "fifo.txt"})
    EXPECT_EQ(ReadWholeFile((dir_ / name).string()), std::nullopt) << name;
}

// ReadRegularFile returns nullopt or the reason. On failure it empties the buffer (the "left over"
// text is gone) and on success it replaces it. With Links::kRefuse a link fails with the system's
// text for too many link levels.
TEST_F(FilesTest, ReadRegularFileSaysWhyNot) {
  std::ofstream(dir_ / "file.txt") << "text";
  fs::create_symlink("file.txt", dir_ / "link.txt");
  fs::create_directory(dir_ / "folder.txt");
  ::mkfifo((dir_ / "fifo.txt").c_str(), 0644);
  struct Case {
    const char* name;
    Links links;
    const char* reason;  // nullptr: read
  };
  for (const Case& c : {Case{"file.txt", Links::kRefuse, nullptr}, Case{"link.txt", Links::kFollow, nullptr},
                        Case{"link.txt", Links::kRefuse, "Too many levels of symbolic links"},
                        Case{"folder.txt", Links::kFollow, "Is a directory"},
                        Case{"fifo.txt", Links::kFollow, "not a regular file"},
                        Case{"missing.txt", Links::kFollow, "No such file or directory"}}) {
    std::string bytes = "left over";
    const std::optional<std::string> error = ReadRegularFile((dir_ / c.name).string(), bytes, 100, c.links);
    if (c.reason == nullptr) {
      EXPECT_EQ(error, std::nullopt) << c.name;
      EXPECT_EQ(bytes, "text");
    } else {
      EXPECT_EQ(error, c.reason) << c.name;
      EXPECT_EQ(bytes, "");
    }
  }
  std::string bytes;
  // No links argument is given, so this uses the default, and the size limit alone refuses the
  // 4-byte file.
  EXPECT_EQ(ReadRegularFile((dir_ / "file.txt").string(), bytes, 3), "the file is larger than 3 bytes");

  // A file of a known size, read into the caller's buffer.
  char buffer[5] = {};
  EXPECT_EQ(ReadRegularFileExactly((dir_ / "file.txt").string(), buffer, 4, Links::kRefuse), std::nullopt);
  EXPECT_EQ(std::string(buffer), "text");
  // The size must match exactly; asking for 5 bytes of a 4-byte file is refused.
  EXPECT_EQ(ReadRegularFileExactly((dir_ / "file.txt").string(), buffer, 5), "the file is not 5 bytes");
  EXPECT_EQ(ReadRegularFileExactly((dir_ / "link.txt").string(), buffer, 4, Links::kRefuse),
            "Too many levels of symbolic links");
  EXPECT_EQ(ReadRegularFileExactly((dir_ / "fifo.txt").string(), buffer, 4), "not a regular file");
}

// A regular file read as a stream, and the names that are no regular file,
// refused without being opened (a FIFO would wait for a writer).
TEST_F(FilesTest, RegularFileStreamReadsOnlyRegularFiles) {
  std::ofstream(dir_ / "file.txt") << "line one\r\nline two";
  RegularFileStream file;
  ASSERT_EQ(file.Open((dir_ / "file.txt").string()), std::nullopt);
  // 8 + 2 + 8 = 18: the CRLF is counted and read unchanged.
  EXPECT_EQ(file.Size(), 18u);
  std::string text(std::istreambuf_iterator<char>(file.Stream()), {});
  EXPECT_EQ(text, "line one\r\nline two");

  ::mkfifo((dir_ / "fifo.txt").c_str(), 0644);
  // A device reached through a link is refused like the FIFO, by its kind after the link is
  // followed.
  fs::create_symlink("/dev/zero", dir_ / "zero.txt");
  for (const char* name : {"fifo.txt", "zero.txt"}) {
    RegularFileStream refused;
    EXPECT_EQ(refused.Open((dir_ / name).string()), "not a regular file") << name;
    // A refused stream is left bad, so any read from it gives nothing.
    EXPECT_TRUE(refused.Stream().bad()) << name;
  }
}

// What a name is, in the words a message uses.
TEST_F(FilesTest, LookAtNameSaysWhatIsThere) {
  std::ofstream(dir_ / "file.txt") << "text";
  fs::create_directory(dir_ / "folder");
  ::mkfifo((dir_ / "fifo").c_str(), 0644);
  fs::create_symlink("file.txt", dir_ / "to-file");
  fs::create_symlink("/dev/zero", dir_ / "to-zero");
  fs::create_symlink("gone.dat", dir_ / "to-nothing");
  fs::create_symlink("self", dir_ / "self");
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  struct Case {
    const char* name;
    NameKind kind;
    const char* text;
  };
  for (const Case& c : {
           Case{"missing", NameKind::kNothing, ""},
           Case{"file.txt", NameKind::kFile, "is a file"},
           Case{"folder", NameKind::kFolder, "is a folder"},
           Case{"fifo", NameKind::kSpecial, "is a FIFO"},
           Case{"to-file", NameKind::kFile, "is a symbolic link to file.txt, which is a file"},
           Case{"to-zero", NameKind::kSpecial, "is a symbolic link to /dev/zero, which is a device"},
           Case{"to-nothing", NameKind::kLinkNowhere, "is a symbolic link to gone.dat, which leads nowhere"},
           Case{"self", NameKind::kLinkLoop, "is a symbolic link to itself"},
           Case{"loop-a", NameKind::kLinkLoop, "is in a loop of symbolic links (it leads to loop-b)"},
           Case{"file.txt/below", NameKind::kNothing, ""},
       }) {
    // Returns a kind and a message phrase. A missing name, including one under a regular file,
    // gives kNothing and an empty phrase.
    const WhatIsThere there = LookAtName((dir_ / c.name).string());
    EXPECT_EQ(there.kind, c.kind) << c.name;
    EXPECT_EQ(there.text, c.text) << c.name;
  }
}

// What each way of writing does with a name that something already has. The
// file outside the folder is never written, whatever the name holds.
TEST_F(FilesTest, AtomicWriteAtATakenName) {
  // Marks the modes that must succeed; the loop tells it apart by its address, comparing pointers,
  // not text.
  const char* const kWritten = "";
  struct Case {
    const char* what;
    // Makes the thing that already holds the name, with the outside file given for the cases that
    // link to it.
    void (*make)(const fs::path& name, const fs::path& outside);
    const char* keep;  // the reason each mode refuses, or kWritten
    const char* replaceRegular;
    const char* replaceName;
  };
  const Case cases[] = {
      {"a regular file", [](const fs::path& name, const fs::path&) { std::ofstream(name) << "old"; },
       "File exists", kWritten, kWritten},
      {"a link to a file outside",
       [](const fs::path& name, const fs::path& outside) { fs::create_symlink(outside, name); },
       "File exists", "a symbolic link is not written through", kWritten},
      {"a link that leads nowhere",
       [](const fs::path& name, const fs::path& outside) {
         fs::create_symlink(outside.parent_path() / "made.txt", name);
       },
       "File exists", "a symbolic link is not written through", kWritten},
      {"a FIFO", [](const fs::path& name, const fs::path&) { ::mkfifo(name.c_str(), 0644); }, "File exists",
       "not a regular file", kWritten},
      {"a folder", [](const fs::path& name, const fs::path&) { fs::create_directory(name); }, "File exists",
       "Is a directory", "Is a directory"},
  };
  for (const Case& c : cases) {
    // kKeep refuses every taken name. kReplaceRegular replaces only a regular file. kReplaceName
    // replaces every kind but a folder, putting a regular file in place of a link instead of
    // writing through it.
    for (const auto& [existing, reason] :
         {std::pair{ExistingFile::kKeep, c.keep}, std::pair{ExistingFile::kReplaceRegular, c.replaceRegular},
          std::pair{ExistingFile::kReplaceName, c.replaceName}}) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(static_cast<int>(existing)));
      const fs::path folder = dir_ / "out";
      fs::create_directories(folder);
      const fs::path outside = dir_ / "outside.txt";
      std::ofstream(outside) << "a player's notes";
      const fs::path name = folder / "Drifter-1.korvath";
      c.make(name, outside);

      const std::optional<std::string> error = WriteFileAtomically(name.string(), "new", existing);

      if (reason == kWritten) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        EXPECT_EQ(test_support::ReadFile(name), "new");
      } else {
        // Every refusal reads "cannot write <name>: <reason>".
        EXPECT_EQ(error, "cannot write " + name.string() + ": " + reason);
      }
      EXPECT_EQ(test_support::ReadFile(outside), "a player's notes");
      EXPECT_FALSE(fs::exists(dir_ / "made.txt"));
      // Removing the folder lets each case and mode start from an empty folder.
      fs::remove_all(folder);
    }
  }
}

// The temporary files of saves cut short are removed by a later write into
// their folder once they are a minute old; other files are left alone.
TEST_F(FilesTest, AtomicWriteRemovesOldTemporariesOfOurs) {
  // A folder of its own: old temporaries are looked for once a run a folder.
  const fs::path folder = dir_ / "cut-short";
  fs::create_directories(folder);
  // All but .korvath-f2e5a000.tmp are backdated an hour. Only the old regular file whose name is
  // ".korvath-", eight hex digits and ".tmp" is expected to go.
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {".korvath-0123abcd.tmp", ".korvath-f2e5a000.tmp", ".korvath-notours.tmp",
                           ".korvath-0123abcd.tmp.keep", "sheet.tmp"}) {
    std::ofstream(folder / name) << "x";
    if (std::string(name) != ".korvath-f2e5a000.tmp") fs::last_write_time(folder / name, hourAgo);
  }
  // A link with a fitting name, made just now, that leads to sheet.tmp. Both must survive, so
  // nothing is removed through it.
  fs::create_symlink("sheet.tmp", folder / ".korvath-0000beef.tmp");

  EXPECT_EQ(WriteFileAtomically((folder / "sheet.rtf").string(), "text"), std::nullopt);

  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{".korvath-f2e5a000.tmp", ".korvath-notours.tmp",
                                         ".korvath-0123abcd.tmp.keep", "sheet.tmp", ".korvath-0000beef.tmp",
                                         "sheet.rtf"}));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
  fs::path target = dir_ / "out.rtf";
  std::ofstream(target) << "old";
  // A returned message means failure, so no value means the write worked.
  EXPECT_FALSE(WriteFileAtomically(target.string(), "new text").has_value());
  std::stringstream got;
  got << std::ifstream(target).rdbuf();
  EXPECT_EQ(got.str(), "new text");
  int count = 0;
  for (auto& e : fs::directory_iterator(dir_))
    (void)e, ++count;
  // Only out.rtf is left in the folder: no temporary remains.
  EXPECT_EQ(count, 1);
}

// Permission bits of a file, links followed.
mode_t Mode(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  // Keeps the permission bits with setuid, setgid and sticky, and drops the file-type bits.
  return info.st_mode & 07777;
}

mode_t CurrentUmask() {
  // The umask can be read only by setting it, so it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// WriteFileAtomically as a user without the right to write everywhere: a child
// process that leaves root, for a test run as root.
std::optional<std::string> WriteAsOrdinaryUser(const fs::path& file, const std::string& bytes) {
  // Without root the process is already an ordinary user and writes directly.
  if (::geteuid() != 0) return WriteFileAtomically(file.string(), bytes);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  // The child sends "S" for success or "E" followed by the message through the pipe, and exits
  // without running the test's cleanup.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    // The group is dropped before the user, since after setuid the process could no longer change
    // its group. On failure the child exits with no reply.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const std::optional<std::string> error = WriteFileAtomically(file.string(), bytes);
    const std::string reply = error ? "E" + *error : "S";
    ssize_t written = ::write(pipeFds[1], reply.data(), reply.size());
    ::_exit(written == static_cast<ssize_t>(reply.size()) ? 0 : 3);
  }
  ::close(pipeFds[1]);
  std::string reply;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    reply.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit status is not examined; an empty reply is what marks a failed child.
  if (reply.empty()) return "the child process failed";
  return reply[0] == 'S' ? std::nullopt : std::optional<std::string>(reply.substr(1));
}

TEST_F(FilesTest, AtomicWriteCases) {
  // A new file gets 0666 minus the umask: with a umask of 022 that is 0644.
  const mode_t newFileMode = 0666 & ~CurrentUmask();
  struct Case {
    const char* what;
    // Sets up the folder and gives the name to save under.
    std::function<fs::path(const fs::path& dir)> setUp;
    const char* reason;  // why the save fails, or nullptr when it works
    mode_t mode = 0;     // the permission bits of the saved file, or 0 for any
    bool link = false;   // the name stays a symbolic link
    bool ordinaryUser = false;
  };
  // 242 + 4 = 246 bytes. The cases below use 251 + 4 = 255, which works, and 252 + 4 = 256, which
  // is refused as too long.
  const std::string name246 = std::string(242, 'n') + ".rtf";
  const Case cases[] = {
      {"a new file with a name of 246 bytes", [&](const fs::path& dir) { return dir / name246; }, nullptr,
       newFileMode},
      {"a file with a name of 255 bytes",
       [](const fs::path& dir) {
         const fs::path file = dir / (std::string(251, 'n') + ".rtf");
         std::ofstream(file) << "old";
         return file;
       },
       nullptr},
      {"a name of 256 bytes", [](const fs::path& dir) { return dir / (std::string(252, 'n') + ".rtf"); },
       "File name too long"},
      {"a link to a private file in another folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "files");
         fs::create_directory(dir / "links");
         std::ofstream(dir / "files" / "sheet.rtf") << "old";
         fs::permissions(dir / "files" / "sheet.rtf", fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink("../files/sheet.rtf", dir / "links" / "sheet.rtf");
         return dir / "links" / "sheet.rtf";
       },
       nullptr, 0600, true},
      {"a link that leads nowhere yet",
       [](const fs::path& dir) {
         fs::create_symlink("new.rtf", dir / "link.rtf");
         return dir / "link.rtf";
       },
       nullptr, newFileMode, true},
      {"a FIFO",
       [](const fs::path& dir) {
         ::mkfifo((dir / "fifo.rtf").c_str(), 0644);
         return dir / "fifo.rtf";
       },
       "not a regular file"},
      {"a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder.rtf");
         std::ofstream(dir / "folder.rtf" / "inside") << "old";
         return dir / "folder.rtf";
       },
       "Is a directory"},
      {"a missing folder", [](const fs::path& dir) { return dir / "no" / "such" / "x.rtf"; },
       "No such file or directory"},
      {"a folder that may not be written",
       [](const fs::path& dir) {
         fs::create_directory(dir / "read-only");
         std::ofstream(dir / "read-only" / "sheet.rtf") << "old";
         fs::permissions(dir, fs::perms::all, fs::perm_options::add);  // the ordinary user may look in
         // Write bits are removed from the folder, so no temporary can be made there; root would
         // bypass this, hence the ordinary user.
         fs::permissions(dir / "read-only",
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return dir / "read-only" / "sheet.rtf";
       },
       "Permission denied", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = dir_ / "case";
    fs::create_directory(dir);
    const fs::path file = c.setUp(dir);
    // Every regular file's contents, keyed by canonical path, so a file reached through a link has
    // one entry.
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) before[fs::canonical(entry.path())] = test_support::ReadFile(entry.path());

    const std::optional<std::string> error = c.ordinaryUser ? WriteAsOrdinaryUser(file, "new text")
                                                            : WriteFileAtomically(file.string(), "new text");
    if (c.reason == nullptr) {
      EXPECT_FALSE(error.has_value()) << *error;
      EXPECT_EQ(test_support::ReadFile(file), "new text");
      if (c.mode != 0) {
        EXPECT_EQ(Mode(file), c.mode) << std::oct << Mode(file);
      }
      EXPECT_EQ(fs::is_symlink(file), c.link);
      before.erase(fs::canonical(file));
    } else {
      EXPECT_EQ(error, "cannot write " + file.string() + ": " + c.reason);
    }
    // Nothing else changed, and no temporary file is left.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      // Links are skipped because is_regular_file follows them, and their targets are counted on
      // their own.
      if (!entry.is_regular_file() || entry.is_symlink()) continue;
      ++files;
      if (auto old = before.find(fs::canonical(entry.path())); old != before.end()) {
        EXPECT_EQ(test_support::ReadFile(entry.path()), old->second) << entry.path();
      }
    }
    EXPECT_EQ(files, before.size() + (c.reason == nullptr ? 1 : 0));
    // Gives write and search rights back, including on folders a case locked, so remove_all can
    // delete everything.
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace korvath
