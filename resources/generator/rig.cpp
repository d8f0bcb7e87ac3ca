// The rig: builds the cat's blobs and face features from a pose. Every
// measurement of the character lives here, so that all images share them.
#include <algorithm>
#include <cmath>

#include "figure.h"

namespace {

// Proportions, in sheet pixels.
constexpr float kHaunch = 7.0f, kWaist = 6.3f, kChest = 6.8f;
// The head is laid out for a radius of 7.5 and drawn at kHeadSize times that.
constexpr float kHeadRadius = 7.5f, kHeadSize = 1.07f;
constexpr float kForeUpper = 6.0f, kForeLower = 5.8f, kForeRadius = 2.3f;
constexpr float kHindUpper = 6.8f, kHindLower = 5.8f, kHindRadius = 2.6f;
constexpr float kPawRadius = 2.4f;
constexpr float kForeSide = 2.8f, kHindSide = 3.2f;
constexpr float kTailJoint = 4.4f, kTailRadius = 2.0f;
// A paw's centre standing on the ground; how much nearer a raised limb is drawn.
constexpr float kSoleGround = 45.3f, kLimbLift = 16.0f;
// A raised paw this far out (pose z) is beside the head rather than before it.
constexpr float kBesideHead = 5.0f;
// The head is then drawn nearer too: in front of the upper arms, behind the
// forearms.
constexpr float kHeadLift = 18.0f;

struct Frame {
  Vec3 forward, up;
};

// Blobs along a polyline, close enough that their union is a smooth tube.
void Sweep(Figure& figure, const Vec3* points, const float* radii, int count, Blob style) {
  for (int i = 0; i + 1 < count; ++i) {
    float length = Length(points[i + 1] - points[i]);
    float step = 0.1f * std::min(radii[i], radii[i + 1]);
    int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 0.05f))));
    for (int s = 0; s < steps || (i + 2 == count && s == steps); ++s) {
      float f = static_cast<float>(s) / static_cast<float>(steps);
      Blob blob = style;
      blob.center = Lerp(points[i], points[i + 1], f);
      blob.radius = radii[i] + (radii[i + 1] - radii[i]) * f;
      blob.t = (static_cast<float>(i) + f) / static_cast<float>(count - 1);
      figure.blobs.push_back(blob);
    }
  }
}

Vec3 Bezier(Vec3 a, Vec3 control, Vec3 b, float t) {
  return Lerp(Lerp(a, control, t), Lerp(control, b, t), t);
}

// The spine's points from the hip (t 0) to the shoulder (t 1).
struct Spine {
  Vec3 hip, control, shoulder;
  Vec3 forward, up;  // along the spine toward the head; toward the back
  Vec3 At(float t) const { return Bezier(hip, control, shoulder, t); }
};

Spine MakeSpine(const Pose& pose) {
  float s = Radians(pose.spine);
  Spine spine;
  spine.forward = {-std::cos(s), -std::sin(s), 0};
  spine.up = {std::sin(s), -std::cos(s), 0};
  spine.hip = {pose.hip_x, pose.hip_y, 0};
  spine.shoulder = spine.hip + spine.forward * pose.length;
  spine.control = Lerp(spine.hip, spine.shoulder, 0.5f) + spine.up * (2 * pose.arch) +
                  Vec3{0, 0, -2 * pose.bend};
  return spine;
}

void BuildTorso(Figure& figure, const Pose& pose, const Spine& spine) {
  constexpr int kPoints = 9;
  Vec3 points[kPoints];
  float radii[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    // Slightly past both ends, for a round rump and chest.
    float t = -0.08f + 1.12f * static_cast<float>(i) / (kPoints - 1);
    float u = std::clamp(t, 0.0f, 1.0f);
    points[i] = spine.At(u) + spine.forward * ((t - u) * pose.length);
    radii[i] = kHaunch * (1 - u) * (1 - u) +
               2 * (kWaist - 0.25f * (kHaunch + kChest - 2 * kWaist)) * u * (1 - u) +
               kChest * u * u + pose.girth + pose.fur_puff;
  }
  Blob style;
  style.group = kTorsoGroup;
  style.material = Material::kTorso;
  style.forward = spine.forward;
  style.up = spine.up;
  Sweep(figure, points, radii, kPoints, style);
}

