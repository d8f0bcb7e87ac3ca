// Little-endian fields for files laid out by hand in tests (.bmp, .ico,
// .cur), independent of the writers under test, and copies of such a file
// damaged in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline void Set16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void Set32(Bytes& b, size_t at, uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

inline Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

inline Bytes With16(Bytes b, size_t at, uint32_t v) {
  Set16(b, at, v);
  return b;
}

inline Bytes With32(Bytes b, size_t at, uint32_t v) {
  Set32(b, at, v);
  return b;
}
