// Writing private-profile files: every line but the key's stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>

#include "platform/winapi.h"
#include "temp_directory.h"

namespace {

// The directory is declared first because the path is made from it. The file itself does not exist
// until a test or Write creates it.
struct Profile {
  TempDirectory directory;
  std::string path = directory.File("a.ini");

  // Null arguments are passed straight on, since they carry meaning: a null value deletes the key,
  // and a null key deletes the section.
  BOOL Write(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, path.c_str());
  }
  std::string Text() const { return ReadFileBytes(path); }
};

struct EditCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// Only the case name is printed, as the texts span several lines and some pointers are null.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class ProfileEdit : public testing::TestWithParam<EditCase> {};

// The whole file is compared byte for byte, so a change to a neighbouring line, a blank line or a
// line ending fails the case.
TEST_P(ProfileEdit, ChangesOnlyWhatItMust) {
  Profile profile;
  WriteFileBytes(profile.path, GetParam().before);
  EXPECT_EQ(profile.Write(GetParam().section, GetParam().key, GetParam().value), TRUE);
  EXPECT_EQ(profile.Text(), GetParam().after);
}

// A replaced line is rewritten whole in the caller's spelling: "  timer = 150 " becomes "Timer=90"
// with its CRLF kept. Setting touches only the first matching key, whereas deleting removes every
// match, be it a key or a section, as with both [S] and [s]. A new key goes after the last line of
// the section that is not blank, comments included. A missing final line end is added only when
// something is written after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileEdit,
    testing::Values(
        EditCase{
            "ReplacesInPlaceKeepingCrlf",
            "; mine\r\n[Setup]\r\nMode=1\r\n  timer = 150 \r\nX=y\r\n\r\n[Other]\r\nTimer=3\r\n",
            "Setup", "Timer", "90",
            "; mine\r\n[Setup]\r\nMode=1\r\nTimer=90\r\nX=y\r\n\r\n[Other]\r\nTimer=3\r\n"},
        EditCase{"ReplacesOnlyTheFirstOfRepeatedKeys", "[S]\nA=1\nA=2\n", "s", "a", "3",
                 "[S]\na=3\nA=2\n"},
        EditCase{"AddsAfterTheSectionsLastLineBeforeBlankLines",
                 "[Setup]\nMode=1\n; note\n\n\n[Other]\nA=1\n", "Setup", "Timer", "150",
                 "[Setup]\nMode=1\n; note\nTimer=150\n\n\n[Other]\nA=1\n"},
        EditCase{"AddsToTheFirstOfRepeatedSections", "[S]\nA=1\n[T]\n[S]\nB=2\n", "S", "C", "3",
                 "[S]\nA=1\nC=3\n[T]\n[S]\nB=2\n"},
        EditCase{"AddsUsingTheFilesLineEnding", "[S]\r\nA=1\r\n", "S", "B", "2",
                 "[S]\r\nA=1\r\nB=2\r\n"},
        EditCase{"AddsAfterAnUnterminatedLastLine", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
        EditCase{"AddsTheSectionAtTheEnd", "; only a comment", "Setup", "Mode", "1",
                 "; only a comment\n[Setup]\nMode=1\n"},
        EditCase{"AddsToAnEmptyFile", "", "Setup", "Mode", "1", "[Setup]\nMode=1\n"},
        EditCase{"NullValueDeletesEveryLineOfTheKey", "[S]\nA=1\nB=2\na = 3\n[T]\nA=4\n", "S", "A",
                 nullptr, "[S]\nB=2\n[T]\nA=4\n"},
        EditCase{"NullKeyDeletesTheSectionWithItsComments",
                 "top=1\n[S]\nA=1\n; about S\n\n[T]\nB=2\n[s]\nC=3\n", "S", nullptr, nullptr,
                 "top=1\n[T]\nB=2\n"},
        EditCase{"DeletingWhatIsNotThereLeavesTheFile", "[S]\r\nA=1", "S", "B", nullptr,
                 "[S]\r\nA=1"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(ProfileWrite, CreatesTheFileAndSection) {
  Profile profile;
  EXPECT_EQ(profile.Write("Setup", "Mode", "2"), TRUE);
  EXPECT_EQ(profile.Text(), "[Setup]\nMode=2\n");
  // The file is read back in a different letter case, with a default of 1 so that only the stored
  // 2 can pass.
  EXPECT_EQ(GetPrivateProfileIntA("setup", "MODE", 1, profile.path.c_str()), 2u);
}

TEST(ProfileWrite, KeepsBinaryBytesAndNulsElsewhere) {
  Profile profile;
  // The explicit lengths keep the NULs: nine bytes in the head and four in the tail. Treating the
  // file as a C string would lose everything from the second byte on.
  const std::string head("\xff\0x\x80\n[S]\n", 9);
  const std::string tail("B=\0\n", 4);
  WriteFileBytes(profile.path, head + "A=1\n" + tail);
  EXPECT_EQ(profile.Write("S", "A", "2"), TRUE);
  EXPECT_EQ(profile.Text(), head + "A=2\n" + tail);
}

TEST(ProfileWrite, DeletingFromAMissingFileCreatesNothing) {
  Profile profile;
  // Deleting what does not exist counts as success, but it must not leave an empty file behind.
  EXPECT_EQ(profile.Write("S", "A", nullptr), TRUE);
  EXPECT_EQ(profile.Write("S", nullptr, nullptr), TRUE);
  EXPECT_FALSE(std::filesystem::exists(profile.path));
}

TEST(ProfileWrite, UnwritablePlacesFail) {
  Profile profile;
  // Missing parent directories are not created for the caller, so the write fails.
  std::string missing = profile.directory.File("no/such/dir/a.ini");
  EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", missing.c_str()), FALSE);
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::string directory = profile.directory.path.string();
  EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", directory.c_str()), FALSE);
  EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", nullptr), FALSE);
}

// Whatever a link at the path points to stays as it was; a FIFO or device
// is refused without waiting.
TEST(ProfileWrite, NeverWritesThroughALinkNorIntoAFifoOrDevice) {
  Profile profile;
  std::string victim = profile.directory.File("victim");
  WriteFileBytes(victim, "[S]\nA=1\n");
  // The link leads to a perfectly good profile, so a write that followed it would succeed and
  // change victim. It has to be refused because the path itself is a link.
  std::filesystem::create_symlink(victim, profile.path);
  EXPECT_EQ(profile.Write("S", "A", "2"), FALSE);
  EXPECT_EQ(ReadFileBytes(victim), "[S]\nA=1\n");
  std::string fifo = profile.directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", fifo.c_str()), FALSE);
  EXPECT_EQ(WritePrivateProfileStringA("S", "A", "1", "/dev/null"), FALSE);
}

// Texts that could not be read back as written are refused, and the file
// stays as it was.
TEST(ProfileWrite, RefusesNamesAndValuesThatWouldNotReadBack) {
  Profile profile;
  WriteFileBytes(profile.path, "[S]\nA=1\n");
  // Each entry would read back as something else: a line break splits the line, "]" ends the
  // section name early, "=" ends the key early, and a key starting with "[" or ";" turns into a
  // header or a comment. Leading blanks do not hide the bracket, because reading trims them. The
  // last entry has no section to write to.
  const char* const bad[][3] = {{"S\n", "A", "1"},  {"S]", "A", "1"},   {"S", "A=", "1"},
                                {"S", "A\r", "1"},  {"S", " [A", "1"},  {"S", ";A", "1"},
                                {"S", "A", "1\n2"}, {nullptr, "A", "1"}};
  for (const auto& args : bad) {
    // Only the section can be null in the table, and streaming a null char pointer is undefined,
    // hence the substitute text for it alone.
    EXPECT_EQ(profile.Write(args[0], args[1], args[2]), FALSE)
        << (args[0] ? args[0] : "null") << " / " << args[1] << " / " << args[2];
  }
  // One check after the loop is enough, as any refused call that wrote something would show here.
  EXPECT_EQ(profile.Text(), "[S]\nA=1\n");
}

}  // namespace
