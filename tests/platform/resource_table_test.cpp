/*
 * Checks that the resource lookups and the bytes embedded in the program agree with the files in
 * the source tree. One list of types, numbers and file names drives the lookups, and the spans
 * they return are compared with bytes read from disk while the test runs. Other tests release the
 * data, then look at the process's page map and repeat the lookups. The disk comparisons need the
 * source tree at the path it was compiled from, and the page counts need Linux's /proc.
 */
#include "platform/resources/resource_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/resources/embedded_files.h"
#include "platform/resources/resource_files.h"

namespace {

// The build compiles sources by their full path, so this file knows where the
// source tree's resources are.
std::filesystem::path GeneratedDirectory() {
  return std::filesystem::path(__FILE__).parent_path() / "../../resources/generated";
}

// A file that can't be opened gives an empty vector, not an error, so a wrong path shows up as a
// mismatch with non-empty embedded bytes.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Expected {
  ResourceType type;
  int number;
  const char* file_name;
};

// The order matters: the first test compares entry i here with entry i of ResourceFiles().
constexpr Expected kExpected[] = {
    {kIconGroupResource, 101, "tazu.ico"},         {kBitmapResource, 103, "cat_sheet.bmp"},
    {kBitmapResource, 107, "cat_mask.bmp"},        {kCursorGroupResource, 108, "cat_cursor.cur"},
    {kCursorGroupResource, 109, "paw_cursor.cur"}, {kBitmapResource, 110, "logo.bmp"},
    {kBitmapResource, 111, "film_frame.bmp"},      {kBitmapResource, 112, "sprocket_hole.bmp"},
    {kBitmapResource, 114, "photo.bmp"},
};

TEST(ResourceFiles, NameEveryFileResourceByTypeAndNumber) {
  // Equal sizes are asserted first, so the loop can't index past the end of ResourceFiles().
  ASSERT_EQ(ResourceFiles().size(), std::size(kExpected));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE(kExpected[i].number);
    EXPECT_EQ(ResourceFiles()[i].type, kExpected[i].type);
    EXPECT_EQ(ResourceFiles()[i].number, kExpected[i].number);
    EXPECT_STREQ(FindResourceFileName(kExpected[i].type, kExpected[i].number),
                 kExpected[i].file_name);
  }
}

TEST(FindResourceData, GivesTheBytesOfEachFileOnDiskAndNothingForAnAbsentOne) {
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.file_name);
    std::vector<uint8_t> on_disk = FileBytes(GeneratedDirectory() / expected.file_name);
    std::span<const uint8_t> data = FindResourceData(expected.type, expected.number);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), on_disk);
    // An empty span need not point at anything, so alignment is only checked when there are bytes.
    if (!data.empty()) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(data.data()) % 16, 0u);
    }
  }
}

TEST(ReleaseResourceData, LeavesTheBytesReadableAndUnchanged) {
  for (const Expected& expected : kExpected) (void)FindResourceData(expected.type, expected.number);
  ReleaseResourceData();
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.file_name);
    std::span<const uint8_t> data = FindResourceData(expected.type, expected.number);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()),
              FileBytes(GeneratedDirectory() / expected.file_name));
  }
}

// Pages of [begin, end) that are in this process's memory, as the kernel's
// page map of the process says (bit 63 of each page's entry).
int ResidentPages(uintptr_t begin, uintptr_t end) {
  std::FILE* map = std::fopen("/proc/self/pagemap", "rb");
  // -1 means the pages could not be counted. It fails both the "more than 0" and the "exactly 0"
  // checks below, so it can't pass for an empty result.
  if (map == nullptr) return -1;
  const uintptr_t size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  int resident = 0;
  // The first address is rounded down to its page, so a partly covered page counts too. With
  // 4096-byte pages, 0x5010 becomes 0x5000.
  for (uintptr_t page = begin & ~(size - 1); page < end; page += size) {
    uint64_t entry = 0;
    // The map has one 8-byte entry per page, indexed by page number: address 0x5000 with 4096-byte
    // pages is page 5, at offset 40.
    if (std::fseek(map, static_cast<long>(page / size * sizeof entry), SEEK_SET) != 0 ||
        std::fread(&entry, sizeof entry, 1, map) != 1) {
      resident = -1;
      break;
    }
    resident += static_cast<int>(entry >> 63);
  }
  std::fclose(map);
  return resident;
}

// Once given back, no page of the files is in memory, the edges of each
// file's pages included: they lie in one block of their own, from a
// boundary of the kernel's windows of pages to the next.
TEST(ReleaseResourceData, TakesEveryPageOfTheFilesOutOfMemory) {
  // These extremes give way to the first file with bytes. With no files at all, start stays above
  // stop and the assertion after the loop fails.
  uintptr_t start = UINTPTR_MAX, stop = 0;
  unsigned sum = 0;
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(file.bytes.data());
    start = std::min(start, at);
    stop = std::max(stop, at + file.bytes.size());
    // Reading one byte in every 4096 brings the pages into memory, so the count before the release
    // has something to find. Printing sum in that check's message gives the reads a use.
    for (size_t i = 0; i < file.bytes.size(); i += 4096) sum += file.bytes[i];
  }
  ASSERT_LT(start, stop);
  EXPECT_EQ(start % kEmbeddedBlockAlignment, 0u);
  // Rounds stop up to the next multiple of the alignment. If that were 4096, 4097 would become
  // 8192, while 8192 would stay as it is.
  const uintptr_t end =
      (stop + kEmbeddedBlockAlignment - 1) / kEmbeddedBlockAlignment * kEmbeddedBlockAlignment;
  EXPECT_GT(ResidentPages(start, stop), 0) << sum;
  ReleaseResourceData();
  // Counts up to end, not stop, so the rest of the last block must be out of memory as well.
  EXPECT_EQ(ResidentPages(start, end), 0);
}

TEST(FindResourceData, IsEmptyForUnknownNumbersAndForAKnownNumberOfAnotherType) {
  struct Case {
    ResourceType type;
    int number;
  };
  // A number must match together with its type: 101 is an icon group, so asking for it as a bitmap
  // finds nothing. 104, 105 and 113 are in no row of kExpected.
  const Case cases[] = {
      {kBitmapResource, 0},        {kBitmapResource, -103},     {kBitmapResource, 101},
      {kBitmapResource, 104},      {kBitmapResource, 105},      {kBitmapResource, 108},
      {kBitmapResource, 113},      {kIconGroupResource, 103},   {kIconGroupResource, 108},
      {kCursorGroupResource, 101}, {kCursorGroupResource, 114}, {kCursorGroupResource, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_TRUE(FindResourceData(c.type, c.number).empty());
  }
}

TEST(EmbeddedFiles, EachBelongToAFileResource) {
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    SCOPED_TRACE(file.name);
    // Searches from the embedded file back to the table, the opposite direction to the tests
    // above, so a file embedded without a table entry is caught.
    bool named = false;
    for (const ResourceFile& resource : ResourceFiles()) {
      named = named || std::strcmp(resource.file_name, file.name) == 0;
    }
    EXPECT_TRUE(named) << "embedded but no resource";
    EXPECT_FALSE(file.bytes.empty());
  }
}

}  // namespace
