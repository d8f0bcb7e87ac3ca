/*
 * Maps a resource's type and number to the name of its file through one constant table, which the
 * lookup scans and the span accessor exposes whole.
 */
#include "platform/resources/resource_files.h"

namespace {

constexpr ResourceFile kResourceFiles[] = {
    {kIconGroupResource, 101, "tazu.ico"},         {kBitmapResource, 103, "cat_sheet.bmp"},
    {kBitmapResource, 107, "cat_mask.bmp"},        {kCursorGroupResource, 108, "cat_cursor.cur"},
    {kCursorGroupResource, 109, "paw_cursor.cur"}, {kBitmapResource, 110, "logo.bmp"},
    {kBitmapResource, 111, "film_frame.bmp"},      {kBitmapResource, 112, "sprocket_hole.bmp"},
    {kBitmapResource, 114, "photo.bmp"},
};

}  // namespace

std::span<const ResourceFile> ResourceFiles() { return kResourceFiles; }

const char* FindResourceFileName(ResourceType type, int number) {
  for (const ResourceFile& file : kResourceFiles) {
    // Both must match: a bitmap asked for by 101 gets nullptr, as 101 is an icon group.
    if (file.type == type && file.number == number) return file.file_name;
  }
  return nullptr;
}
