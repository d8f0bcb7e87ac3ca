// The copies the memory graphics hand to the server when it can do them.
// Each answers false when the copy is to be drawn in memory instead, and
// then has changed nothing the memory copy depends on.
#pragma once

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/server_surfaces.h"

// Between memory contexts: the target's rectangle, the source's as
// ServerCopyOp takes it, the operation; the twins take the contexts'
// colours. The copy's twins, kinds and colours are filled in here; its
// rectangles stay as given.
bool DrawOnServer(GdiContext& target, GdiContext& source, ServerCopyOp& copy);

// A same-size copy from a memory context into a window's.
bool CopyToWindowOnServer(GdiContext& target, GdiContext& source, int x, int y, int width,
                          int height, int source_x, int source_y, RasterOp op);

// The screen's (screen_x, screen_y) into a memory context's (x, y).
ServerResult ReadScreenOnServer(GdiContext& target, int x, int y, int width, int height,
                                int screen_x, int screen_y, RasterOp op);

// Around a copy drawn in memory: its sides' pixels made current there
// first (not the target's when the copy overwrites all of them), and the
// target's twin stale after (contexts of any kind).
void BeforeMemoryCopy(GdiContext& target, GdiContext& source, bool overwrites_target);
void AfterMemoryCopy(GdiContext& target);
