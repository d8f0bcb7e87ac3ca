// The message box of the programs that have no screen: the lab, the tests,
// the benchmarks and the fuzz targets. Each box goes to the program's sink,
// or nowhere when it has none, and is answered at once.
#pragma once

#include "platform/winapi.h"

using BoxSink = void (*)(HWND owner, const char* text, const char* caption, UINT type);

extern BoxSink box_sink;  // null: boxes are dropped
