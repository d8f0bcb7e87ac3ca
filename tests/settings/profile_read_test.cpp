// Reading integers from private-profile files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/winapi.h"
#include "temp_directory.h"

namespace {

// The platform call returns an unsigned value, so the cast brings negative numbers back. The
// default of -7 is a value that no profile in these tests holds, which tells "key not found" apart
// from a key that reads as 0.
int32_t ReadInt(const std::string& path, const char* section, const char* key,
                int32_t fallback = -7) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

struct IntCase {
  const char* value;
  int32_t expected;
};

// The quotes make leading and trailing white space in a value visible in the test output.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class ProfileIntText : public testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntText, ReadsAsThePlatformDocumentsIt) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  // The value goes in raw after the equals sign, so its blanks, tabs and quotes reach the parser
  // as they are.
  WriteFileBytes(path, std::string("[S]\nK=") + GetParam().value + "\n");
  EXPECT_EQ(ReadInt(path, "S", "K"), GetParam().expected) << "value: " << GetParam().value;
}

// A key that is present never gives the default here: an empty or non-numeric value reads as 0.
// Reading stops at the first character that does not belong, so "1e3" is 1 and "0x1g" is 1, while
// "010" is decimal 10. One matching pair of quotes is dropped, but a lone quote gives 0. Numbers
// out of range stick at the nearest limit: 4294967296 gives INT32_MAX, where wrapping would give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileIntText,
    testing::Values(
        IntCase{"42", 42}, IntCase{"0", 0}, IntCase{"+17", 17}, IntCase{"-5", -5}, IntCase{"-0", 0},
        IntCase{"  42  ", 42}, IntCase{"\t42\r", 42}, IntCase{"102abc", 102}, IntCase{"12 34", 12},
        IntCase{"1e3", 1}, IntCase{"3.9", 3}, IntCase{"010", 10}, IntCase{"", 0}, IntCase{"abc", 0},
        IntCase{"-", 0}, IntCase{"+-5", 0}, IntCase{"--5", 0}, IntCase{"- 5", 0},
        IntCase{"0x1f", 31}, IntCase{"0X1F", 31}, IntCase{"-0x10", -16}, IntCase{"0x", 0},
        IntCase{"0xg", 0}, IntCase{"0x1g", 1}, IntCase{"\"42\"", 42}, IntCase{"'-3'", -3},
        IntCase{"\"42", 0}, IntCase{"2147483647", INT32_MAX}, IntCase{"2147483648", INT32_MAX},
        IntCase{"-2147483648", INT32_MIN}, IntCase{"-2147483649", INT32_MIN},
        IntCase{"99999999999999999999999999", INT32_MAX}, IntCase{"0xFFFFFFFF", INT32_MAX},
        IntCase{"4294967296", INT32_MAX}, IntCase{"-99999999999999999999999999", INT32_MIN}));

TEST(ProfileRead, AbsentFileSectionOrKeyGivesTheDefault) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  EXPECT_EQ(ReadInt(path, "S", "K", 150), 150);
  // The key K exists, but only under [T], so asking for it in S must still give the default.
  WriteFileBytes(path, "[S]\nOther=1\n[T]\nK=2\n");
  EXPECT_EQ(ReadInt(path, "S", "K", 150), 150);
  EXPECT_EQ(ReadInt(path, "U", "K", 150), 150);
  EXPECT_EQ(ReadInt(directory.path.string(), "S", "K", 150), 150);  // a directory
}

TEST(ProfileRead, NamesIgnoreCaseAndSurroundingWhiteSpace) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  // White space is dropped around the section name inside and outside the brackets, and around the
  // key and its value. The last check shows that the space within "top margin" counts.
  WriteFileBytes(path, "  [ sEtUp ]  \n  top margin  =  12  \n");
  EXPECT_EQ(ReadInt(path, "Setup", "Top Margin"), 12);
  EXPECT_EQ(ReadInt(path, "SETUP", "TOP MARGIN"), 12);
  EXPECT_EQ(ReadInt(path, " Setup ", " Top Margin "), 12);
  EXPECT_EQ(ReadInt(path, "Setup", "TopMargin"), -7);
}

