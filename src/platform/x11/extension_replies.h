// The replies and events of the X extensions the layer sets itself up with
// (XFixes, RENDER, RandR), read from their bytes as the extensions'
// protocols lay them out. A reply is input from outside: every function
// checks what it reads lies inside the bytes and answers false (or -1) for
// a reply too short for what it says it holds, taking nothing from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using WireBytes = std::span<const uint8_t>;

// The bytes of a reply XCB read: the 32 of every reply and 4 for each unit
// of its length field (XCB reads exactly that many).
WireBytes ReplyBytes(const void* reply);

// QueryVersion of XFixes, RENDER and RandR: two 32-bit numbers.
struct ExtensionVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
};
bool ReadVersionReply(WireBytes reply, ExtensionVersion& version);
// Whether `version` is `major`.`minor` or later.
bool AtLeast(const ExtensionVersion& version, uint32_t major, uint32_t minor);

// RENDER's QueryPictFormats: the format of 1 bit of alpha and nothing else
// (0 when the server has none), and the format of each visual.
struct VisualFormat {
  uint32_t visual = 0;
  uint32_t format = 0;
};
struct PictFormats {
  uint32_t alpha_bit = 0;
  std::vector<VisualFormat> visuals;
};
bool ReadPictFormats(WireBytes reply, PictFormats& formats);

// RandR's GetMonitors: up to `most` monitors, in the server's order; the
// number read, -1 for a malformed reply.
struct MonitorInfo {
  uint32_t name = 0;  // an atom
  bool primary = false;
  int x = 0, y = 0, width = 0, height = 0;
};
int ReadMonitors(WireBytes reply, std::span<MonitorInfo> monitors);

// RandR's GetScreenResourcesCurrent: the outputs, and the time of the
// configuration to ask about them with.
bool ReadScreenOutputs(WireBytes reply, uint32_t& config_timestamp, std::vector<uint32_t>& outputs);
// RandR's GetOutputInfo: the output's name (pointing into `reply`).
bool ReadOutputName(WireBytes reply, std::string_view& name);

// RandR's events, told by their code less the extension's first event.
inline constexpr int kRandrScreenChangeNotify = 0;
inline constexpr int kRandrNotify = 1;
// ScreenChangeNotify's size of the screen in millimetres.
bool ReadScreenChangeMillimetres(WireBytes event, int& width_mm, int& height_mm);