// Head-local coordinates (forward, up, right) to pose space.
struct Head {
  Vec3 center;
  Mat3 turn;
  Vec3 Point(float forward, float up, float right) const {
    return center + turn * Vec3{-forward, -up, right} * kHeadSize;
  }
  Vec3 Direction(float forward, float up, float right) const {
    return Normalize(turn * Vec3{-forward, -up, right});
  }
};

Head MakeHead(const Pose& pose, const Spine& spine) {
  float n = Radians(pose.neck);
  Head head;
  head.center = spine.shoulder + Vec3{-std::cos(n), -std::sin(n), 0} * pose.neck_len;
  head.turn = RotateY(-pose.head_yaw) * RotateZ(pose.head_pitch) * RotateX(pose.head_roll);
  return head;
}

void BuildNeck(Figure& figure, const Pose& pose, const Spine& spine, const Head& head) {
  Vec3 points[2] = {spine.shoulder, head.center + (spine.shoulder - head.center) * 0.25f};
  float radii[2] = {kChest - 1.2f + pose.fur_puff, 4.6f + pose.fur_puff};
  Blob style;
  style.group = kTorsoGroup;
  style.material = Material::kTorso;
  style.forward = spine.forward;
  style.up = spine.up;
  size_t first = figure.blobs.size();
  Sweep(figure, points, radii, 2, style);
  // The neck belongs to the chest end of the torso's markings.
  for (size_t i = first; i < figure.blobs.size(); ++i) figure.blobs[i].t = 1;
}

Vec3 EarTip(Ears ears, float side) {
  switch (ears) {
    case Ears::kForward:
      return {1.4f, 9.9f, side * 4.6f};
    case Ears::kBack:
      return {-3.6f, 8.4f, side * 5.4f};
    case Ears::kFlat:
      return {-2.6f, 5.6f, side * 8.6f};
    case Ears::kOut:
      return {0.2f, 8.0f, side * 7.6f};
    default:
      return {-0.6f, 10.4f, side * 4.9f};
  }
}

void BuildEar(Figure& figure, const Head& head, Ears ears, float side, float puff) {
  Vec3 base = head.Point(-0.4f, 4.0f, side * 3.3f);
  Vec3 tip_local = EarTip(ears, side);
  Vec3 tip = head.Point(tip_local.x, tip_local.y, tip_local.z);
  Vec3 points[2] = {base, tip};
  float radii[2] = {3.0f * kHeadSize + puff, 0.45f};
  Blob style;
  style.group = kHeadGroup;
  style.material = Material::kEar;
  style.forward = head.Direction(1, 0, 0);
  style.up = head.Direction(0, 1, 0);
  Sweep(figure, points, radii, 2, style);
}

void AddHeadBlob(Figure& figure, const Head& head, Vec3 local, float radius, Material material) {
  Blob blob;
  blob.center = head.Point(local.x, local.y, local.z);
  blob.radius = radius * kHeadSize;
  blob.group = kHeadGroup;
  blob.material = material;
  blob.forward = head.Direction(1, 0, 0);
  blob.up = head.Direction(0, 1, 0);
  figure.blobs.push_back(blob);
}

void AddFeature(Figure& figure, const Head& head, FeatureKind kind, Vec3 local, Vec3 normal,
                const Pose& pose, Eyes eyes) {
  Feature feature;
  feature.kind = kind;
  feature.at = head.Point(local.x, local.y, local.z);
  feature.normal = head.Direction(normal.x, normal.y, normal.z);
  feature.direction = head.Direction(0, 1, 0);
  feature.eyes = eyes;
  feature.mouth = pose.mouth;
  figure.features.push_back(feature);
}

