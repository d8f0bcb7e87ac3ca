// The sheet's sixteen colours. Entry 15 is the background cyan, which the
// cat never uses.
#pragma once

#include <array>
#include <cstdint>

enum Ink : uint8_t {
  kOutline,
  kFurDark,
  kFur,
  kFurLight,
  kStripe,
  kCreamDark,
  kCream,
  kPink,
  kMouthInk,
  kIris,
  kPupil,
  kShine,
  kWhisker,
  kSpare13,
  kSpare14,
  kCyan,
  kInkCount
};

// 0x00RRGGBB.
constexpr std::array<uint32_t, kInkCount> kSheetPalette = {
    0x3a2418,  // outline: dark brown
    0xcf7a34,  // fur in shadow
    0xf0a050,  // fur
    0xfcc888,  // fur in light
    0xbd6a2c,  // tabby stripes
    0xe2d0c0,  // cream in shadow
    0xfff6e8,  // cream: muzzle, chest, belly, socks
    0xf49aa6,  // pink: nose, inner ears, tongue
    0x8c3440,  // inside of the mouth
    0x6cb848,  // eyes
    0x1e1410,  // pupils
    0xffffff,  // shine in the eyes
    0x7a5a48,  // whiskers
    0x808080, 0xc0c0c0,
    0x00ffff,  // background
};
