/*
 * Holds the pop-up menu and both dialogs as constant tables that nest through spans: a menu refers
 * to its pop-ups and they to their items, a dialog to its controls. The arrays are defined from
 * the innermost outwards, because each outer table takes a span of one already declared. The
 * lookups return pointers into these tables and the accessors spans over them, so callers free
 * nothing and the results stay valid for the whole run.
 */
#include "platform/resources/ui_templates.h"

namespace {

// Menu 105: the cat's pop-up menu.
constexpr MenuItemTemplate kCatMenuItems[] = {
    {kMenuCommand, 40006, "&Continue"},
    {kMenuSeparator, 0, ""},
    {kMenuCommand, 40007, "&Option"},
    {kMenuCommand, 40005, "&About Tazu Cat"},
    {kMenuSeparator, 0, ""},
    {kMenuCommand, 40004, "&Exit"},
};
constexpr MenuPopupTemplate kCatMenuPopups[] = {{"&File", kCatMenuItems}};
// Each span takes its length from its array, so an added item needs no count changed.
constexpr MenuTemplate kMenus[] = {{105, kCatMenuPopups}};

// The control kinds both dialogs use, each with the styles it always has.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;  // the arrows move between them, not Tab
constexpr DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
// ES_AUTOHSCROLL lets the text run past the narrow box; without it, typing stops at the box's
// width.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// A group box belongs to the button class, so frames are listed as kButtonControl; with no
// WS_TABSTOP, Tab passes them by.
constexpr DWORD kFrame = kChild | BS_GROUPBOX;
// The picture comes from the control's bitmap field, 114 in the About dialog, and not from its
// caption.
constexpr DWORD kPicture = kChild | SS_BITMAP;
// DS_SETFONT goes with the font named in each dialog. Dialog units are measured from that font, so
// changing its face or size rescales every position and size in the template.
constexpr DWORD kDialog = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Dialog 104: About.
constexpr DialogControlTemplate kAboutControls[] = {
    {IDOK, kButtonControl, "OK", 0, 104, 163, 50, 14, kDefaultButton, 0},
    {1010, kStaticControl, "Tazu Cat", 0, 89, 91, 73, 8, kLabel, 0},
    {kNoControlId, kStaticControl, "Version 1.0", 0, 89, 107, 73, 8, kLabel, 0},
    {1011, kStaticControl,
     "Drawings, script and code:\nthe Tazu developers.\nEnjoy your new friend!", 0, 89, 124, 110,
     26, kLabel, 0},
    {kNoControlId, kStaticControl, "", 114, 13, 80, 71, 93, kPicture, 0},
    {kNoControlId, kButtonControl, "", 0, 4, 0, 247, 189, kFrame, 0},
};

// Dialog 113: Options.
constexpr DialogControlTemplate kOptionsControls[] = {
    {IDOK, kButtonControl, "OK", 0, 165, 11, 50, 17, kDefaultButton, 0},
    {IDCANCEL, kButtonControl, "Cancel", 0, 165, 36, 50, 17, kButton, 0},
    {1000, kButtonControl, "Better, require more memory", 0, 11, 18, 120, 9, kRadio, 0},
    {1001, kButtonControl, "Better, require faster CPU", 0, 11, 31, 120, 9, kRadio, 0},
    {1006, kButtonControl, "Normal, require less resource", 0, 11, 44, 120, 9, kRadio, 0},
    {kNoControlId, kStaticControl, "Top Margin", 0, 11, 80, 60, 11, kLabel, 0},
    {kNoControlId, kStaticControl, "Left Margin", 0, 11, 95, 60, 11, kLabel, 0},
    {kNoControlId, kStaticControl, "Bottom Margin", 0, 11, 110, 60, 11, kLabel, 0},
    {kNoControlId, kStaticControl, "Right Margin", 0, 11, 125, 60, 11, kLabel, 0},
    {1002, kEditControl, "", 0, 81, 78, 31, 12, kEdit, 0},
    {1003, kEditControl, "", 0, 81, 93, 31, 12, kEdit, 0},
    {1004, kEditControl, "", 0, 81, 108, 31, 12, kEdit, 0},
    {1005, kEditControl, "", 0, 81, 123, 31, 12, kEdit, 0},
    {kNoControlId, kStaticControl, "Speed (ms)", 0, 11, 157, 44, 11, kLabel, 0},
    {1007, kEditControl, "", 0, 67, 155, 45, 12, kEdit, 0},
    {kNoControlId, kStaticControl, "These changes will apply the next time this program runs", 0,
     145, 137, 82, 31, kLabel, 0},
    {kNoControlId, kButtonControl, "Display Mode", 0, 4, 4, 137, 57, kFrame, 0},
    {kNoControlId, kButtonControl, "Boundary", 0, 4, 66, 137, 76, kFrame, 0},
};

// Kept in order of number for DialogTemplates(); the lookup would work in any order.
constexpr DialogTemplate kDialogs[] = {
    {104, "About Tazu Cat", 0, 0, 255, 193, "MS Sans Serif", 10, kDialog, 0, kAboutControls},
    {113, "Tazu Cat - Option", 0, 0, 231, 181, "MS Sans Serif", 8, kDialog, 0, kOptionsControls},
};

}  // namespace

const MenuTemplate* FindMenuTemplate(int number) {
  // The loop variable must be a reference, since its address is returned and a copy's would
  // dangle.
  for (const MenuTemplate& menu : kMenus) {
    if (menu.number == number) return &menu;
  }
  return nullptr;
}

const DialogTemplate* FindDialogTemplate(int number) {
  for (const DialogTemplate& dialog : kDialogs) {
    if (dialog.number == number) return &dialog;
  }
  return nullptr;
}

std::span<const MenuTemplate> MenuTemplates() { return kMenus; }
std::span<const DialogTemplate> DialogTemplates() { return kDialogs; }
