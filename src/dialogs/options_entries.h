// What the Options dialog's OK checks, as plain data: the five edit boxes'
// texts and the radio buttons' states in, the chosen settings or the first
// complaint out. Nothing here touches a window, so every rule can be tried
// without one.
#pragma once

#include <array>
#include <cstdint>

#include "settings/settings.h"

// An edit box is read into 80 characters with the terminator; a longer
// entry is cut to its first 79 characters before it is checked.
inline constexpr int kEntryBufferSize = 80;

inline constexpr char kBadMarginText[] = "Invalid Margin Values !  Please Re-enter ..";
inline constexpr char kMarginTooLargeText[] = "Margin too large !  Please Re-enter ..";
inline constexpr char kBadSpeedText[] = "Invalid Speed Value !  Please Re-enter ..";

// The margins in the order OK reads them.
enum MarginEntry { kTopEntry, kBottomEntry, kLeftEntry, kRightEntry, kMarginEntryCount };
// The radio buttons in the order OK looks at them; a later one wins.
enum ModeButton { kRegionCacheButton, kRegionOnDemandButton, kCompositeButton, kModeButtonCount };

inline constexpr std::array<int32_t, kModeButtonCount> kButtonModes = {RegionCache, RegionOnDemand,
                                                                       Composite};

struct OptionsEntries {
  char margins[kMarginEntryCount][kEntryBufferSize];  // as typed; trimmed in place
  char speed[kEntryBufferSize];
  std::array<bool, kModeButtonCount> checked;
};

// Trims `text` in place, then takes it as a number of at most four digits.
// An empty box is bad, as is a box of blanks. 1 and *value when good.
int ReadFourDigits(char* text, int32_t* value);

// The mode of the last checked button; `saved_mode` when none is.
int32_t ChosenMode(const std::array<bool, kModeButtonCount>& checked, int32_t saved_mode);

// OK's checks in their order: every margin box, then the margins against
// the screen, then the speed (10 to 1000 ms). Null and *chosen filled when
// all pass; otherwise the text of the first check that failed.
const char* CheckOptionsEntries(OptionsEntries& entries, const Settings& saved, Settings* chosen);

// True when any of the six values differ.
bool SettingsDiffer(const Settings& first, const Settings& second);
