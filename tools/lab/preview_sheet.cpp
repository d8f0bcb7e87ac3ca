/*
 * Loads the colour sheet, from a file or the program's resources, and draws single cells of it.
 * Both sources end as the same kind of byte string, so decoding and checking are shared.
 * LoadSpriteSheet has to succeed before the other functions use a sheet: they divide by its column
 * count and read its pixels without bounds checks.
 */
#include "lab/preview_sheet.h"

#include <algorithm>
#include <span>
#include <string>

#include "lab/lab_arguments.h"
#include "lab/lab_files.h"
#include "platform/gdi/dib_file.h"
#include "platform/resources/resource_table.h"
#include "script/action_model.h"

namespace {

int ReadSheetBytes(std::optional<std::string_view> path, std::string& bytes, std::FILE* err) {
  if (path) return ReadWholeFile(*path, bytes, err, LargestDibFileBytes());
  std::span<const uint8_t> data = FindResourceData(kBitmapResource, kColourSheetResource);
  if (data.empty()) {
    TellUsageError(err, "no colour sheet is built in; give one with --sheet FILE");
    return 0;
  }
  bytes.assign(data.begin(), data.end());
  return 1;
}

// Cells count along the rows: with 10 columns, cell 23 is in column 3 of row 2, at pixel (150,
// 100).
int32_t CellX(const SpriteSheet& sheet, int32_t cell) { return cell % sheet.columns * kCellSize; }
int32_t CellY(const SpriteSheet& sheet, int32_t cell) { return cell / sheet.columns * kCellSize; }

}  // namespace

ShownImage ImageOnShow(int32_t image_number, int32_t facing) {
  // The sign only flips the mirroring: -5 is cell 4, mirrored when facing 0 and plain when facing
  // 1. Numbers count from 1, so 0 names no cell.
  if (image_number < 0) return {-image_number - 1, facing == 0};
  return {image_number - 1, facing == 1};
}

int LoadSpriteSheet(std::optional<std::string_view> path, SpriteSheet& sheet, std::FILE* err) {
  std::string name = path ? std::string(*path) : "the built-in colour sheet";
  std::string bytes;
  if (!ReadSheetBytes(path, bytes, err)) return 0;
  DibPicture dib;
  auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!ReadDib(std::span(data, bytes.size()), dib)) {
    TellUsageError(err, name + ": not a bitmap file that can be read");
    return 0;
  }
  // Part cells at the right and bottom edges do not count: 520 pixels give 10 columns.
  int32_t columns = dib.width / kCellSize, rows = dib.height / kCellSize;
  if (columns * rows < kImageCount) {
    TellUsageError(err, name + ": " + std::to_string(dib.width) + " by " +
                            std::to_string(dib.height) + " pixels hold fewer than " +
                            std::to_string(kImageCount) + " cells of 50 by 50");
    return 0;
  }
  // Takes over the decoded pixels, so dib must not be used for them afterwards.
  sheet.picture = {dib.width, dib.height, std::move(dib.colors)};
  sheet.columns = columns;
  return 1;
}

std::vector<uint32_t> SheetColours(const SpriteSheet& sheet) {
  std::vector<uint32_t> colours;
  for (int32_t cell = 0; cell < kImageCount; ++cell) {
    for (int32_t row = 0; row < kCellSize; ++row) {
      for (int32_t column = 0; column < kCellSize; ++column) {
        colours.push_back(
            PixelAt(sheet.picture, CellX(sheet, cell) + column, CellY(sheet, cell) + row));
      }
    }
    // Keeps the list short while it is gathered: a sheet has few colours.
    std::sort(colours.begin(), colours.end());
    // std::unique drops only equal neighbours, so the sort must come first.
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  }
  return colours;
}

void DrawImage(Picture& target, const SpriteSheet& sheet, ShownImage image, int32_t x, int32_t y,
               int32_t scale) {
  int32_t left = CellX(sheet, image.cell), top = CellY(sheet, image.cell);
  for (int32_t row = 0; row < kCellSize; ++row) {
    for (int32_t column = 0; column < kCellSize; ++column) {
      // Mirroring reverses the column read, not the one drawn: column 0 takes source column 49,
      // and the image keeps its place.
      int32_t source = image.mirrored ? kCellSize - 1 - column : column;
      uint32_t colour = PixelAt(sheet.picture, left + source, top + row);
      if (colour == kSheetKey) continue;
      // Each sheet pixel becomes a square of scale by scale, and FillRect does the clipping, so x
      // and y may be negative.
      FillRect(target, x + column * scale, y + row * scale, scale, scale, colour);
    }
  }
}
