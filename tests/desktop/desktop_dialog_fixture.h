// What the dialog tests share: the cat on a desktop with a window manager,
// its menu, the dialogs' controls as their windows publish them, typing
// and clicking into them, and where the About dialog draws its pictures.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "desktop_input.h"
#include "platform/gdi/dib_file.h"
#include "platform/resources/resource_table.h"

// After the test headers: Xlib's macros (None, Bool) would break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

inline constexpr const char* kOptionsTitle = "Tazu Cat - Option";
inline constexpr const char* kAboutTitle = "About Tazu Cat";

struct ControlView {
  XId window = 0;
  std::string text;
  bool checked = false;
  bool focused = false;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One keysym per character, as xdotool names them.
inline std::string KeyName(char c) {
  switch (c) {
    case '-':
      return "minus";
    case '+':
      return "plus";
    case ' ':
      return "space";
    default:
      return std::string(1, c);
  }
}

class DialogsTest : public CatOnDesktopTest {
 protected:
  // The dialogs' requests (Xlib's) come between the cat's (the layer's
  // own): neither library lost count of the requests' numbers. (Under wine
  // the layer is not ours.)
  void TearDown() override {
    if (UnderWine()) return;
    const std::string output = run.Output();
    EXPECT_EQ(output.find("Xlib:"), std::string::npos) << output;
    EXPECT_EQ(output.find("[xcb]"), std::string::npos) << output;
  }
  void StartCatWithFile(const std::string& text, const std::vector<std::string>& environment = {}) {
    ASSERT_TRUE(StartDesktop({true, false}));
    std::vector<std::string> variables = CatEnvironment();
    variables.insert(variables.end(), environment.begin(), environment.end());
    ASSERT_TRUE(run.StartWithFile(desktop, text, variables));
    cat = WaitForCat();
    ASSERT_NE(cat, 0u) << run.Output();
  }
  std::string SettingsPath() const { return run.directory + "/tazu.ini"; }

  std::vector<XId> ShownTitled(const char* title) {
    std::vector<XId> shown;
    for (XId window : FindWindowsTitled(desktop, title)) {
      if (IsShown(desktop, window)) shown.push_back(window);
    }
    return shown;
  }
  // Whether the window stands where the program asked the manager to put
  // it when it showed the window.
  bool StandsWhereAsked(XId window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(desktop.display, window, &hints, &supplied)) return false;
    if (!(hints.flags & PPosition)) return false;
    ScreenRect rect = WindowRect(desktop, window);
    return rect.x == hints.x && rect.y == hints.y;
  }
  // A shown dialog, once its place is settled: a manager that placed it
  // elsewhere is overruled by the program just after it shows, and a click
  // aimed before that lands beside its target. A manager that refuses the
  // move keeps its own place, which then stands.
  XId WaitForDialog(const char* title) {
    XId dialog = 0;
    WaitUntil(
        [&] {
          std::vector<XId> shown = ShownTitled(title);
          dialog = shown.empty() ? 0 : shown.front();
          return dialog != 0;
        },
        10s);
    if (dialog != 0) WaitUntil([&] { return StandsWhereAsked(dialog); }, 3s);
    return dialog;
  }
  bool WaitGone(XId window) {
    return WaitUntil([&] { return !Exists(desktop, window) || !IsShown(desktop, window); }, 10s);
  }

  // The menu at the cat, then a menu item by its mnemonic.
  bool ChooseFromMenu(const char* key) {
    EXPECT_TRUE(ClickCat(cat, 3)) << "no opaque pixel on the cat";
    if (!WaitUntil([&] { return !FindPopupWindows(desktop).empty(); }, 5s)) {
      ADD_FAILURE() << "a click on the cat opened no menu";
      return false;
    }
    PressKey(desktop, key);
    return WaitUntil([&] { return FindPopupWindows(desktop).empty(); }, 5s);
  }
  XId OpenOptions() {
    if (!ChooseFromMenu("o")) return 0;
    return WaitForDialog(kOptionsTitle);
  }
  XId OpenAbout() {
    if (!ChooseFromMenu("a")) return 0;
    return WaitForDialog(kAboutTitle);
  }

