// The lab's message boxes: the text goes to the stream the command chose,
// one line per box.
#include "box_sink/box_sink.h"
#include "lab/message_output.h"

namespace {

void WriteBox(HWND, const char* text, const char*, UINT) {
  WriteMessageLine(lab_message_stream, text);
  if (lab_message_stream != nullptr) std::fflush(lab_message_stream);
}

// Set before main, so that every box of the run is written.
[[maybe_unused]] const bool writing = (box_sink = WriteBox, true);

}  // namespace
