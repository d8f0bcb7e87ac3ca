// The platform's file calls: attributes, copy, replace and delete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/winapi.h"
#include "temp_directory.h"

namespace {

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
  EXPECT_EQ(GetFileAttributesA(files.b.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FileOps, CopyCopiesBytesAndPermissions) {
  Files files;
  const std::string bytes("one\0two\r\n", 9);
  WriteFileBytes(files.a, bytes);
  chmod(files.a.c_str(), 0640);
  WriteFileBytes(files.b, "a longer old content that must go");
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.b.c_str(), FALSE), TRUE);
  EXPECT_EQ(ReadFileBytes(files.b), bytes);
  struct stat info;
  ASSERT_EQ(stat(files.b.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(FileOps, CopyRefusesAnExistingTargetWhenAsked) {
  Files files;
  WriteFileBytes(files.a, "new");
  WriteFileBytes(files.b, "old");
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
  EXPECT_EQ(CopyFileA(files.a.c_str(), files.a.c_str(), FALSE), FALSE);
  EXPECT_EQ(ReadFileBytes(files.a), "keep");
}

TEST(FileOps, MoveReplacesOnlyWhenAllowed) {
  Files files;
  WriteFileBytes(files.a, "new");
  WriteFileBytes(files.b, "old");
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), 0), FALSE);
  EXPECT_EQ(ReadFileBytes(files.b), "old");
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
            TRUE);
  EXPECT_EQ(ReadFileBytes(files.b), "new");
  EXPECT_FALSE(std::filesystem::exists(files.a));
  EXPECT_EQ(MoveFileExA(files.b.c_str(), files.a.c_str(), 0), TRUE);
  EXPECT_EQ(ReadFileBytes(files.a), "new");
  EXPECT_FALSE(std::filesystem::exists(files.b));
}

TEST(FileOps, MoveOfNothingOrOntoADirectoryFails) {
  Files files;
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), MOVEFILE_REPLACE_EXISTING), FALSE);
  WriteFileBytes(files.a, "x");
  std::filesystem::create_directory(files.b);
  WriteFileBytes(files.directory.File("b/inside"), "y");
  EXPECT_EQ(MoveFileExA(files.a.c_str(), files.b.c_str(), MOVEFILE_REPLACE_EXISTING), FALSE);
  EXPECT_EQ(ReadFileBytes(files.a), "x");
}

TEST(FileOps, DeleteRemovesFilesOnly) {
  Files files;
  WriteFileBytes(files.a, "x");
  EXPECT_EQ(DeleteFileA(files.a.c_str()), TRUE);
  EXPECT_FALSE(std::filesystem::exists(files.a));
  EXPECT_EQ(DeleteFileA(files.a.c_str()), FALSE);
  std::string directory = files.directory.path.string();
  EXPECT_EQ(DeleteFileA(directory.c_str()), FALSE);
  EXPECT_TRUE(std::filesystem::exists(files.directory.path));
}

}  // namespace
