// The Options dialog's checks of OK, without a window: which texts are good
// numbers, which complaint comes first, and which mode is chosen.
#include "dialogs/options_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/script_fixture.h"

namespace {

// One text and its expected reading; value is compared only when good is 1.
struct EntryCase {
  const char* text;
  int good;
  int32_t value;
};

class FourDigitsTest : public testing::TestWithParam<EntryCase> {};

TEST_P(FourDigitsTest, ReadsOnlyFourDigitsAfterTrimming) {
  const EntryCase& entry = GetParam();
  char text[kEntryBufferSize];
  std::snprintf(text, sizeof text, "%s", entry.text);
  // No accepted text gives -1, so a success that stored nothing would show.
  int32_t value = -1;
  EXPECT_EQ(ReadFourDigits(text, &value), entry.good) << '"' << entry.text << '"';
  if (entry.good) {
    EXPECT_EQ(value, entry.value);
  }
}

// The limit is on the digits and not on the value: 0007 reads as 7, while 00007 is refused. Blanks
// are dropped at the ends only, so "1 2" fails. The last text is a byte outside ASCII, which is
// negative where char is signed, and it must not pass as a digit.
INSTANTIATE_TEST_SUITE_P(Entries, FourDigitsTest,
                         testing::Values(EntryCase{"25", 1, 25}, EntryCase{"  25\t ", 1, 25},
                                         EntryCase{"0", 1, 0}, EntryCase{"0007", 1, 7},
                                         EntryCase{"9999", 1, 9999}, EntryCase{"00007", 0, 0},
                                         EntryCase{"10000", 0, 0}, EntryCase{"+5", 0, 0},
                                         EntryCase{"-5", 0, 0}, EntryCase{"1a", 0, 0},
                                         EntryCase{"1 2", 0, 0}, EntryCase{"   ", 0, 0},
                                         EntryCase{"", 0, 0}, EntryCase{"\xb2", 0, 0}));

// Runs the check on entries filled in directly, with no dialog. The saved settings matter only for
// the mode when no button is checked, and chosen starts zeroed so that a test can see whether it
// was written.
class OptionsEntriesTest : public testing::Test {
 protected:
  OptionsEntries entries{};
  Settings saved = {RegionCache, {1, 2, 3, 4}, 150};
  Settings chosen = {};

  // The screen's size sets how much the margins may add up to.
  void SetUp() override { SetStartupInputs(1024, 768); }
  // Margins in the boxes' order: top, bottom, left, right.
  void Type(const char* top, const char* bottom, const char* left, const char* right,
            const char* speed) {
    const char* margins[kMarginEntryCount] = {top, bottom, left, right};
    for (int entry = 0; entry < kMarginEntryCount; ++entry) {
      std::snprintf(entries.margins[entry], kEntryBufferSize, "%s", margins[entry]);
    }
    std::snprintf(entries.speed, kEntryBufferSize, "%s", speed);
  }
  // Turns the null that means no problem into an empty string, so that the result compares as
  // text.
  std::string Check() {
    const char* problem = CheckOptionsEntries(entries, saved, &chosen);
    return problem != nullptr ? problem : "";
  }
};

TEST_F(OptionsEntriesTest, GoodEntriesGiveAllSixValues) {
  // The four margins differ, so two of them swapped on the way would show. 0010 is 10, the lowest
  // speed allowed.
  Type(" 10", "20 ", "30", "40", "0010");
  entries.checked = {false, false, true};
  EXPECT_EQ(Check(), "");
  EXPECT_EQ(chosen.margins.top, 10);
  EXPECT_EQ(chosen.margins.bottom, 20);
  EXPECT_EQ(chosen.margins.left, 30);
  EXPECT_EQ(chosen.margins.right, 40);
  EXPECT_EQ(chosen.timer, 10);
  EXPECT_EQ(chosen.mode, Composite);
}

struct CheckCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits, without
  // spaces.
  const char* name;
  const char* margins[kMarginEntryCount];  // top, bottom, left, right
  const char* speed;
  const char* problem;  // "" when all pass
};

class OptionsCheckOrderTest : public OptionsEntriesTest,
                              public testing::WithParamInterface<CheckCase> {};

