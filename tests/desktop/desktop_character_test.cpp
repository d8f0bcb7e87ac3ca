// A character folder on a real desktop: its script and its recoloured sheet
// are what the cat does and shows, and a broken one shows its message before
// the built-in cat appears.
#include <filesystem>
#include <fstream>

#include "desktop_dialog_fixture.h"
#include "platform/gdi/dib_file.h"
#include "platform/resources/resource_table.h"
#include "script/script_table_file.h"

namespace {

constexpr int kSittingCell = 3;  // image 4: sitting upright, from the side

// Every colour of the cat changed, none of them to the cyan background.
uint32_t Recoloured(uint32_t colour) {
  const uint32_t inverted = ~colour & 0xFFFFFF;
  return inverted == kCyan ? 0x102030 : inverted;
}

// The built-in script whose first action shows the sitting image for ever,
// with the cells that lead out of it moved to action 2, as the checks want
// every action and image reached.
std::string SittingScript() {
  std::array<ActionRow, kActionCount> rows;
  for (int i = 0; i < kActionCount; ++i) rows[i] = builtin_script.actions[i];
  rows[0].images = "4";
  rows[0].next = "1-100";
  rows[0].same_ratio = "";
  rows[0].dislike = "";
  rows[0].release_action = "4";
  rows[1].next =
      "2-8,3-36,7-1,38-1,72-1,73-1,8-8,r8-8,57-4,58-4,59-4,60-7,64-3,84-3,93-3,100-4,101-4";
  rows[3].dislike = "85-20:85";
  rows[24].dislike = "85-20:85";
  return FormatScriptTable({rows, builtin_script.dialog_images});
}

// The program's colour sheet with every colour but the cyan changed, as a
// 24-bit file (the built-in one is 4-bit).
std::vector<uint8_t> RecolouredSheet() {
  DibPicture sheet;
  if (!ReadDib(FindResourceData(kBitmapResource, 103), sheet)) return {};
  DibPicture out;
  out.width = sheet.width;
  out.height = sheet.height;
  out.bits_per_pixel = 24;
  for (uint32_t colour : sheet.colors)
    out.colors.push_back(colour == kCyan ? kCyan : Recoloured(colour));
  return WriteDib(out, kDibUncompressed);
}

class CharacterDesktopTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    char pattern[] = "/tmp/tazu-character-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
  // The folder as the program under test names it.
  std::string Argument(const std::string& path) const { return UnderWine() ? "Z:" + path : path; }
  std::string folder;
};

// Not the test build's still cat: the character's own script holds it still.
TEST_F(CharacterDesktopTest, ACharacterThatOnlySitsShowsItsOwnColours) {
  Write("script.tsv", SittingScript());
  const std::vector<uint8_t> sheet = RecolouredSheet();
  ASSERT_FALSE(sheet.empty());
  Write("sheet.bmp", std::string(sheet.begin(), sheet.end()));
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  run.arguments = {"--character", Argument(folder)};
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, 100}, {"TAZU_SEED=1"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const ScreenRect first = WindowRect(desktop, cat);
  // Twenty ticks: a cat of the built-in script would have walked off.
  for (int look = 0; look < 10; ++look) {
    std::this_thread::sleep_for(200ms);
    const ShapeSnapshot snapshot = TakeShapeSnapshot(desktop, cat);
    ASSERT_EQ(snapshot.rect, first) << "look " << look;
    const std::vector<uint8_t> shape = ShapePixels(snapshot.bounding);
    const CatImage* shown = nullptr;
    for (const CatImage& image : CatImages()) {
      if (image.cell == kSittingCell && image.opaque == shape) shown = &image;
    }
    ASSERT_NE(shown, nullptr) << "look " << look << ": not the sitting image's shape";
    ASSERT_EQ(snapshot.window.width, kFrame);
    for (size_t i = 0; i < shape.size(); ++i) {
      if (!shape[i]) continue;
      ASSERT_EQ(snapshot.window.rgb[i], Recoloured(shown->rgb[i])) << "pixel " << i;
    }
  }
}

TEST_F(CharacterDesktopTest, AMissingFolderIsToldThenTheBuiltInCatRuns) {
  const std::string missing = Argument(folder + "/no such cat");
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  run.arguments = {"--character", missing};
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, 100}, StillCatEnvironment()));
  const XId box = WaitForBox();
  ASSERT_NE(box, 0u) << run.Output();
  EXPECT_EQ(BoxText(box), "The character folder " + missing + " cannot be found.");
  EXPECT_TRUE(FindCatWindows(desktop).empty()) << "the cat came before the message was answered";
  AnswerBox(box);
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const CatImage* shown = MatchShapeSnapshot(TakeShapeSnapshot(desktop, cat));
  ASSERT_NE(shown, nullptr) << "not an image of the built-in sheets";
  EXPECT_EQ(shown->cell, 0) << "the test build's still cat stands on image 1";
}

// Only about.txt: the still cat of the built-in script, under another name.
class CharacterAboutTest : public DialogsTest {};

TEST_F(CharacterAboutTest, TheAboutDialogShowsTheCharactersNameAndCredit) {
  char pattern[] = "/tmp/tazu-character-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  std::ofstream(folder + "/about.txt") << "Mochi\nDrawn by A. Painter\n";
  run.arguments = {"--character", folder};
  StartCatWithFile(SettingsText({}));
  const XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  std::map<int, ControlView> controls = Controls(about);
  EXPECT_EQ(controls[1010].text, "Mochi");
  EXPECT_EQ(controls[1011].text, "Drawn by A. Painter");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
