// The platform's file calls: attributes, copy, replace and delete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/winapi.h"
#include "temp_directory.h"

namespace {

// The directory must be declared before the names, because members are built in declaration order
// and both initialisers call directory.File. Only names are made here: neither a nor b exists
// until a test writes it.
struct Files {
  TempDirectory directory;
  std::string a = directory.File("a");
  std::string b = directory.File("b");
};

TEST(FileOps, AttributesTellFilesDirectoriesAndNothing) {
  Files files;
  WriteFileBytes(files.a, "x");
  EXPECT_EQ(GetFileAttributesA(files.a.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA(files.directory.path.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  // Nothing has been written at b, so a missing path must give the error value and not some
  // ordinary attribute.
  EXPECT_EQ(GetFileAttributesA(files.b.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FileOps, CopyCopiesBytesAndPermissions) {
  Files files;
  // The length is given because the text holds a NUL: built from the literal alone, the string
  // would stop after "one". The nine bytes are one, NUL, two, CR and LF, so a copy that stops at
  // NUL or translates line ends is noticed.
  const std::string bytes("one\0two\r\n", 9);
  WriteFileBytes(files.a, bytes);
  chmod(files.a.c_str(), 0640);
  // The old content is longer than the nine new bytes, so a copy that only wrote over the start
  // would leave a tail and fail the comparison.
  WriteFileBytes(files.b, "a longer old content that must go");
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), FALSE), TRUE);
  EXPECT_EQ(ReadFileBytes(files.b), bytes);
  struct stat info;
  ASSERT_EQ(stat(files.b.c_str(), &info), 0);
  // The mask 07777 takes in the set-user, set-group and sticky bits as well as the permissions,
  // which the second copy below relies on: 02750 at the source must arrive as exactly 0750.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  chmod(files.a.c_str(), 02750);  // the set-group bit is not carried over
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), FALSE), TRUE);
  ASSERT_EQ(stat(files.b.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);
}

// A link at the target is refused, not followed: what it points to stays as
// it was. A FIFO as the source or target is refused without waiting.
TEST(FileOps, CopyNeverWritesThroughALinkNorWaitsOnAFifo) {
  Files files;
  std::string victim = files.directory.File("victim"), fifo = files.directory.File("fifo");
  WriteFileBytes(files.a, "new");
  WriteFileBytes(victim, "mine");
  chmod(victim.c_str(), 0600);
  // From here b is a link to victim, so following it would change victim's bytes or its 0600 mode.
  // Both are checked after the refused copy.
  std::filesystem::create_symlink(victim, files.b);
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), FALSE), FALSE);
  EXPECT_EQ(ReadFileBytes(victim), "mine");
  struct stat info;
  ASSERT_EQ(stat(victim.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO normally blocks until the other end is opened, and nothing here opens it. A
  // copy that did not refuse would hang the test.
  EXPECT_EQ(CopyFileA(fifo.c_str(), files.a.c_str(), FALSE), FALSE);
  EXPECT_EQ(CopyFileA(files.a.c_str(), fifo.c_str(), FALSE), FALSE);
  // The file a was the target of the first FIFO copy and the source of the second, and neither may
  // have touched it.
  EXPECT_EQ(ReadFileBytes(files.a), "new");
}

TEST(FileOps, TemporaryNamesAreNewPrivateEmptyFiles) {
  Files files;
  std::string directory = files.directory.path.string();
  char first[MAX_PATH], second[MAX_PATH];
  // The prefix has four letters but only the first three are used: the length check below allows
  // for "taz" and no more.
  ASSERT_NE(GetTempFileNameA(directory.c_str(), "tazu", 0, first), 0u);
  // A directory that already ends in a separator is accepted too, and the file still lands
  // directly in it.
  ASSERT_NE(GetTempFileNameA((directory + "/").c_str(), "taz", 0, second), 0u);
  EXPECT_STRNE(first, second);
  for (const char* name : {first, second}) {
    std::filesystem::path made(name);
    EXPECT_EQ(made.parent_path(), files.directory.path) << name;
    EXPECT_TRUE(made.filename().string().starts_with("taz")) << name;
    // Three letters, six digits and four characters of extension: 3 + 6 + 4 = 13. A fourth prefix
    // letter would make it 14.
    EXPECT_EQ(made.filename().string().size(), 13u) << name;  // taz, six digits, .tmp
    struct stat info;
    // The call is lstat because stat would follow a link and report its target as a regular file.
    ASSERT_EQ(lstat(name, &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode) && info.st_size == 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
}

TEST(FileOps, TemporaryNamesFailWhereNoFileCanBeMade) {
  Files files;
  char name[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA(files.directory.File("gone").c_str(), "taz", 0, name), 0u);
  // The slash and the letters make MAX_PATH - 13 characters. A separator and the 13-character name
  // bring that to MAX_PATH + 1, before any terminator.
  std::string deep = "/" + std::string(MAX_PATH - 14, 'd');  // with the name, past MAX_PATH
  EXPECT_EQ(GetTempFileNameA(deep.c_str(), "taz", 0, name), 0u);
}

TEST(FileOps, CopyRefusesAnExistingTargetWhenAsked) {
  Files files;
  WriteFileBytes(files.a, "new");
  WriteFileBytes(files.b, "old");
  // TRUE as the last argument forbids overwriting, so the call fails and b keeps its old bytes.
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), TRUE), FALSE);
  EXPECT_EQ(ReadFileBytes(files.b), "old");
}

