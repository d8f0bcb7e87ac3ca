#include "platform/x11/xft_library.h"

#include <dlfcn.h>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// Xft caches up to 16 closed fonts per display, glyphs and all, unless its
// defaults for the display say otherwise. The defaults it set up from the
// desktop's resources are kept: they are filled into a pattern of our own,
// which replaces them with the one limit added.
bool KeepNoClosedFonts(void* handle, Display* display, int screen) {
  decltype(&FcPatternCreate) create_pattern;
  decltype(&FcPatternAddInteger) add_integer;
  decltype(&XftDefaultSubstitute) substitute;
  decltype(&XftDefaultSet) set_defaults;
  if (!Find(handle, "FcPatternCreate", create_pattern) ||
      !Find(handle, "FcPatternAddInteger", add_integer) ||
      !Find(handle, "XftDefaultSubstitute", substitute) ||
      !Find(handle, "XftDefaultSet", set_defaults)) {
    return false;
  }
  FcPattern* defaults = create_pattern();
  if (defaults == nullptr) return false;
  substitute(display, screen, defaults);
  add_integer(defaults, XFT_MAX_UNREF_FONTS, 0);
  return set_defaults(display, defaults) != 0;  // the pattern is Xft's now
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
                Find(handle, "XftColorFree", library.colour_free) &&
                Find(handle, "XftFontClose", library.font_close);
  if (!state.found) return nullptr;
  if (X11Connection* x = X11IfOpen()) KeepNoClosedFonts(handle, x->display, x->screen);
  return &library;
}
