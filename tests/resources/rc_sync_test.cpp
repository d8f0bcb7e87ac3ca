// The committed Windows resource script is what tazu-rc writes from the
// tables, and the resource compiler reads it back as those same tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/resource_files.h"
#include "platform/resources/ui_templates.h"
#include "rc_writer.h"

namespace {

namespace fs = std::filesystem;

// The build compiles sources by their full path, so this file knows where the
// source tree's resources are.
fs::path ResourceDirectory() { return fs::path(__FILE__).parent_path() / "../../resources"; }

// A file that can't be opened gives an empty string, not an error, so callers that need content
// check the length themselves. Binary mode keeps the bytes exactly as stored.
std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each char turns into its unsigned value, so a byte read as -1 comes out as 0xFF and compares
// equal to resource data.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::string text = FileText(path);
  return {text.begin(), text.end()};
}

// The process id keeps test processes running at the same time from overwriting each other's
// output; the name separates files within one process.
fs::path ScratchPath(const char* name) {
  return fs::temp_directory_path() / ("rc_sync_" + std::to_string(getpid()) + "_" + name);
}

TEST(RcSync, ToolWritesExactlyTheCommittedScript) {
  fs::path output = ScratchPath("tazu.rc");
  // The single quotes keep a path with spaces together as one shell argument.
  std::string command = std::string("'") + TAZU_RC_BINARY + "' '" + output.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string written = FileText(output);
  fs::remove(output);
  // Two unreadable files would both read as empty and compare equal, so the tool's output must
  // first be shown to hold something.
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, FileText(ResourceDirectory() / "tazu.rc"))
      << "resources/tazu.rc is stale: build the target tazu-rc-update";
}

TEST(RcWriter, QuotesLikeTheResourceCompiler) {
  struct Case {
    const char* text;
    const char* quoted;
  };
  // A quote is doubled, whereas a backslash, newline or tab becomes a two-character escape. The
  // three characters a\b therefore come out as six, counting the outer quotes.
  const Case cases[] = {
      {"", "\"\""},
      {"&Exit", "\"&Exit\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"one\ntwo\tthree", "\"one\\ntwo\\tthree\""},
  };
  for (const Case& c : cases) EXPECT_EQ(RcQuoted(c.text), c.quoted) << c.text;
}

TEST(RcWriter, NamesStylesByClassAndWritesTheRestInHex) {
  struct Case {
    ControlClass control_class;
    DWORD style;
    const char* text;
  };
  // The expected order is the class's own styles, then the window styles, then one hex number for
  // all bits left without a name: 0x2 and 0x1000 merge into 0x00001002. ES_LEFT is zero but is
  // still written for an edit control.
  const Case cases[] = {
      {kButtonControl, WS_CHILD | BS_GROUPBOX, "BS_GROUPBOX | WS_CHILD"},
      {kButtonControl, BS_PUSHBUTTON, "BS_PUSHBUTTON"},
      // The same low bits mean another kind in another class.
      {kStaticControl, 0x7, "0x00000007"},
      {kStaticControl, SS_BITMAP | WS_VISIBLE, "SS_BITMAP | WS_VISIBLE"},
      {kEditControl, ES_AUTOHSCROLL | WS_TABSTOP, "ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP"},
      {kButtonControl, 0x2 | WS_GROUP | 0x1000, "WS_GROUP | 0x00001002"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlStyleText(c.control_class, c.style), c.text) << c.text;
  }
  // WS_CAPTION contains the WS_BORDER bit, so the whole caption has to be matched before its
  // parts; otherwise WS_BORDER would show up here too. A style of zero still needs a number, since
  // the script can't hold an empty expression.
  EXPECT_EQ(DialogStyleText(WS_CAPTION | DS_MODALFRAME), "DS_MODALFRAME | WS_CAPTION");
  EXPECT_EQ(DialogStyleText(WS_BORDER), "WS_BORDER");
  EXPECT_EQ(DialogStyleText(0), "0x00000000");
  EXPECT_EQ(ExtendedStyleText(WS_EX_TOPMOST | 0x4), "WS_EX_TOPMOST | 0x00000004");
}