  std::map<int, ControlView> Controls(XId dialog) {
    std::map<int, ControlView> controls;
    Display* display = desktop.display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, dialog, &root, &parent, &children, &count)) return controls;
    for (unsigned int i = 0; i < count; ++i) {
      std::vector<long> state = Cardinals(desktop, children[i], "_TAZU_CONTROL_STATE");
      if (state.size() != 3) continue;
      ControlView view{children[i], TextProperty(desktop, children[i], "_TAZU_CONTROL_TEXT"),
                       state[1] != 0, state[2] != 0};
      if (state[0] != -1) controls[static_cast<int>(state[0])] = view;
    }
    if (children != nullptr) XFree(children);
    return controls;
  }
  int FocusedId(XId dialog) {
    for (const auto& [id, view] : Controls(dialog)) {
      if (view.focused) return id;
    }
    return 0;
  }
  std::string TextOf(XId dialog, int id) { return Controls(dialog)[id].text; }

  // Keys go to the dialog once it has the keyboard.
  void FocusDialog(XId dialog) {
    EXPECT_TRUE(WaitUntil(
        [&] {
          XId focused = FocusedWindow(desktop);
          if (focused == dialog) return true;
          FocusWindow(desktop, dialog);
          return false;
        },
        3s))
        << "the dialog did not take the keyboard";
  }
  void Type(const std::string& text) {
    for (char c : text) PressKey(desktop, KeyName(c));
  }
  // Clicks into the box, selects all its text and types over it.
  void Retype(XId dialog, int id, const std::string& text) {
    ControlView view = Controls(dialog)[id];
    ScreenRect rect = WindowRect(desktop, view.window);
    MovePointer(desktop, rect.x + rect.width / 2, rect.y + rect.height / 2);
    ClickButton(desktop, 1);
    EXPECT_TRUE(WaitUntil([&] { return FocusedId(dialog) == id; }, 3s))
        << "control " << id << " did not take the focus";
    PressKey(desktop, "ctrl+a");
    if (text.empty()) {
      PressKey(desktop, "BackSpace");
    } else {
      Type(text);
    }
    EXPECT_TRUE(WaitUntil([&] { return TextOf(dialog, id) == text; }, 3s))
        << "control " << id << " shows \"" << TextOf(dialog, id) << "\", not \"" << text << "\"";
  }
  void ClickControl(XId dialog, int id) {
    ScreenRect rect = WindowRect(desktop, Controls(dialog)[id].window);
    MovePointer(desktop, rect.x + rect.width / 2, rect.y + rect.height / 2);
    ClickButton(desktop, 1);
  }
  // What the window manager sends when the close box is clicked.
  void PressCloseBox(XId dialog) {
    Display* display = desktop.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = dialog;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, dialog, False, NoEventMask, &event);
    Flush(desktop);
  }
  bool Xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return RunCommand(arguments, {desktop.DisplayVariable()}) == 0;
  }
  // Moves the dialog's frame, as the manager does while the user drags the
  // title bar, so that the dialog itself comes to stand at (x, y).
  bool MoveFrame(XId dialog, int x, int y) {
    return Xdotool({"windowmove", std::to_string(TopLevelOf(desktop, dialog)), std::to_string(x),
                    std::to_string(y)});
  }
  // The box's text once it shows, after which it is answered.
  std::string AnswerTheBox() {
    XId box = WaitForBox(10s);
    if (box == 0) return "";
    std::string text = BoxText(box);
    AnswerBox(box);
    return text;
  }
};

// The About dialog's pictures, where its procedure draws them.
struct AboutPlaces {
  ScreenRect client;
  DibPicture logo;
  int logo_x = 0;
  int logo_y = 0;
  int scene_x = 0;
  int scene_y = 0;
};

inline AboutPlaces PlacesOf(DesktopSession& desktop, XId dialog) {
  AboutPlaces p;
  p.client = WindowRect(desktop, dialog);
  ReadDib(FindResourceData(kBitmapResource, 110), p.logo);
  p.logo_x = p.client.x + (p.client.width - p.logo.width) / 2;
  p.logo_y = p.client.y + 8 * p.client.height / 193;
  p.scene_x = p.client.x + 192 * p.client.width / 255;
  p.scene_y = p.client.y + 82 * p.client.height / 193;
  return p;
}

// The dialogs' face colour.
inline constexpr uint32_t kFace = 0xF0F0F0;

// Pixels of the logo's area that differ from what the dialog should show
// there: the logo's colours, and the dialog's face where it is black.
inline int LogoMismatches(DesktopSession& desktop, const AboutPlaces& p) {
  Pixels shown = GrabScreen(desktop, {p.logo_x, p.logo_y, p.logo.width, p.logo.height});
  int wrong = 0;
  for (int y = 0; y < p.logo.height; ++y) {
    for (int x = 0; x < p.logo.width; ++x) {
      uint32_t drawn = p.logo.colors[static_cast<size_t>(y * p.logo.width + x)];
      wrong += shown.At(x, y) != (drawn == 0 ? kFace : drawn) ? 1 : 0;
    }
  }
  return wrong;
}

// Waits until the About dialog shows its logo right where it stands at each
// look (the manager may still be placing it); `p` is the last look's places.
inline bool WaitForTheLogo(DesktopSession& desktop, XId about, AboutPlaces& p) {
  return WaitUntil(
      [&] {
        p = PlacesOf(desktop, about);
        return p.logo.width > 0 && LogoMismatches(desktop, p) == 0;
      },
      5s);
}
