#include "support/recorded_boxes.h"

#include "box_sink/box_sink.h"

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

namespace {

void RecordBox(HWND owner, const char* text, const char* caption, UINT type) {
  RecordedBoxes().push_back({owner, text ? text : "", caption ? caption : "", type});
}

// Set before main, so that every box of every test is recorded.
[[maybe_unused]] const bool recording = (box_sink = RecordBox, true);

}  // namespace
