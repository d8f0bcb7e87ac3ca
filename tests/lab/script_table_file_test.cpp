/*
 * Checks the tab-separated script table in both directions: bytes parsed into cells, and a script
 * formatted back into bytes. The parsing tests start from PlainLines, which has exactly the line
 * counts the parser demands, change a few lines, glue them together with Join and look at the
 * cells or at the reported line and message. The formatting tests parse what was written and
 * compare the cells. The last one also runs both texts through the script loader and compares
 * plain copies of the resulting model. The loader leaves its result in a global, so each load must
 * be copied and freed before the next.
 */
#include "script/script_table_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>

#include "base/random_source.h"
#include "lab/lab_test_helpers.h"
#include "script/script_loader.h"
#include "support/recorded_boxes.h"

namespace {

// Action lines with images and next set and ten empty fields.
std::string ActionLine(std::string_view images = "1") {
  // Each of the ten trailing tabs opens one more empty field, so with images and next the line has
  // the 12 fields an A line must have.
  return "A\t" + std::string(images) + "\t1-100" + std::string(10, '\t');
}

// 101 action lines (lines 1 to 101), then 62 dialog lines (102 to 163).
std::vector<std::string> PlainLines() {
  std::vector<std::string> lines;
  for (int k = 0; k < kActionCount; ++k) lines.push_back(ActionLine());
  for (int k = 0; k < kDialogActionCount; ++k) lines.push_back("D\t1");
  return lines;
}

// The ending follows the last line too, so a joined file ends with a line ending; LineEndings cuts
// it off where a test needs an unended last line.
std::string Join(const std::vector<std::string>& lines, std::string_view ending = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(ending);
  return bytes;
}

// Cell 0 is the images column of the first action. EXPECT_TRUE does not stop the function after a
// failed parse, so the check for an empty table keeps the index valid.
std::string FirstImages(std::string_view bytes) {
  ScriptTable table;
  LineError error;
  EXPECT_TRUE(ParseScriptTable(bytes, table, error)) << error.line << ": " << error.message;
  return table.action_cells.empty() ? "" : table.action_cells[0];
}

// For files that must be refused. If the parse succeeds, the test fails here and the caller still
// compares whatever error holds.
LineError ErrorOf(std::string_view bytes) {
  ScriptTable table;
  LineError error;
  EXPECT_FALSE(ParseScriptTable(bytes, table, error));
  return error;
}

// The C++ literals are escaped once more than the file: "\\x41" is the four characters \x41 in the
// field and becomes the one byte A. The case "\\\\x41" shows that decoding goes over the text
// once: the pair of backslashes gives one backslash, and the x41 after it stays plain text. The
// cell with a NUL is built with an explicit length, since a plain literal would end at the NUL.
TEST(ScriptTableFile, DecodesEveryEscape) {
  struct Case {
    std::string field;
    std::string cell;
  };
  const Case cases[] = {
      {"1,2", "1,2"},
      {"a\\\\b", "a\\b"},
      {"\\t\\n\\r\\v\\f", "\t\n\r\v\f"},
      {"\\x41\\x6a\\x6A", "Ajj"},
      {"\\xff\\x80", "\xff\x80"},
      {std::string("a\\x00b"), std::string("a\0b", 3)},
      {"\\\\x41", "\\x41"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = PlainLines();
    lines[0] = ActionLine(c.field);
    EXPECT_EQ(FirstImages(Join(lines)), c.cell) << c.field;
  }
}

// The parser keeps the whole cell, but Text() hands out C strings, so a reader of "5\x00,6" gets
// just "5" and the ",6" is out of its sight.
TEST(ScriptTableFile, NulEndsTheCellTheLoaderSees) {
  std::vector<std::string> lines = PlainLines();
  lines[0] = ActionLine("5\\x00,6");
  ScriptTable table;
  LineError error;
  ASSERT_TRUE(ParseScriptTable(Join(lines), table, error));
  EXPECT_STREQ(table.Text().actions[0].images, "5");
}

// Escape letters are case-sensitive, and \0 is no short form of \x00. An unprintable byte after
// the backslash is itself spelled as an escape in the message, so byte 1 shows as \\x01 and the
// message stays readable. Each message opens with the name of the column.
TEST(ScriptTableFile, RejectsBadEscapes) {
  struct Case {
    std::string field;
    std::string message;
  };
  const Case cases[] = {
      {"\\q", "images: unknown escape \\q"},
      {"\\T", "images: unknown escape \\T"},
      {"\\0", "images: unknown escape \\0"},
      {"\\\x01", "images: unknown escape \\\\x01"},
      {"\\x4", "images: \\x needs two hex digits"},
      {"\\xg0", "images: \\x needs two hex digits"},
      {"\\x", "images: \\x needs two hex digits"},
      {"12\\", "images: backslash at the end of the field"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = PlainLines();
    lines[0] = ActionLine(c.field);
    LineError error = ErrorOf(Join(lines));
    EXPECT_EQ(error.line, 1) << c.field;
    EXPECT_EQ(error.message, c.message) << c.field;
  }
}

TEST(ScriptTableFile, NamesTheColumnOfABadField) {
  std::vector<std::string> lines = PlainLines();
  // The eight tabs after 1-100 put the bad text in the tenth field, dislike, and the two tabs
  // behind it complete the 12 fields. With another number of tabs the field count would be
  // reported instead of the escape.
  lines[6] = "A\t1\t1-100\t\t\t\t\t\t\t\t8-\\q\t\t";
  lines[120] = "D\t\\x1";
  EXPECT_EQ(ErrorOf(Join(lines)).message, "dislike: unknown escape \\q");
  lines[6] = ActionLine();
  LineError error = ErrorOf(Join(lines));
  EXPECT_EQ(error.line, 121);
  EXPECT_EQ(error.message, "dialog images: \\x needs two hex digits");
}

TEST(ScriptTableFile, LineEndings) {
  std::vector<std::string> lines = PlainLines();
  // A CR in the middle of a field is data under either line ending.
  lines[0] = ActionLine("1\r2");
  std::string unix_file = Join(lines);
  EXPECT_EQ(FirstImages(unix_file), "1\r2");
  EXPECT_EQ(FirstImages(Join(lines, "\r\n")), "1\r2");

  // Only the CR right before the LF is dropped.
  lines[0] = ActionLine("7") + "\r";
  // The first line now ends in CR CR LF. One CR belongs to the line ending, and the other becomes
  // the content of the twelfth field, which was empty before.
  std::string doubled = Join(lines, "\r\n");
  ScriptTable table;
  LineError error;
  ASSERT_TRUE(ParseScriptTable(doubled, table, error));
  EXPECT_EQ(table.action_cells[kColumnCount - 1], "\r");

  // A last line without LF counts; its CR is no line ending.
  std::string unended = unix_file.substr(0, unix_file.size() - 1);
  // The unended file still holds its 62nd dialog line; were that line dropped, the parser would
  // report too few D lines.
  ASSERT_TRUE(ParseScriptTable(unended, table, error));
  ASSERT_TRUE(ParseScriptTable(unended + "\r", table, error));
  EXPECT_EQ(table.dialog_cells.back(), "1\r");
}

TEST(ScriptTableFile, SkipsCommentsAndEmptyLines) {
  std::vector<std::string> lines = PlainLines();
  // The third line looks like an action line after its #, and would fail on its field count if it
  // were not skipped. The fourth gets an LF from Join and so becomes an empty line with a CR LF
  // ending.
  lines.insert(lines.begin(), {"# a comment", "", "#A\tnot\tan\taction", "\r"});
  lines.insert(lines.begin() + 50, "");
  EXPECT_EQ(FirstImages(Join(lines)), "1");
  // Skipped lines still count for the line numbers of errors.
  lines[10] = "B\t1";
  EXPECT_EQ(ErrorOf(Join(lines)).line, 11);
}

TEST(ScriptTableFile, ReportsFormatErrorsWithTheirLine) {
  using Edit = std::function<void(std::vector<std::string>&)>;
  struct Case {
    const char* name;
    Edit edit;
    int32_t line;
    std::string message;
  };
  const Case cases[] = {
      {"unknown tag", [](auto& l) { l[4] = "X\t1"; }, 5, "unknown line tag \"X\""},
      {"indented tag", [](auto& l) { l[4] = " " + ActionLine(); }, 5, "unknown line tag \" A\""},
      {"long tag", [](auto& l) { l[4] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }, 5,
       "unknown line tag \"ABCDEFGHIJKLMNOPQRST...\""},
      {"bare A", [](auto& l) { l[4] = "A"; }, 5, "an A line has 12 fields, this one has 0"},
      {"11 fields", [](auto& l) { l[4].pop_back(); }, 5,
       "an A line has 12 fields, this one has 11"},
      {"13 fields", [](auto& l) { l[4] += "\t"; }, 5, "an A line has 12 fields, this one has 13"},
      {"bare D", [](auto& l) { l[101] = "D"; }, 102, "a D line has 1 field, this one has 0"},
      {"2 dialog fields", [](auto& l) { l[101] = "D\t1\t2"; }, 102,
       "a D line has 1 field, this one has 2"},
      {"102 actions", [](auto& l) { l.insert(l.begin() + 101, ActionLine()); }, 102,
       "more than 101 A lines"},
      {"100 actions", [](auto& l) { l.erase(l.begin()); }, 163,
       "end of file after 100 A lines, 101 needed"},
      {"63 dialogs", [](auto& l) { l.push_back("D\t1"); }, 164, "more than 62 D lines"},
      {"61 dialogs", [](auto& l) { l.pop_back(); }, 163, "end of file after 61 D lines, 62 needed"},
      {"empty file", [](auto& l) { l.clear(); }, 1, "end of file after 0 A lines, 101 needed"},
  };
  // The lines are built anew for each case, so one edit cannot carry over into the next.
  for (const Case& c : cases) {
    std::vector<std::string> lines = PlainLines();
    c.edit(lines);
    LineError error = ErrorOf(Join(lines));
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.message, c.message) << c.name;
  }
}

TEST(ScriptTableFile, FieldsFillTheColumnsInOrder) {
  std::vector<std::string> lines = PlainLines();
  lines[2] = "A";
  for (int c = 1; c <= kColumnCount; ++c) lines[2] += "\tc" + std::to_string(c);
  // The next four steps keep the total at 163 lines and the D lines at 62: one dialog line is
  // copied to the end and its original erased, then "first" goes in front of all actions and the
  // copy is removed again.
  lines.push_back(lines[101]);  // dialog lines may come anywhere
  lines.erase(lines.begin() + 101);
  lines.insert(lines.begin(), "D\tfirst");
  lines.pop_back();
  ScriptTable table;
  LineError error;
  ASSERT_TRUE(ParseScriptTable(Join(lines), table, error)) << error.message;
  // The row index counts A lines only, so the edited line is still action 2 although the dialog
  // line in front of it moved it down the file.
  const ActionRow& row = table.Text().actions[2];
  for (int c = 0; c < kColumnCount; ++c) {
    EXPECT_EQ(std::string(row.*kColumns[c]), "c" + std::to_string(c + 1)) << kColumnNames[c];
  }
  EXPECT_STREQ(table.Text().dialog_images[0], "first");
}

TEST(ScriptTableFile, FormatReadsBackEveryByte) {
  QuietScript quiet;
  std::string all_bytes;
  // Byte 0 is left out because a script cell is a C string and would end there.
  for (int b = 1; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  std::vector<std::string> cells;
  // Twelve columns of 22 bytes cover 264 places, enough for the 255 bytes; the last column starts
  // at 242 and gets the remaining 13.
  for (int c = 0; c < kColumnCount; ++c) cells.push_back(all_bytes.substr(c * 22, 22));
  // The row stores pointers into cells, so the vector is filled completely first: a later
  // push_back could move the strings and leave the pointers dangling.
  for (int c = 0; c < kColumnCount; ++c) quiet.Row(7).*kColumns[c] = cells[c].c_str();
  quiet.script.dialog_images[61] = all_bytes.c_str();

  std::string file = quiet.File();
  // Whatever the cells hold, the file is printable ASCII plus the tabs and LFs that give it its
  // structure.
  for (char c : file) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || c == '\t' || (byte >= 32 && byte < 127)) << int{byte};
  }
  ScriptTable table;
  LineError error;
  ASSERT_TRUE(ParseScriptTable(file, table, error)) << error.line << ": " << error.message;
  for (int c = 0; c < kColumnCount; ++c) {
    // Row counts from 1 and the cells from 0, so Row(7) is found at 6 * kColumnCount.
    EXPECT_EQ(table.action_cells[6 * kColumnCount + c], cells[c]) << kColumnNames[c];
  }
  EXPECT_EQ(table.dialog_cells[61], all_bytes);
}

// Everything a load leaves in the model, as plain values to compare.
struct ModelSnapshot {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> scalars;
  std::vector<std::vector<int32_t>> arrays;
  std::vector<int32_t> context;
  // The model's lists are copied out by value, so equality compares their contents and not the
  // addresses of two separate loads.
  bool operator==(const ModelSnapshot&) const = default;
};

// Four numbers per entry in one flat list. With a count of 0 the pointer is not touched.
std::vector<int32_t> ChoiceValues(const ActionChoice* list, int32_t count) {
  std::vector<int32_t> values;
  for (int32_t k = 0; k < count; ++k) {
    values.insert(values.end(), {list[k].ratio, list[k].action, list[k].flip, list[k].excluded});
  }
  return values;
}

std::vector<int32_t> DislikeValues(const DislikeRule* list, int32_t count) {
  std::vector<int32_t> values;
  for (int32_t k = 0; k < count; ++k) {
    const DislikeRule& r = list[k];
    values.insert(values.end(),
                  {r.action, r.flip_mode, r.level, r.after_action, r.after_flip_mode});
  }
  return values;
}

ModelSnapshot Snapshot(const AnimationContext& cat) {
  ModelSnapshot snapshot;
  // Each action adds five arrays in a fixed order, even when they are empty, so a list that moved
  // from one column to another makes the snapshots differ.
  for (int32_t a = 0; a < cat.action_count; ++a) {
    const Action& action = cat.actions[a];
    snapshot.scalars.emplace_back(action.step_x, action.step_y, action.room_x, action.room_y,
                                  action.drag_action, action.release_action, action.same_ratio);
    snapshot.arrays.emplace_back(action.images, action.images + action.image_count);
    snapshot.arrays.push_back(ChoiceValues(action.next, action.next_count));
    snapshot.arrays.push_back(ChoiceValues(action.x_bound, action.x_bound_count));
    snapshot.arrays.push_back(ChoiceValues(action.y_bound, action.y_bound_count));
    snapshot.arrays.push_back(DislikeValues(action.dislike, action.dislike_count));
  }
  for (int32_t d = 0; d < cat.dialog_action_count; ++d) {
    const DialogAction& dialog = cat.dialog_actions[d];
    snapshot.arrays.emplace_back(dialog.images, dialog.images + dialog.image_count);
  }
  snapshot.context = {cat.image_count,
                      cat.frame_height,
                      cat.frame_width,
                      static_cast<int32_t>(cat.tick_ms),
                      cat.action_count,
                      cat.dialog_tick_ms,
                      cat.dialog_action_count,
                      cat.start_action,
                      cat.start_x,
                      cat.start_y,
                      cat.current_action,
                      cat.frame_index,
                      cat.x,
                      cat.y,
                      cat.mirrored,
                      cat.repeat_count};
  return snapshot;
}

// Loads a script from the same start each time: same inputs, same seed, no old messages. The
// snapshot has to be taken before FreeScript. A load that fails returns an empty snapshot.
ModelSnapshot LoadAndSnapshot(const ScriptText& text, std::vector<std::string>& messages) {
  SetStartupInputs();
  SeedRandom(12345);
  ClearRecordedBoxes();
  ModelSnapshot snapshot;
  if (LoadScriptText(text)) snapshot = Snapshot(*animation_context);
  messages = RecordedTexts();
  FreeScript();
  return snapshot;
}

TEST(ScriptTableFile, DumpOfTheBuiltInScriptLoadsToTheSameModel) {
  ScriptTable table;
  LineError error;
  ASSERT_TRUE(ParseScriptTable(FormatScriptTable(builtin_script), table, error)) << error.message;
  std::vector<std::string> builtin_messages, dump_messages;
  ModelSnapshot builtin = LoadAndSnapshot(builtin_script, builtin_messages);
  ModelSnapshot dump = LoadAndSnapshot(table.Text(), dump_messages);
  // Two failed loads would give two equal, empty snapshots, so the comparison means something only
  // once this holds.
  ASSERT_FALSE(builtin.arrays.empty());
  EXPECT_EQ(builtin, dump);
  EXPECT_EQ(builtin_messages, dump_messages);
  // The cell texts are compared as well, since two different texts could still load to the same
  // model.
  for (int a = 0; a < kActionCount; ++a) {
    for (int c = 0; c < kColumnCount; ++c) {
      EXPECT_STREQ(table.Text().actions[a].*kColumns[c], builtin_script.actions[a].*kColumns[c]);
    }
  }
}

}  // namespace
