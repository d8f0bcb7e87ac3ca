// The program's resources, compiled into the executable and found by number
// as the platform's own resources are.
#pragma once

#include <cstdint>
#include <span>

enum ResourceType { kBitmapResource, kIconGroupResource, kCursorGroupResource };

// The resource's file as stored (.bmp, .ico or .cur bytes); empty when the
// program has no such resource.
std::span<const uint8_t> FindResourceData(ResourceType type, int number);
