/*
 * Decodes extension replies and events by fixed offsets through a Reader, whose failed flag stays
 * set once a read runs past the bytes. The public readers first check that the fixed part is
 * there, then check lists against their counts, whole or entry by entry. ReadPictFormats leaves
 * its nested lists to ReadScreens and tests the flag at the end. Nothing is kept between calls,
 * and a name or byte span handed out points into the caller's reply, which must outlive it.
 */
#include "platform/x11/extension_replies.h"

#include <xcb/randr.h>
#include <xcb/render.h>
#include <xcb/xfixes.h>

#include <cstddef>
#include <cstring>

namespace {

// Every reply and event is 32 bytes at least; a reply's lists follow.
constexpr size_t kHead = 32;
// PICTFORMINFO, PICTDEPTH's fixed part, PICTVISUAL, PICTSCREEN's fixed
// part, MONITORINFO's fixed part, GetOutputInfo's fixed part.
constexpr size_t kFormatSize = 28;
constexpr size_t kDepthSize = 8;
constexpr size_t kVisualSize = 8;
constexpr size_t kScreenSize = 8;
constexpr size_t kMonitorSize = 24;
constexpr size_t kOutputInfoSize = 36;
constexpr uint8_t kPictTypeDirect = 1;

// The offsets read here are those of the protocol; XCB's records of the
// same (its headers, nothing of its libraries) agree.
static_assert(offsetof(xcb_xfixes_query_version_reply_t, minor_version) == 12);
static_assert(offsetof(xcb_render_query_pict_formats_reply_t, num_subpixel) == 24);
static_assert(sizeof(xcb_render_pictforminfo_t) == kFormatSize);
static_assert(offsetof(xcb_render_pictforminfo_t, direct) == 8);
static_assert(offsetof(xcb_render_directformat_t, alpha_mask) == 14);
static_assert(sizeof(xcb_render_pictdepth_t) == kDepthSize);
static_assert(sizeof(xcb_render_pictvisual_t) == kVisualSize);
static_assert(sizeof(xcb_render_pictscreen_t) == kScreenSize);
// No fixed part beyond the head, so ReadMonitors starts its list at kHead.
static_assert(sizeof(xcb_randr_get_monitors_reply_t) == kHead);
static_assert(sizeof(xcb_randr_monitor_info_t) == kMonitorSize);
static_assert(offsetof(xcb_randr_monitor_info_t, height) == 14);
static_assert(offsetof(xcb_randr_get_screen_resources_current_reply_t, num_outputs) == 18);
static_assert(sizeof(xcb_randr_get_output_info_reply_t) == kOutputInfoSize);
static_assert(offsetof(xcb_randr_get_output_info_reply_t, name_len) == 34);
static_assert(offsetof(xcb_randr_screen_change_notify_event_t, mheight) == 30);

// A reader of fields at offsets, each checked to lie inside the bytes;
// reading past the end leaves 0 and marks the reader failed.
struct Reader {
  WireBytes bytes;
  bool failed = false;
};

bool Has(Reader& r, size_t at, size_t size) {
  // Subtracting only after the first test keeps a huge size from wrapping: with 32 bytes, offset
  // 30 and size 4 fail because only 2 are left.
  if (at <= r.bytes.size() && size <= r.bytes.size() - at) return true;
  r.failed = true;
  return false;
}

template <typename Value>
Value Read(Reader& r, size_t at) {
  Value value{};
  // Copied rather than cast, since an offset need not be aligned for Value; the server sends
  // numbers in the client's own byte order.
  if (Has(r, at, sizeof value)) std::memcpy(&value, r.bytes.data() + at, sizeof value);
  return value;
}

uint8_t Card8(Reader& r, size_t at) { return Read<uint8_t>(r, at); }
uint16_t Card16At(Reader& r, size_t at) { return Read<uint16_t>(r, at); }
int16_t Int16At(Reader& r, size_t at) { return Read<int16_t>(r, at); }
uint32_t Card32(Reader& r, size_t at) { return Read<uint32_t>(r, at); }

// A PICTFORMINFO of direct colour with one bit of alpha and no colour.
bool IsAlphaBit(Reader& r, size_t at) {
  // Shift and mask pairs for red, green, blue and alpha follow, 2 bytes each: the masks lie at 2,
  // 6, 10 and 14, the alpha shift at 12.
  const size_t direct = at + 8;
  return Card8(r, at + 4) == kPictTypeDirect && Card8(r, at + 5) == 1 &&
         Card16At(r, direct + 12) == 0 && Card16At(r, direct + 14) == 1 &&
         Card16At(r, direct + 2) == 0 && Card16At(r, direct + 6) == 0 &&
         Card16At(r, direct + 10) == 0;
}

// The PICTSCREENs' visuals from `at`; the offset after them.
size_t ReadScreens(Reader& r, size_t at, uint32_t screens, std::vector<VisualFormat>& visuals) {
  // The counts come from the reply, so a false one must not keep the loops going: the first read
  // past the end sets failed and stops both.
  for (uint32_t s = 0; s < screens && !r.failed; ++s) {
    const uint32_t depths = Card32(r, at);
    at += kScreenSize;
    for (uint32_t d = 0; d < depths && !r.failed; ++d) {
      const uint16_t count = Card16At(r, at + 2);
      at += kDepthSize;
      if (!Has(r, at, size_t{count} * kVisualSize)) break;
      for (uint16_t v = 0; v < count; ++v, at += kVisualSize) {
        visuals.push_back({Card32(r, at), Card32(r, at + 4)});
      }
    }
  }
  return at;
}

}  // namespace

