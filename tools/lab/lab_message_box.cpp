// The lab's message box: the text goes to the stream the command chose,
// one line per box, and the box is answered at once.
#include "lab/message_output.h"
#include "platform/winapi.h"

int MessageBoxA(HWND, LPCSTR text, LPCSTR, UINT) {
  WriteMessageLine(lab_message_stream, text);
  if (lab_message_stream != nullptr) std::fflush(lab_message_stream);
  return IDOK;
}