TEST(ProfileRead, KeysOutsideTheSectionCommentsAndLooseLinesAreNotTheKey) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  // Each K here is one that must not match: before any section, in another section, commented out,
  // without an equals sign, and in a section whose name merely begins with S. The line J=K=4
  // splits at its first equals sign, so its key is J.
  WriteFileBytes(path,
                 "K=1\n"
                 "[Other]\nK=2\n"
                 "[S]\n;K=3\nK\nJ=K=4\n"
                 "[S2]\nK=5\n");
  EXPECT_EQ(ReadInt(path, "S", "K"), -7);
  EXPECT_EQ(ReadInt(path, "S", "J"), 0);  // "K=4" does not begin with a number
}

TEST(ProfileRead, FirstOfRepeatedKeysAndSectionsWins) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  // The section [s] is S again. A comes from the first S, but the search goes on past [T] into the
  // second one to find B.
  WriteFileBytes(path, "[S]\nA=1\nA=2\n[T]\n[s]\nA=3\nB=4\n");
  EXPECT_EQ(ReadInt(path, "S", "A"), 1);
  EXPECT_EQ(ReadInt(path, "S", "B"), 4);
}

TEST(ProfileRead, CrlfBomAndUnterminatedLastLine) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  // The three bytes in front are the UTF-8 byte order mark. Unless it is skipped, the first line
  // would not be taken for a section header and both keys would be lost.
  WriteFileBytes(path, "\xEF\xBB\xBF[S]\r\nA=1\r\nB=2");
  EXPECT_EQ(ReadInt(path, "S", "A"), 1);
  EXPECT_EQ(ReadInt(path, "S", "B"), 2);
}

TEST(ProfileRead, BinaryBytesNulsAndHugeLinesAreHarmless) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  std::string bytes("[S]\n");
  bytes += std::string((1 << 20) - 64, 'x') + "\n";  // near the largest profile read
  // This key is K followed by a NUL, not K. Names compared as C strings would end at the NUL,
  // match here and return 9 instead of the 8 further down.
  bytes += std::string("K\0=9\n", 5);
  bytes += std::string("\0\xff\x80[\n=\n\n", 8);
  bytes += "[S]\nK=8\n";
  WriteFileBytes(path, bytes);
  EXPECT_EQ(ReadInt(path, "S", "K"), 8);
}

// Anything but a regular file of at most 1 MiB reads as no file: never
// waited on (a FIFO), never read without end (a device).
TEST(ProfileRead, FifosDevicesAndFilesOver1MiBGiveTheDefault) {
  TempDirectory directory;
  std::string fifo = directory.File("fifo.ini"), large = directory.File("large.ini");
  // Nothing ever opens the other end of this FIFO, so a plain blocking open for reading would
  // stall the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadInt(fifo, "S", "K", 150), 150);
  EXPECT_EQ(ReadInt("/dev/zero", "S", "K", 150), 150);
  std::string bytes = "[S]\nK=1\n";
  // The text takes 8 bytes and the padding fills the rest, so the file is exactly 1048576 bytes
  // and is still read. The padding is one long comment line. With one more byte, below, the whole
  // file counts as absent.
  WriteFileBytes(large, bytes + std::string((1 << 20) - bytes.size(), ';'));
  EXPECT_EQ(ReadInt(large, "S", "K"), 1);
  WriteFileBytes(large, bytes + std::string((1 << 20) - bytes.size() + 1, ';'));
  EXPECT_EQ(ReadInt(large, "S", "K"), -7);
}

TEST(ProfileRead, NullArgumentsGiveTheDefault) {
  TempDirectory directory;
  std::string path = directory.File("a.ini");
  WriteFileBytes(path, "[S]\nK=1\n");
  // These calls bypass ReadInt because it takes the path as a std::string, which cannot be built
  // from a null pointer.
  EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntA(nullptr, "K", 5, path.c_str())), 5);
  EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntA("S", nullptr, 5, path.c_str())), 5);
  EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntA("S", "K", 5, nullptr)), 5);
}

}  // namespace