// A reader of the compiled resource file (.res), enough to read back what
// the script declared.
struct ResReader {
  // A view only: the buffer behind it must outlive the reader.
  std::span<const uint8_t> bytes;
  size_t at = 0;
  // Once set it stays set. Later reads return 0 without moving, so callers can read a whole
  // structure and check this once at the end.
  bool failed = false;

  // Tests for room without consuming anything; a shortage marks the reader as failed for good.
  bool Has(size_t count) {
    failed = failed || at + count > bytes.size();
    return !failed;
  }
  uint16_t Word() {
    if (!Has(2)) return 0;
    at += 2;
    // Little-endian: the bytes 09 04 give 0x0409.
    return static_cast<uint16_t>(bytes[at - 2] | bytes[at - 1] << 8);
  }
  uint32_t Dword() {
    // The low half is read in a statement of its own because the operands of | have no fixed
    // evaluation order, and swapped reads would exchange the halves.
    uint32_t low = Word();
    return low | static_cast<uint32_t>(Word()) << 16;
  }
  std::string Text() {  // UTF-16 up to its terminator; ours is all ASCII
    std::string text;
    for (uint16_t c = Word(); c != 0 && !failed; c = Word()) text += static_cast<char>(c);
    return text;
  }
  // A number (0xFFFF, then the number) or a text.
  std::string NameOrNumber() {
    // Looks at the marker without consuming it, so that an ordinary text can still be read from
    // its first character. An empty name is just a terminator and gives "".
    if (Has(2) && bytes[at] == 0xFF && bytes[at + 1] == 0xFF) {
      Word();
      return "#" + std::to_string(Word());
    }
    return Text();
  }
  // Rounds up to a multiple of four counted from the start of the span: 5 becomes 8, and 8 stays.
  // The span must therefore begin where the format starts counting.
  void Align() { at = (at + 3) & ~size_t{3}; }
};

struct Resource {
  std::string type;
  std::string name;
  uint16_t language;
  std::vector<uint8_t> data;
};

std::vector<Resource> ReadResFile(std::span<const uint8_t> bytes) {
  std::vector<Resource> resources;
  ResReader reader{bytes};
  // An entry begins with two 4-byte sizes, so fewer than 8 remaining bytes can't start another
  // one.
  while (reader.at + 8 <= bytes.size() && !reader.failed) {
    size_t start = reader.at;
    uint32_t data_size = reader.Dword();
    uint32_t header_size = reader.Dword();
    Resource resource;
    resource.type = reader.NameOrNumber();
    resource.name = reader.NameOrNumber();
    reader.Align();
    reader.Dword();  // data version
    reader.Word();   // memory flags
    resource.language = reader.Word();
    // The header size counts from the entry's first byte, so this jump passes the header fields
    // not read here and lands on the data.
    reader.at = start + header_size;
    // Must come before the copy below, which would otherwise run past the end of the buffer.
    if (!reader.Has(data_size)) break;
    resource.data.assign(bytes.begin() + reader.at, bytes.begin() + reader.at + data_size);
    reader.at += data_size;
    reader.Align();
    // A .res file opens with an empty marker entry, which has no data and is no real resource.
    if (data_size != 0) resources.push_back(resource);
  }
  EXPECT_FALSE(reader.failed) << "malformed .res";
  return resources;
}

// The result points into the vector and is valid only while that vector stays unchanged. Only
// numbered resources can match, since names are compared in the "#5" form that NameOrNumber gives;
// with duplicates the first wins.
const Resource* FindResource(const std::vector<Resource>& resources, int type, int number) {
  for (const Resource& resource : resources) {
    if (resource.type == "#" + std::to_string(type) &&
        resource.name == "#" + std::to_string(number)) {
      return &resource;
    }
  }
  return nullptr;
}

constexpr int kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5;
// A group type is its image type plus 11: 1 gives 12 for cursors, 3 gives 14 for icons.
constexpr int kRtGroupCursor = 12, kRtGroupIcon = 14;

