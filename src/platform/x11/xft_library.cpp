#include "platform/x11/xft_library.h"

#include <dlfcn.h>

namespace {

XftLibrary library;
bool tried = false;
bool found = false;

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

const XftLibrary* OpenXftLibrary() {
  if (tried) return found ? &library : nullptr;
  tried = true;
  void* handle = dlopen("libXft.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  found = Find(handle, "XftFontOpenName", library.font_open_name) &&
          Find(handle, "XftTextExtentsUtf8", library.text_extents) &&
          Find(handle, "XftDrawCreate", library.draw_create) &&
          Find(handle, "XftDrawDestroy", library.draw_destroy) &&
          Find(handle, "XftDrawStringUtf8", library.draw_string) &&
          Find(handle, "XftColorAllocValue", library.colour_alloc) &&
          Find(handle, "XftColorFree", library.colour_free);
  return found ? &library : nullptr;
}