void BuildHead(Figure& figure, const Pose& pose, const Head& head) {
  // Fluffed fur shows in the cheeks and ears; the face stays in front.
  float puff = pose.fur_puff;
  AddHeadBlob(figure, head, {0, 0, 0}, kHeadRadius + 0.3f * puff, Material::kHead);
  for (float side : {-1.0f, 1.0f}) {
    AddHeadBlob(figure, head, {2.0f, -2.1f, side * 3.4f}, 3.7f + puff, Material::kHead);
    AddHeadBlob(figure, head, {5.0f, -2.6f, side * 1.5f}, 2.5f, Material::kMuzzle);
    Ears ears = side > 0 && pose.right_ear != Ears::kKeep ? pose.right_ear : pose.ears;
    BuildEar(figure, head, ears, side, puff);
  }
  AddHeadBlob(figure, head, {3.6f, -3.7f, 0}, 2.0f, Material::kMuzzle);

  for (float side : {-1.0f, 1.0f}) {
    Eyes eyes = side > 0 && pose.right_eye != Eyes::kKeep ? pose.right_eye : pose.eyes;
    Vec3 normal = Normalize({0.8f, 0.12f, side * 0.58f});
    AddFeature(figure, head, FeatureKind::kEye, normal * kHeadRadius, normal, pose, eyes);
    Feature whisker;
    whisker.kind = FeatureKind::kWhisker;
    whisker.at = head.Point(5.6f, -2.8f, side * 2.6f);
    whisker.normal = head.Direction(0.55f, 0, side * 0.8f);
    whisker.direction = head.Direction(0.35f, 0.05f, side * 1.0f);
    figure.features.push_back(whisker);
  }
  AddFeature(figure, head, FeatureKind::kNose, {6.7f, -1.4f, 0}, {1, 0.1f, 0}, pose, pose.eyes);
  AddFeature(figure, head, FeatureKind::kMouth, {5.9f, -3.2f, 0}, {1, -0.3f, 0}, pose, pose.eyes);
}

// Two-bone reach: the joint bends toward `bend` (+1 the head's side, -1 the
// tail's side) of the line from the anchor to the paw, in the plane of the
// side view as far as the line allows.
Vec3 Knee(Vec3 anchor, Vec3 paw, float upper, float lower, float bend) {
  Vec3 line = paw - anchor;
  float distance = Length(line);
  float reach = upper + lower;
  if (distance >= reach * 0.999f || distance < 1e-3f) return Lerp(anchor, paw, upper / reach);
  Vec3 u = line * (1 / distance);
  // (-uy, ux) points toward -x for a leg hanging straight down.
  Vec3 side = Vec3{-u.y, u.x, 0} * bend;
  side = side - u * Dot(side, u);
  if (Length(side) < 0.2f) side = Vec3{-bend, 0, 0} - u * (-bend * u.x);
  side = Normalize(side);
  float along = (upper * upper + distance * distance - lower * lower) / (2 * distance);
  float across = std::sqrt(std::max(0.0f, upper * upper - along * along));
  return anchor + u * along + side * across;
}

struct Limb {
  Group group;
  float side;  // -1 near, +1 far
  bool fore;
};

// Where a leg leaves the body, and its bones.
struct LegBones {
  Vec3 anchor;
  float upper, lower, radius;
};

LegBones Bones(const Spine& spine, Limb limb) {
  LegBones bones;
  if (limb.fore) {
    bones = {spine.shoulder + spine.up * (-kChest * 0.35f) + spine.forward * 0.6f, kForeUpper,
             kForeLower, kForeRadius};
    bones.anchor.z = limb.side * kForeSide;
  } else {
    bones = {spine.hip + spine.up * (-kHaunch * 0.25f) + spine.forward * 1.6f, kHindUpper,
             kHindLower, kHindRadius};
    bones.anchor.z = limb.side * kHindSide;
  }
  bones.anchor.z += spine.control.z * 0.5f;
  return bones;
}

