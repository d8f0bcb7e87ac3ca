/*
 * Writes single cells into a copy of the built-in script, loads the text and checks either the
 * model it yields or the exact error message. Most tests change `script` or a fresh
 * `EditableScript`, call `LoadScriptText` and read the result through `animation_context`, which
 * is null after a failed load. Screen size, margins, scale and random state are globals that the
 * loader reads, so they must be set before the load. Recorded boxes pile up until cleared, which
 * is why loops that compare messages clear them for each case.
 */
#include "script/script_loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/random_source.h"
#include "base/shared_state.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

// One cell of action 8 written into the built-in script, and the value the
// loader reads from it.
struct CellCase {
  const char* ActionRow::*column;
  const char* cell;
  int32_t Action::*field;
  int32_t value;
};

class LoaderTest : public ::testing::Test {
 protected:
  // Nothing is loaded here, so a test can still edit the script or change the inputs first.
  void SetUp() override {
    SetStartupInputs();
    ClearRecordedBoxes();
  }
  // Also runs after tests that have freed the script themselves or whose load failed; releasing
  // twice does nothing.
  void TearDown() override { FreeScript(); }

  // Edits to `script` stay from one load to the next within a test, so a loop that uses it
  // overwrites the same cell each time.
  int Load() { return LoadScriptText(script.Text()); }
  const Action& ActionNumber(int k) { return animation_context->actions[k - 1]; }
  // Each case gets a fresh script, so no two edited cells are ever combined. The startup inputs
  // are left as the caller set them, which lets the same helper run at another scale.
  void ExpectCellsRead(std::span<const CellCase> cases) {
    for (const CellCase& c : cases) {
      EditableScript edited;
      edited.Row(8).*c.column = c.cell;
      ASSERT_EQ(LoadScriptText(edited.Text()), 1) << c.cell;
      EXPECT_EQ(ActionNumber(8).*c.field, c.value) << c.cell;
      FreeScript();
    }
  }
  // An empty string stands for no box at all, so a missing message fails a comparison instead of
  // reading past an empty list.
  std::string LastMessage() {
    return RecordedBoxes().empty() ? std::string() : RecordedBoxes().back().text;
  }
  // Copies the frames with their signs, a negative number being a mirrored image.
  std::vector<int16_t> Frames(int k) {
    const Action& action = ActionNumber(k);
    return {action.images, action.images + action.image_count};
  }

  EditableScript script;
};

// Stored positions count from 0 while script numbers start at 1, so `current_action` 0 is action
// 1. The dialog tick is 150 * 3 / 2 = 225.
TEST_F(LoaderTest, BuiltInScriptLoadsIntoItsInitialState) {
  random_state = 7;
  ASSERT_EQ(Load(), 1);
  const AnimationContext& c = *animation_context;
  EXPECT_EQ(c.image_count, 170);
  EXPECT_EQ(c.action_count, 101);
  EXPECT_EQ(c.dialog_action_count, 62);
  EXPECT_EQ(c.start_action, 1);
  EXPECT_EQ(c.tick_ms, 150u);
  EXPECT_EQ(c.dialog_tick_ms, 225);
  EXPECT_EQ(c.frame_width, 50);
  EXPECT_EQ(c.current_action, 0);
  EXPECT_EQ(c.frame_index, 0);
  EXPECT_EQ(c.mirrored, 0);
  EXPECT_EQ(c.repeat_count, 0);
  // An unused history slot holds -1, which is no action index, and 2, which is neither mirrored
  // nor unmirrored.
  for (int i = 0; i < kHistoryLength; ++i) {
    EXPECT_EQ(c.history_action[i], -1);
    EXPECT_EQ(c.history_mirrored[i], 2);
  }
  EXPECT_EQ(c.x, c.start_x);
  EXPECT_EQ(c.y, c.start_y);
  EXPECT_EQ(window_x, c.x);
  EXPECT_EQ(window_y, c.y);
  EXPECT_EQ(current_image, 0);  // action 1 starts on image 1
  EXPECT_EQ(current_mirrored, 0);
}

