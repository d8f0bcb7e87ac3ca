// The font library, opened the first time text is drawn. A cat that only
// walks never loads it (nor fontconfig, freetype and what they pull in), so
// it keeps that much less memory.
#pragma once

#include <X11/Xft/Xft.h>

struct XftLibrary {
  decltype(&XftFontOpenName) font_open_name;
  decltype(&XftTextExtentsUtf8) text_extents;
  decltype(&XftDrawCreate) draw_create;
  decltype(&XftDrawDestroy) draw_destroy;
  decltype(&XftDrawStringUtf8) draw_string;
  decltype(&XftColorAllocValue) colour_alloc;
  decltype(&XftColorFree) colour_free;
  decltype(&XftFontClose) font_close;
};

// The library's functions, and whether opening it was tried and worked.
struct XftState {
  XftLibrary library;
  bool tried = false;
  bool found = false;
};

// nullptr when the library or one of its functions cannot be found. The
// library keeps no font once it is closed (XftFontClose): closed fonts
// would otherwise stay cached, glyphs and all, for good.
const XftLibrary* OpenXftLibrary();
