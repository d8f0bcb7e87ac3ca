/*
 * Turns the tables of files, menus and dialogs into the text of a Windows resource script.
 * ResourceScriptText puts the header first and then each section, built from small functions that
 * return finished lines. Style values take a path of their own: helpers name the bits they know
 * and clear them from a working copy, so that whatever is left can be written as a number and no
 * bit is lost.
 */
#include "rc_writer.h"

#include <cstdio>
#include <span>

#include "platform/resources/resource_files.h"

namespace {

// The value may span several bits, as WS_CAPTION does, or be 0, as BS_PUSHBUTTON is; a 0 belongs
// only in a table of kinds, since as a flag it would match every style.
struct StyleName {
  const char* name;
  DWORD value;
};

// Printed in this order; WS_CAPTION before its two halves.
constexpr StyleName kWindowStyles[] = {
    {"WS_POPUP", WS_POPUP},       {"WS_CHILD", WS_CHILD},     {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED}, {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP},       {"WS_TABSTOP", WS_TABSTOP},
};
// The low bits mean different things to dialogs and to each control class: DS_MODALFRAME and
// ES_AUTOHSCROLL are both 0x80. Such names therefore stay out of kWindowStyles, which serves
// dialogs and controls alike.
constexpr StyleName kDialogStyles[] = {{"DS_SETFONT", DS_SETFONT},
                                       {"DS_MODALFRAME", DS_MODALFRAME}};
constexpr StyleName kExtendedStyles[] = {
    {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
    {"WS_EX_TOPMOST", WS_EX_TOPMOST},
    {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
    {"WS_EX_APPWINDOW", WS_EX_APPWINDOW},
};
constexpr StyleName kEditStyles[] = {{"ES_AUTOHSCROLL", ES_AUTOHSCROLL}};

// A class's low bits under its mask are one kind (push button, group box,
// ...), not flags.
struct ClassKinds {
  DWORD mask;
  std::span<const StyleName> kinds;
  std::span<const StyleName> flags;
};
constexpr StyleName kButtonKinds[] = {{"BS_PUSHBUTTON", BS_PUSHBUTTON},
                                      {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
                                      {"BS_GROUPBOX", BS_GROUPBOX},
                                      {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}};
constexpr StyleName kEditKinds[] = {{"ES_LEFT", ES_LEFT}};
constexpr StyleName kStaticKinds[] = {{"SS_LEFT", SS_LEFT}, {"SS_BITMAP", SS_BITMAP}};
constexpr DWORD kEditAlignMask = 0x3;  // ES_LEFT, ES_CENTER, ES_RIGHT

// The spans refer to the constant tables above, so the returned value can be kept freely.
ClassKinds KindsOf(ControlClass control_class) {
  switch (control_class) {
    case kButtonControl:
      return {BS_TYPEMASK, kButtonKinds, {}};
    case kEditControl:
      return {kEditAlignMask, kEditKinds, kEditStyles};
    case kStaticControl:
      return {SS_TYPEMASK, kStaticKinds, {}};
  }
  // With no mask and no names, the class's own bits end up in hexadecimal.
  return {0, {}, {}};
}

// The separator depends on text being empty at the start, so text must hold nothing but the style
// expression.
void AppendName(std::string& text, const char* name) {
  if (!text.empty()) text += " | ";
  text += name;
}

void AppendHex(std::string& text, DWORD bits) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(bits));
  AppendName(text, hex);
}

// Names the flags of `names` set in `style`, clearing them from it.
void AppendFlags(std::string& text, DWORD& style, std::span<const StyleName> names) {
  for (const StyleName& flag : names) {
    // All bits of the value must be set. WS_BORDER alone does not pass as WS_CAPTION and is named
    // by its own entry later; a full WS_CAPTION clears both halves, so they are not named again.
    if ((style & flag.value) == flag.value) {
      AppendName(text, flag.name);
      style &= ~flag.value;
    }
  }
}

// Names the kind under `mask`, clearing it from `style`; unnamed kinds stay.
void AppendKind(std::string& text, DWORD& style, DWORD mask, std::span<const StyleName> kinds) {
  for (const StyleName& kind : kinds) {
    // Compared as a whole number, not bit by bit: BS_AUTORADIOBUTTON is 9, which contains the 1 of
    // BS_DEFPUSHBUTTON. This also lets a kind of value 0 be named.
    if ((style & mask) == kind.value) {
      AppendName(text, kind.name);
      style &= ~mask;
      return;
    }
  }
}

std::string Line(const std::string& text) { return text + "\n"; }

std::string Number(long value) { return std::to_string(value); }

std::string FileResources() {
  std::string text;
  for (const ResourceFile& file : ResourceFiles()) {
    // Any type other than a bitmap or an icon group is written as a cursor.
    const char* keyword = file.type == kBitmapResource      ? "BITMAP"
                          : file.type == kIconGroupResource ? "ICON"
                                                            : "CURSOR";
    text += Line(Number(file.number) + " " + keyword + " " +
                 RcQuoted(std::string("generated/") + file.file_name));
  }
  return text;
}

// A separator has neither caption nor id, so those fields are ignored for it.
std::string MenuItemLine(const MenuItemTemplate& item) {
  if (item.kind == kMenuSeparator) return Line("        MENUITEM SEPARATOR");
  return Line("        MENUITEM " + RcQuoted(item.caption) + ", " + Number(item.id));
}

std::string MenuText(const MenuTemplate& menu) {
  std::string text = Line(Number(menu.number) + " MENU") + Line("BEGIN");
  for (const MenuPopupTemplate& popup : menu.popups) {
    text += Line("    POPUP " + RcQuoted(popup.caption)) + Line("    BEGIN");
    for (const MenuItemTemplate& item : popup.items) text += MenuItemLine(item);
    text += Line("    END");
  }
  return text + Line("END");
}

const char* ClassName(ControlClass control_class) {
  switch (control_class) {
    case kButtonControl:
      return "Button";
    case kEditControl:
      return "Edit";
    case kStaticControl:
      return "Static";
  }
  return "";
}

// CONTROL text, id, class, style, x, y, width, height[, extended style]; a
// picture control's text is its bitmap's number.
std::string ControlLine(const DialogControlTemplate& control) {
  // A bitmap number of 0 means there is no picture. The number goes in unquoted, since in quotes
  // it would be a name rather than an ordinal.
  std::string text = control.bitmap != 0 ? Number(control.bitmap) : RcQuoted(control.caption);
  text += ", " + Number(control.id) + ", " + RcQuoted(ClassName(control.control_class)) + ", " +
          ControlStyleText(control.control_class, control.style);
  for (int value : {control.x, control.y, control.width, control.height}) {
    text += ", " + Number(value);
  }
  // The statement's last field, which may be left out.
  if (control.ex_style != 0) text += ", " + ExtendedStyleText(control.ex_style);
  return Line("    CONTROL " + text);
}

std::string DialogText(const DialogTemplate& dialog) {
  std::string text =
      Line(Number(dialog.number) + " DIALOGEX " + Number(dialog.x) + ", " + Number(dialog.y) +
           ", " + Number(dialog.width) + ", " + Number(dialog.height));
  text += Line("STYLE " + DialogStyleText(dialog.style));
  if (dialog.ex_style != 0) text += Line("EXSTYLE " + ExtendedStyleText(dialog.ex_style));
  text += Line("CAPTION " + RcQuoted(dialog.title));
  text += Line("FONT " + Number(dialog.font_points) + ", " + RcQuoted(dialog.font_name));
  text += Line("BEGIN");
  for (const DialogControlTemplate& control : dialog.controls) text += ControlLine(control);
  return text + Line("END");
}

// The include must come before the dialogs, because it defines the style names they use.
constexpr const char* kHeader =
    "// The program's resources for the Windows build. Written by tazu-rc from\n"
    "// the tables of src/platform/resources/; build the target tazu-rc-update\n"
    "// to write it again rather than editing it.\n"
    "\n"
    "#include <windows.h>\n"
    "\n"
    "LANGUAGE 9, 1  // US English\n";

}  // namespace

// Works byte by byte, and characters not listed pass through unchanged. For example, say "hi"
// becomes "say ""hi""", with the outer quotes included.
std::string RcQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') {
      quoted += "\"\"";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The kind comes first, then the class's flags, then the window styles. A static control of style
// 0x5000000E gives SS_BITMAP | WS_CHILD | WS_VISIBLE.
std::string ControlStyleText(ControlClass control_class, DWORD style) {
  ClassKinds kinds = KindsOf(control_class);
  std::string text;
  AppendKind(text, style, kinds.mask, kinds.kinds);
  AppendFlags(text, style, kinds.flags);
  AppendFlags(text, style, kWindowStyles);
  // Only unnamed bits remain in style here: an edit control with ES_CENTER alone gives 0x00000001.
  // The test for empty text makes sure that something is written even when no name applied and no
  // bit is left.
  if (style != 0 || text.empty()) AppendHex(text, style);
  return text;
}

// For example, 0x80C80080 gives DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU.
std::string DialogStyleText(DWORD style) {
  std::string text;
  AppendFlags(text, style, kDialogStyles);
  AppendFlags(text, style, kWindowStyles);
  if (style != 0 || text.empty()) AppendHex(text, style);
  return text;
}

// The callers above leave the field out when the value is 0; called with 0 directly, this gives
// 0x00000000.
std::string ExtendedStyleText(DWORD ex_style) {
  std::string text;
  AppendFlags(text, ex_style, kExtendedStyles);
  if (ex_style != 0 || text.empty()) AppendHex(text, ex_style);
  return text;
}

// Each menu and dialog brings its own blank line before it, so an empty table leaves no gap.
std::string ResourceScriptText() {
  std::string text = std::string(kHeader) + "\n" + FileResources();
  for (const MenuTemplate& menu : MenuTemplates()) text += "\n" + MenuText(menu);
  for (const DialogTemplate& dialog : DialogTemplates()) text += "\n" + DialogText(dialog);
  return text;
}