TEST(FileOps, CopyFailuresLeaveNoTargetAndNeverEmptyTheSource) {
  Files files;
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), FALSE), FALSE);  // no source
  EXPECT_FALSE(std::filesystem::exists(files.b));
  std::string directory = files.directory.path.string();
  EXPECT_EQ(CopyFileA(directory.c_str(), files.b.c_str(), FALSE), FALSE);
  EXPECT_FALSE(std::filesystem::exists(files.b));
  WriteFileBytes(files.a, "keep");
  // With one file as both source and target, truncating the target first would destroy the data
  // before it was read. The copy must fail with the content intact.
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.a.c_str(), FALSE), FALSE);
  EXPECT_EQ(ReadFileBytes(files.a), "keep");
}

TEST(FileOps, MoveReplacesOnlyWhenAllowed) {
  Files files;
  WriteFileBytes(files.a, "new");
  WriteFileBytes(files.b, "old");
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), 0), FALSE);
  EXPECT_EQ(ReadFileBytes(files.b), "old");
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
            TRUE);
  EXPECT_EQ(ReadFileBytes(files.b), "new");
  EXPECT_FALSE(std::filesystem::exists(files.a));
  // No flag is needed when the target name is free, which a is again after the move above.
  EXPECT_EQ(MoveFileExA(files.b.c_str(), files.a.c_str(), 0), TRUE);
  EXPECT_EQ(ReadFileBytes(files.a), "new");
  EXPECT_FALSE(std::filesystem::exists(files.b));
}

TEST(FileOps, MoveOfNothingOrOntoADirectoryFails) {
  Files files;
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), MOVEFILE_REPLACE_EXISTING), FALSE);
  WriteFileBytes(files.a, "x");
  std::filesystem::create_directory(files.b);
  // With a file inside, b is a directory that is not empty, so it cannot be swapped away for the
  // file a even though replacing is allowed.
  WriteFileBytes(files.directory.File("b/inside"), "y");
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), MOVEFILE_REPLACE_EXISTING), FALSE);
  EXPECT_EQ(ReadFileBytes(files.a), "x");
}

TEST(FileOps, DeleteRemovesFilesOnly) {
  Files files;
  WriteFileBytes(files.a, "x");
  EXPECT_EQ(DeleteFileA(files.a.c_str()), TRUE);
  EXPECT_FALSE(std::filesystem::exists(files.a));
  // The file is already gone, so a second delete reports failure and not a quiet success.
  EXPECT_EQ(DeleteFileA(files.a.c_str()), FALSE);
  std::string directory = files.directory.path.string();
  EXPECT_EQ(DeleteFileA(directory.c_str()), FALSE);
  EXPECT_TRUE(std::filesystem::exists(files.directory.path));
}

}  // namespace
