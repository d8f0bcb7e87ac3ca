// Arbitrary bytes as a reply (or event) of the X extensions the layer sets
// itself up with; the first byte chooses which. Reading must never read out
// of bounds, and what is read must lie inside the bytes and the room given.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/x11/extension_replies.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void ReadAs(uint8_t which, WireBytes bytes) {
  switch (which % 6) {
    case 0: {
      ExtensionVersion version;
      Check(ReadVersionReply(bytes, version) == (bytes.size() >= 32));
      break;
    }
    case 1: {
      PictFormats formats;
      if (!ReadPictFormats(bytes, formats)) Check(formats.visuals.empty());
      Check(formats.visuals.size() <= bytes.size() / 8);
      break;
    }
    case 2: {
      MonitorInfo monitors[4];
      const int count = ReadMonitors(bytes, monitors);
      Check(count >= -1 && count <= 4);
      break;
    }
    case 3: {
      uint32_t timestamp = 0;
      std::vector<uint32_t> outputs;
      if (ReadScreenOutputs(bytes, timestamp, outputs)) Check(outputs.size() <= bytes.size() / 4);
      break;
    }
    case 4: {
      std::string_view name;
      if (ReadOutputName(bytes, name)) {
        const auto* begin = reinterpret_cast<const char*>(bytes.data());
        Check(name.data() >= begin && name.data() + name.size() <= begin + bytes.size());
      }
      break;
    }
    default: {
      int width = 0, height = 0;
      ReadScreenChangeMillimetres(bytes, width, height);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A copy of exactly the reply's size, so that a read past it is caught.
  const std::vector<uint8_t> reply(data + 1, data + size);
  ReadAs(data[0], reply);
  return 0;
}
