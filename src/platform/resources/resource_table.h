// The program's resources, compiled into the executable and found by number
// as the platform's own resources are.
#pragma once

#include <cstdint>
#include <span>

enum ResourceType { kBitmapResource, kIconGroupResource, kCursorGroupResource };

// The resource's file as stored (.bmp, .ico or .cur bytes); empty when the
// program has no such resource.
std::span<const uint8_t> FindResourceData(ResourceType type, int number);

// Tells the system the resources' bytes are not needed for now: their pages
// leave the program's memory and are read from the executable again when
// next touched. Called after a picture is decoded, since each is decoded
// once and reading one file brings in pages of its neighbours too.
void ReleaseResourceData();
// The same for the pages that lie wholly before the end of `bytes`, from
// the page its start is in: what a decoder has read of a file so far.
void ReleaseResourceBytes(std::span<const uint8_t> bytes);
