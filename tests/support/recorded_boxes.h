// Every box a test's code shows is recorded instead (through the box sink).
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
