// Tests link these stand-ins for MessageBoxA: every box is recorded instead
// of shown.
#pragma once

#include <string>
#include <vector>

#include "platform/winapi.h"

struct RecordedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

std::vector<RecordedBox>& RecordedBoxes();
std::vector<std::string> RecordedTexts();
void ClearRecordedBoxes();