// The paw's place: reach is measured as drawn, where sideways distances
// show kBodyWidth times wider; legs may stretch a quarter beyond their
// length, as drawn cats do, and a paw further away stops where the
// straightened leg ends.
Vec3 Reach(LegBones& bones, Limb limb, Vec3 paw) {
  Vec3 shown{paw.x - bones.anchor.x, paw.y - bones.anchor.y, limb.side * paw.z};
  float length = bones.upper + bones.lower;
  if (Length(shown) > length * 1.25f) shown = Normalize(shown) * (length * 1.25f);
  float stretch = std::max(1.0f, Length(shown) / length);
  bones.upper *= stretch, bones.lower *= stretch;
  return bones.anchor + Vec3{shown.x, shown.y, shown.z / kBodyWidth};
}

// A round pad with the toes a little ahead of it.
void AddPaw(Figure& figure, Blob style, Vec3 at) {
  style.material = Material::kPaw;
  style.center = at;
  style.radius = kPawRadius;
  figure.blobs.push_back(style);
  style.center = at + Vec3{-0.9f, 0.25f, 0};
  style.radius = kPawRadius - 0.3f;
  figure.blobs.push_back(style);
}

// A paw off the ground and against the body or the head: the limb is drawn
// in front of them, or only its paw would show.
bool Raised(const Spine& spine, const Head& head, Vec3 paw) {
  if (paw.y > kSoleGround - 3) return false;
  float near = Length(Vec3{paw.x, paw.y, 0} - Vec3{head.center.x, head.center.y, 0}) -
               kHeadRadius * kHeadSize;
  for (float t = 0; t <= 1.01f; t += 0.125f) {
    Vec3 at = spine.At(t);
    float radius = kHaunch + (kChest - kHaunch) * t;
    near = std::min(near, Length(Vec3{paw.x - at.x, paw.y - at.y, 0}) - radius);
  }
  return near < 2.5f;
}

// A raised limb comes forward gradually from its root.
void LiftLimb(Figure& figure, size_t first) {
  for (size_t i = first; i < figure.blobs.size(); ++i) {
    Blob& blob = figure.blobs[i];
    float f = std::clamp((blob.t - 0.1f) / 0.35f, 0.0f, 1.0f);
    blob.lift = kLimbLift * f * f * (3 - 2 * f);
    blob.far = 0;  // in front now, in the light
  }
}

// Draws a leg; 1 when it reaches up beside the head.
int BuildLeg(Figure& figure, const Pose& pose, const Spine& spine, const Head& head, Limb limb,
             Vec3 paw) {
  LegBones bones = Bones(spine, limb);
  Vec3 target = Reach(bones, limb, paw);
  Vec3 knee = Knee(bones.anchor, target, bones.upper, bones.lower, limb.fore ? 1.0f : -1.0f);
  Vec3 points[3] = {bones.anchor, knee, target};
  float radii[3] = {bones.radius + 0.3f, bones.radius, bones.radius - 0.2f};
  for (float& r : radii) r += pose.fur_puff * 0.5f;
  Blob style;
  style.group = limb.group;
  style.material = Material::kLeg;
  // The far legs are in the body's shadow from the side; seen from the front
  // or behind they stand side by side in the same light.
  style.far = limb.side > 0 ? std::fabs(std::cos(Radians(pose.view))) : 0.0f;
  // Socks are white on the side of the paw that faces the ground.
  style.forward = {-1, 0, 0};
  style.up = {0, -1, 0};
  size_t first = figure.blobs.size();
  if (!limb.fore) {
    Blob thigh = style;
    thigh.center = bones.anchor + spine.up * 1.2f + spine.forward * -0.6f;
    thigh.radius = 4.6f + pose.fur_puff;
    thigh.seam = 1;
    figure.blobs.push_back(thigh);
  }
  size_t bones_first = figure.blobs.size();
  Sweep(figure, points, radii, 3, style);
  for (size_t i = bones_first; i < figure.blobs.size(); ++i) {
    figure.blobs[i].seam = figure.blobs[i].t < 0.25f;
  }
  AddPaw(figure, style, target);
  for (size_t i = bones_first; i < figure.blobs.size(); ++i) {
    if (figure.blobs[i].material == Material::kPaw) figure.blobs[i].t = 1;
  }
  if (!Raised(spine, head, target)) return 0;
  LiftLimb(figure, first);
  // A paw held up far to the side passes beside the head, not over the face.
  return paw.y < head.center.y && paw.z >= kBesideHead;
}

