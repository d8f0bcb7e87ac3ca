#include "support/recorded_boxes.h"

std::vector<RecordedBox>& RecordedBoxes() {
  static std::vector<RecordedBox> boxes;
  return boxes;
}

std::vector<std::string> RecordedTexts() {
  std::vector<std::string> texts;
  for (const RecordedBox& box : RecordedBoxes()) texts.push_back(box.text);
  return texts;
}

void ClearRecordedBoxes() { RecordedBoxes().clear(); }

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  RecordedBoxes().push_back({owner, text ? text : "", caption ? caption : "", type});
  return IDOK;
}
