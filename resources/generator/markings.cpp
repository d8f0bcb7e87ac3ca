/*
 * Picks the ink for a surface point in two steps. SurfaceCoat measures the pose-space normal
 * against the blob's own frame to find the marking, so markings stay on the body when the view
 * turns. SurfaceInk then uses the view-space normal for the light, which stays fixed to the
 * picture. Both normals must be unit length, because the thresholds compare cosines.
 */
#include "markings.h"

#include <cmath>

namespace {

float Fraction(float v) { return v - std::floor(v); }

Coat TorsoCoat(const Blob& blob, float up, float forward, float right) {
  if (up < -0.6f && std::fabs(right) < 0.3f) return Coat::kCream;  // belly, a strip
  if (blob.t > 0.75f && forward > 0.4f && up < 0.3f) return Coat::kCream;  // chest
  // Bands repeat every 1/3.4 of the torso's length, and the sideways term bends them toward lower
  // t on the flanks. On the spine, t = 0.3 gives 1.17, fraction 0.17, a stripe; t = 0.4 gives
  // 1.51, fraction 0.51, plain fur.
  if (up > 0.3f && blob.t > 0.08f && blob.t < 0.8f &&
      Fraction(blob.t * 3.4f + 0.15f + 0.3f * std::fabs(right)) < 0.3f) {
    return Coat::kStripe;  // tabby bands over the back
  }
  return Coat::kFur;
}

Coat HeadCoat(float up, float forward, float right) {
  if (up < -0.55f && forward > -0.2f) return Coat::kCream;  // chin and throat
  if (forward > 0.82f && up < -0.12f) return Coat::kCream;  // round the muzzle
  if (up > 0.45f && forward > 0.15f && std::fabs(right) < 0.09f) return Coat::kStripe;
  // The nested fabs gives a matching pair of stripes, one on each side of the middle one, where
  // right is about 0.26 to 0.40 either way.
  if (up > 0.5f && forward > 0.05f && std::fabs(std::fabs(right) - 0.33f) < 0.07f) {
    return Coat::kStripe;
  }
  return Coat::kFur;
}

}  // namespace

Vec3 LightDirection() { return Normalize({-0.45f, -0.8f, -0.55f}); }

Coat SurfaceCoat(const Blob& blob, Vec3 normal) {
  float up = Dot(normal, blob.up), forward = Dot(normal, blob.forward);
  float right = Dot(normal, Cross(blob.forward, blob.up));
  switch (blob.material) {
    case Material::kTorso:
      return TorsoCoat(blob, up, forward, right);
    case Material::kHead:
      return HeadCoat(up, forward, right);
    case Material::kMuzzle:
      return Coat::kCream;
    case Material::kEar:
      return forward > 0.45f ? Coat::kPink : Coat::kFur;
    case Material::kPaw:
      // White socks, seen from the side and the front while the paw is down.
      return up < 0.15f ? Coat::kCream : Coat::kFur;
    case Material::kTail:
      return blob.t > 0.3f && Fraction(blob.t * 3.6f) < 0.32f ? Coat::kStripe : Coat::kFur;
    case Material::kLeg:
      break;
  }
  return Coat::kFur;
}

Ink SurfaceInk(const Blob& blob, Vec3 normal, Vec3 view_normal) {
  float light = Dot(view_normal, LightDirection());
  // A full far value of 1 takes off 0.35, so fur lit at 0.5 drops to 0.15 and falls under the 0.2
  // limit for dark fur.
  light -= 0.35f * blob.far;
  switch (SurfaceCoat(blob, normal)) {
    case Coat::kCream:
      return light < 0.15f ? kCreamDark : kCream;
    case Coat::kPink:
      return kPink;
    case Coat::kStripe:
      return light < 0.05f ? kFurDark : kStripe;
    case Coat::kFur:
      break;
  }
  if (light > 0.8f) return kFurLight;
  if (light < 0.2f) return kFurDark;
  return kFur;
}
