/*
 * Pins the menu and dialog templates to exact values: ids, captions, styles, positions and order.
 * Each test finds a template by number and compares it, item by item, with a list written out
 * here. For dialogs, the lists name a kind of control, which StyleOf turns into the class and
 * style bits to expect, while ExpectFrame and ExpectControls hold the checks both dialogs share. A
 * change to a template therefore needs the same change here.
 */
#include "platform/resources/ui_templates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ExpectedItem {
  MenuItemKind kind;
  UINT id;
  const char* caption;
};

TEST(MenuTemplate, CatMenuIsOnePopupWithTheFourCommandsAndTwoSeparators) {
  const MenuTemplate* menu = FindMenuTemplate(105);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->popups.size(), 1u);
  EXPECT_STREQ(menu->popups[0].caption, "&File");
  // Separators are expected to have id 0 and an empty caption. EXPECT_STREQ tells a null pointer
  // from "", so a null caption would fail.
  const std::vector<ExpectedItem> expected = {
      {kMenuCommand, 40006, "&Continue"},
      {kMenuSeparator, 0, ""},
      {kMenuCommand, 40007, "&Option"},
      {kMenuCommand, 40005, "&About Tazu Cat"},
      {kMenuSeparator, 0, ""},
      {kMenuCommand, 40004, "&Exit"},
  };
  std::span<const MenuItemTemplate> items = menu->popups[0].items;
  // Stops the test on a different count, before the loop could index past the shorter list.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_EQ(items[i].id, expected[i].id);
    EXPECT_STREQ(items[i].caption, expected[i].caption);
  }
}

TEST(MenuTemplate, OnlyNumber105IsAMenu) {
  // 40006 is the id of a command inside the menu and 104 and 113 are dialogs, so none of them may
  // be found as a menu.
  for (int number : {0, 101, 104, 113, 40006}) EXPECT_EQ(FindMenuTemplate(number), nullptr);
  ASSERT_EQ(MenuTemplates().size(), 1u);
  // Compares addresses, not contents: the lookup must return the table's own entry.
  EXPECT_EQ(&MenuTemplates()[0], FindMenuTemplate(105));
}

TEST(DialogTemplate, OnlyNumbers104And113AreDialogs) {
  for (int number : {0, 103, 105, 112, 114}) EXPECT_EQ(FindDialogTemplate(number), nullptr);
  ASSERT_EQ(DialogTemplates().size(), 2u);
  // Also fixes the order of the table, 104 before 113.
  EXPECT_EQ(&DialogTemplates()[0], FindDialogTemplate(104));
  EXPECT_EQ(&DialogTemplates()[1], FindDialogTemplate(113));
}

// The kinds of control the two templates use, as their styles must say.
enum Kind { kDefaultButton, kButton, kRadio, kLabel, kEdit, kFrame, kPicture };

struct ExpectedControl {
  int id;
  Kind kind;
  const char* caption;
  int16_t x, y, width, height;
};

struct KindStyle {
  ControlClass control_class;
  DWORD style;
};

// Gives the full set of style bits for a kind. ExpectControls compares them for equality, so an
// extra bit fails just as a missing one does.
KindStyle StyleOf(Kind kind) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case kDefaultButton:
      return {kButtonControl, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON};
    case kButton:
      return {kButtonControl, kChild | WS_TABSTOP | BS_PUSHBUTTON};
    case kRadio:  // one group, no tab stops of their own
      return {kButtonControl, kChild | BS_AUTORADIOBUTTON};
    case kLabel:  // each starts a group
      return {kStaticControl, kChild | WS_GROUP | SS_LEFT};
    case kEdit:  // single line, bordered, tab stop, scrolling sideways
      return {kEditControl, kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL};
    case kFrame:
      return {kButtonControl, kChild | BS_GROUPBOX};
    case kPicture:
      return {kStaticControl, kChild | SS_BITMAP};
  }
  // Every Kind has a case above, so this is reached only by a value outside the enum, and gives
  // zeroed fields.
  return {};
}

// Position i in the list must match position i in the dialog, so reordering controls fails even
// when each one is otherwise unchanged.
void ExpectControls(const DialogTemplate& dialog, const std::vector<ExpectedControl>& expected) {
  ASSERT_EQ(dialog.controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i) + " " + expected[i].caption);
    const DialogControlTemplate& control = dialog.controls[i];
    EXPECT_EQ(control.id, expected[i].id);
    EXPECT_EQ(control.control_class, StyleOf(expected[i].kind).control_class);
    EXPECT_EQ(control.style, StyleOf(expected[i].kind).style);
    EXPECT_EQ(control.ex_style, 0u);
    // Only a picture carries a bitmap number, 114, which the resource table lists as photo.bmp.
    // Every other kind must have 0.
    EXPECT_EQ(control.bitmap, expected[i].kind == kPicture ? 114 : 0);
    // A picture's caption is not compared, so the "" in its row only fills the field and the trace
    // text.
    if (expected[i].kind != kPicture) {
      EXPECT_STREQ(control.caption, expected[i].caption);
    }
    EXPECT_EQ(control.x, expected[i].x);
    EXPECT_EQ(control.y, expected[i].y);
    EXPECT_EQ(control.width, expected[i].width);
    EXPECT_EQ(control.height, expected[i].height);
  }
}

