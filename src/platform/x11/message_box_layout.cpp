#include "platform/x11/message_box_layout.h"

#include <algorithm>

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
  BoxLayout layout;
  int text_height = std::max(1, metrics.line_count) * metrics.line_height;
  int icon_width = metrics.has_icon ? kBoxIconSize + kIconGap : 0;
  int field_height = std::max(text_height, metrics.has_icon ? kBoxIconSize : 0);

  layout.icon = {kPadding, kPadding + (field_height - kBoxIconSize) / 2,
                 metrics.has_icon ? kBoxIconSize : 0, metrics.has_icon ? kBoxIconSize : 0};
  layout.text = {kPadding + icon_width, kPadding + (field_height - text_height) / 2,
                 metrics.text_width, text_height};

  int button_width =
      std::max(kButtonMinimumWidth, metrics.button_label_width + 2 * kButtonLabelPadding);
  layout.width = std::max({kMinimumWidth, kPadding + icon_width + metrics.text_width + kPadding,
                           button_width + 2 * kBandPadding});
  layout.band_top = kPadding + field_height + kPadding;
  layout.button = {layout.width - kBandPadding - button_width, layout.band_top + kBandPadding,
                   button_width, kButtonHeight};
  layout.height = layout.band_top + kBandPadding + kButtonHeight + kBandPadding;
  return layout;
}

void CentreOnScreen(int width, int height, int screen_width, int screen_height, int& x, int& y) {
  x = std::max(0, (screen_width - width) / 2);
  y = std::max(0, (screen_height - height) / 2);
}
