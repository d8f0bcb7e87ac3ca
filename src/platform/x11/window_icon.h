// The window's class icon as the property window managers show.
#pragma once

struct NativeWindow;

void ApplyClassIcon(NativeWindow& window);
