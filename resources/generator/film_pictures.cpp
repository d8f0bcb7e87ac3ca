// The About scene's film: a black strip with a white picture window and the
// edges of the neighbouring pictures, and one rounded sprocket hole.
#include "pictures.h"

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xffffff, kGrey = 0x808080;

DibPicture Blank(int width, int height, std::vector<uint32_t> palette) {
  DibPicture p;
  p.width = width;
  p.height = height;
  p.bits_per_pixel = 4;
  p.palette = std::move(palette);
  p.palette.resize(16, kBlack);  // a full 16-colour table; only the first entries are used
  p.indices.assign(static_cast<size_t>(width) * height, 0);
  return p;
}

void Fill(DibPicture& p, int left, int top, int right, int bottom, uint8_t index) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) p.indices[static_cast<size_t>(y) * p.width + x] = index;
  }
}

}  // namespace

DibPicture FilmFramePicture() {
  DibPicture film = Blank(76, 70, {kBlack, kWhite});
  Fill(film, 11, 0, 64, 2, 1);    // the picture above
  Fill(film, 11, 8, 64, 62, 1);   // this picture's window
  Fill(film, 11, 67, 64, 69, 1);  // the picture below
  return film;
}

DibPicture SprocketHolePicture() {
  DibPicture hole = Blank(7, 5, {kBlack, kWhite, kGrey});
  Fill(hole, 0, 0, 6, 4, 1);
  for (int corner : {0, 6, 28, 34}) hole.indices[corner] = 2;
  return hole;
}
