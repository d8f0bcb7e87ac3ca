// tazu-artwork: draws the cat and the other pictures and writes the
// resource files. Everything it draws is decided by the code: the same
// bytes on every run.
//   tazu-artwork OUTPUT_DIR                           every resource file
//   tazu-artwork --contact FILE [FIRST LAST [SCALE]]  numbered cells, enlarged
//   tazu-artwork --strip FILE FRAMES [SCALE]          frames like "5,6,7" or "r153,3"
//   tazu-artwork --strips PREFIX [SCALE]              one strip per line of standard input
//   tazu-artwork --pictures DIR                       the other pictures as PNG files
//   tazu-artwork --hicolor DIR                        the desktop icons, tazu-N.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hicolor_icons.h"
#include "pictures.h"
#include "preview.h"

namespace {

// Returns 1 on success and 0 on failure, with a message on stderr. Empty content is refused before
// the file is opened, because "wb" would already have cut an existing file to nothing.
int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) {
    std::fprintf(stderr, "tazu-artwork: nothing to write for %s\n", path.c_str());
    return 0;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "tazu-artwork: cannot create %s\n", path.c_str());
    return 0;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first in the && so that the file is closed even after a short write. Its result
  // counts too, since buffered bytes may fail to reach the disk until then.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "tazu-artwork: cannot write %s\n", path.c_str());
  return ok;
}

// Each result is 0 or 1, so &= keeps any failure while the remaining files are still written. One
// bad path therefore doesn't hide errors in the others.
int WriteResources(const std::string& dir) {
  std::vector<Cell> cells = DrawSheetCells();
  DibPicture sheet = SheetPicture(cells);
  int ok = WriteFile(dir + "/cat_sheet.bmp", WriteDib(sheet, kDibRunLength4));
  // The mask is made from the same sheet picture that was just written, so the two are built from
  // one drawing of the cells.
  ok &= WriteFile(dir + "/cat_mask.bmp", WriteDib(MaskPicture(sheet), kDibUncompressed));
  ok &= WriteFile(dir + "/logo.bmp", WriteDib(LogoPicture(), kDibUncompressed));
  ok &= WriteFile(dir + "/film_frame.bmp", WriteDib(FilmFramePicture(), kDibRunLength4));
  ok &= WriteFile(dir + "/sprocket_hole.bmp", WriteDib(SprocketHolePicture(), kDibUncompressed));
  ok &= WriteFile(dir + "/photo.bmp", WriteDib(PhotoPicture(), kDibUncompressed));
  ok &= WriteFile(dir + "/tazu.ico", WriteIconFile(IconImages()));
  ok &= WriteFile(dir + "/cat_cursor.cur", WriteCursorFile(FaceCursor()));
  ok &= WriteFile(dir + "/paw_cursor.cur", WriteCursorFile(PawCursor()));
  return ok;
}

// Turns the cursor's two bit planes into one palette index, and_mask * 2 + xor_bits: 0 is black, 1
// white, 2 see-through and 3 inverts the screen. A see-through pixel has mask 1 and colour 0, so
// it gets index 2, shown in teal.
DibPicture CursorPicture(const CursorImage& cursor) {
  DibPicture p;
  p.width = p.height = kCursorSide;
  p.bits_per_pixel = 8;
  p.palette = {0x000000, 0xffffff, 0x00c0c0, 0xff00ff};
  for (size_t i = 0; i < cursor.xor_bits.size(); ++i) {
    p.indices.push_back(static_cast<uint8_t>(cursor.and_mask[i] * 2 + cursor.xor_bits[i]));
  }
  return p;
}

DibPicture IconPicture(const IconImage& icon) {
  DibPicture p;
  p.width = icon.width;
  p.height = icon.height;
  p.bits_per_pixel = 8;
  p.palette = icon.palette;
  // Entry 255 becomes the backdrop for masked pixels. This needs a palette of 256 entries, which
  // IconOfSize provides; the sheet's inks end at 15, so no drawn pixel shares the entry. The
  // palette here is a copy, and the icon keeps its own.
  p.palette[255] = 0x00c0c0;
  p.indices = icon.indices;
  for (size_t i = 0; i < p.indices.size(); ++i) {
    if (icon.and_mask[i]) p.indices[i] = 255;
  }
  return p;
}

