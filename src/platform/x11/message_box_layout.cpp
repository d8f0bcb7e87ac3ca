/*
 * Works out a message box from the top down: the icon and the text side by side in the field, then
 * the band with the button at its right. Sizes measured from the font are used as they come, while
 * the fixed spacing is scaled from 96 dpi.
 */
#include "platform/x11/message_box_layout.h"

#include <algorithm>

#include "platform/x11/dpi_rules.h"

namespace {

constexpr int kPadding = 22;
constexpr int kIconGap = 14;
constexpr int kMinimumWidth = 240;
constexpr int kBandPadding = 12;
constexpr int kButtonMinimumWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonLabelPadding = 16;

}  // namespace

BoxLayout LayoutMessageBox(const BoxMetrics& metrics) {
  auto at = [&metrics](int pixels) { return PixelsAtDpi(pixels, metrics.dpi); };
  const int padding = at(kPadding), band_padding = at(kBandPadding);
  const int icon_size = metrics.has_icon ? BoxIconSize(metrics.dpi) : 0;
  BoxLayout layout;
  int text_height = std::max(1, metrics.line_count) * metrics.line_height;
  int icon_width = metrics.has_icon ? icon_size + at(kIconGap) : 0;
  // The taller of icon and text sets the field's height and the other is centred in it. With 96
  // dpi, an icon and one line of 16, the field is 32 high, the icon is at y 22 and the text at 22
  // + 8 = 30.
  int field_height = std::max(text_height, icon_size);

  layout.icon = {padding, padding + (field_height - icon_size) / 2, icon_size, icon_size};
  layout.text = {padding + icon_width, padding + (field_height - text_height) / 2,
                 metrics.text_width, text_height};

  int button_width =
      std::max(at(kButtonMinimumWidth), metrics.button_label_width + 2 * at(kButtonLabelPadding));
  // The widest of three needs wins: text 200 wide beside an icon needs 22 + 46 + 200 + 22 = 290,
  // more than the minimum of 240.
  layout.width = std::max({at(kMinimumWidth), padding + icon_width + metrics.text_width + padding,
                           button_width + 2 * band_padding});
  layout.band_top = padding + field_height + padding;
  layout.button = {layout.width - band_padding - button_width, layout.band_top + band_padding,
                   button_width, at(kButtonHeight)};
  layout.height = layout.band_top + band_padding + at(kButtonHeight) + band_padding;
  return layout;
}

int BoxIconSize(int dpi) { return PixelsAtDpi(kBoxIconSize, dpi); }

void CentreInArea(int width, int height, const RECT& area, int& x, int& y) {
  // A box larger than the area would get a negative offset; max holds it at the area's edge.
  x = std::max(area.left, area.left + (area.right - area.left - width) / 2);
  y = std::max(area.top, area.top + (area.bottom - area.top - height) / 2);
}
