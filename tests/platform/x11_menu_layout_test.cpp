/*
 * Checks the menu's arithmetic without opening a window. Captions are parsed into labels with a
 * mnemonic, label widths are laid out as rows, and the resulting geometry answers which row a
 * point or an arrow key reaches. Row indices are shared by specs, geometry and labels, separators
 * included, and -1 stands for no row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/menu_layout.h"

namespace {

TEST(X11MenuLayout, CaptionsLoseTheirMarkAndKeepTheMnemonic) {
  struct Case {
    const char* caption;
    const char* text;
    int underline;
    char key;
  };
  // The underline is an index into the stripped text: "Salt && &pepper" becomes "Salt & pepper",
  // where the p is at 7. A trailing mark stays as text, and a mark before a dash underlines it but
  // gives no key.
  const Case cases[] = {
      {"&Continue", "Continue", 0, 'C'}, {"&About Tazu Cat", "About Tazu Cat", 0, 'A'},
      {"E&xit", "Exit", 1, 'X'},         {"Salt && &pepper", "Salt & pepper", 7, 'P'},
      {"No mark", "No mark", -1, 0},     {"Last&", "Last&", -1, 0},
      {"&1 first", "1 first", 0, '1'},   {"&-dash", "-dash", 0, 0},
  };
  for (const Case& c : cases) {
    MenuLabel label = ParseMenuCaption(c.caption);
    EXPECT_EQ(label.text, c.text) << c.caption;
    EXPECT_EQ(label.underline, c.underline) << c.caption;
    EXPECT_EQ(label.key, c.key) << c.caption;
    if (c.underline >= 0) {
      EXPECT_EQ(label.underline_length, 1) << c.caption;
    }
  }
  // The length counts bytes, and the accented first letter takes two in UTF-8.
  EXPECT_EQ(ParseMenuCaption("&\xC3\xA9t\xC3\xA9").underline_length, 2);
}

// The program's pop-up: Continue, separator, Option, About, separator, Exit.
std::vector<MenuRowSpec> CatMenu() {
  // Each row is a separator flag and a label width, so rows 1 and 4 are separators and 110 is the
  // widest label.
  return {{false, 60}, {true, 0}, {false, 50}, {false, 110}, {true, 0}, {false, 30}};
}

TEST(X11MenuLayout, RowsStackWithThinSeparatorsAndTheWidestLabelSetsTheWidth) {
  MenuGeometry menu = LayoutMenu(CatMenu(), 19);
  ASSERT_EQ(menu.rows.size(), 6u);
  // The running top proves that rows touch without gaps or overlap; space is left above the first
  // and below the last.
  int top = menu.rows[0].top;
  EXPECT_GT(top, 0);
  for (const MenuRow& row : menu.rows) {
    EXPECT_EQ(row.top, top);
    EXPECT_GT(row.height, 0);
    top += row.height;
  }
  EXPECT_LT(menu.rows[1].height, menu.rows[0].height);
  EXPECT_GT(menu.height, top);
  EXPECT_GE(menu.width, menu.text_left + 110);
  // Labels of 5 and 10 pixels both fall below the minimum, so their widths must agree.
  EXPECT_EQ(LayoutMenu(std::vector<MenuRowSpec>{{false, 5}}, 19).width,
            LayoutMenu(std::vector<MenuRowSpec>{{false, 10}}, 19).width)
      << "a narrow menu keeps a minimum width";
}

// At 192 dpi the font is twice as tall and so is every space around it:
// the whole menu is twice the size.
TEST(X11MenuLayout, AtTwiceTheDpiEverySpaceDoubles) {
  std::vector<MenuRowSpec> wide = CatMenu();
  // Label widths come in already measured, so the test doubles them along with the font height;
  // the dpi accounts for the spaces.
  for (MenuRowSpec& row : wide) row.label_width *= 2;
  const MenuGeometry usual = LayoutMenu(CatMenu(), 19);
  const MenuGeometry dense = LayoutMenu(wide, 38, 192);
  EXPECT_EQ(dense.text_left, 2 * usual.text_left);
  for (size_t i = 0; i < usual.rows.size(); ++i) {
    EXPECT_EQ(dense.rows[i].height, 2 * usual.rows[i].height) << "row " << i;
  }
  EXPECT_NEAR(dense.width, 2 * usual.width, 2);
  EXPECT_NEAR(dense.height, 2 * usual.height, 2);
}

TEST(X11MenuLayout, APointPicksItsItemButNeverASeparator) {
  MenuGeometry menu = LayoutMenu(CatMenu(), 19);
  const MenuRow& about = menu.rows[3];
  // A row owns its top pixel up to top + height - 1. The menu's own width and height are already
  // outside.
  EXPECT_EQ(MenuRowAt(menu, 20, about.top), 3);
  EXPECT_EQ(MenuRowAt(menu, 20, about.top + about.height - 1), 3);
  EXPECT_EQ(MenuRowAt(menu, 20, menu.rows[1].top + 1), -1);
  EXPECT_EQ(MenuRowAt(menu, -1, about.top), -1);
  EXPECT_EQ(MenuRowAt(menu, menu.width, about.top), -1);
  EXPECT_EQ(MenuRowAt(menu, 20, -5), -1);
  EXPECT_EQ(MenuRowAt(menu, 20, menu.height), -1);
}

TEST(X11MenuLayout, ArrowsWalkTheItemsAroundSkippingSeparators) {
  MenuGeometry menu = LayoutMenu(CatMenu(), 19);
  struct Case {
    int from, step, to;
  };
  // From -1, down enters at the first item and up at the last. Down from 0 skips separator 1 to
  // reach 2, and down from 5 wraps to 0.
  const Case cases[] = {{-1, +1, 0}, {0, +1, 2}, {2, +1, 3}, {3, +1, 5}, {5, +1, 0},
                        {-1, -1, 5}, {5, -1, 3}, {2, -1, 0}, {0, -1, 5}};
  for (const Case& c : cases) EXPECT_EQ(NextMenuRow(menu, c.from, c.step), c.to) << c.from;
  // With nothing but separators the walk must end and answer -1.
  EXPECT_EQ(NextMenuRow(LayoutMenu(std::vector<MenuRowSpec>{{true, 0}}, 19), -1, 1), -1);
}

TEST(X11MenuLayout, TheMnemonicLetterAloneChoosesItsItem) {
  // Empty labels hold the separators' places, so that a label's index is its row: Exit is 5.
  std::vector<MenuLabel> labels{
      ParseMenuCaption("&Continue"),       {}, ParseMenuCaption("&Option"),
      ParseMenuCaption("&About Tazu Cat"), {}, ParseMenuCaption("&Exit")};
  struct Case {
    int current;
    char key;
    int row;
    bool chosen;
  };
  const Case cases[] = {{-1, 'e', 5, true}, {-1, 'E', 5, true},   {3, 'c', 0, true},
                        {-1, 'a', 3, true}, {-1, 'x', -1, false}, {-1, ' ', -1, false}};
  for (const Case& c : cases) {
    KeyChoice choice = MenuRowForKey(labels, c.current, c.key);
    EXPECT_EQ(choice.row, c.row) << c.key;
    EXPECT_EQ(choice.chosen, c.chosen) << c.key;
  }
}

TEST(X11MenuLayout, ASharedLetterMovesToTheNextItemWithoutChoosing) {
  std::vector<MenuLabel> labels{ParseMenuCaption("&Save"), ParseMenuCaption("&Stop"),
                                ParseMenuCaption("&Quit")};
  EXPECT_EQ(MenuRowForKey(labels, -1, 's').row, 0);
  // The search begins after the current row and wraps: from 0 it finds Stop, from 1 it passes Quit
  // and returns to Save.
  EXPECT_EQ(MenuRowForKey(labels, 0, 's').row, 1);
  EXPECT_EQ(MenuRowForKey(labels, 1, 's').row, 0);
  EXPECT_FALSE(MenuRowForKey(labels, 0, 's').chosen);
}

TEST(X11MenuLayout, ThePopUpStaysInTheWorkArea) {
  struct Case {
    RECT area;
    int x, y, left, top;
  };
  // A 150 by 160 menu on a 1024 by 768 screen, then on a second monitor
  // right of it, 640 by 480 with a 32-pixel panel at its top.
  const RECT screen{0, 0, 1024, 768};
  const RECT second{1024, 32, 1664, 480};
  // A menu that would cross the right or bottom edge opens on the other side of the point: 900 +
  // 150 passes 1024, so left is 900 - 150 = 750. At 874 it ends exactly on 1024 and stays. Points
  // before the area's left or top are brought to that edge.
  const Case cases[] = {
      {screen, 100, 100, 100, 100}, {screen, 874, 608, 874, 608},  {screen, 900, 100, 750, 100},
      {screen, 100, 700, 100, 540}, {screen, 1000, 760, 850, 600}, {screen, -20, -30, 0, 0},
      {screen, 100, 650, 100, 490}, {second, 1030, 40, 1030, 40},  {second, 1600, 470, 1450, 310},
      {second, 1030, 10, 1030, 32}, {second, 1000, 300, 1024, 300}};
  for (const Case& c : cases) {
    int left = 0, top = 0;
    PlacePopup(c.x, c.y, 150, 160, c.area, left, top);
    EXPECT_EQ(left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(top, c.top) << c.x << "," << c.y;
  }
  int left = 0, top = 0;
  // Too large for either side of the point, the menu starts at the area's top left corner.
  PlacePopup(1100, 100, 2000, 2000, second, left, top);
  EXPECT_EQ(left, 1024);
  EXPECT_EQ(top, 32);
}

}  // namespace