// The x draw comes before the y draw. Of the four margins, x uses the second and fourth and y the
// first and third, which leaves spans of 914 and 678.
TEST_F(LoaderTest, StartPositionTakesTheFirstTwoDraws) {
  SetStartupInputs(1024, 768, {10, 20, 30, 40});
  random_state = 12345;
  SeedRandom(12345);
  int32_t rx = DrawRandom();
  int32_t ry = DrawRandom();
  // Seeding again rewinds the generator, so the load takes the same two draws that were just read
  // for the expected values.
  SeedRandom(12345);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(animation_context->start_x, 20 + rx % (1024 - 50 - 20 - 40));
  EXPECT_EQ(animation_context->start_y, 10 + ry % (768 - 50 - 10 - 30));
}

// The home work area of a monitor right of the primary, below a panel.
TEST_F(LoaderTest, StartPositionLiesInTheWorkArea) {
  SetStartupInputs(640, 455, {10, 20, 30, 40});
  screen_left = 1280;
  screen_top = 25;
  SeedRandom(12345);
  int32_t rx = DrawRandom();
  int32_t ry = DrawRandom();
  SeedRandom(12345);
  ASSERT_EQ(Load(), 1);
  // The work area's origin is added outside the remainder. The x span is 640 - 50 - 20 - 40 = 530,
  // so the start lies between 1300 and 1829.
  EXPECT_EQ(animation_context->start_x, 1280 + 20 + rx % (640 - 50 - 20 - 40));
  EXPECT_EQ(animation_context->start_y, 25 + 10 + ry % (455 - 50 - 10 - 30));
}

TEST_F(LoaderTest, NarrowScreenTakesNoDrawForX) {
  SetStartupInputs(60, 768, {0, 6, 0, 5});  // span_x = 60 - 50 - 11 < 0
  SeedRandom(99);
  int32_t first = DrawRandom();
  SeedRandom(99);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(animation_context->start_x, 6);
  // The first draw goes to y, which proves that x took none. With a span of -1 the start simply
  // stays at the left margin, 6.
  EXPECT_EQ(animation_context->start_y, first % (768 - 50));
}

