// Benchmarks show no boxes: every message is dropped.
#include "platform/winapi.h"

int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
