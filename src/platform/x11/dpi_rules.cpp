#include "platform/x11/dpi_rules.h"

namespace {

constexpr std::string_view kDpiName = "Xft.dpi";
// Far above any screen; a larger value is taken for a mistake.
constexpr int kLargestDpi = 2000;

std::string_view TrimmedStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// A decimal number such as "192" or "120.5", rounded; 0 for anything else.
int RoundedNumber(std::string_view text) {
  long whole = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kLargestDpi) return 0;
  }
  if (i == 0) return 0;
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '5' && text[i + 1] <= '9') ++whole;
  return static_cast<int>(whole);
}

// The value of one "name: value" line when its name is Xft.dpi.
int DpiOfLine(std::string_view line) {
  line = TrimmedStart(line);
  if (line.substr(0, kDpiName.size()) != kDpiName) return 0;
  line = TrimmedStart(line.substr(kDpiName.size()));
  if (line.empty() || line.front() != ':') return 0;
  return RoundedNumber(TrimmedStart(line.substr(1)));
}

}  // namespace

// The last line naming it wins, as in a resource database.
int DpiFromResources(std::string_view resources) {
  int dpi = 0;
  while (!resources.empty()) {
    const size_t end = resources.find('\n');
    const int value = DpiOfLine(resources.substr(0, end));
    if (value > 0) dpi = value;
    if (end == std::string_view::npos) break;
    resources.remove_prefix(end + 1);
  }
  return dpi;
}

int DpiFromSize(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 0;
  const long long dpi = (pixels * 254LL + millimetres * 5LL) / (millimetres * 10LL);
  return dpi > 0 && dpi <= kLargestDpi ? static_cast<int>(dpi) : 0;
}

int WholeScaleAtDpi(int dpi) { return dpi < 144 ? 1 : (dpi + kUsualDpi / 2) / kUsualDpi; }

int PixelsAtDpi(int pixels, int dpi) {
  return static_cast<int>((static_cast<long long>(pixels) * dpi + kUsualDpi / 2) / kUsualDpi);
}