// The head drawn between the arms reaching up beside it.
void LiftHead(Figure& figure) {
  for (Blob& blob : figure.blobs) {
    if (blob.group == kHeadGroup) blob.lift = kHeadLift;
  }
  for (Feature& feature : figure.features) feature.lift = kHeadLift;
}

// A tail joint's step, one pixel long as drawn (sideways steps are drawn
// kBodyWidth times wider).
Vec3 TailDirection(TailJoint joint) {
  float a = Radians(joint.angle), e = Radians(joint.lean);
  return {std::cos(e) * std::cos(a), -std::cos(e) * std::sin(a), -std::sin(e) / kBodyWidth};
}

void BuildTail(Figure& figure, const Pose& pose, const Spine& spine) {
  // Joints, then one round of corner cutting for a smooth curve.
  Vec3 joints[5];
  joints[0] = spine.hip - spine.forward * (kHaunch * 0.75f) + spine.up * (kHaunch * 0.35f);
  const TailJoint* chain[4] = {&pose.tail1, &pose.tail2, &pose.tail3, &pose.tail4};
  for (int i = 0; i < 4; ++i) joints[i + 1] = joints[i] + TailDirection(*chain[i]) * kTailJoint;
  Vec3 points[10];
  int count = 0;
  points[count++] = joints[0];
  for (int i = 0; i + 1 < 5; ++i) {
    if (i > 0) points[count++] = Lerp(joints[i], joints[i + 1], 0.25f);
    if (i + 2 < 5) points[count++] = Lerp(joints[i], joints[i + 1], 0.75f);
  }
  points[count++] = joints[4];
  float radii[10];
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(count - 1);
    radii[i] = kTailRadius - 0.35f * t + pose.tail_puff * (0.6f + 0.4f * t) + pose.fur_puff * 0.5f;
  }
  Blob style;
  style.group = kTailGroup;
  style.material = Material::kTail;
  style.forward = spine.forward;
  style.up = spine.up;
  Sweep(figure, points, radii, count, style);
}

Mat3 Turn(const Pose& pose) {
  return Scale(kZoom, kZoom, kZoom) * RotateZ(pose.tilt) * RotateY(-pose.view) *
         RotateX(pose.roll) * Scale(1, 1, kBodyWidth);
}

}  // namespace

Figure BuildFigure(const Pose& pose) {
  Figure figure;
  Spine spine = MakeSpine(pose);
  Head head = MakeHead(pose, spine);
  BuildTorso(figure, pose, spine);
  BuildNeck(figure, pose, spine, head);
  BuildHead(figure, pose, head);
  int beside = BuildLeg(figure, pose, spine, head, {kForeNearGroup, -1, true}, pose.fore_near);
  beside |= BuildLeg(figure, pose, spine, head, {kForeFarGroup, 1, true}, pose.fore_far);
  beside |= BuildLeg(figure, pose, spine, head, {kHindNearGroup, -1, false}, pose.hind_near);
  beside |= BuildLeg(figure, pose, spine, head, {kHindFarGroup, 1, false}, pose.hind_far);
  // Seen from behind there is no face to keep clear: the arms go over the head.
  if (beside && pose.view > -60) LiftHead(figure);
  BuildTail(figure, pose, spine);

  figure.turn = Turn(pose);
  figure.pivot = Lerp(spine.hip, spine.shoulder, 0.5f);
  figure.shift = {pose.dx, pose.dy, 0};
  if (pose.view != 0) figure.shift.x += 25 - figure.pivot.x;
  figure.place = pose.place;
  return figure;
}