// Halves are dropped, so 101 gives 151 and 1 gives 1. The largest timer would overflow when
// multiplied by three and is held at INT32_MAX.
TEST_F(LoaderTest, DialogTickIsThreeHalvesOfTheTimerWithoutOverflow) {
  const struct {
    int32_t timer;
    int32_t dialog_tick;
  } cases[] = {{150, 225}, {101, 151}, {1, 1}, {INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SetStartupInputs(1024, 768, {0, 0, 0, 0}, c.timer);
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(animation_context->dialog_tick_ms, c.dialog_tick) << c.timer;
    FreeScript();
  }
}

// Empty items are skipped, blanks around an item are trimmed, and r in either case negates the
// number, even with a blank after it. The built-in script has 170 images, so 170 is the highest
// number accepted.
TEST_F(LoaderTest, ImageItems) {
  const struct {
    const char* cell;
    std::vector<int16_t> frames;
  } cases[] = {
      {"1,,2", {1, 2}}, {" r3", {-3}},  {"R5", {-5}},     {"r5", {-5}},          {"r16", {-16}},
      {",,7,", {7}},    {"170", {170}}, {"r170", {-170}}, {" 4 , r 9", {4, -9}},
  };
  for (const auto& c : cases) {
    script.Row(3).images = c.cell;
    ASSERT_EQ(Load(), 1) << c.cell;
    EXPECT_EQ(Frames(3), c.frames) << c.cell;
    FreeScript();
  }
}

// A cell without any item gets the "Not define" message; an item that is no number from 1 to 170
// gets the other. Negating the value of "r-2147483648" would overflow 32 bits, so it has to be
// refused as well.
TEST_F(LoaderTest, BadImageCellsFail) {
  const struct {
    const char* cell;
    const char* message;
  } cases[] = {
      {"0", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"171", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"1,r171", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"x", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"70000", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"r-2147483648", "** ERROR : Invalid image no. for animation action : 3 ..."},
      {"", "** ERROR : Not define images for animation action : 3 ..."},
      {" , ", "** ERROR : Not define images for animation action : 3 ..."},
  };
  for (const auto& c : cases) {
    ClearRecordedBoxes();
    script.Row(3).images = c.cell;
    EXPECT_EQ(Load(), 0) << c.cell;
    EXPECT_EQ(RecordedTexts(), std::vector<std::string>{c.message}) << c.cell;
    // A failed load leaves no half-built model behind, so the next case can load at once.
    EXPECT_EQ(animation_context, nullptr);
  }
}

// Percentages are kept in tenths: 8 becomes 80 and 92 becomes 920. The r prefix sets `flip` here
// and leaves the action number positive, unlike in an image list.
TEST_F(LoaderTest, ChoiceItemsAreStoredTimesTen) {
  script.Row(3).next = "r8-8, 2-92";
  ASSERT_EQ(Load(), 1);
  const Action& a = ActionNumber(3);
  ASSERT_EQ(a.next_count, 2);
  EXPECT_EQ(a.next[0].flip, 1);
  EXPECT_EQ(a.next[0].action, 8);
  EXPECT_EQ(a.next[0].ratio, 80);
  EXPECT_EQ(a.next[1].flip, 0);
  EXPECT_EQ(a.next[1].action, 2);
  EXPECT_EQ(a.next[1].ratio, 920);
  EXPECT_EQ(a.next[0].excluded, 0);
}

// Action and ratio must both be positive, and the action at most 101. A blank item between commas
// is a syntax error, while a cell of only blanks and commas is reported as an invalid list. The
// messages print the 16-bit values: 6554 * 10 = 65540 shows as 4, and 65538 shows as action 2, yet
// both are refused because the check looks at the full value.
TEST_F(LoaderTest, BadChoiceListsFail) {
  const struct {
    const char* cell;
    const char* message;
  } cases[] = {
      {"5-0", "** ERROR : For action 3, invalid ratio 0, or next action 5"},
      {"102-10", "** ERROR : For action 3, invalid ratio 100, or next action 102"},
      {"0-10", "** ERROR : For action 3, invalid ratio 100, or next action 0"},
      {"5 - 70", "** ERROR : For action 3, syntax error for dislike action : 5 - 70"},
      {"*5-10", "** ERROR : For action 3, syntax error for dislike action : *5-10"},
      {"5-10:3", "** ERROR : For action 3, syntax error for dislike action : 5-10:3"},
      {"5-1-0", "** ERROR : For action 3, syntax error for dislike action : 5-1-0"},
      {"+5-10", "** ERROR : For action 3, syntax error for dislike action : +5-10"},
      {"5", "** ERROR : For action 3, syntax error for dislike action : 5"},
      {"r-10", "** ERROR : For action 3, syntax error for dislike action : r-10"},
      {"2-50, ,2-50", "** ERROR : For action 3, syntax error for dislike action : "},
      {"", "** ERROR : Invalid next action list syntax for action 3"},
      {" , ", "** ERROR : Invalid next action list syntax for action 3"},
      // Values that do not fit the 16-bit fields never wrap into valid ones.
      {"2-6554", "** ERROR : For action 3, invalid ratio 4, or next action 2"},
      {"2-3277", "** ERROR : For action 3, invalid ratio -32766, or next action 2"},
      {"65538-100", "** ERROR : For action 3, invalid ratio 1000, or next action 2"},
      {"4294967298-100", "** ERROR : For action 3, invalid ratio 1000, or next action -1"},
  };
  for (const auto& c : cases) {
    ClearRecordedBoxes();
    script.Row(3).next = c.cell;
    EXPECT_EQ(Load(), 0) << c.cell;
    EXPECT_EQ(RecordedTexts(), std::vector<std::string>{c.message}) << c.cell;
  }
}

// A truly empty bound cell is allowed and gives a null list with count 0. A cell with characters
// but no item is an error. The next list has no such allowance: there an empty cell fails too.
TEST_F(LoaderTest, EmptyBoundCellMeansNoListButBlanksAreAnError) {
  script.Row(3).dislike = "";
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(ActionNumber(3).x_bound_count, 0);
  EXPECT_EQ(ActionNumber(3).x_bound, nullptr);
  EXPECT_EQ(ActionNumber(3).dislike, nullptr);
  FreeScript();

  script.Row(5).x_bound = " , ";
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(LastMessage(), "** ERROR : Invalid next action list syntax for action 5");
}

// No prefix gives flip mode 0, r gives 1 and * gives 2, both for the action and for the previous
// action after the colon. An empty or zero previous action means none. The level is stored as
// written, not times ten as ratios are.
TEST_F(LoaderTest, DislikeItems) {
  const struct {
    const char* cell;
    int16_t action;
    uint8_t flip_mode;
    int16_t level;
    int16_t after_action;
    uint8_t after_flip_mode;
  } cases[] = {
      {"*10-20", 10, 2, 20, 0, 0},   {"4-20:4", 4, 0, 20, 4, 0}, {"4-20:", 4, 0, 20, 0, 0},
      {"4-20:r25", 4, 0, 20, 25, 1}, {"R7-3:*2", 7, 1, 3, 2, 2}, {"4-20:0", 4, 0, 20, 0, 0},
  };
  for (const auto& c : cases) {
    script.Row(3).dislike = c.cell;
    ASSERT_EQ(Load(), 1) << c.cell;
    const Action& a = ActionNumber(3);
    ASSERT_EQ(a.dislike_count, 1) << c.cell;
    const DislikeRule& r = a.dislike[0];
    EXPECT_EQ(r.action, c.action) << c.cell;
    EXPECT_EQ(r.flip_mode, c.flip_mode) << c.cell;
    EXPECT_EQ(r.level, c.level) << c.cell;
    EXPECT_EQ(r.after_action, c.after_action) << c.cell;
    EXPECT_EQ(r.after_flip_mode, c.after_flip_mode) << c.cell;
    FreeScript();
  }
  // Unlike a bound cell, a dislike cell of blanks and commas counts as no list.
  script.Row(3).dislike = " , ";
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(ActionNumber(3).dislike_count, 0);
  EXPECT_EQ(ActionNumber(3).dislike, nullptr);
}

// A previous action out of range is reported with the rule's own action, so "4-5:102" names action
// 4. Nothing after the colon is fine, but a lone r there is a syntax error. Level 65537 is printed
// as 1 in 16 bits and is still refused.
TEST_F(LoaderTest, BadDislikeListsFail) {
  const struct {
    const char* cell;
    const char* message;
  } cases[] = {
      {"4-0", "** ERROR : For action 3, invalid level 0, or dislike action 4"},
      {"0-5", "** ERROR : For action 3, invalid level 5, or dislike action 0"},
      {"102-5", "** ERROR : For action 3, invalid level 5, or dislike action 102"},
      {"4-5:102", "** ERROR : For action 3, invalid level 5, or dislike action 4"},
      {"4-65537", "** ERROR : For action 3, invalid level 1, or dislike action 4"},
      {"4-20:r", "** ERROR : For action 3, syntax error for dislike action : 4-20:r"},
      {"4-x", "** ERROR : For action 3, syntax error for dislike action : 4-x"},
      {"4", "** ERROR : For action 3, syntax error for dislike action : 4"},
      {"*-5", "** ERROR : For action 3, syntax error for dislike action : *-5"},
      {"4-5:6:7", "** ERROR : For action 3, syntax error for dislike action : 4-5:6:7"},
  };
  for (const auto& c : cases) {
    ClearRecordedBoxes();
    script.Row(3).dislike = c.cell;
    EXPECT_EQ(Load(), 0) << c.cell;
    EXPECT_EQ(RecordedTexts(), std::vector<std::string>{c.message}) << c.cell;
  }
}

// A bad value in these columns becomes 0 and the script still loads. Steps and rooms must stay
// below half the screen, 1024 / 2 = 512 across and 768 / 2 = 384 down. Blanks are not trimmed and
// a plus sign is not accepted. 4294967301 is 2^32 + 5 and must not wrap to 5, and 300000000 * 10
// would not fit 32 bits. For drag and release actions, r stores the number negated.
TEST_F(LoaderTest, SingleValueColumns) {
  const CellCase cases[] = {
      {&ActionRow::step_x, "-5", &Action::step_x, -5},
      {&ActionRow::step_x, " -5", &Action::step_x, 0},
      {&ActionRow::step_x, "+5", &Action::step_x, 0},
      {&ActionRow::step_x, "5px", &Action::step_x, 0},
      {&ActionRow::step_x, "512", &Action::step_x, 0},
      {&ActionRow::step_x, "511", &Action::step_x, 511},
      {&ActionRow::step_x, "-", &Action::step_x, 0},
      {&ActionRow::step_x, "4294967301", &Action::step_x, 0},
      {&ActionRow::step_y, "383", &Action::step_y, 383},
      {&ActionRow::step_y, "384", &Action::step_y, 0},
      {&ActionRow::room_x, "-511", &Action::room_x, -511},
      {&ActionRow::room_y, "-384", &Action::room_y, 0},
      {&ActionRow::same_ratio, "12", &Action::same_ratio, 120},
      {&ActionRow::same_ratio, "1.5", &Action::same_ratio, 0},
      {&ActionRow::same_ratio, "-1", &Action::same_ratio, 0},
      {&ActionRow::same_ratio, "300000000", &Action::same_ratio, 0},
      {&ActionRow::drag_action, "r102", &Action::drag_action, 0},
      {&ActionRow::drag_action, "0", &Action::drag_action, 0},
      {&ActionRow::drag_action, "r0", &Action::drag_action, 0},
      {&ActionRow::drag_action, "R101", &Action::drag_action, -101},
      {&ActionRow::drag_action, "57", &Action::drag_action, 57},
      {&ActionRow::release_action, "r2", &Action::release_action, -2},
      {&ActionRow::release_action, " 2", &Action::release_action, 0},
  };
  ExpectCellsRead(cases);
}

// At scale 2 a screen twice as large holds as many sheet pixels as the
// usual one: the steps and rooms keep the same bounds.
TEST_F(LoaderTest, AtScaleTwoStepsAreBoundedByHalfTheScreenInSheetPixels) {
  SetStartupInputs(2048, 1536);
  // The bound is taken in sheet pixels: 2048 / 2 / 2 = 512 and 1536 / 2 / 2 = 384. Scale and frame
  // size are set before the loads because the loader reads them.
  display_scale = 2;
  frame_width = frame_height = 100;
  const CellCase cases[] = {
      {&ActionRow::step_x, "511", &Action::step_x, 511},
      {&ActionRow::step_x, "512", &Action::step_x, 0},
      {&ActionRow::room_y, "383", &Action::room_y, 383},
      {&ActionRow::room_y, "384", &Action::room_y, 0},
  };
  ExpectCellsRead(cases);
  SetStartupInputs();
}

// After a bad cell the remaining cells of the same action are still parsed, and one box shows the
// last error. The pairs also fix the parsing order: images before next, next before y_bound, and
// x_bound before dislike.
TEST_F(LoaderTest, LaterErrorOfAnActionReplacesEarlierOnes) {
  const struct {
    const char* ActionRow::*first;
    const char* first_cell;
    const char* ActionRow::*second;
    const char* second_cell;
    const char* message;
  } cases[] = {
      {&ActionRow::images, "999", &ActionRow::next, "",
       "** ERROR : Invalid next action list syntax for action 8"},
      {&ActionRow::x_bound, ",", &ActionRow::dislike, "x",
       "** ERROR : For action 8, syntax error for dislike action : x"},
      {&ActionRow::next, "1-5-5", &ActionRow::y_bound, "1-0",
       "** ERROR : For action 8, invalid ratio 0, or next action 1"},
  };
  for (const auto& c : cases) {
    ClearRecordedBoxes();
    EditableScript edited;
    edited.Row(8).*c.first = c.first_cell;
    edited.Row(8).*c.second = c.second_cell;
    EXPECT_EQ(LoadScriptText(edited.Text()), 0);
    EXPECT_EQ(RecordedTexts(), std::vector<std::string>{c.message});
  }
}

// Loading stops after action 7, so the missing images of action 9 are not reported.
TEST_F(LoaderTest, OnlyTheFirstFailingActionIsReported) {
  script.Row(7).next = "";
  script.Row(9).images = "";
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(RecordedTexts(),
            std::vector<std::string>{"** ERROR : Invalid next action list syntax for action 7"});
}

// Missing images are the exception to the last error winning: the bad dislike cell of the same
// action is not looked at.
TEST_F(LoaderTest, MissingImagesEndTheActionAtOnce) {
  script.Row(7).images = "";
  script.Row(7).dislike = "bad";
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(LastMessage(), "** ERROR : Not define images for animation action : 7 ...");
}

// The checker's warnings come before the dialog rows are read, so a sum of 99 * 10 = 990 is
// reported first. Row index 9 is dialog action 10.
TEST_F(LoaderTest, BadDialogRowIsReportedAfterTheWarnings) {
  script.Row(3).next = "1-99";  // a warning first
  script.dialog_images[9] = "1,0";
  EXPECT_EQ(Load(), 0);
  std::vector<std::string> texts = RecordedTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "** Sum of ratio for action:3 = 990");
  EXPECT_EQ(texts.back(), "** ERROR : Invalid image no. for dialog animation action : 10 ...");
  EXPECT_EQ(animation_context, nullptr);
  FreeScript();  // a second release does nothing
  EXPECT_EQ(animation_context, nullptr);
}

