/*
 * Draws sheet cells and finished pictures, enlarged by whole pixels, into cairo surfaces and
 * writes them as PNG files. WriteContactSheet and WriteStrip only choose the frames and the number
 * of columns; WriteCells lays them out, painting the cells straight into memory and then the
 * labels through cairo. Each writer ends in Finish and returns 1 on success, 0 on failure.
 */
#include "preview.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "palette.h"

namespace {

// Height of the strip above each cell that holds its number.
constexpr int kLabel = 14;

// Writes pixel memory directly, so the caller flushes the surface before and marks it dirty after.
void PaintCell(cairo_surface_t* surface, const Cell& cell, int left, int top, int scale,
               bool mirrored) {
  uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      // Mirroring reads the source row from its right end: x = 0 takes column kCellSize - 1.
      int sx = mirrored ? kCellSize - 1 - x : x;
      uint32_t rgb = kSheetPalette[cell.ink[y * kCellSize + sx]];
      for (int dy = 0; dy < scale; ++dy) {
        auto* row = reinterpret_cast<uint32_t*>(data + (top + y * scale + dy) * stride);
        for (int dx = 0; dx < scale; ++dx) row[left + x * scale + dx] = 0xff000000u | rgb;
      }
    }
  }
}

void Label(cairo_t* cr, int left, int top, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 12);
  cairo_move_to(cr, left + 2, top + 11);
  cairo_show_text(cr, text);
}

// Takes over the surface and destroys it whether or not the write succeeded.
int Finish(cairo_surface_t* surface, const std::string& path) {
  int ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "tazu-artwork: cannot write %s\n", path.c_str());
  return ok;
}

int WriteCells(const std::string& path, std::span<const Cell> cells, std::span<const int> frames,
               int columns, int scale) {
  int count = static_cast<int>(frames.size());
  // Rounds up, so a part-filled last row counts: 170 frames in 10 columns make 17 rows, 171 make
  // 18.
  int rows = (count + columns - 1) / columns;
  int pitch_x = kCellSize * scale + 4, pitch_y = kCellSize * scale + kLabel + 4;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * pitch_x, rows * pitch_y);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_paint(cr);
  cairo_surface_flush(surface);
  for (int i = 0; i < count; ++i) {
    // The sign only asks for mirroring; image numbers start at 1, the cells at 0.
    int image = std::abs(frames[i]);
    int left = (i % columns) * pitch_x + 2, top = (i / columns) * pitch_y;
    PaintCell(surface, cells[image - 1], left, top + kLabel, scale, frames[i] < 0);
  }
  cairo_surface_mark_dirty(surface);
  // A separate pass, after all direct writes, so cairo draws on up-to-date pixels. The number
  // keeps its sign, which marks mirrored frames.
  for (int i = 0; i < count; ++i)
    Label(cr, (i % columns) * pitch_x + 2, (i / columns) * pitch_y, frames[i]);
  cairo_destroy(cr);
  return Finish(surface, path);
}

}  // namespace

int WriteContactSheet(const std::string& path, std::span<const Cell> cells, int first, int last,
                      int scale) {
  std::vector<int> frames;
  for (int n = first; n <= last; ++n) frames.push_back(n);
  return WriteCells(path, cells, frames, 10, scale);
}

int WriteStrip(const std::string& path, std::span<const Cell> cells, std::span<const int> frames,
               int scale) {
  // As many columns as frames gives a single row.
  return WriteCells(path, cells, frames, static_cast<int>(frames.size()), scale);
}

#include "platform/gdi/dib_file.h"

int WritePicturePng(const std::string& path, const DibPicture& picture, int scale) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width * scale, picture.height * scale);
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.height * scale; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width * scale; ++x) {
      // Integer division repeats each source pixel `scale` times both ways: at scale 3, x = 6, 7
      // and 8 all read column 2.
      size_t i = static_cast<size_t>(y / scale) * picture.width + x / scale;
      row[x] =
          picture.bits_per_pixel == 24 ? picture.colors[i] : picture.palette[picture.indices[i]];
    }
  }
  cairo_surface_mark_dirty(surface);
  return Finish(surface, path);
}
