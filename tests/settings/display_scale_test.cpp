// The cat's scale: from the desktop's dpi, or from the Scale key.
#include "settings/display_scale.h"

#include <gtest/gtest.h>

#include "settings_fixture.h"

namespace {

// The scale is the dpi divided by 96, rounded to the nearest step and held between 1 and 4. At 143
// it is still 1 and at 144, which is 1.5 * 96, it becomes 2; 1000 stops at 4.
TEST(ScaleForDpiTest, OneStepEveryNinetySixDpiFromOneAndAHalfTimesTheUsual) {
  const struct {
    int32_t dpi;
    int32_t scale;
  } cases[] = {{0, 1},   {72, 1},  {96, 1},  {143, 1}, {144, 2}, {192, 2},  {239, 2},
               {240, 3}, {288, 3}, {335, 3}, {336, 4}, {384, 4}, {1000, 4}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

// A key outside 1 to 4 is ignored, not clamped: 5 at 192 dpi gives 2, the same as key 0, and not
// 4.
TEST(ChooseScaleTest, AKeyOfOneToFourWinsAnythingElseLeavesItToTheDpi) {
  const struct {
    int32_t key;
    int32_t dpi;
    int32_t scale;
  } cases[] = {{0, 96, 1}, {0, 192, 2}, {1, 192, 1},  {2, 96, 2},  {3, 96, 3},
               {4, 96, 4}, {5, 192, 2}, {-1, 192, 2}, {-2, 96, 1}, {100, 288, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseScale(c.key, c.dpi), c.scale) << "key " << c.key << ", " << c.dpi << " dpi";
  }
}

class ScaleKeyTest : public SettingsFileTest {};

// A value that is no number reads as 0, as an absent key does: automatic.
TEST_F(ScaleKeyTest, ReadsTheKeyOfSetupAndZeroWhenAbsentOrNoNumber) {
  const struct {
    const char* text;
    int32_t key;
  } cases[] = {{"[Setup]\nScale=3\n", 3}, {"[Setup]\nscale = 2\n", 2},
               {"[Setup]\nMode=1\n", 0},  {"[Setup]\nScale=big\n", 0},
               {"[Other]\nScale=2\n", 0}, {"[Setup]\nScale=-1\n", -1}};
  for (const auto& c : cases) {
    WriteFileBytes(path, c.text);
    EXPECT_EQ(ReadScaleKey(), c.key) << c.text;
  }
}

TEST_F(ScaleKeyTest, ASaveOfTheSixValuesKeepsTheKey) {
  WriteFileBytes(path, "[Setup]\nMode=2\nScale=3\n");
  ReadSettings();
  saved_settings.timer = 90;
  ASSERT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadScaleKey(), 3);
  // Reading the file again shows that the new timer was really written, so the key did not survive
  // merely because the save did nothing.
  ReadSettings();
  EXPECT_EQ(active_settings.timer, 90);
}

}  // namespace
