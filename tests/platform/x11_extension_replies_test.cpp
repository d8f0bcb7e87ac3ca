// The extensions' replies read from hand-made bytes laid out as the
// protocols have them: whole ones, and ones cut short or claiming more than
// they hold, which must be refused without reading past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/x11/extension_replies.h"

namespace {

// A reply or event being written: fields put at their offsets, the bytes
// growing to hold them (a reply's 32 at least).
struct Wire {
  // Zero-filled, so a field that a test does not put reads as 0.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(32);

  template <typename Value>
  Wire& Put(size_t at, Value value) {
    // Only a field past the end grows the buffer, so fields may be put in any order. The copy uses
    // the machine's own byte order and needs no alignment at the offset.
    if (bytes.size() < at + sizeof value) bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return *this;
  }
  Wire& Card8(size_t at, uint8_t v) { return Put(at, v); }
  Wire& Card16(size_t at, uint16_t v) { return Put(at, v); }
  Wire& Int16(size_t at, int16_t v) { return Put(at, v); }
  Wire& Card32(size_t at, uint32_t v) { return Put(at, v); }
  // All and Cut give views, not copies: a later Put that grows the buffer leaves them dangling.
  WireBytes All() const { return bytes; }
  WireBytes Cut(size_t size) const { return WireBytes(bytes).first(size); }
};

TEST(ReplyBytes, CountsTheLengthFieldInFourByteUnits) {
  Wire reply;
  // The length at offset 4 counts what follows the first 32 bytes: 32 + 3 * 4 is 44. The field at
  // 40 grows the buffer to those 44 bytes, so the claimed length is really there.
  reply.Card32(4, 3).Card32(40, 0);
  const WireBytes bytes = ReplyBytes(reply.bytes.data());
  EXPECT_EQ(bytes.data(), reply.bytes.data());
  EXPECT_EQ(bytes.size(), 44u);
}

TEST(ReadVersionReply, ReadsBothNumbersAndRefusesAShortReply) {
  Wire reply;
  reply.Card32(8, 1).Card32(12, 6);
  ExtensionVersion version;
  ASSERT_TRUE(ReadVersionReply(reply.All(), version));
  EXPECT_EQ(version.major, 1u);
  EXPECT_EQ(version.minor, 6u);
  ExtensionVersion untouched{9, 9};
  // Both numbers lie within the first 16 bytes, yet a reply short of the fixed 32 is refused whole
  // and the output keeps its 9s.
  EXPECT_FALSE(ReadVersionReply(reply.Cut(31), untouched));
  EXPECT_EQ(untouched.major, 9u);
  EXPECT_FALSE(ReadVersionReply({}, untouched));
}

TEST(AtLeast, ComparesMajorThenMinor) {
  struct Case {
    ExtensionVersion version;
    bool at_least_1_5;
  };
  // The minor number decides only between equal majors: 2.0 passes with a smaller minor, 0.9 fails
  // with a larger one.
  const Case cases[] = {{{1, 5}, true},  {{1, 6}, true},  {{2, 0}, true},
                        {{1, 4}, false}, {{0, 9}, false}, {{0, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(AtLeast(c.version, 1, 5), c.at_least_1_5)
        << c.version.major << "." << c.version.minor;
  }
}

// QueryPictFormats of a server with four formats (alpha of 8 bits, an
// indexed 1-bit one, alpha of 1 bit, colour of 24) and one screen whose
// depths 24 and 32 have two visuals and one.
constexpr size_t kFormats = 32;
// A format takes 28 bytes, so the screen starts at 32 + 112 = 144.
constexpr size_t kScreen = kFormats + 4 * 28;

// Writes one 28-byte format: id, type (1 is direct, 0 indexed), depth, then from offset 8 a shift
// and a mask of 16 bits each for red, green, blue and alpha, and last the colormap. Red's mask is
// thus 2 bytes into that block and alpha's 14; the fields not put stay 0.
void PutFormat(Wire& w, int index, uint32_t id, uint8_t type, uint8_t depth, uint16_t alpha_mask,
               uint16_t red_mask) {
  const size_t at = kFormats + static_cast<size_t>(index) * 28;
  w.Card32(at, id).Card8(at + 4, type).Card8(at + 5, depth);
  w.Card16(at + 8 + 2, red_mask).Card16(at + 8 + 14, alpha_mask).Card32(at + 24, 0);
}

Wire PictFormatsReply() {
  Wire w;
  // The head counts 4 formats, 1 screen, 2 depths and 3 visuals; the last two are totals over the
  // screens.
  w.Card32(8, 4).Card32(12, 1).Card32(16, 2).Card32(20, 3).Card32(24, 0);
  PutFormat(w, 0, 0x21, 1, 8, 0xFF, 0);
  PutFormat(w, 1, 0x22, 0, 1, 1, 0);  // indexed: not the alpha bit
  PutFormat(w, 2, 0x23, 1, 1, 1, 0);
  PutFormat(w, 3, 0x24, 1, 24, 0, 0xFF);
  w.Card32(kScreen, 2).Card32(kScreen + 4, 0x24);
  // After the screen's 8 bytes each depth has an 8-byte head and 8 bytes for each visual, its id
  // and its format. The first depth takes 8 + 2 * 8 = 24 bytes, and the second starts there.
  size_t at = kScreen + 8;
  w.Card8(at, 24).Card16(at + 2, 2).Card32(at + 4, 0);
  w.Card32(at + 8, 0x41).Card32(at + 12, 0x24).Card32(at + 16, 0x42).Card32(at + 20, 0x24);
  at += 24;
  w.Card8(at, 32).Card16(at + 2, 1).Card32(at + 4, 0);
  w.Card32(at + 8, 0x61).Card32(at + 12, 0x25);
  return w;
}

TEST(ReadPictFormats, FindsTheAlphaBitAndEveryVisualsFormat) {
  const Wire reply = PictFormatsReply();
  PictFormats formats;
  ASSERT_TRUE(ReadPictFormats(reply.All(), formats));
  // Only 0x23 is direct, 1 bit deep and has an alpha mask of 1.
  EXPECT_EQ(formats.alpha_bit, 0x23u);
  ASSERT_EQ(formats.visuals.size(), 3u);
  // The visuals of both depths form one list in reply order. Format 0x25 is not among the four
  // listed and is reported all the same.
  const uint32_t expected[][2] = {{0x41, 0x24}, {0x42, 0x24}, {0x61, 0x25}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(formats.visuals[i].visual, expected[i][0]);
    EXPECT_EQ(formats.visuals[i].format, expected[i][1]);
  }
}

TEST(ReadPictFormats, RefusesAReplyCutAnywhereAndTakesNothingOfIt) {
  const Wire reply = PictFormatsReply();
  // Inside the head, the formats, a screen's head, a depth's head, a visual.
  for (size_t size :
       {size_t{20}, kFormats + 60, kScreen + 4, kScreen + 12, reply.bytes.size() - 4}) {
    PictFormats formats;
    // The later cuts come after format 0x23 has been read, so a reader that stored it at once,
    // before checking the rest, would overwrite this 7.
    formats.alpha_bit = 7;
    EXPECT_FALSE(ReadPictFormats(reply.Cut(size), formats)) << size;
    EXPECT_EQ(formats.alpha_bit, 7u) << size;
    EXPECT_TRUE(formats.visuals.empty()) << size;
  }
}

TEST(ReadPictFormats, RefusesCountsBeyondTheReply) {
  struct Case {
    const char* what;
    size_t at;
    uint32_t count;
  };
  // Only one count is wrong in each case. For the formats, 32 + 0xFFFFFFFF * 28 wraps to 4 in 32
  // bits and would seem to fit.
  const Case cases[] = {{"formats", 8, 0xFFFFFFFF},
                        {"screens", 12, 2},
                        {"depths of the screen", kScreen, 0x10000},
                        {"visuals of a depth", kScreen + 8 + 2, 0xFFFF}};
  for (const Case& c : cases) {
    Wire reply = PictFormatsReply();
    // The visual count has 16 bits, unlike the others; a 32-bit write would spill into the bytes
    // after it.
    if (c.at == kScreen + 8 + 2) {
      reply.Card16(c.at, static_cast<uint16_t>(c.count));
    } else {
      reply.Card32(c.at, c.count);
    }
    PictFormats formats;
    EXPECT_FALSE(ReadPictFormats(reply.All(), formats)) << c.what;
  }
}

// GetMonitors with two: one of two outputs at the left, then the primary
// one of none, left of the screen's origin.
Wire MonitorsReply() {
  Wire w;
  // Offset 12 counts the monitors and 16 all their outputs. A monitor takes 24 bytes and 4 more
  // for each output: the first runs from 32 to 64, the second from there to 88.
  w.Card32(12, 2).Card32(16, 2);
  w.Card32(32, 0x101).Card8(36, 0).Card8(37, 1).Card16(38, 2);
  w.Int16(40, 0).Int16(42, 0).Card16(44, 1280).Card16(46, 1024);
  w.Card32(48, 300).Card32(52, 240).Card32(56, 0x51).Card32(60, 0x52);
  w.Card32(64, 0x102).Card8(68, 1).Card8(69, 1).Card16(70, 0);
  w.Int16(72, -640).Int16(74, 100).Card16(76, 640).Card16(78, 480).Card32(80, 0).Card32(84, 0);
  return w;
}

TEST(ReadMonitors, ReadsEachMonitorPastItsOutputs) {
  const Wire reply = MonitorsReply();
  MonitorInfo monitors[4];
  ASSERT_EQ(ReadMonitors(reply.All(), monitors), 2);
  EXPECT_EQ(monitors[0].name, 0x101u);
  EXPECT_FALSE(monitors[0].primary);
  EXPECT_EQ(monitors[0].width, 1280);
  EXPECT_EQ(monitors[0].height, 1024);
  EXPECT_EQ(monitors[1].name, 0x102u);
  EXPECT_TRUE(monitors[1].primary);
  // The position is signed: read as unsigned, these 16 bits would give 64896.
  EXPECT_EQ(monitors[1].x, -640);
  EXPECT_EQ(monitors[1].y, 100);
  EXPECT_EQ(monitors[1].width, 640);
  EXPECT_EQ(monitors[1].height, 480);
}

TEST(ReadMonitors, KeepsToTheRoomGivenAndRefusesWhatIsCutShort) {
  const Wire reply = MonitorsReply();
  MonitorInfo one[1];
  // The result counts the monitors stored, not the two in the reply.
  EXPECT_EQ(ReadMonitors(reply.All(), one), 1);
  EXPECT_EQ(one[0].name, 0x101u);
  MonitorInfo monitors[4];
  EXPECT_EQ(ReadMonitors(reply.Cut(58), monitors), -1) << "inside the first one's outputs";
  EXPECT_EQ(ReadMonitors(reply.Cut(80), monitors), -1) << "inside the second one";
  EXPECT_EQ(ReadMonitors(reply.Cut(16), monitors), -1) << "inside the head";
  Wire more = reply;
  more.Card32(12, 3);
  EXPECT_EQ(ReadMonitors(more.All(), monitors), -1) << "a third one that is not there";
  Wire none;
  // A whole reply without monitors gives 0, which keeps it apart from the -1 of a broken one.
  EXPECT_EQ(ReadMonitors(none.All(), monitors), 0);
}

TEST(ReadScreenOutputs, ReadsTheOutputsAfterTheCrtcs) {
  Wire reply;
  // Two crtcs of 4 bytes each follow the 32-byte head, so the three outputs start at 40 and end at
  // 52.
  reply.Card32(12, 777).Card16(16, 2).Card16(18, 3);
  reply.Card32(32, 0x61).Card32(36, 0x62);
  reply.Card32(40, 0x71).Card32(44, 0x72).Card32(48, 0x73);
  uint32_t timestamp = 0;
  std::vector<uint32_t> outputs;
  ASSERT_TRUE(ReadScreenOutputs(reply.All(), timestamp, outputs));
  EXPECT_EQ(timestamp, 777u);
  EXPECT_EQ(outputs, (std::vector<uint32_t>{0x71, 0x72, 0x73}));
  std::vector<uint32_t> untouched{1};
  EXPECT_FALSE(ReadScreenOutputs(reply.Cut(50), timestamp, untouched));
  EXPECT_EQ(untouched, std::vector<uint32_t>{1});
  // 65535 crtcs would put the outputs far past the end of the reply.
  reply.Card16(16, 0xFFFF);
  EXPECT_FALSE(ReadScreenOutputs(reply.All(), timestamp, untouched));
}

TEST(ReadOutputName, FindsTheNameAfterTheOutputsLists) {
  const std::string name = "XWAYLAND0";
  Wire reply;
  // The count at 30 says how many modes are preferred and adds no entries of its own, so the lists
  // hold 1 + 2 + 1 = 4 ids and the name starts at 52.
  reply.Card16(26, 1).Card16(28, 2).Card16(30, 1).Card16(32, 1).Card16(34, 9);
  const size_t at = 36 + 4 * 4;  // the crtc, the two modes, the clone
  // The 9 characters are padded to 12 bytes, so the name must stop at its length field and not at
  // the reply's end.
  reply.bytes.resize(at + 12);
  std::memcpy(reply.bytes.data() + at, name.data(), name.size());
  std::string_view read;
  ASSERT_TRUE(ReadOutputName(reply.All(), read));
  EXPECT_EQ(read, name);
  EXPECT_FALSE(ReadOutputName(reply.Cut(at + 8), read));
  EXPECT_FALSE(ReadOutputName(reply.Cut(34), read));
}

TEST(ReadScreenChangeMillimetres, ReadsTheSizeAndRefusesAShortEvent) {
  Wire event;
  // Pixels come first, at 24 and 26, then millimetres at 28 and 30; four different values show
  // which pair was read.
  event.Card16(24, 1920).Card16(26, 1080).Card16(28, 508).Card16(30, 286);
  int width = 0, height = 0;
  ASSERT_TRUE(ReadScreenChangeMillimetres(event.All(), width, height));
  EXPECT_EQ(width, 508);
  EXPECT_EQ(height, 286);
  // A cut at 30 leaves the width whole and loses only the height.
  EXPECT_FALSE(ReadScreenChangeMillimetres(event.Cut(30), width, height));
}

}  // namespace
