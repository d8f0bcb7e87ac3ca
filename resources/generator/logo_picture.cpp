// The title lettering "Tazu": our own letter shapes, drawn as thick round
// strokes (a dark outline under an orange fill with a light edge), a cat's
// ears on the "a" and a tail curling out of the "u". Pure black is the
// dialog's see-through colour, so the letters never use it and their edge
// is cut firmly: a pixel is either lettering or pure black.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "palette_quantizer.h"
#include "pictures.h"

namespace {

constexpr int kWidth = 315, kHeight = 137;
constexpr double kStroke = 19;

void Letters(cairo_t* cr) {
  // T
  cairo_move_to(cr, 20, 32);
  cairo_curve_to(cr, 40, 27, 70, 25, 96, 28);
  cairo_move_to(cr, 58, 30);
  cairo_curve_to(cr, 57, 60, 56, 90, 58, 113);
  // a: a round bowl and its stem
  cairo_new_sub_path(cr);
  cairo_arc(cr, 127, 90, 21, 0, 2 * M_PI);
  cairo_move_to(cr, 151, 68);
  cairo_curve_to(cr, 151, 85, 150, 100, 154, 113);
  // z
  cairo_move_to(cr, 177, 69);
  cairo_line_to(cr, 219, 68);
  cairo_line_to(cr, 179, 112);
  cairo_line_to(cr, 223, 111);
  // u, its last stroke running on into a curled tail
  cairo_move_to(cr, 243, 68);
  cairo_curve_to(cr, 241, 100, 248, 113, 260, 113);
  cairo_curve_to(cr, 272, 113, 277, 100, 277, 68);
  cairo_move_to(cr, 277, 90);
  cairo_curve_to(cr, 278, 105, 280, 112, 284, 114);
}

void Tail(cairo_t* cr) {
  cairo_move_to(cr, 277, 70);
  cairo_curve_to(cr, 278, 40, 290, 22, 303, 26);
  cairo_curve_to(cr, 312, 29, 308, 42, 299, 38);
}

void Ears(cairo_t* cr) {
  for (double side : {-1.0, 1.0}) {
    double x = 127 + side * 15;
    cairo_move_to(cr, x - side * 9, 74);
    cairo_line_to(cr, x + side * 5, 52);
    cairo_line_to(cr, x + side * 10, 74);
    cairo_close_path(cr);
  }
}

void StrokeAll(cairo_t* cr, double extra, double tail_extra) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  Letters(cr);
  cairo_set_line_width(cr, kStroke + extra);
  cairo_stroke(cr);
  Tail(cr);
  cairo_set_line_width(cr, 9 + tail_extra);
  cairo_stroke(cr);
  Ears(cr);
  cairo_set_line_width(cr, extra > 0 ? extra : 1);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void Paint(cairo_t* cr) {
  // Shadow, outline, fill, then a light edge along the top of the strokes.
  cairo_save(cr);
  cairo_translate(cr, 3, 4);
  cairo_set_source_rgb(cr, 0.55, 0.27, 0.13);
  StrokeAll(cr, 9, 9);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.23, 0.14, 0.09);
  StrokeAll(cr, 8, 8);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 20, 0, 120);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.83, 0.55);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, 0.96, 0.62, 0.29);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.82, 0.42, 0.17);
  cairo_set_source(cr, fill);
  StrokeAll(cr, 0, 0);
  cairo_pattern_destroy(fill);
  // The gloss: a thin light stroke along the upper part of each letter.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kWidth, 84);
  cairo_clip(cr);
  cairo_translate(cr, -3, -4);
  cairo_set_source_rgba(cr, 1.0, 0.97, 0.9, 0.8);
  cairo_new_path(cr);
  Letters(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Pink inside the ears.
  cairo_set_source_rgb(cr, 0.96, 0.6, 0.65);
  for (double side : {-1.0, 1.0}) {
    double x = 127 + side * 15;
    cairo_move_to(cr, x - side * 3, 71);
    cairo_line_to(cr, x + side * 4.5, 58);
    cairo_line_to(cr, x + side * 7, 71);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace

DibPicture LogoPicture() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  Paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // Half-covered edge pixels take the outline's colour; less is background.
  constexpr uint32_t kEdge = 0x3a2418;
  std::vector<uint32_t> colors(static_cast<size_t>(kWidth) * kHeight);
  std::vector<uint8_t> opaque(colors.size());
  const uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < kWidth; ++x) {
      uint32_t argb = row[x];
      uint32_t alpha = argb >> 24;
      size_t i = static_cast<size_t>(y) * kWidth + x;
      opaque[i] = alpha >= 128;
      uint32_t rgb = 0;
      for (int shift : {16, 8, 0}) {
        uint32_t premultiplied = (argb >> shift) & 0xff;
        uint32_t under = (kEdge >> shift) & 0xff;
        rgb |= std::min<uint32_t>(255, premultiplied + under * (255 - alpha) / 255) << shift;
      }
      colors[i] = rgb;
    }
  }
  cairo_surface_destroy(surface);
  return QuantizeOnBlack(kWidth, kHeight, colors, opaque);
}
