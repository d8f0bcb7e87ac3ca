#include "platform/resources/resource_table.h"

#include <gtest/gtest.h>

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

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Expected {
  ResourceType type;
  int number;
  const char* file_name;
};

constexpr Expected kExpected[] = {
    {kIconGroupResource, 101, "tazu.ico"},         {kBitmapResource, 103, "cat_sheet.bmp"},
    {kBitmapResource, 107, "cat_mask.bmp"},        {kCursorGroupResource, 108, "cat_cursor.cur"},
    {kCursorGroupResource, 109, "paw_cursor.cur"}, {kBitmapResource, 110, "logo.bmp"},
    {kBitmapResource, 111, "film_frame.bmp"},      {kBitmapResource, 112, "sprocket_hole.bmp"},
    {kBitmapResource, 114, "photo.bmp"},
};

TEST(ResourceFiles, NameEveryFileResourceByTypeAndNumber) {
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

TEST(FindResourceData, IsEmptyForUnknownNumbersAndForAKnownNumberOfAnotherType) {
  struct Case {
    ResourceType type;
    int number;
  };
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
    bool named = false;
    for (const ResourceFile& resource : ResourceFiles()) {
      named = named || std::strcmp(resource.file_name, file.name) == 0;
    }
    EXPECT_TRUE(named) << "embedded but no resource";
    EXPECT_FALSE(file.bytes.empty());
  }
}

}  // namespace
