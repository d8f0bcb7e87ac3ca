#include "platform/x11/bitmap_order.h"

#include <algorithm>

namespace {

uint8_t Reversed(uint8_t byte) {
  uint8_t result = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if ((byte & (1 << bit)) != 0) result = static_cast<uint8_t>(result | (0x80 >> bit));
  }
  return result;
}

}  // namespace

// The leftmost pixel is the unit's lowest bit or its highest; where that bit
// lies in memory depends on the byte order, so a unit's bytes swap when the
// two orders differ.
void ToServerBitmapOrder(std::span<uint8_t> rows, const BitmapOrder& order) {
  if (order.most_significant_bit_first) {
    for (uint8_t& byte : rows) byte = Reversed(byte);
  }
  const size_t unit = static_cast<size_t>(order.unit_bytes);
  if (unit <= 1 || order.most_significant_bit_first == order.most_significant_byte_first) return;
  for (size_t at = 0; at + unit <= rows.size(); at += unit) {
    std::reverse(rows.begin() + static_cast<std::ptrdiff_t>(at),
                 rows.begin() + static_cast<std::ptrdiff_t>(at + unit));
  }
}