// A control's class, as a name or as the number of the predefined class.
bool IsClass(const std::string& written, ControlClass control_class) {
  const char* name = control_class == kButtonControl ? "BUTTON"
                     : control_class == kEditControl ? "EDIT"
                                                     : "STATIC";
  // The reader prints numbers in decimal, so the button class 0x80 is compared as "#128".
  int number = control_class == kButtonControl ? 0x80 : control_class == kEditControl ? 0x81 : 0x82;
  return written == name || written == "#" + std::to_string(number);
}

// Extended dialog template: header, then each control on a 4-byte boundary.
void ExpectDialog(const DialogTemplate& dialog, std::span<const uint8_t> data) {
  SCOPED_TRACE(dialog.title);
  ResReader reader{data};
  EXPECT_EQ(reader.Word(), 1);       // version
  EXPECT_EQ(reader.Word(), 0xFFFF);  // extended template
  reader.Dword();                    // help id
  // The extended template stores the extended style before the style, the reverse of the plain
  // template.
  EXPECT_EQ(reader.Dword(), dialog.ex_style);
  EXPECT_EQ(reader.Dword(), dialog.style);
  EXPECT_EQ(reader.Word(), dialog.controls.size());
  for (int value : {dialog.x, dialog.y, dialog.width, dialog.height}) {
    // Coordinates are signed 16-bit values: without the cast, a stored -1 would read as 65535.
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), value);
  }
  EXPECT_EQ(reader.NameOrNumber(), "");  // no menu
  EXPECT_EQ(reader.NameOrNumber(), "");  // the dialog class
  EXPECT_EQ(reader.Text(), dialog.title);
  // The format has font fields only when the style includes DS_SETFONT; without it, these reads
  // would consume the start of the first control.
  EXPECT_EQ(reader.Word(), dialog.font_points);
  reader.Word();  // weight
  reader.Word();  // italic, character set
  EXPECT_EQ(reader.Text(), dialog.font_name);
  for (const DialogControlTemplate& control : dialog.controls) {
    SCOPED_TRACE(control.caption);
    reader.Align();
    reader.Dword();  // help id
    EXPECT_EQ(reader.Dword(), control.ex_style);
    EXPECT_EQ(reader.Dword(), control.style);
    for (int value : {control.x, control.y, control.width, control.height}) {
      EXPECT_EQ(static_cast<int16_t>(reader.Word()), value);
    }
    // The id takes 32 bits here, so an id of -1 is stored as 0xFFFFFFFF and the cast brings it
    // back.
    EXPECT_EQ(static_cast<int32_t>(reader.Dword()), control.id);
    EXPECT_TRUE(IsClass(reader.NameOrNumber(), control.control_class));
    // A control with a bitmap carries the bitmap's number in place of its text, so its caption is
    // not compared.
    EXPECT_EQ(reader.NameOrNumber(), control.bitmap != 0 ? "#" + std::to_string(control.bitmap)
                                                         : std::string(control.caption));
    // The right side is evaluated first, so Word() has already stepped over the size field when
    // the size is added.
    reader.at += reader.Word();  // creation data
  }
  EXPECT_FALSE(reader.failed);
}

// Menu template: per item its flags, a command id unless it opens a pop-up,
// its caption; the last item of each level carries the end flag.
void ExpectMenu(const MenuTemplate& menu, std::span<const uint8_t> data) {
  constexpr uint16_t kPopup = 0x10, kEnd = 0x80;
  ResReader reader{data};
  EXPECT_EQ(reader.Dword(), 0u);  // version and header size
  for (size_t p = 0; p < menu.popups.size(); ++p) {
    const MenuPopupTemplate& popup = menu.popups[p];
    // The last pop-up carries both flags, 0x90; the ones before it carry 0x10.
    EXPECT_EQ(reader.Word(), kPopup | (p + 1 == menu.popups.size() ? kEnd : 0));
    EXPECT_EQ(reader.Text(), popup.caption);
    for (size_t i = 0; i < popup.items.size(); ++i) {
      SCOPED_TRACE(popup.items[i].caption);
      EXPECT_EQ(reader.Word(), i + 1 == popup.items.size() ? kEnd : 0);
      EXPECT_EQ(reader.Word(), popup.items[i].id);
      EXPECT_EQ(reader.Text(), popup.items[i].caption);
    }
  }
  // Every byte must be used up, or an item that the table lacks would go unnoticed at the end.
  EXPECT_EQ(reader.at, data.size());
  EXPECT_FALSE(reader.failed);
}

