// Arbitrary bytes as a script table file. What parses must format back to
// the same cells, and must load (or fail to load) cleanly on a small screen.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/random_source.h"
#include "base/shared_state.h"
#include "script/script_table_file.h"
#include "script/script_loader.h"
#include "settings/settings.h"

namespace {

void SetSmallScreen() {
  screen_width = 160;
  screen_height = 120;
  frame_width = 50;
  frame_height = 50;
  window_width = frame_width;
  window_height = frame_height;
  active_settings = {RegionCache, {0, 0, 0, 0}, 150};
}

// The loader sees a cell up to its first NUL; so does the formatter.
bool SameCells(const ScriptText& a, const ScriptText& b) {
  for (size_t k = 0; k < a.actions.size(); ++k) {
    for (const char* ActionRow::*column : kColumns) {
      if (std::strcmp(a.actions[k].*column, b.actions[k].*column) != 0) return false;
    }
  }
  for (size_t k = 0; k < a.dialog_images.size(); ++k) {
    if (std::strcmp(a.dialog_images[k], b.dialog_images[k]) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ScriptTable table;
  LineError error;
  if (!ParseScriptTable(bytes, table, error)) return 0;

  ScriptTable again;
  if (!ParseScriptTable(FormatScriptTable(table.Text()), again, error)) __builtin_trap();
  if (!SameCells(table.Text(), again.Text())) __builtin_trap();

  SetSmallScreen();
  SeedRandom(1);
  LoadScriptText(table.Text());
  FreeScript();
  return 0;
}
