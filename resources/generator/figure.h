// The cat as the rig builds it: round blobs in pose space (swept along the
// spine, legs and tail), face features to stamp on afterwards, and the turn
// that shows the pose from the chosen view.
#pragma once

#include <cstdint>
#include <vector>

#include "pose.h"
#include "vec3.h"

// Outline groups: an outline runs wherever two groups meet and one lies in
// front of the other.
enum Group : uint8_t {
  kNoGroup,
  kTorsoGroup,
  kHeadGroup,
  kForeNearGroup,
  kForeFarGroup,
  kHindNearGroup,
  kHindFarGroup,
  kTailGroup,
  kGroupCount
};

// What a blob's surface is made of; the markings depend on where on the
// blob a point lies (its normal in the blob's frame).
enum class Material : uint8_t { kTorso, kHead, kMuzzle, kEar, kLeg, kPaw, kTail };

struct Blob {
  Vec3 center;
  float radius = 1;
  Group group = kNoGroup;
  Material material = Material::kTorso;
  float far = 0;                         // a limb on the far side: this much of a shade darker
  uint8_t seam = 0;                      // a limb's root: it meets the body without a line
  float lift = 0;                        // drawn this many pixels nearer (a raised limb)
  float t = 0;                           // position along its part, 0 to 1
  Vec3 forward{-1, 0, 0}, up{0, -1, 0};  // the part's frame in pose space
};

enum class FeatureKind : uint8_t { kEye, kNose, kMouth, kWhisker };

// A point on the face, stamped on the finished picture where it shows.
struct Feature {
  FeatureKind kind = FeatureKind::kEye;
  Vec3 at;         // pose space
  Vec3 normal;     // outward, pose space: hidden when it faces away
  Vec3 direction;  // whiskers: where they point; eyes: the head's up
  Eyes eyes = Eyes::kOpen;
  Mouth mouth = Mouth::kShut;
  float lift = 0;  // as the head's blobs
};

struct Figure {
  std::vector<Blob> blobs;
  std::vector<Feature> features;
  // Pose space to view space: view = turn * (p - pivot) + pivot + shift.
  Mat3 turn;
  Vec3 pivot;
  Vec3 shift;
  Place place = Place::kGround;
};

// Cartoon width: the cat is this much wider than it is deep, so that it
// reads as round from the front.
constexpr float kBodyWidth = 1.5f;

// Pose space is drawn this much enlarged about the figure's middle.
constexpr float kZoom = 1.18f;

Figure BuildFigure(const Pose& pose);