void ExpectFileResource(const std::vector<Resource>& resources, const ResourceFile& file) {
  SCOPED_TRACE(file.file_name);
  int type = file.type == kBitmapResource      ? kRtBitmap
             : file.type == kIconGroupResource ? kRtGroupIcon
                                               : kRtGroupCursor;
  const Resource* resource = FindResource(resources, type, file.number);
  // A fatal assertion leaves only this function, so the caller still checks the remaining files.
  ASSERT_NE(resource, nullptr);
  std::vector<uint8_t> bytes = FileBytes(ResourceDirectory() / "generated" / file.file_name);
  // Guards the 14-byte skip and the reads of bytes 4 and 5 below.
  ASSERT_GT(bytes.size(), 14u);
  if (file.type == kBitmapResource) {
    // A bitmap resource is its file without the 14-byte file header.
    EXPECT_EQ(resource->data, std::vector<uint8_t>(bytes.begin() + 14, bytes.end()));
    return;
  }
  // A group holds the file's images as resources of their own, each entry
  // ending with the image's number.
  ResReader group{resource->data};
  // Skips the reserved word and the type word to reach the image count, which the icon or cursor
  // file also keeps at offset 4.
  group.at = 4;
  uint16_t count = group.Word();
  EXPECT_EQ(count, bytes[4] | bytes[5] << 8);
  int image_type = file.type == kIconGroupResource ? kRtIcon : kRtCursor;
  for (uint16_t i = 0; i < count; ++i) {
    // A 6-byte header is followed by 14-byte entries whose last word is the image number: offset
    // 18 for the first, 32 for the second.
    group.at = 6 + 14 * i + 12;
    EXPECT_NE(FindResource(resources, image_type, group.Word()), nullptr);
  }
  EXPECT_FALSE(group.failed);
}

TEST(RcSync, ResourceCompilerReadsTheScriptAsTheTables) {
  // Without the cross compiler there is nothing to compare, so the test is skipped, not failed.
  if (std::system("x86_64-w64-mingw32-windres --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no resource compiler (x86_64-w64-mingw32-windres)";
  }
  // The file checks below read every one of these files, so one that is absent skips the test
  // before anything is compiled.
  for (const ResourceFile& file : ResourceFiles()) {
    if (!fs::exists(ResourceDirectory() / "generated" / file.file_name)) {
      GTEST_SKIP() << "the artwork is not generated yet: " << file.file_name;
    }
  }
  fs::path output = ScratchPath("tazu.res");
  std::string command = "x86_64-w64-mingw32-windres '" +
                        (ResourceDirectory() / "tazu.rc").string() + "' -O res -o '" +
                        output.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<uint8_t> bytes = FileBytes(output);
  fs::remove(output);
  // The pointers from FindResource refer to this vector, so it stays alive and unmodified through
  // all the loops below.
  std::vector<Resource> resources = ReadResFile(bytes);

  // 0x0409 is the language id for US English.
  for (const Resource& resource : resources) EXPECT_EQ(resource.language, 0x0409);
  for (const ResourceFile& file : ResourceFiles()) ExpectFileResource(resources, file);
  for (const MenuTemplate& menu : MenuTemplates()) {
    const Resource* resource = FindResource(resources, kRtMenu, menu.number);
    ASSERT_NE(resource, nullptr);
    ExpectMenu(menu, resource->data);
  }
  for (const DialogTemplate& dialog : DialogTemplates()) {
    const Resource* resource = FindResource(resources, kRtDialog, dialog.number);
    ASSERT_NE(resource, nullptr);
    ExpectDialog(dialog, resource->data);
  }
}

}  // namespace