int WritePreviews(const std::string& dir) {
  int ok = WritePicturePng(dir + "/logo.png", LogoPicture(), 2);
  ok &= WritePicturePng(dir + "/film_frame.png", FilmFramePicture(), 4);
  ok &= WritePicturePng(dir + "/sprocket_hole.png", SprocketHolePicture(), 8);
  ok &= WritePicturePng(dir + "/photo.png", PhotoPicture(), 3);
  std::vector<IconImage> icons = IconImages();
  for (const IconImage& icon : icons) {
    // The width names the file, so the three sizes from IconImages become icon16.png, icon32.png
    // and icon48.png. Two images of equal width would overwrite each other.
    ok &=
        WritePicturePng(dir + "/icon" + std::to_string(icon.width) + ".png", IconPicture(icon), 8);
  }
  ok &= WritePicturePng(dir + "/cat_cursor.png", CursorPicture(FaceCursor()), 8);
  ok &= WritePicturePng(dir + "/paw_cursor.png", CursorPicture(PawCursor()), 8);
  return ok;
}

// Reads comma-separated image numbers, a leading "r" making the number negative to mean mirrored:
// "5,r3" gives 5 and -3. Items that are empty, not numeric or outside 1 to kImageCount are dropped
// without a message, so the result can be empty and callers check for that.
std::vector<int> ParseFrames(const std::string& text) {
  std::vector<int> frames;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    // The last item has no comma after it. Ending it at the text's size makes the step to end + 1
    // pass the size, which stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(at, end - at);
    bool mirrored = !item.empty() && item[0] == 'r';
    // atoi stops at the first character that isn't a digit, so the newline fgets leaves on a line
    // does no harm. Text without a number gives 0, which the range test below rejects.
    int n = std::atoi(item.c_str() + (mirrored ? 1 : 0));
    if (n >= 1 && n <= kImageCount) frames.push_back(mirrored ? -n : n);
    at = end + 1;
  }
  return frames;
}

// Returns 2, so that a wrong command line can be told from a failed write, which exits with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: tazu-artwork OUTPUT_DIR\n"
               "       tazu-artwork --contact FILE [FIRST LAST [SCALE]]\n"
               "       tazu-artwork --strip FILE FRAMES [SCALE]\n"
               "       tazu-artwork --strips PREFIX [SCALE] < FRAME_LINES\n"
               "       tazu-artwork --pictures DIR\n"
               "       tazu-artwork --hicolor DIR\n");
  return 2;
}

}  // namespace

// The writers return nonzero for success while a process reports success as 0, hence the "? 0 : 1"
// on each result.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "--contact" && argc >= 3) {
    // FIRST and LAST count as a pair: both need argc of at least 5. With FIRST alone the whole
    // range is drawn.
    int first = argc >= 5 ? std::atoi(argv[3]) : 1;
    int last = argc >= 5 ? std::atoi(argv[4]) : kImageCount;
    int scale = argc >= 6 ? std::atoi(argv[5]) : 4;
    // This also catches arguments that aren't numbers, since atoi turns them into 0 and both first
    // and scale must be at least 1.
    if (first < 1 || last > kImageCount || first > last || scale < 1) return Usage();
    return WriteContactSheet(argv[2], DrawSheetCells(), first, last, scale) ? 0 : 1;
  }
  if (command == "--strip" && argc >= 4) {
    std::vector<int> frames = ParseFrames(argv[3]);
    int scale = argc >= 5 ? std::atoi(argv[4]) : 4;
    if (frames.empty() || scale < 1) return Usage();
    return WriteStrip(argv[2], DrawSheetCells(), frames, scale) ? 0 : 1;
  }
  if (command == "--strips" && argc >= 3) {
    int scale = argc >= 4 ? std::atoi(argv[3]) : 2;
    // Drawn once before the loop and shared by every strip, instead of being drawn again for each
    // input line.
    std::vector<Cell> cells = DrawSheetCells();
    char line[4096];
    int ok = 1;
    // The count rises for lines without usable frames too, so a file's number matches its input
    // line: "5,6", an empty line and "7" write PREFIX1.png and PREFIX3.png.
    for (int count = 1; std::fgets(line, sizeof line, stdin); ++count) {
      std::vector<int> frames = ParseFrames(line);
      std::string path = std::string(argv[2]) + std::to_string(count) + ".png";
      if (!frames.empty()) ok &= WriteStrip(path, cells, frames, scale);
    }
    return ok ? 0 : 1;
  }
  if (command == "--pictures" && argc == 3) return WritePreviews(argv[2]) ? 0 : 1;
  if (command == "--hicolor" && argc == 3) return WriteHicolorIcons(argv[2]) ? 0 : 1;
  // Must come after the option tests. An unknown option, or a known one with too few arguments,
  // ends here instead of being taken for the output directory.
  if (command[0] == '-' || argc != 2) return Usage();
  return WriteResources(command) ? 0 : 1;
}
