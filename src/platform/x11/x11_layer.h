// Everything the X11 layer keeps from one call to the next, in one record:
// each concern's part has its type in that concern's header, and the files
// reach the record only through Layer(). The one thing outside it is the
// end signals' pipe (end_signals.cpp): a signal handler writes to it, and a
// handler may touch nothing but plain memory already set up.
#pragma once

#include "platform/x11/clipboard.h"
#include "platform/x11/compositing.h"
#include "platform/x11/cursors.h"
#include "platform/x11/desktop_kind.h"
#include "platform/x11/dialog/dialog_font.h"
#include "platform/x11/double_click.h"
#include "platform/x11/full_screen_watch.h"
#include "platform/x11/menus.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/native_window.h"
#include "platform/x11/popup_menu.h"
#include "platform/x11/queued_messages.h"
#include "platform/x11/screen_areas.h"
#include "platform/x11/screen_read.h"
#include "platform/x11/server_twins.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_shape.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/xft_library.h"

struct X11Layer {
  ConnectionState connection;
  WindowList windows;
  ClassTable classes;
  MenuTable menus;
  CursorSet cursors;
  CaptureState capture;
  PopupMenuState popup_menu;
  XftState xft;
  UiTextState text;
  DialogFontState dialog_fonts;
  ClipboardState clipboard;
  FullScreenWatch full_screen;
  MessageQueueState queue;
  ClickHistory clicks;  // for telling double clicks
  StackingWatch stacking;
  ScreenReadState screen_read;
  DesktopKindState desktop_kind;
  CompositingState compositing;
  ScreenAreaState screen_areas;  // the monitors and their work areas
  ShapeRegionSupport shape_regions;
  ServerDrawingState server_drawing;  // our bitmaps' twins on the server
};

// The one record. A plain object rather than one made on first use: the
// layer reaches it a hundred times a tick, and each first-use check counts.
extern X11Layer layer_record;
inline X11Layer& Layer() { return layer_record; }
