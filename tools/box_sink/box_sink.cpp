/*
 * Answers IDOK whatever buttons the type asks for, once any sink has run.
 */
#include "box_sink/box_sink.h"

BoxSink box_sink = nullptr;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (box_sink != nullptr) box_sink(owner, text, caption, type);
  return IDOK;
}
