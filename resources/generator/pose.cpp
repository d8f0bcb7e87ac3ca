/*
 * Turns the pose table, where each image states only its difference from a base image, into
 * complete poses. ImagePose finds the image's line, resolves its base by recursion and lays the
 * change over it with Apply, which merges field by field through the Take overloads. Results are
 * kept in `resolved`, so each image is worked out once.
 */
#include "pose.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "pose_table.h"

namespace {

void Take(float& field, float change) {
  // NaN is the only float unequal to itself. Compiler options that assume there are no NaNs would
  // break this test.
  if (change == change) field = change;  // NaN means keep
}

// Serves the enums; floats, vectors and joints match the plain overloads.
template <typename E>
void Take(E& field, E change) {
  if (change != E::kKeep) field = change;
}

// Component by component, so a change can move a paw in x alone.
void Take(Vec3& field, Vec3 change) {
  Take(field.x, change.x);
  Take(field.y, change.y);
  Take(field.z, change.z);
}

void Take(TailJoint& field, TailJoint change) {
  Take(field.angle, change.angle);
  Take(field.lean, change.lean);
}

struct Resolved {
  Pose pose;
  int state = 0;  // 0 not yet, 1 resolving, 2 done
};

// Indexed by image number; entry 0 stays unused, since base 0 means the neutral pose.
std::array<Resolved, 171> resolved;

const PoseLine* FindLine(int image) {
  for (const PoseLine& line : PoseLines()) {
    if (line.image == image) return &line;
  }
  return nullptr;
}

}  // namespace

Pose Apply(Pose pose, const Change& c) {
  Take(pose.view, c.view);
  Take(pose.roll, c.roll);
  Take(pose.tilt, c.tilt);
  Take(pose.place, c.place);
  Take(pose.dx, c.dx);
  Take(pose.dy, c.dy);
  Take(pose.hip_x, c.hip_x);
  Take(pose.hip_y, c.hip_y);
  Take(pose.spine, c.spine);
  Take(pose.length, c.length);
  Take(pose.arch, c.arch);
  Take(pose.bend, c.bend);
  Take(pose.girth, c.girth);
  Take(pose.neck, c.neck);
  Take(pose.neck_len, c.neck_len);
  Take(pose.head_yaw, c.head_yaw);
  Take(pose.head_pitch, c.head_pitch);
  Take(pose.head_roll, c.head_roll);
  Take(pose.eyes, c.eyes);
  Take(pose.right_eye, c.right_eye);
  Take(pose.ears, c.ears);
  Take(pose.right_ear, c.right_ear);
  Take(pose.mouth, c.mouth);
  Take(pose.fore_near, c.fore_near);
  Take(pose.fore_far, c.fore_far);
  Take(pose.hind_near, c.hind_near);
  Take(pose.hind_far, c.hind_far);
  Take(pose.tail1, c.tail1);
  Take(pose.tail2, c.tail2);
  Take(pose.tail3, c.tail3);
  Take(pose.tail4, c.tail4);
  Take(pose.tail_puff, c.tail_puff);
  Take(pose.fur_puff, c.fur_puff);
  return pose;
}

const Pose& ImagePose(int image) {
  // The array never moves its elements, so this reference survives the recursion below and callers
  // may keep the returned one.
  Resolved& entry = resolved.at(image);
  if (entry.state == 2) return entry.pose;
  const PoseLine* line = FindLine(image);
  // Meeting an entry still in state 1 means its chain of bases leads back to itself.
  if (!line || entry.state == 1) {
    std::fprintf(stderr, "tazu-artwork: no pose for image %d\n", image);
    std::exit(1);
  }
  entry.state = 1;
  Pose base = line->base == 0 ? Pose{} : ImagePose(line->base);
  entry.pose = Apply(base, line->change);
  entry.state = 2;
  return entry.pose;
}
