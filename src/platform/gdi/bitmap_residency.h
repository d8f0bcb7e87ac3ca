// Where a bitmap's pixels are current: in memory, in its twin on the
// server (server_surfaces.h), or both. Whatever reads or writes the pixels
// in memory makes memory current first (a read-back, a round trip, rare)
// and says so after writing, which makes the twin stale; work on the server
// makes memory stale in turn.
//
// Memory need not hold pixels the server has: its storage is given back
// (`pixels_absent`) when the server drew the bitmap (memory stale), when a
// loaded picture went up whole, and when a bitmap loaded from the
// program's resources is selected while the server draws (it can be
// decoded again). Memory current and absent means the pixels are had
// again, unchanged, when read: decoded again from the resource while the
// bitmap is as loaded, else read back from the twin.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_objects.h"

// Memory holding the pixels, current.
void MakeMemoryCurrent(GdiBitmap& bitmap);
// Memory about to be written whole: storage for it, nothing read.
void MemoryOverwritten(GdiBitmap& bitmap);
// The pixel storage given back when the twin or the resource can give the
// pixels again; otherwise nothing happens.
void GiveUpMemory(GdiBitmap& bitmap);
// A read of the pixels in memory is over: a loaded picture or resource the
// server draws from gives them back again. (A copy in memory from it keeps
// them: it is the way copies go while the server does not draw.)
void MemoryReadDone(GdiBitmap& bitmap);
// The pixels in memory changed.
void WroteMemory(GdiBitmap& bitmap);

// Gives the bitmap a twin, current when `keep_pixels` (uploaded if it was
// not), else only about to be overwritten whole. False when the server has
// none to give.
bool MakeTwinCurrent(GdiBitmap& bitmap, bool keep_pixels);
// Gives the bitmap a twin whose pixels are current at least in that
// rectangle, uploading the tiles of it not sent yet.
bool MakeTwinAreaCurrent(GdiBitmap& bitmap, int x, int y, int width, int height);
// The twin's pixels changed.
void WroteTwin(GdiBitmap& bitmap);

// A loaded picture selected into a memory context goes up whole then, when
// the server draws: before the window it is drawn into shows, rather than
// tile by tile in its first ticks (one upload larger than the request buffer
// is a write of its own, and a big one waits for the server to read it).
// Memory then gives its pixels back, as it does for any bitmap loaded from
// the resources.
void PictureSelected(GdiBitmap& bitmap);

// The twin and the key mask go with the bitmap.
void FreeServerCopies(GdiBitmap& bitmap);

// The bitmap's origin if it still holds: the source lives on unchanged.
GdiBitmap* OriginSource(const GdiBitmap& bitmap);

// A 1-bit bitmap of the same size, 1 where a pixel of this colour bitmap is
// `key` (0x00RRGGBB), made in memory when the pixels or the key changed
// since the last; null when out of memory. Not a handle of the program's.
GdiBitmap* KeyMask(GdiBitmap& bitmap, uint32_t key);
