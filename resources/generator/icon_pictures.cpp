// The cat's face for the icon (16, 32 and 48 pixels) and the window's
// cursor, and a paw print for the drag cursor. The face is the rig's head,
// drawn through the sheet's pixel pipeline at the icon's size.
#include <algorithm>
#include <cmath>

#include "palette.h"
#include "pictures.h"
#include "pixel_art.h"
#include "pose_table.h"
#include "raster.h"

namespace {

Figure FaceFigure() {
  Figure figure = BuildFigure(Apply(ImagePose(2), {.head_pitch = 3}));
  std::erase_if(figure.blobs, [](const Blob& b) { return b.group != kHeadGroup; });
  return figure;
}

// Fills the ellipse with `ink` where it lies on the face.
void Spot(PixelArt& art, float cx, float cy, float rx, float ry, uint8_t ink) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1 && art.Cat(x, y)) art.At(x, y).ink = ink;
    }
  }
}

// Eyes with a shine, a nose, a mouth; sized to the picture.
void PaintFace(PixelArt& art, const Figure& figure, const ArtView& view, uint8_t nose_ink) {
  float s = view.scale;
  for (const Feature& f : figure.features) {
    Vec3 at = PicturePoint(figure, view, f.at);
    switch (f.kind) {
      case FeatureKind::kEye:
        Spot(art, at.x, at.y, 1.25f * s, 1.65f * s, kPupil);
        if (s > 1) Spot(art, at.x - 0.45f * s, at.y - 0.6f * s, 0.5f * s, 0.5f * s, kShine);
        break;
      case FeatureKind::kNose:
        Spot(art, at.x, at.y, 1.1f * s, 0.7f * s, nose_ink);
        break;
      case FeatureKind::kMouth:
        if (s > 1.5f) {
          Spot(art, at.x - 0.9f * s, at.y + 0.4f * s, 0.9f * s, 0.4f, kOutline);
          Spot(art, at.x + 0.9f * s, at.y + 0.4f * s, 0.9f * s, 0.4f, kOutline);
        }
        break;
      case FeatureKind::kWhisker:
        break;
    }
  }
}

// The face at `scale`, its middle at the picture's middle.
PixelArt FaceAtScale(const Figure& figure, int side, float scale, ArtView& view) {
  view = ArtView{scale, 0, 0};
  Vec3 head = PicturePoint(figure, view, figure.blobs.front().center);
  view.origin_x = side * 0.5f - head.x;
  view.origin_y = side * 0.56f - head.y;
  PixelArt art = FlattenFigure(figure, view, side * 2, side * 2);
  return art;
}

// The face measured at `scale`: where its pixels lie in the wide picture.
struct FaceFit {
  Figure figure;
  ArtView view;
  int left, right, top, bottom;
  // One pixel of outline round the face on every side.
  bool Fits(int side) const { return right - left + 3 <= side && bottom - top + 3 <= side; }
};

FaceFit MeasureFace(const Figure& figure, int side, float scale) {
  FaceFit fit{figure, {}, 0, -1, 0, -1};
  fit.figure.shift = fit.figure.shift + Vec3{side * 0.5f / scale, side * 0.5f / scale, 0};
  PixelArt wide = FaceAtScale(fit.figure, side, scale, fit.view);
  fit.left = wide.width, fit.top = wide.height;
  for (int y = 0; y < wide.height; ++y) {
    for (int x = 0; x < wide.width; ++x) {
      if (!wide.Cat(x, y)) continue;
      fit.left = std::min(fit.left, x), fit.right = std::max(fit.right, x);
      fit.top = std::min(fit.top, y), fit.bottom = std::max(fit.bottom, y);
    }
  }
  return fit;
}

// The program icon's sizes step down from 3 until the face fits (or the
// scale reaches 0.3); the desktop's large sizes halve the interval instead,
// each try there costing hundreds of times more.
FaceFit FitFace(const Figure& figure, int side) {
  if (side <= 48) {
    for (float scale = 3.0f;; scale -= 0.02f) {
      FaceFit fit = MeasureFace(figure, side, scale);
      if (fit.Fits(side) || scale <= 0.3f) return fit;
    }
  }
  float low = 0.3f;
  float high = side / 8.0f;
  for (int step = 0; step < 12; ++step) {
    const float middle = (low + high) * 0.5f;
    (MeasureFace(figure, side, middle).Fits(side) ? low : high) = middle;
  }
  return MeasureFace(figure, side, low);
}

