// A cat whose menu or dialog was opened and closed gives back what they
// held: fonts, paint buffers, and (trimmed again a little later) the pages
// of the font libraries and caches they used. It comes back near its
// resident size from before, and the dialog opens again as it was.
#include <fstream>
#include <string>

#include "desktop_dialog_fixture.h"

namespace {

// Resident kilobytes of the whole process (its own and its files' pages).
long ResidentKb(pid_t process) {
  std::ifstream rollup("/proc/" + std::to_string(process) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

// The About dialog's client area without its film strip, which moves.
Pixels StillPartOfAbout(DesktopSession& desktop, XId about) {
  const AboutPlaces places = PlacesOf(desktop, about);
  return GrabScreen(desktop, {places.client.x, places.client.y, places.scene_x - places.client.x,
                              places.client.height});
}

struct OpenedCase {
  const char* name;
  const char* menu_key;  // nullptr: the menu alone, closed with Escape
};

void PrintTo(const OpenedCase& c, std::ostream* out) { *out << c.name; }

class DialogMemoryTest : public DialogsTest, public testing::WithParamInterface<OpenedCase> {
 protected:
  // Opens the menu (and a dialog from it) and closes all again.
  void OpenAndClose() {
    const OpenedCase& opened = GetParam();
    if (opened.menu_key == nullptr) {
      ASSERT_TRUE(ClickCat(cat, 3));
      ASSERT_TRUE(WaitUntil([&] { return !FindPopupWindows(desktop).empty(); }, 5s));
      PressKey(desktop, "Escape");
      ASSERT_TRUE(WaitUntil([&] { return FindPopupWindows(desktop).empty(); }, 5s));
      return;
    }
    ASSERT_TRUE(ChooseFromMenu(opened.menu_key));
    XId dialog = WaitForDialog(opened.menu_key[0] == 'a' ? kAboutTitle : kOptionsTitle);
    ASSERT_NE(dialog, 0u);
    PressCloseBox(dialog);
    ASSERT_TRUE(WaitGone(dialog));
  }
};

// Before the fonts were given back the cat kept some 10 MB more resident
// (the caches and font files mapped, the fonts' glyphs, the libraries'
// text); now it keeps under 1 MB more (fontconfig's configuration and the
// font libraries' data, which stay while they are loaded).
TEST_P(DialogMemoryTest, ComesBackNearItsSizeBefore) {
  if (UnderWine()) GTEST_SKIP() << "under wine the memory is wine's";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps what is freed";
#endif
  constexpr long kMoreKb = 2048;
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, 50}));
  const pid_t pid = run.process.pid;
  // Past the first trim (128 waits, some 6 s at this pace) its size holds.
  long before = ResidentKb(pid);
  ASSERT_GT(before, 0);
  WaitUntil([&] { return ResidentKb(pid) < before - 200; }, 20s);
  before = ResidentKb(pid);
  ASSERT_NO_FATAL_FAILURE(OpenAndClose());
  EXPECT_TRUE(WaitUntil([&] { return ResidentKb(pid) <= before + kMoreKb; }, 10s))
      << "resident " << ResidentKb(pid) << " KB, before " << before << " KB";
}

INSTANTIATE_TEST_SUITE_P(Opened, DialogMemoryTest,
                         testing::Values(OpenedCase{"Menu", nullptr}, OpenedCase{"About", "a"},
                                         OpenedCase{"Options", "o"}),
                         [](const testing::TestParamInfo<OpenedCase>& info) {
                           return std::string(info.param.name);
                         });

// The fonts opened again draw as the first ones did.
TEST_F(DialogsTest, AboutOpenedAgainShowsTheSame) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, 50}));
  MovePointer(desktop, 0, 0);
  XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  AboutPlaces places;
  ASSERT_TRUE(WaitForTheLogo(desktop, about, places));
  MovePointer(desktop, 0, 0);
  const Pixels first = StillPartOfAbout(desktop, about);
  PressCloseBox(about);
  ASSERT_TRUE(WaitGone(about));
  about = OpenAbout();
  ASSERT_NE(about, 0u);
  ASSERT_TRUE(WaitForTheLogo(desktop, about, places));
  MovePointer(desktop, 0, 0);
  Pixels again;
  EXPECT_TRUE(WaitUntil(
      [&] {
        again = StillPartOfAbout(desktop, about);
        return again.width == first.width && again.rgb == first.rgb;
      },
      5s))
      << "the About dialog shows otherwise when opened again";
}

}  // namespace
