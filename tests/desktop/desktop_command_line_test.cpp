// The program's options on a real desktop: the ones that only print end at
// once without showing a window, --settings reads another file, and the
// signals that ask a program to end close the cat and its dialogs cleanly.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "desktop_dialog_fixture.h"

namespace {

struct PrintCase {
  const char* name;
  std::vector<std::string> arguments;
  int exit_code;
  const char* output;  // a part of what it prints
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class PrintingOptionTest : public DesktopTest, public testing::WithParamInterface<PrintCase> {};

TEST_P(PrintingOptionTest, PrintsAndEndsWithoutAWindow) {
  const PrintCase& c = GetParam();
  ASSERT_TRUE(StartDesktop());
  WatchMaps(desktop);
  TazuRun run;
  run.arguments = c.arguments;
  ASSERT_TRUE(run.Start(desktop, {}));
  ASSERT_TRUE(run.Ended(5s)) << "a cat was started";
  EXPECT_EQ(run.process.exit_code, c.exit_code) << run.Output();
  EXPECT_NE(run.Output().find(c.output), std::string::npos) << run.Output();
  Flush(desktop);
  EXPECT_TRUE(TakeMappedWindows(desktop).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, PrintingOptionTest,
    testing::Values(PrintCase{"Help", {"--help"}, 0, "Usage: tazu [OPTION]..."},
                    PrintCase{"Version", {"--version"}, 0, "tazu " TAZU_VERSION "\n"},
                    PrintCase{"Unknown",
                              {"--colour", "red"},
                              2,
                              "tazu: unknown option '--colour'\nTry 'tazu --help'"},
                    PrintCase{"BadAutostart", {"--autostart", "maybe"}, 2, "'on' or 'off'"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// The file beside the program is good; the one named has margins that
// cannot fit, which only a read of that file can report.
TEST_F(DesktopTest, SettingsOptionReadsTheNamedFile) {
  char pattern[] = "/tmp/tazu-settings-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string other = std::string(pattern) + "/other settings.ini";
  std::ofstream(other) << "[Setup]\nTop Margin=5000\n";
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  run.arguments = {"--settings", other};
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, kSlowestTimer}));
  const XId box = WaitForBox();
  EXPECT_NE(box, 0u) << run.Output();
  if (box != 0) {
    EXPECT_EQ(BoxText(box), "Invalid Margin Values !");
  }
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

// Started together, two cats draw their start places from seeds of their
// own: with one seed a second they would stand on the same spot.
TEST_F(DesktopTest, TwoCatsStartedTogetherStandApart) {
  ASSERT_TRUE(StartDesktop());
  TazuRun first;
  TazuRun second;
  ASSERT_TRUE(first.Start(desktop, {1, 0, 0, 0, 0, kSlowestTimer}));
  ASSERT_TRUE(second.Start(desktop, {1, 0, 0, 0, 0, kSlowestTimer}));
  std::vector<XId> cats;
  ASSERT_TRUE(WaitUntil(
      [&] {
        cats.clear();
        for (XId window : FindWindowsTitled(desktop, "Tazu")) {
          if (IsShown(desktop, window)) cats.push_back(window);
        }
        return cats.size() == 2;
      },
      10s))
      << first.Output() << second.Output();
  const ScreenRect one = WindowRect(desktop, cats[0]);
  const ScreenRect other = WindowRect(desktop, cats[1]);
  EXPECT_TRUE(one.x != other.x || one.y != other.y) << one.x << "," << one.y;
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class EndSignalTest : public DialogsTest, public testing::WithParamInterface<SignalCase> {};

// With the Options dialog open and a value changed in it, the signal ends
// the program with 0; nothing is saved.
TEST_P(EndSignalTest, ClosesTheCatAndItsDialogAndEndsWithZero) {
  const std::string settings = SettingsText({1, 0, 0, 0, 0, kSlowestTimer});
  StartCatWithFile(settings);
  const XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  FocusDialog(dialog);
  Type("9");
  ASSERT_EQ(kill(run.process.pid, GetParam().signal), 0);
  ASSERT_TRUE(run.Ended(5s)) << "the signal did not end the program";
  EXPECT_EQ(run.process.exit_code, 0) << run.Output();
  EXPECT_TRUE(WaitDestroyed(cat));
  EXPECT_TRUE(WaitDestroyed(dialog));
  EXPECT_EQ(ReadFile(SettingsPath()), settings);
}

// The desktop's request to close a window (WM_DELETE_WINDOW, which reaches
// the program as WM_CLOSE) ends it the same way, on both platforms.
TEST_F(DialogsTest, AskedToCloseTheCatClosesItsDialogAndEndsWithZero) {
  const std::string settings = SettingsText({1, 0, 0, 0, 0, kSlowestTimer});
  StartCatWithFile(settings);
  const XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = cat;
  event.xclient.message_type = XInternAtom(desktop.display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(desktop.display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(desktop.display, cat, False, NoEventMask, &event);
  Flush(desktop);
  ASSERT_TRUE(run.Ended(5s)) << "the request did not end the program";
  EXPECT_EQ(run.process.exit_code, 0) << run.Output();
  EXPECT_TRUE(WaitDestroyed(dialog));
  EXPECT_EQ(ReadFile(SettingsPath()), settings);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         testing::Values(SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"Interrupt", SIGINT},
                                         SignalCase{"HangUp", SIGHUP}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