WireBytes ReplyBytes(const void* reply) {
  uint32_t length = 0;
  std::memcpy(&length, static_cast<const uint8_t*>(reply) + 4, sizeof length);
  // A length of 3 gives 32 + 12 = 44 bytes; the span only borrows them.
  return {static_cast<const uint8_t*>(reply), kHead + size_t{length} * 4};
}

bool ReadVersionReply(WireBytes reply, ExtensionVersion& version) {
  Reader r{reply};
  if (!Has(r, 0, kHead)) return false;
  version = {Card32(r, 8), Card32(r, 12)};
  return true;
}

bool AtLeast(const ExtensionVersion& version, uint32_t major, uint32_t minor) {
  // The minor number counts only for equal majors: 5.0 satisfies 4.2, 4.1 does not.
  return version.major > major || (version.major == major && version.minor >= minor);
}

bool ReadPictFormats(WireBytes reply, PictFormats& formats) {
  Reader r{reply};
  if (!Has(r, 0, kHead)) return false;
  const uint32_t count = Card32(r, 8);
  const uint32_t screens = Card32(r, 12);
  if (!Has(r, kHead, size_t{count} * kFormatSize)) return false;
  // Filled aside so that a failure in the screens leaves the caller's formats as they were.
  PictFormats read;
  for (uint32_t f = 0; f < count; ++f) {
    const size_t at = kHead + f * kFormatSize;
    if (IsAlphaBit(r, at)) read.alpha_bit = Card32(r, at);
  }
  // With 2 formats the screens start at 32 + 2 * 28 = 88.
  ReadScreens(r, kHead + size_t{count} * kFormatSize, screens, read.visuals);
  if (r.failed) return false;
  formats = std::move(read);
  return true;
}

int ReadMonitors(WireBytes reply, std::span<MonitorInfo> monitors) {
  Reader r{reply};
  if (!Has(r, 0, kHead)) return -1;
  const uint32_t count = Card32(r, 12);
  size_t at = kHead;
  int read = 0;
  for (uint32_t m = 0; m < count && static_cast<size_t>(read) < monitors.size(); ++m) {
    const uint16_t outputs = Card16At(r, at + 6);
    // An entry with 2 outputs takes 24 + 8 = 32 bytes. If the count itself lay past the end it was
    // read as 0, and this check fails all the same.
    if (!Has(r, at, kMonitorSize + size_t{outputs} * 4)) return -1;
    monitors[static_cast<size_t>(read++)] = {Card32(r, at),        Card8(r, at + 4) != 0,
                                             Int16At(r, at + 8),   Int16At(r, at + 10),
                                             Card16At(r, at + 12), Card16At(r, at + 14)};
    at += kMonitorSize + size_t{outputs} * 4;
  }
  return read;
}

bool ReadScreenOutputs(WireBytes reply, uint32_t& config_timestamp,
                       std::vector<uint32_t>& outputs) {
  Reader r{reply};
  if (!Has(r, 0, kHead)) return false;
  // The CRTC list comes first: 4 of them put the outputs at 32 + 16 = 48.
  const size_t at = kHead + size_t{Card16At(r, 16)} * 4;
  const uint16_t count = Card16At(r, 18);
  if (!Has(r, at, size_t{count} * 4)) return false;
  config_timestamp = Card32(r, 12);
  outputs.clear();
  for (uint16_t i = 0; i < count; ++i) outputs.push_back(Card32(r, at + size_t{i} * 4));
  return true;
}

bool ReadOutputName(WireBytes reply, std::string_view& name) {
  Reader r{reply};
  if (!Has(r, 0, kOutputInfoSize)) return false;
  // CRTCs, modes and clones have 4 bytes an entry. The count at 30, of preferred modes, has no
  // list of its own and is left out. With 1, 3 and 0 the name starts at 36 + 16 = 52.
  const size_t lists = size_t{Card16At(r, 26)} + Card16At(r, 28) + Card16At(r, 32);
  const size_t at = kOutputInfoSize + lists * 4;
  const uint16_t length = Card16At(r, 34);
  if (!Has(r, at, length)) return false;
  name = {reinterpret_cast<const char*>(reply.data() + at), length};
  return true;
}

bool ReadScreenChangeMillimetres(WireBytes event, int& width_mm, int& height_mm) {
  Reader r{event};
  if (!Has(r, 0, kHead)) return false;
  width_mm = Card16At(r, 28);
  height_mm = Card16At(r, 30);
  return true;
}
