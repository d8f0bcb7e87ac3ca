// The script table file: the behaviour script as editable text, one line per
// action ("A", TAB, twelve fields) and one per dialog animation ("D", TAB, one
// field). Fields may hold any byte through backslash escapes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_lines.h"
#include "script/script_text.h"

inline constexpr int kColumnCount = 12;

// The columns in file order, and their names for messages.
inline constexpr std::array<const char * ActionRow::*, kColumnCount> kColumns = {
    &ActionRow::images,  &ActionRow::next,    &ActionRow::step_x,      &ActionRow::step_y,
    &ActionRow::room_x,  &ActionRow::room_y,  &ActionRow::same_ratio,  &ActionRow::x_bound,
    &ActionRow::y_bound, &ActionRow::dislike, &ActionRow::drag_action, &ActionRow::release_action};
inline constexpr std::array<const char*, kColumnCount> kColumnNames = {
    "images",     "next",    "step_x",  "step_y",  "room_x",      "room_y",
    "same_ratio", "x_bound", "y_bound", "dislike", "drag_action", "release_action"};

// A parsed file: owns every cell and the two arrays a ScriptText views. The
// views point into the cells, so a table is neither copied nor moved.
struct ScriptTable {
  std::vector<std::string> action_cells;  // kColumnCount per action, row by row
  std::vector<std::string> dialog_cells;
  std::array<ActionRow, kActionCount> rows{};
  std::array<const char*, kDialogActionCount> dialog_images{};

  ScriptTable() = default;
  ScriptTable(const ScriptTable&) = delete;
  ScriptTable& operator=(const ScriptTable&) = delete;
  ScriptText Text() const { return {rows, dialog_images}; }
};

// 1 when bytes hold a whole script (table is then filled), 0 with error set;
// a missing line is reported at the line after the last.
// A cell that holds \x00 ends there for the loader, which reads C strings.
int ParseScriptTable(std::string_view bytes, ScriptTable& table, LineError& error);

// The file for a script; every byte that the parser would not take back
// as itself is escaped, so the result always parses to the same cells.
std::string FormatScriptTable(const ScriptText& text);

// Appends text with backslash, tab, LF, CR, VT and FF escaped by letter and
// any other byte below 32 or from 127 up as \xHH.
void AppendEscaped(std::string& out, std::string_view text);
