// The face, drawn pixel by pixel where the rig puts its features: at 50 by
// 50 an eye is a handful of pixels, too few to leave to the reduction.
#include <cmath>
#include <string_view>

#include "pixel_art.h"
#include "raster.h"

namespace {

// A stamp's rows; '.' leaves the pixel as it is.
struct Stamp {
  int width, height;
  const std::string_view* rows;
};

constexpr std::string_view kEyeOpen[] = {"W#", "##", "##"};
constexpr std::string_view kEyeWide[] = {"W##", "###", "###"};
constexpr std::string_view kEyeHalf[] = {"ooo", ".#."};
constexpr std::string_view kEyeClosed[] = {"o.o", ".o."};
constexpr std::string_view kEyeSqueezed[] = {"o..", ".oo", "o.."};
constexpr std::string_view kNose[] = {"PP"};
constexpr std::string_view kMouthShut[] = {"o"};
constexpr std::string_view kMouthLick[] = {"o", "P"};
constexpr std::string_view kMouthOpen[] = {"MM"};
constexpr std::string_view kMouthWide[] = {"MM", "MM"};
constexpr std::string_view kMouthYawn[] = {"MMM", "MMM", "MPM"};

template <size_t N>
constexpr Stamp MakeStamp(const std::string_view (&rows)[N]) {
  return {static_cast<int>(rows[0].size()), static_cast<int>(N), rows};
}

Stamp EyeStamp(Eyes eyes) {
  switch (eyes) {
    case Eyes::kWide:
      return MakeStamp(kEyeWide);
    case Eyes::kHalf:
      return MakeStamp(kEyeHalf);
    case Eyes::kClosed:
      return MakeStamp(kEyeClosed);
    case Eyes::kSqueezed:
      return MakeStamp(kEyeSqueezed);
    default:
      return MakeStamp(kEyeOpen);
  }
}

Stamp MouthStamp(Mouth mouth) {
  switch (mouth) {
    case Mouth::kLick:
      return MakeStamp(kMouthLick);
    case Mouth::kOpen:
      return MakeStamp(kMouthOpen);
    case Mouth::kWide:
      return MakeStamp(kMouthWide);
    case Mouth::kYawn:
      return MakeStamp(kMouthYawn);
    default:
      return MakeStamp(kMouthShut);
  }
}

uint8_t StampInk(char c) {
  switch (c) {
    case '#':
      return kPupil;
    case 'W':
      return kShine;
    case 'o':
      return kOutline;
    case 'P':
      return kPink;
    case 'M':
      return kMouthInk;
    case 'I':
      return kIris;
    default:
      return kCyan;
  }
}

// Draws `stamp` centred on (x, y), upside down when the head is, mirrored
// when `mirror`; only over the head's own pixels.
void Put(PixelArt& art, Stamp stamp, float x, float y, bool flip, bool mirror) {
  int left = static_cast<int>(std::lround(x - stamp.width * 0.5f));
  int top = static_cast<int>(std::lround(y - stamp.height * 0.5f));
  for (int r = 0; r < stamp.height; ++r) {
    for (int c = 0; c < stamp.width; ++c) {
      char ch = stamp.rows[flip ? stamp.height - 1 - r : r][mirror ? stamp.width - 1 - c : c];
      uint8_t ink = StampInk(ch);
      int px = left + c, py = top + r;
      if (ink == kCyan || !art.Inside(px, py)) continue;
      ArtPixel& p = art.At(px, py);
      if (p.group != kHeadGroup || p.ink == kOutline) continue;
      p.ink = ink;
    }
  }
}

// The head's pixel under a feature, and whether the feature faces us there.
bool Shows(const PixelArt& art, const Figure& figure, const Feature& feature, Vec3 at,
           float scale) {
  Vec3 n = Transpose(Inverse(figure.turn)) * feature.normal;
  if (Normalize(n).z > -0.2f) return false;
  int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
  if (!art.Inside(x, y)) return false;
  const ArtPixel& p = art.At(x, y);
  return p.group == kHeadGroup && p.ink != kOutline && at.z - feature.lift * scale < p.depth + 2.0f;
}

bool Opens(Mouth mouth) {
  return mouth == Mouth::kOpen || mouth == Mouth::kWide || mouth == Mouth::kYawn;
}

bool OnHead(const PixelArt& art, Vec3 at) {
  int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
  return art.Inside(x, y) && art.At(x, y).group == kHeadGroup;
}

// Two short whiskers from the cheek, drawn only where they stick out past
// the face: at this size they belong to the silhouette.
void Whiskers(PixelArt& art, Vec3 at, float dx, float dy) {
  for (float bend : {-0.22f, 0.2f}) {
    float wx = dx - dy * bend, wy = dy + dx * bend;
    float length = std::sqrt(wx * wx + wy * wy);
    wx /= length, wy /= length;
    int outside = 0;
    for (int step = 0; step < 14 && outside < 3; ++step) {
      int x = static_cast<int>(std::floor(at.x + wx * step));
      int y = static_cast<int>(std::floor(at.y + wy * step));
      if (!art.Inside(x, y)) break;
      ArtPixel& p = art.At(x, y);
      if (p.ink == kCyan) {
        p.ink = kWhisker;
        ++outside;
      } else if (outside > 0) {
        break;  // ran into another part
      }
    }
  }
}

}  // namespace

void StampFace(PixelArt& art, const Figure& figure, const ArtView& view) {
  for (const Feature& feature : figure.features) {
    Vec3 at = PicturePoint(figure, view, feature.at);
    Vec3 up = figure.turn * feature.direction;
    bool flip = up.y > 0;
    bool right_half = at.x > PicturePoint(figure, view, figure.pivot).x;
    switch (feature.kind) {
      case FeatureKind::kEye:
        if (Shows(art, figure, feature, at, view.scale)) {
          // Squeezed eyes point toward the nose on both sides.
          Put(art, EyeStamp(feature.eyes), at.x, at.y, flip,
              right_half && feature.eyes == Eyes::kSqueezed);
        }
        break;
      case FeatureKind::kNose:
        if (Shows(art, figure, feature, at, view.scale))
          Put(art, MakeStamp(kNose), at.x, at.y, flip, false);
        break;
      case FeatureKind::kMouth:
        // An open mouth shows in profile too, where the jaw drops.
        if (Shows(art, figure, feature, at, view.scale) ||
            (Opens(feature.mouth) && OnHead(art, at))) {
          Put(art, MouthStamp(feature.mouth), at.x, at.y + 0.5f, flip, false);
        }
        break;
      case FeatureKind::kWhisker: {
        Vec3 d = figure.turn * feature.direction;
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
        bool on_face = art.Inside(x, y) && art.At(x, y).group == kHeadGroup;
        Vec3 n = Normalize(Transpose(Inverse(figure.turn)) * feature.normal);
        if (length > 0.55f && on_face && n.z < 0.3f) {
          Whiskers(art, at, d.x / length, d.y / length);
        }
        break;
      }
    }
  }
}