// The largest face that fits `side` pixels square once outlined, centred.
PixelArt DrawFace(int side, uint8_t nose_ink) {
  FaceFit fit = FitFace(FaceFigure(), side);
  ArtView& view = fit.view;
  view.origin_x -= static_cast<float>(fit.left - 1) - (side - (fit.right - fit.left + 3)) / 2;
  view.origin_y -= static_cast<float>(fit.top - 1) - (side - (fit.bottom - fit.top + 3)) / 2;
  PixelArt art = FlattenFigure(fit.figure, view, side, side);
  DrawOutlines(art);
  if (view.scale < 0.9f) {
    StampFace(art, fit.figure, view);
  } else {
    PaintFace(art, fit.figure, view, nose_ink);
  }
  return art;
}

CursorImage BlankCursor() {
  CursorImage cursor;
  cursor.xor_bits.assign(kCursorSide * kCursorSide, 0);
  cursor.and_mask.assign(kCursorSide * kCursorSide, 1);
  cursor.hot_x = cursor.hot_y = 15;
  return cursor;
}

void SetCursorPixel(CursorImage& cursor, int x, int y, bool white) {
  if (x < 0 || y < 0 || x >= kCursorSide || y >= kCursorSide) return;
  cursor.and_mask[y * kCursorSide + x] = 0;
  cursor.xor_bits[y * kCursorSide + x] = white;
}

// Pads of a paw print, as ellipses (centre x, centre y, radius x, radius y).
constexpr float kPads[5][4] = {
    {15.5f, 20.0f, 6.2f, 5.2f}, {8.0f, 12.5f, 2.4f, 3.1f},  {12.6f, 8.4f, 2.5f, 3.2f},
    {18.4f, 8.4f, 2.5f, 3.2f},  {23.0f, 12.5f, 2.4f, 3.1f},
};

bool InPad(float x, float y) {
  for (const auto& pad : kPads) {
    float dx = (x - pad[0]) / pad[2], dy = (y - pad[1]) / pad[3];
    if (dx * dx + dy * dy <= 1) return true;
  }
  return false;
}

}  // namespace

IconImage IconOfSize(int side) {
  PixelArt art = DrawFace(side, kPink);
  IconImage image;
  image.width = image.height = side;
  image.bits_per_pixel = 8;
  image.palette.assign(kSheetPalette.begin(), kSheetPalette.end());
  image.palette[kCyan] = 0x000000;  // the XOR image is black where the mask shows the desktop
  image.palette.resize(256, 0x000000);
  for (const ArtPixel& p : art.pixels) {
    bool clear = p.ink == kCyan;
    image.indices.push_back(p.ink);
    image.and_mask.push_back(clear);
  }
  return image;
}

std::vector<IconImage> IconImages() { return {IconOfSize(16), IconOfSize(32), IconOfSize(48)}; }

CursorImage FaceCursor() {
  PixelArt art = DrawFace(kCursorSide, kMouthInk);
  CursorImage cursor = BlankCursor();
  for (int y = 0; y < kCursorSide; ++y) {
    for (int x = 0; x < kCursorSide; ++x) {
      uint8_t ink = art.At(x, y).ink;
      if (ink == kCyan) continue;
      bool dark = ink == kOutline || ink == kPupil || ink == kMouthInk;
      SetCursorPixel(cursor, x, y, !dark);
    }
  }
  return cursor;
}

CursorImage PawCursor() {
  // Black pads, each ringed in white so that the print shows on dark
  // backgrounds too.
  CursorImage cursor = BlankCursor();
  for (int y = 0; y < kCursorSide; ++y) {
    for (int x = 0; x < kCursorSide; ++x) {
      if (InPad(x + 0.5f, y + 0.5f)) {
        SetCursorPixel(cursor, x, y, false);
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (InPad(x + dx + 0.5f, y + dy + 0.5f)) SetCursorPixel(cursor, x, y, true);
        }
      }
    }
  }
  return cursor;
}
