// Where LoadBitmapA finds a bitmap's file: the program's embedded resources,
// unless a test has put another file in place for that number.
#pragma once

#include <cstdint>
#include <span>

// Test-only: LoadBitmapA of resource `number` reads a copy of `bytes`
// instead of the embedded file. Empty bytes stand for a missing resource;
// ClearBitmapOverrides returns to the embedded files.
void OverrideBitmapResource(int number, std::span<const uint8_t> bytes);
void ClearBitmapOverrides();
