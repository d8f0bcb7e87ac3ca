/*
 * Picks the whole-number scale from the settings key or the dpi.
 */
#include "settings/display_scale.h"

#include "settings/settings.h"

int32_t ScaleForDpi(int32_t dpi) {
  if (dpi < 144) return 1;
  // Adding 48 rounds to the nearest 96: 240 gives 288 / 96 = 3.
  const int32_t scale = (dpi + 48) / 96;
  return scale < kLargestScale ? scale : kLargestScale;
}

int32_t ChooseScale(int32_t key, int32_t dpi) {
  return key >= 1 && key <= kLargestScale ? key : ScaleForDpi(dpi);
}

int32_t ReadScaleKey() {
  return static_cast<int32_t>(GetPrivateProfileIntA("Setup", "Scale", 0, settings_path));
}
