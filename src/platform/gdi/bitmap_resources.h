// Where LoadBitmapA finds a bitmap's file: the program's embedded resources,
// unless a test has put another file in place for that number.
#pragma once

#include <cstdint>
#include <span>

#include "platform/winapi.h"

// Test-only: LoadBitmapA of resource `number` reads a copy of `bytes`
// instead of the embedded file. Empty bytes stand for a missing resource;
// ClearBitmapOverrides returns to the embedded files.
void OverrideBitmapResource(int number, std::span<const uint8_t> bytes);
void ClearBitmapOverrides();

// The pixels of a bitmap LoadBitmapA made from resource `bitmap.resource`
// decoded again into its storage, as it holds them; false when the file no
// longer gives a bitmap of its size and depth.
struct GdiBitmap;
bool DecodeResourceAgain(GdiBitmap& bitmap);

// The pixels of resource `number`, a 4-bit run-length picture, a band of
// rows at a time: `take` gets each band (a paletted bitmap of the picture's
// width and the band's height), the picture's row it starts at and the
// picture's height, the bottom band first. The file's pages go as they are
// read. False when the file is no such picture, is refused, or `take`
// failed.
using ResourceBandTaker = bool (*)(void* context, GdiBitmap& band, int32_t first, int32_t height);
bool DecodeResourceBands(int number, ResourceBandTaker take, void* context);

// A whole .bmp file decoded as LoadBitmapA decodes a resource; null when the
// reader refuses it. `bits_per_pixel` is the file's depth.
HBITMAP DecodeBitmapFile(std::span<const uint8_t> file, int32_t& bits_per_pixel);
