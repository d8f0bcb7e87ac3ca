// The dots per inch of the layer's screen, which the UI fonts and the
// program (through GetDeviceCaps) size themselves by.
#pragma once

// Xft.dpi from the root window's RESOURCE_MANAGER, else the screen's size
// in pixels over its size in millimetres, else 96. Read once and kept, so
// that every font and layout of the run agrees.
int ScreenDpi();
