/*
 * Keeps the window classes in one table in the layer's state, in the order they were added.
 * RegisterClassExA and LayerClass both look a name up first and append only when it is new, so a
 * name has one record. No record is removed here.
 */
#include "platform/x11/window_classes.h"

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

std::deque<WindowClassRecord>& Classes() { return Layer().classes.records; }

constexpr ATOM kFirstClassAtom = 0xC000;

}  // namespace

const WindowClassRecord* FindWindowClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (const WindowClassRecord& record : Classes()) {
    // Compares the characters, not the pointers, and upper and lower case differ.
    if (record.name == name) return &record;
  }
  return nullptr;
}

// Classes exist to make windows; without a display there will be none, and
// saying so here stops start-up before anything is built.
ATOM RegisterClassExA(const WNDCLASSEXA* window_class) {
  if (window_class == nullptr || window_class->cbSize != sizeof(WNDCLASSEXA) ||
      window_class->lpfnWndProc == nullptr || window_class->lpszClassName == nullptr) {
    return 0;
  }
  if (FindWindowClass(window_class->lpszClassName) != nullptr) return 0;
  if (X11Open() == nullptr) return 0;
  Classes().push_back({window_class->lpszClassName, window_class->style, window_class->lpfnWndProc,
                       window_class->hInstance, window_class->hIcon, window_class->hIconSm,
                       window_class->hCursor});
  // The atom is the base plus the record's index: the third record gets 0xC002. Classes added by
  // LayerClass take up numbers too.
  return static_cast<ATOM>(kFirstClassAtom + Classes().size() - 1);
}

const WindowClassRecord* LayerClass(const char* name, WNDPROC procedure) {
  // A class already there is returned as it is, and the procedure passed in is ignored.
  if (const WindowClassRecord* found = FindWindowClass(name)) return found;
  Classes().push_back({name, 0, procedure, nullptr, nullptr, nullptr, nullptr});
  return &Classes().back();
}
