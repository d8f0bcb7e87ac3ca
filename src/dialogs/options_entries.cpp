/*
 * Turns the Options dialog's texts and button states into a Settings value, or into the message of
 * the first check that failed. CheckOptionsEntries reads the margins, holds them against the
 * screen, reads the speed, and picks the mode last, as that step cannot fail. Results gather in a
 * local candidate, so a refused entry leaves the caller's *chosen untouched.
 */
#include "dialogs/options_entries.h"

#include <cstring>

#include "base/text_helpers.h"

namespace {

constexpr size_t kMostDigits = 4;
constexpr int32_t kFastestTick = 10;

// Every box is read even after a bad one, as the user is told about all
// margins at once.
int ReadMargins(OptionsEntries& entries, Margins* margins) {
  int32_t values[kMarginEntryCount] = {};
  int errors = 0;
  for (int entry = 0; entry < kMarginEntryCount; ++entry) {
    // A box that fails leaves its value at 0, but the error count makes the caller drop all four.
    if (!ReadFourDigits(entries.margins[entry], &values[entry])) ++errors;
  }
  margins->top = values[kTopEntry];
  margins->bottom = values[kBottomEntry];
  margins->left = values[kLeftEntry];
  margins->right = values[kRightEntry];
  return errors == 0 ? 1 : 0;
}

int ReadSpeed(char* text, int32_t* timer) {
  // The order matters: *timer is compared only once the text has been read into it. 9 is refused,
  // 10 accepted.
  return ReadFourDigits(text, timer) && *timer >= kFastestTick && *timer <= kSlowestTimer ? 1 : 0;
}

}  // namespace

int ReadFourDigits(char* text, int32_t* value) {
  TrimSpaces(text);
  const size_t length = std::strlen(text);
  // The length is taken after trimming, so outer blanks use up none of the four digits.
  if (length == 0 || length > kMostDigits || !IsAllDigits(text)) return 0;
  *value = DecimalToInt(text);
  return 1;
}

int32_t ChosenMode(const std::array<bool, kModeButtonCount>& checked, int32_t saved_mode) {
  int32_t mode = saved_mode;
  for (int button = 0; button < kModeButtonCount; ++button) {
    if (checked[button]) mode = kButtonModes[button];
  }
  return mode;
}

const char* CheckOptionsEntries(OptionsEntries& entries, const Settings& saved, Settings* chosen) {
  Settings candidate{};
  Margins& margins = candidate.margins;
  if (!ReadMargins(entries, &margins)) return kBadMarginText;
  if (!CheckMargins(margins.top, margins.left, margins.bottom, margins.right)) {
    return kMarginTooLargeText;
  }
  if (!ReadSpeed(entries.speed, &candidate.timer)) return kBadSpeedText;
  candidate.mode = ChosenMode(entries.checked, saved.mode);
  *chosen = candidate;
  return nullptr;
}

bool SettingsDiffer(const Settings& first, const Settings& second) {
  const Margins& a = first.margins;
  const Margins& b = second.margins;
  return a.top != b.top || a.bottom != b.bottom || a.left != b.left || a.right != b.right ||
         first.mode != second.mode || first.timer != second.timer;
}
