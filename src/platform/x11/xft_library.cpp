#include "platform/x11/xft_library.h"

#include <dlfcn.h>

#include "platform/x11/x11_layer.h"

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

const XftLibrary* OpenXftLibrary() {
  XftState& state = Layer().xft;
  XftLibrary& library = state.library;
  if (state.tried) return state.found ? &library : nullptr;
  state.tried = true;
  void* handle = dlopen("libXft.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  state.found = Find(handle, "XftFontOpenName", library.font_open_name) &&
                Find(handle, "XftTextExtentsUtf8", library.text_extents) &&
                Find(handle, "XftDrawCreate", library.draw_create) &&
                Find(handle, "XftDrawDestroy", library.draw_destroy) &&
                Find(handle, "XftDrawStringUtf8", library.draw_string) &&
                Find(handle, "XftColorAllocValue", library.colour_alloc) &&
                Find(handle, "XftColorFree", library.colour_free);
  return state.found ? &library : nullptr;
}
