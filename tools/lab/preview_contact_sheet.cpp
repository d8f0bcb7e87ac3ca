/*
 * Draws every image with its number into one grid picture. LayOutContactSheet derives all sizes
 * from the scale, and ImageCorner and the drawing use that same layout, so labels, cells and
 * picture size agree.
 */
#include "lab/preview_contact_sheet.h"

#include <algorithm>

#include "lab/preview_digits.h"
#include "script/action_model.h"

// Fails the build if the grid has too few cells, since images past the last row would fall outside
// the picture.
static_assert(kContactColumns * kContactRows >= kImageCount);

namespace {

int32_t CellSpan(const ContactSheetLayout& layout) { return kCellSize * layout.scale; }

void DrawCellWithLabel(Picture& picture, const ContactSheetLayout& layout, const SpriteSheet& sheet,
                       int32_t image_number) {
  PicturePoint corner = ImageCorner(layout, image_number);
  int32_t span = CellSpan(layout);
  // The corner is that of the cell, so the band is drawn upwards from it; the number sits one
  // enlarged pixel in from the band's top and left.
  FillRect(picture, corner.x, corner.y - layout.band, span, layout.band, kContactBand);
  DrawNumber(picture, corner.x + layout.label_scale, corner.y - layout.band + layout.label_scale,
             image_number, layout.label_scale, kContactLabel);
  FillRect(picture, corner.x, corner.y, span, span, kContactBackdrop);
  DrawImage(picture, sheet, ImageOnShow(image_number, 0), corner.x, corner.y, layout.scale);
}

}  // namespace

ContactSheetLayout LayOutContactSheet(int32_t scale) {
  ContactSheetLayout layout;
  layout.scale = scale;
  // Halving rounds down, and the floor of 1 keeps the lines and digits visible at scale 1.
  layout.gap = std::max(1, scale / 2);
  layout.label_scale = std::max(1, scale / 2);
  // Digit height plus one pixel of margin above and below: at scale 4 the label scale is 2 and the
  // band (5 + 2) * 2 = 14.
  layout.band = (kDigitHeight + 2) * layout.label_scale;
  int32_t span = CellSpan(layout);
  // There is one more gap than there are columns, as a line also runs along both outer edges.
  layout.width = kContactColumns * span + (kContactColumns + 1) * layout.gap;
  layout.height = kContactRows * (layout.band + span) + (kContactRows + 1) * layout.gap;
  return layout;
}

PicturePoint ImageCorner(const ContactSheetLayout& layout, int32_t image_number) {
  // Counting starts at 1, so image 10 is column 9 of row 0 and image 11 is column 0 of row 1.
  int32_t column = (image_number - 1) % kContactColumns;
  int32_t row = (image_number - 1) / kContactColumns;
  int32_t span = CellSpan(layout);
  return {layout.gap + column * (span + layout.gap),
          layout.gap + row * (layout.band + span + layout.gap) + layout.band};
}

Picture ComposeContactSheet(const SpriteSheet& sheet, int32_t scale) {
  ContactSheetLayout layout = LayOutContactSheet(scale);
  Picture picture = MakePicture(layout.width, layout.height, kContactGrid);
  for (int32_t image = 1; image <= kImageCount; ++image) {
    DrawCellWithLabel(picture, layout, sheet, image);
  }
  return picture;
}