// Dialog rows follow the same item rules as action images. Index 61 is the last of the 62 rows, so
// the message names action 62.
TEST_F(LoaderTest, DialogRows) {
  script.dialog_images[0] = " r3, 170 ";
  ASSERT_EQ(Load(), 1);
  const DialogAction& d = animation_context->dialog_actions[0];
  ASSERT_EQ(d.image_count, 2);
  EXPECT_EQ(d.images[0], -3);
  EXPECT_EQ(d.images[1], 170);
  FreeScript();

  script.dialog_images[61] = ",";
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(LastMessage(), "** ERROR : Not define images for dialog animation action : 62 ...");
}

// The list has 35 entries and sums to 1750 instead of 1000, which is only a warning, so the load
// succeeds. `weights` needs a slot for each entry of the longest list, hence the write to index
// 34.
TEST_F(LoaderTest, WeightsFitTheLongestList) {
  script.Row(3).next =
      "1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,"
      "1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5,1-5";
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(ActionNumber(3).next_count, 35);
  // ASan reports any write past the array's end.
  animation_context->weights[34] = 1;
}

// Without their padding, the second and third cells would be valid; their length alone gets them
// refused. Messages are cut to 80 characters: the text before the item takes 59, which leaves 21
// of its digits.
TEST_F(LoaderTest, OverlongTextIsRejectedAndMessagesStayShort) {
  std::string item(100, '1');
  item += "-5";
  std::string long_cell(200, ',');
  long_cell += "1-100";
  const struct {
    const char* ActionRow::*column;
    std::string cell;
    std::string message;
  } cases[] = {
      {&ActionRow::next, item,
       "** ERROR : For action 3, syntax error for dislike action : " + item},
      {&ActionRow::next, long_cell, "** ERROR : Invalid next action list syntax for action 3"},
      {&ActionRow::images, std::string(200, ' ') + "1",
       "** ERROR : Invalid image no. for animation action : 3 ..."},
  };
  for (const auto& c : cases) {
    ClearRecordedBoxes();
    EditableScript edited;
    // The row keeps only a pointer, so the string it points to must live until the text has been
    // built. The case table owns it.
    edited.Row(3).*c.column = c.cell.c_str();
    EXPECT_EQ(LoadScriptText(edited.Text()), 0);
    ASSERT_EQ(RecordedTexts().size(), 1u);
    EXPECT_LE(LastMessage().size(), 80u);
    EXPECT_EQ(LastMessage(), c.message.substr(0, 80));
  }
}

}  // namespace
