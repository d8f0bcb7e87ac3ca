// A window's styles told to the window manager through the usual
// properties: decorations, task bar and pager, staying above, focus, the
// window type, a fixed size and the position the program chose.
#pragma once

struct NativeWindow;

// Class, process id, machine and the close protocol: set once at creation.
void ApplyIdentity(NativeWindow& window);
// WM_NAME and _NET_WM_NAME.
void ApplyTitle(NativeWindow& window);
// Everything that follows from the styles and the place; again whenever
// they change. A mapped window's states are changed through the manager.
void ApplyWindowHints(NativeWindow& window);
// The position and fixed size alone, before the window is mapped or resized.
void ApplySizeHints(NativeWindow& window);