// The position, font name and styles are the same for both dialogs and are fixed here. What
// differs between them, the title, size and font points, comes in as arguments.
void ExpectFrame(const DialogTemplate& dialog, const char* title, int16_t width, int16_t height,
                 int font_points) {
  EXPECT_STREQ(dialog.title, title);
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.width, width);
  EXPECT_EQ(dialog.height, height);
  EXPECT_STREQ(dialog.font_name, "MS Sans Serif");
  EXPECT_EQ(dialog.font_points, font_points);
  // Visible, caption, close box, modal frame; placed at (0, 0), not centred.
  EXPECT_EQ(dialog.style, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ(dialog.ex_style, 0u);
}

TEST(DialogTemplate, OptionsHoldsItsControlsInTabOrder) {
  const DialogTemplate* dialog = FindDialogTemplate(113);
  // A null result ends the test here, before the pointer is dereferenced below.
  ASSERT_NE(dialog, nullptr);
  ExpectFrame(*dialog, "Tazu Cat - Option", 231, 181, 8);
  // Labels and frames without an id of their own carry this value, so several rows can share it.
  const int none = kNoControlId;
  // Each row reads id, kind, caption, x, y, width, height. Order follows the layout, not the ids:
  // radio 1006 comes before edit 1002. Margin rows are 15 units apart, and each edit sits 2 above
  // its label, as 78 is to 80. The two frames come last.
  ExpectControls(*dialog,
                 {
                     {1, kDefaultButton, "OK", 165, 11, 50, 17},
                     {2, kButton, "Cancel", 165, 36, 50, 17},
                     {1000, kRadio, "Better, require more memory", 11, 18, 120, 9},
                     {1001, kRadio, "Better, require faster CPU", 11, 31, 120, 9},
                     {1006, kRadio, "Normal, require less resource", 11, 44, 120, 9},
                     {none, kLabel, "Top Margin", 11, 80, 60, 11},
                     {none, kLabel, "Left Margin", 11, 95, 60, 11},
                     {none, kLabel, "Bottom Margin", 11, 110, 60, 11},
                     {none, kLabel, "Right Margin", 11, 125, 60, 11},
                     {1002, kEdit, "", 81, 78, 31, 12},
                     {1003, kEdit, "", 81, 93, 31, 12},
                     {1004, kEdit, "", 81, 108, 31, 12},
                     {1005, kEdit, "", 81, 123, 31, 12},
                     {none, kLabel, "Speed (ms)", 11, 157, 44, 11},
                     {1007, kEdit, "", 67, 155, 45, 12},
                     {none, kLabel, "These changes will apply the next time this program runs", 145,
                      137, 82, 31},
                     {none, kFrame, "Display Mode", 4, 4, 137, 57},
                     {none, kFrame, "Boundary", 4, 66, 137, 76},
                 });
}

// Counts newlines and adds one, so "a\nb\nc" gives 3. Empty text also gives 1, and a trailing
// newline would count as one more line.
int LineCount(const char* text) {
  int lines = 1;
  for (const char* c = text; *c != '\0'; ++c) lines += *c == '\n';
  return lines;
}

TEST(DialogTemplate, AboutHoldsItsControlsInOrder) {
  const DialogTemplate* dialog = FindDialogTemplate(104);
  ASSERT_NE(dialog, nullptr);
  ExpectFrame(*dialog, "About Tazu Cat", 255, 193, 10);
  const int none = kNoControlId;
  // The captions of controls 2 and 3 are taken from the dialog itself, so this list pins their
  // ids, styles and places but leaves their wording free. The checks after it cover their shape.
  ExpectControls(*dialog, {
                              {1, kDefaultButton, "OK", 104, 163, 50, 14},
                              {1010, kLabel, "Tazu Cat", 89, 91, 73, 8},
                              {none, kLabel, dialog->controls[2].caption, 89, 107, 73, 8},
                              {1011, kLabel, dialog->controls[3].caption, 89, 124, 110, 26},
                              {none, kPicture, "", 13, 80, 71, 93},
                              {none, kFrame, "", 4, 0, 247, 189},
                          });
  // The credits are ours to word: one line, then three.
  EXPECT_GT(std::strlen(dialog->controls[2].caption), 0u);
  // An empty caption would also count as one line, so the length check above is what rules it out.
  EXPECT_EQ(LineCount(dialog->controls[2].caption), 1);
  EXPECT_EQ(LineCount(dialog->controls[3].caption), 3);
}

}  // namespace