// The order is margin texts, then their sums, then the speed. 500 + 475 = 975 is one more than 974
// and is reported even though the speed is bad too, while 500 + 474 fills the width exactly and
// passes. Top and bottom share 718, so 359 + 360 = 719 is too tall.
TEST_P(OptionsCheckOrderTest, ReportsTheFirstFailingCheck) {
  const CheckCase& check = GetParam();
  Type(check.margins[0], check.margins[1], check.margins[2], check.margins[3], check.speed);
  // A failed check must leave chosen untouched, so that a caller cannot pick up half of the
  // values.
  const Settings before = chosen;
  EXPECT_EQ(Check(), check.problem);
  if (*check.problem != '\0') {
    EXPECT_FALSE(SettingsDiffer(chosen, before));
  }
}

// The screen is 1024 by 768 with the 50-pixel frame: 974 and 718 to share.
INSTANTIATE_TEST_SUITE_P(
    Checks, OptionsCheckOrderTest,
    testing::Values(
        CheckCase{"AllGood", {"0", "0", "0", "0"}, "150", ""},
        CheckCase{"BadTop", {"x", "0", "0", "0"}, "150", kBadMarginText},
        CheckCase{"BadRightOnly", {"0", "0", "0", "-1"}, "150", kBadMarginText},
        CheckCase{"EmptyMargin", {"0", "", "0", "0"}, "150", kBadMarginText},
        CheckCase{"BadMarginAndSpeed", {"0", "0", " ", "0"}, "9", kBadMarginText},
        CheckCase{"TooLargeAndBadSpeed", {"0", "0", "500", "475"}, "abc", kMarginTooLargeText},
        CheckCase{"SidesExactlyFill", {"0", "0", "500", "474"}, "150", ""},
        CheckCase{"TooTall", {"359", "360", "0", "0"}, "150", kMarginTooLargeText},
        CheckCase{"Speed9", {"0", "0", "0", "0"}, "9", kBadSpeedText},
        CheckCase{"Speed10", {"0", "0", "0", "0"}, "10", ""},
        CheckCase{"Speed1000", {"0", "0", "0", "0"}, "1000", ""},
        CheckCase{"Speed1001", {"0", "0", "0", "0"}, "1001", kBadSpeedText},
        CheckCase{"Speed01000", {"0", "0", "0", "0"}, "01000", kBadSpeedText},
        CheckCase{"EmptySpeed", {"0", "0", "0", "0"}, "", kBadSpeedText},
        CheckCase{"BlankSpeed", {"0", "0", "0", "0"}, "  ", kBadSpeedText}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The check states of the three buttons, the mode saved before and the mode that must come out.
struct ModeCase {
  std::array<bool, kModeButtonCount> checked;  // 1000, 1001, 1006
  int32_t saved_mode;
  int32_t mode;
};

class ChosenModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ChosenModeTest, ALaterButtonWinsAndNoneKeepsTheSavedMode) {
  EXPECT_EQ(ChosenMode(GetParam().checked, GetParam().saved_mode), GetParam().mode);
}

// Two buttons checked together fix the precedence: 1001 wins over 1000, and 1006 over 1000. In the
// rows with a button checked the saved mode differs from the expected one, so returning the saved
// mode by mistake would fail. With none checked, even the unknown mode 7 is kept.
INSTANTIATE_TEST_SUITE_P(Buttons, ChosenModeTest,
                         testing::Values(ModeCase{{true, false, false}, 0, RegionCache},
                                         ModeCase{{false, true, false}, 0, RegionOnDemand},
                                         ModeCase{{false, false, true}, 1, Composite},
                                         ModeCase{{true, true, false}, 0, RegionOnDemand},
                                         ModeCase{{true, false, true}, 2, Composite},
                                         ModeCase{{false, false, false}, 7, 7}));

TEST(SettingsDifferTest, AnyOneOfTheSixValuesCounts) {
  const Settings base = {RegionCache, {1, 2, 3, 4}, 150};
  EXPECT_FALSE(SettingsDiffer(base, base));
  // Six copies, each changed in a single value, so a comparison that forgot one value fails for
  // that copy. The base margins are not zero, which makes 0 a change, and the timer differs by
  // just 1.
  Settings changed[6] = {base, base, base, base, base, base};
  changed[0].mode = Composite;
  changed[1].margins.top = 0;
  changed[2].margins.left = 0;
  changed[3].margins.bottom = 0;
  changed[4].margins.right = 0;
  changed[5].timer = 151;
  for (const Settings& other : changed) EXPECT_TRUE(SettingsDiffer(base, other));
}

}  // namespace
