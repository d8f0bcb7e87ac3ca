// The cat's pose: a handful of joint positions and angles from which the rig
// builds the figure. Poses are authored in "pose space", the side view: x to
// the right, y down, z away from the viewer, in sheet pixels; the cat faces
// left (toward -x), its near side (toward the viewer) is its left side.
#pragma once

#include <cstdint>
#include <limits>

#include "vec3.h"

enum class Eyes : uint8_t { kKeep, kOpen, kWide, kHalf, kClosed, kSqueezed };
enum class Ears : uint8_t { kKeep, kUp, kForward, kBack, kFlat, kOut };
enum class Mouth : uint8_t { kKeep, kShut, kLick, kOpen, kWide, kYawn };

// How the finished picture is placed in its cell: lowest pixel on the
// ground row, centred, or left where the pose puts it.
enum class Place : uint8_t { kKeep, kGround, kCentre, kFree };

// One tail joint: direction in the side plane (degrees, 0 straight back, 90
// up, 180 forward) and its lean toward the viewer (degrees).
struct TailJoint {
  float angle = 0, lean = 0;
};

struct Pose {
  // The whole figure.
  float view = 0;  // turn about the vertical: 0 side, 90 facing the viewer, -90 facing away
  float roll = 0;  // about the spine, applied first: 180 lies on the back
  float tilt = 0;  // in the picture plane, applied last: positive lifts the head end
  Place place = Place::kGround;
  float dx = 0, dy = 0;  // pixels added after placing

  // Torso, in the side plane: hip point, spine angle (positive lifts the
  // shoulders), spine length, back arch and a sideways curve toward the
  // viewer, all in pixels or degrees. Girth adds to every torso radius.
  float hip_x = 31, hip_y = 32;
  float spine = 0, length = 12.5f, arch = 0.8f, bend = 0, girth = 0;

  // Head: neck angle (0 forward, 90 up) and length from the shoulder; then
  // the head's own turn toward the viewer, nod (nose up) and tilt.
  float neck = 42, neck_len = 7.5f;
  float head_yaw = 22, head_pitch = 0, head_roll = 0;
  Eyes eyes = Eyes::kOpen;
  Eyes right_eye = Eyes::kKeep;  // the cat's right eye when it differs
  Ears ears = Ears::kUp;
  Ears right_ear = Ears::kKeep;
  Mouth mouth = Mouth::kShut;

  // Paw centres: x and y in the side plane; z is sideways from the leg's own
  // side, positive outward. Fore near, fore far, hind near, hind far.
  Vec3 fore_near{19, 45.3f, 0}, fore_far{21, 45.3f, 0};
  Vec3 hind_near{30, 45.3f, 0}, hind_far{32, 45.3f, 0};

  TailJoint tail1{30, 0}, tail2{70, 0}, tail3{95, 0}, tail4{120, 0};
  float tail_puff = 0;  // added to the tail's radius (bushy when startled)
  float fur_puff = 0;   // fluffed fur: added to the body's, limbs' and cheeks' radii
};

// A change to a pose: every field left at its "keep" value is taken from the
// pose it is applied to, so an image can say only how it differs.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
constexpr Vec3 kKeepVec{kKeep, kKeep, kKeep};
constexpr TailJoint kKeepJoint{kKeep, kKeep};

struct Change {
  float view = kKeep, roll = kKeep, tilt = kKeep;
  Place place = Place::kKeep;
  float dx = kKeep, dy = kKeep;
  float hip_x = kKeep, hip_y = kKeep;
  float spine = kKeep, length = kKeep, arch = kKeep, bend = kKeep, girth = kKeep;
  float neck = kKeep, neck_len = kKeep;
  float head_yaw = kKeep, head_pitch = kKeep, head_roll = kKeep;
  Eyes eyes = Eyes::kKeep, right_eye = Eyes::kKeep;
  Ears ears = Ears::kKeep, right_ear = Ears::kKeep;
  Mouth mouth = Mouth::kKeep;
  Vec3 fore_near = kKeepVec, fore_far = kKeepVec, hind_near = kKeepVec, hind_far = kKeepVec;
  TailJoint tail1 = kKeepJoint, tail2 = kKeepJoint, tail3 = kKeepJoint, tail4 = kKeepJoint;
  float tail_puff = kKeep, fur_puff = kKeep;
};

Pose Apply(Pose pose, const Change& change);

// One line of the pose table: image `image` is the pose of image `base`
// (0: the neutral standing pose) with `change` applied.
struct PoseLine {
  int image;
  int base;
  Change change;
};

// The pose of every image 1 to 170, resolved through their bases.
const Pose& ImagePose(int image);
