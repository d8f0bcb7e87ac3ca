// A character folder at start-up: what it holds replaces the built-in
// parts, and anything broken in it shows its message and leaves the whole
// built-in cat, with nothing of the character kept.
#include "render/character.h"

#include <sys/stat.h>

#include <functional>
#include <ostream>

#include "../settings/temp_directory.h"
#include "render/mask_runs.h"
#include "render_fixture.h"
#include "script/script_table_file.h"

namespace {

// The built-in script with action 1 showing image 4 only.
EditableScript SittingScript() {
  EditableScript script;
  // Rows count from 1 and loaded actions from 0, so this row becomes actions[0].
  script.Row(1).images = "4";
  return script;
}

std::string TableText(const EditableScript& script) { return FormatScriptTable(script.Text()); }

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The message LoadScriptText itself shows for `script`.
std::string LoaderMessage(const EditableScript& script) {
  ClearRecordedBoxes();
  // A script that loads leaves nothing behind, as it is freed at once, and the result is then an
  // empty string. The boxes are cleared before and after, so the message recorded here is not
  // counted among those of the start-up under test.
  if (LoadScriptText(script.Text())) FreeScript();
  const std::vector<std::string> texts = RecordedTexts();
  ClearRecordedBoxes();
  return texts.empty() ? "" : texts.front();
}

// Gives each test an empty temporary folder as the character, and keeps the built-in script's
// first image list to compare with later.
class CharacterTest : public testing::Test {
 protected:
  void SetUp() override {
    SetStartupInputs();
    ClearRecordedBoxes();
    ClearWindowCalls();
    main_window = FakeWindow(0);
    halted = 0;
    folder = character.path.string();
    // The built-in script is loaded only to copy the images of its first action. It is freed again
    // so that the test's own LoadStartCharacter starts with no script loaded.
    ASSERT_EQ(LoadScript(), 1);
    const Action& first = animation_context->actions[0];
    builtin_first_images.assign(first.images, first.images + first.image_count);
    FreeScript();
  }
  void TearDown() override {
    // A test may end with the sheets owned by the surfaces or still held as character_sheet and
    // character_mask, so both owners are released.
    DestroySurfaces();
    FreeScript();
    ReleaseCharacterSheets();
    RemoveTestSheets();
    ClearWindowCalls();
    main_window = nullptr;
  }
  void Write(const char* name, const std::string& bytes) const {
    WriteFileBytes(character.File(name), bytes);
  }
  // Action 1 as the built-in script has it, and no sheet of the character.
  void ExpectBuiltInCat() const {
    EXPECT_STREQ(character_name, "");
    ASSERT_NE(animation_context, nullptr);
    const Action& first = animation_context->actions[0];
    // The sitting script would give the single image 4 here, so this comparison tells whether a
    // script from the folder was left in place.
    EXPECT_EQ(std::vector<int16_t>(first.images, first.images + first.image_count),
              builtin_first_images);
    EXPECT_EQ(character_sheet, nullptr);
    EXPECT_EQ(character_mask, nullptr);
  }
  TempDirectory character;
  std::string folder;
  std::vector<int16_t> builtin_first_images;
};

// A sheet without a mask gets one from its cyan: the shape regions see the
// cat's pixels, and nothing else, as opaque.
TEST_F(CharacterTest, ScriptAndSheetReplaceTheBuiltInOnesAndTheMaskFollowsTheCyan) {
  Write("script.tsv", TableText(SittingScript()));
  Write("sheet.bmp", Bytes(TestColourSheetFile(kSheetWidth, kSheetHeight)));
  ASSERT_EQ(LoadStartCharacter(folder.c_str()), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(animation_context->actions[0].images[0], 4);
  ASSERT_NE(character_sheet, nullptr);
  ASSERT_NE(character_mask, nullptr);
  active_settings.mode = RegionCache;
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  EXPECT_EQ(character_sheet, nullptr) << "the surfaces own the sheets now";
  // CreateSurfaces has taken over the sheets, so the mask is read through the surfaces' globals
  // rather than character_mask.
  const MaskSheet sheet{mask_bits, mask_stride, mask_height, mask_columns, mask_inverted};
  for (int cell : {0, 3, 57, 169}) {
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        // Sheets have ten cells a row: cell 57 starts at x 350, y 250, and cell 169 is the last of
        // the 17 rows.
        const int sheet_x = cell % 10 * 50 + x, sheet_y = cell / 10 * 50 + y;
        ASSERT_EQ(IsOpaquePixel(sheet, sheet_x, sheet_y), TestCatPixel(cell, x, y))
            << "cell " << cell << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(CharacterTest, AboutTextGivesTheNameAndCreditLine) {
  // The first line ends in CR LF and the second in LF alone; neither ending may show up in the
  // name or the credit.
  Write("about.txt", "Mochi\r\nDrawn by A. Painter, 2026\nanything after is ignored\n");
  ASSERT_EQ(LoadStartCharacter(folder.c_str()), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_STREQ(character_name, "Mochi");
  EXPECT_STREQ(character_credit, "Drawn by A. Painter, 2026");
  // TearDown does not reset these globals, and ExpectBuiltInCat demands an empty name, so the test
  // clears them itself.
  character_name[0] = character_credit[0] = '\0';
}

TEST_F(CharacterTest, AnEmptyFolderNameOrAnEmptyFolderIsTheBuiltInCat) {
  ASSERT_EQ(LoadStartCharacter(""), 1);
  ExpectBuiltInCat();
  // The first load left the built-in script in place; it is freed before the second load puts one
  // there again.
  FreeScript();
  // A file that is absent is no error: the built-in part stands in for it without a message.
  ASSERT_EQ(LoadStartCharacter(folder.c_str()), 1);
  ExpectBuiltInCat();
  EXPECT_TRUE(RecordedBoxes().empty());
}

struct BrokenCase {
  const char* name;
  // Fills the folder (which already holds a good sitting script) and gives
  // the one message start-up must show, given the folder's path.
  std::function<std::string(const TempDirectory&, const std::string&)> prepare;
};

// Makes gtest print the case's name as the parameter's value, since the function inside has no
// readable form.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenCharacterTest : public CharacterTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCharacterTest, ShowsItsMessageThenTheBuiltInCat) {
  // The good script goes in first, so a case that breaks another part also proves that this script
  // is dropped. It has to come before prepare, which in some cases overwrites or removes it.
  Write("script.tsv", TableText(SittingScript()));
  const std::string expected = GetParam().prepare(character, folder);
  // An empty text would mean that LoaderMessage saw its script load without complaint, and the
  // case would then test nothing.
  ASSERT_FALSE(expected.empty());
  // The result is 1 even for a broken character, because the built-in cat has been loaded in its
  // place.
  ASSERT_EQ(LoadStartCharacter(folder.c_str()), 1);
  EXPECT_EQ(RecordedTexts(), std::vector<std::string>{expected});
  ExpectBuiltInCat();
}

std::string SheetOf(int width, int height) { return Bytes(TestColourSheetFile(width, height)); }

INSTANTIATE_TEST_SUITE_P(
    Parts, BrokenCharacterTest,
    testing::Values(
        BrokenCase{"BadScriptCell",
                   [](const TempDirectory& t, const std::string&) {
                     EditableScript script = SittingScript();
                     // The table stays well formed and only this cell's content is bad, so the
                     // message is the script loader's own. LoaderMessage fetches it rather than
                     // the wording being repeated here.
                     script.Row(2).next = "2-8,x";
                     WriteFileBytes(t.File("script.tsv"), TableText(script));
                     return LoaderMessage(script);
                   }},
        BrokenCase{"MalformedTableLine",
                   [](const TempDirectory& t, const std::string& folder) {
                     WriteFileBytes(t.File("script.tsv"), "# a cat\nB\t1\n");
                     return folder + "/script.tsv:2: unknown line tag \"B\"";
                   }},
        BrokenCase{"ScriptNotARegularFile",
                   [](const TempDirectory& t, const std::string& folder) {
                     std::filesystem::remove(t.File("script.tsv"));
                     // Opening a FIFO for reading normally waits for a writer, and there is none
                     // here. The file's kind must be checked without such a wait, or the test
                     // would hang.
                     mkfifo(t.File("script.tsv").c_str(), 0600);
                     return "The character file " + folder + "/script.tsv is not a regular file.";
                   }},
        BrokenCase{"WrongSheetSize",
                   [](const TempDirectory& t, const std::string& folder) {
                     // A height of 800 makes 16 rows of 50, one short of the 17 needed.
                     WriteFileBytes(t.File("sheet.bmp"), SheetOf(500, 800));
                     return "The character file " + folder +
                            "/sheet.bmp is 500 by 800 pixels; a sheet is 500 by 850 (10 by 17 "
                            "images of 50 by 50).";
                   }},
        BrokenCase{"TruncatedSheet",
                   [](const TempDirectory& t, const std::string& folder) {
                     // Half the bytes keep the headers whole and lose pixel data, so the size in
                     // the header is right and the file is still refused.
                     const std::string sheet = SheetOf(500, 850);
                     WriteFileBytes(t.File("sheet.bmp"), sheet.substr(0, sheet.size() / 2));
                     return "The character file " + folder +
                            "/sheet.bmp is not a bitmap file that can be read: it is truncated or "
                            "of an unknown format.";
                   }},
        BrokenCase{"ColourMask",
                   [](const TempDirectory& t, const std::string& folder) {
                     // A colour sheet of the right size serves as the mask, which leaves the bits
                     // per pixel as the only thing wrong.
                     WriteFileBytes(t.File("mask.bmp"), SheetOf(500, 850));
                     return "The character file " + folder +
                            "/mask.bmp has 4 bits a pixel; a mask sheet has 1.";
                   }},
        BrokenCase{"AboutWithoutName",
                   [](const TempDirectory& t, const std::string& folder) {
                     WriteFileBytes(t.File("about.txt"), "\nA credit\n");
                     return "The character file " + folder +
                            "/about.txt has no name on its first line.";
                   }},
        BrokenCase{"AboutNameTooLong",
                   [](const TempDirectory& t, const std::string& folder) {
                     // The limit counts bytes, and 41 is the first length over it.
                     WriteFileBytes(t.File("about.txt"), std::string(41, 'n') + "\n");
                     return "The character file " + folder +
                            "/about.txt has a name of 41 bytes; at most 40 are shown.";
                   }},
        BrokenCase{"MissingFolder",
                   [](const TempDirectory& t, const std::string& folder) {
                     // A folder that is named but absent gets a message, unlike an empty name,
                     // which quietly means the built-in cat.
                     std::filesystem::remove_all(t.path);
                     return "The character folder " + folder + " cannot be found.";
                   }}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A good sheet beside a broken mask is not kept either: both are released.
TEST_F(CharacterTest, NothingOfAHalfGoodCharacterIsKept) {
  Write("sheet.bmp", SheetOf(500, 850));
  // The mask is one pixel row short of 850, while the sheet beside it is good.
  Write("mask.bmp", Bytes(TestMaskSheetFile(500, 849, false)));
  ASSERT_EQ(LoadStartCharacter(folder.c_str()), 1);
  EXPECT_EQ(RecordedTexts().size(), 1u);
  ExpectBuiltInCat();
}

}  // namespace
