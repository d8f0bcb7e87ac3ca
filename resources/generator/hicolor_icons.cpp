// The desktop's icons: the program icon's face drawn afresh at each size
// of the hicolor theme, as PNG with the desktop showing where the icon's
// mask is clear.
#include "hicolor_icons.h"

#include <cairo.h>

#include <cstdint>

#include "pictures.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

int WriteIconPng(const std::string& path, const IconImage& icon) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.width, icon.height);
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < icon.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < icon.width; ++x) {
      const size_t i = static_cast<size_t>(y) * icon.width + x;
      row[x] = icon.and_mask[i] ? 0u : 0xff000000u | icon.palette[icon.indices[i]];
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 1 : 0;
}

}  // namespace

int WriteHicolorIcons(const std::string& directory) {
  int ok = 1;
  for (int side : kSizes) {
    const std::string size = std::to_string(side);
    ok &= WriteIconPng(directory + "/tazu-" + size + ".png", IconOfSize(side));
  }
  return ok;
}
