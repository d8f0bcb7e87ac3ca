// Finding the directory of the executable and the settings file in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>

#include "settings/settings.h"

namespace {

struct CutCase {
  const char* path;
  const char* directory;
  int cut;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class CutToDirectoryCase : public testing::TestWithParam<CutCase> {};

// The buffer is cut in place, and the return value tells whether a separator was found.
TEST_P(CutToDirectoryCase, KeepsTheLastSeparator) {
  char buffer[kPathLength];
  std::snprintf(buffer, sizeof buffer, "%s", GetParam().path);
  EXPECT_EQ(CutToDirectory(buffer), GetParam().cut);
  EXPECT_STREQ(buffer, GetParam().directory);
}

// Slash, backslash and the colon of a drive all count as separators, and the last one of any kind
// decides. So "C:tazu.exe" is cut to "C:". Without a separator the text is left alone and the
// result is 0.
INSTANTIATE_TEST_SUITE_P(
    Paths, CutToDirectoryCase,
    testing::Values(CutCase{"C:\\Games\\Tazu\\tazu.exe", "C:\\Games\\Tazu\\", 1},
                    CutCase{"C:tazu.exe", "C:", 1},
                    CutCase{"/opt/tazu/bin/tazu", "/opt/tazu/bin/", 1}, CutCase{"/tazu", "/", 1},
                    CutCase{"C:\\a/b\\tazu.exe", "C:\\a/b\\", 1}, CutCase{"tazu", "tazu", 0},
                    CutCase{"", "", 0}));

struct SeparatorCase {
  const char* directory;
  const char* ended;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << '"' << c.directory << '"'; }

class EndWithSeparatorCase : public testing::TestWithParam<SeparatorCase> {};

TEST_P(EndWithSeparatorCase, AddsTheSeparatorThePathUses) {
  char buffer[kPathLength];
  std::snprintf(buffer, sizeof buffer, "%s", GetParam().directory);
  EndWithSeparator(buffer);
  EXPECT_STREQ(buffer, GetParam().ended);
}

// The separator added is the kind the path already uses, and one that is already there is not
// doubled. An empty directory stays empty, since a lone slash would name the root.
INSTANTIATE_TEST_SUITE_P(Directories, EndWithSeparatorCase,
                         testing::Values(SeparatorCase{"C:\\Games", "C:\\Games\\"},
                                         SeparatorCase{"C:\\", "C:\\"},
                                         SeparatorCase{"/home/cat", "/home/cat/"},
                                         SeparatorCase{"/", "/"}, SeparatorCase{"", ""}));

TEST(EndWithSeparator, NeverOverrunsTheBuffer) {
  char buffer[kPathLength];
  // The path fills the buffer completely, with the terminator in the last byte. There is no room
  // for a separator, so the length must stay the same.
  std::memset(buffer, 'a', kPathLength - 1);
  buffer[0] = '/';
  buffer[kPathLength - 1] = '\0';
  EndWithSeparator(buffer);
  EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(kPathLength - 1));
}

// Builds a directory of exactly the given length, both slashes included. The length must be at
// least 2, or the unsigned subtraction wraps.
std::string SettingsPathFor(size_t directory_length) {
  char buffer[kPathLength];
  std::string directory = "/" + std::string(directory_length - 2, 'd') + "/";
  std::snprintf(buffer, sizeof buffer, "%s", directory.c_str());
  AppendSettingsFileName(buffer);
  return buffer;
}

TEST(AppendSettingsFileName, DirectoryOf246GivesTheFullPath) {
  EXPECT_EQ(SettingsPathFor(246), "/" + std::string(244, 'd') + "/tazu.ini");
}

TEST(AppendSettingsFileName, DirectoryOf247GivesTheBareName) {
  // The name is added only while the directory length plus 13 stays below kPathLength: 246 + 13 =
  // 259 passes, 247 + 13 = 260 does not. Past that the directory is dropped and the bare name is
  // left, never a cut path.
  EXPECT_EQ(SettingsPathFor(247), "tazu.ini");
  EXPECT_EQ(SettingsPathFor(259), "tazu.ini");
}

TEST(FindProgramDirectory, GivesTheExecutablesDirectoryWithItsSeparator) {
  char executable[4096];
  // One byte is held back because readlink does not terminate its result. The terminator is added
  // by hand below.
  ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
  ASSERT_GT(length, 0);
  executable[length] = '\0';
  // The range ends one past the last slash, so the expected directory keeps its separator.
  std::string expected(executable, std::strrchr(executable, '/') + 1);
  if (expected.size() >= kPathLength) GTEST_SKIP() << "build directory too deep";
  char buffer[kPathLength];
  FindProgramDirectory(nullptr, buffer);
  EXPECT_EQ(std::string(buffer), expected);
}

TEST(LocateSettingsFile, PutsTazuIniBesideTheExecutable) {
  char directory[kPathLength];
  FindProgramDirectory(nullptr, directory);
  LocateSettingsFile();
  // Repeats the limit of AppendSettingsFileName, so the test also holds in a deep build directory,
  // where the bare name is the right answer.
  if (std::strlen(directory) + 13 >= kPathLength) {
    EXPECT_STREQ(settings_path, "tazu.ini");
  } else {
    EXPECT_EQ(std::string(settings_path), std::string(directory) + "tazu.ini");
  }
}

// The --settings option: a full name is kept as given, a relative one is
// taken from the current directory, and one too long for the buffer is
// refused rather than cut.
TEST(UseSettingsFile, KeepsAFullNameAndCompletesARelativeOne) {
  ASSERT_EQ(UseSettingsFile("/etc/other.ini"), 1);
  EXPECT_STREQ(settings_path, "/etc/other.ini");
  // A drive letter marks a full name on this platform too, so the current directory is not put in
  // front.
  ASSERT_EQ(UseSettingsFile("C:\\Tazu\\cat.ini"), 1);
  EXPECT_STREQ(settings_path, "C:\\Tazu\\cat.ini");
  char current[kPathLength];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  ASSERT_EQ(UseSettingsFile("sub/cat.ini"), 1);
  EXPECT_EQ(std::string(settings_path), std::string(current) + "/sub/cat.ini");
}

TEST(UseSettingsFile, RefusesANameTooLongForThePath) {
  // With the slash this gives kPathLength - 1 characters, which fit together with the terminator.
  // One letter more is refused, and settings_path is then emptied instead of keeping the name from
  // the call before.
  const std::string longest(kPathLength - 2, 'a');
  EXPECT_EQ(UseSettingsFile(("/" + longest).c_str()), 1);
  EXPECT_EQ(UseSettingsFile(("/" + longest + "a").c_str()), 0);
  EXPECT_STREQ(settings_path, "");
}

}  // namespace
