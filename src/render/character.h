// A character of the user's own: a folder holding script.tsv (a script table
// file), sheet.bmp (the colour sheet), mask.bmp (the 1-bit mask sheet) and
// about.txt (a name and a credit line), each optional; what is absent stays built in. A broken part
// never gives a half-loaded cat: its message is shown and the whole built-in cat runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi.h"

inline constexpr int32_t kSheetWidth = 500;  // 10 by 17 cells of 50 by 50
inline constexpr int32_t kSheetHeight = 850;
inline constexpr uint32_t kSheetBackground = 0x0000FFFF;  // pure cyan, as 0x00RRGGBB
// Far above any script table a person writes.
inline constexpr size_t kLargestScriptFile = size_t{64} << 20;

// The name and credit line of about.txt (its first two lines), shown by the
// About dialog in place of its own; empty for the built-in cat.
inline constexpr size_t kAboutNameLength = 40;
inline constexpr size_t kAboutCreditLength = 160;
extern char character_name[kAboutNameLength + 1];
extern char character_credit[kAboutCreditLength + 1];

// The character's sheets for the surfaces to take at start-up (they then
// own them); null for the built-in ones.
extern HBITMAP character_sheet;
extern HBITMAP character_mask;

// Seeds the random source and loads the script the run starts with: the
// character's in `folder`, or (for an empty folder, or after the messages
// of every problem found) the built-in one. 0 when even that failed to load.
int LoadStartCharacter(const char* folder);

// Everything LoadStartCharacter would show for `folder`, without keeping
// anything: 1 when the character would load whole.
int CheckCharacter(const char* folder);

// Deletes sheets the surfaces did not take.
void ReleaseCharacterSheets();
