// The coat: which ink a point of the cat's surface gets, from its place on
// the body (markings) and the light falling on it (three fur shades).
#pragma once

#include "figure.h"
#include "palette.h"

// Light, in view space: from above, ahead (the cat faces left) and in front.
Vec3 LightDirection();

// Colour marking of a point, before shading.
enum class Coat : uint8_t { kFur, kCream, kPink, kStripe };

Coat SurfaceCoat(const Blob& blob, Vec3 normal);

// The sheet's ink for a point with pose-space normal `normal` and view-space
// normal `view_normal`.
Ink SurfaceInk(const Blob& blob, Vec3 normal, Vec3 view_normal);
