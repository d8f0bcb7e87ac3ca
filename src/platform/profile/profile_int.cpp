// The integer reader, as the platform documents its own:
// - a value that does not begin with a number reads as 0 ("abc", "", "-");
// - a number followed by other characters reads as the number ("102abc" is
//   102, "12 34" is 12, "1e3" is 1);
// - one optional sign, "+" or "-", directly before the digits; the sign is
//   kept, so "-5" reads as -5 (returned in the UINT's bits) and the caller's
//   range checks see and refuse it (a 0 would hide a hand-edited negative
//   margin from the margins rule);
// - "0x" or "0X" followed by a hexadecimal digit starts a hexadecimal number
//   ("0x1f" is 31, "-0x10" is -16); a leading 0 otherwise does not mean
//   octal ("010" is 10);
// - a value in single or double quotes reads as the text inside them;
// - a number beyond 32 bits saturates at INT32_MAX or INT32_MIN instead of
//   wrapping, so an overlong number is never mistaken for a small one.
#include "platform/profile/profile_int.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kMagnitudeCap = int64_t{1} << 40;  // far beyond 32 bits

int DigitValue(char c, int base) {
  int value = 16;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

std::string_view WithoutQuotes(std::string_view value) {
  bool quoted = value.size() >= 2 && value.front() == value.back() &&
                (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

bool StartsHexadecimal(std::string_view text) {
  return text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         DigitValue(text[2], 16) >= 0;
}

int64_t ReadMagnitude(std::string_view digits, int base) {
  int64_t magnitude = 0;
  for (char c : digits) {
    int digit = DigitValue(c, base);
    if (digit < 0) break;
    magnitude = magnitude * base + digit;
    if (magnitude > kMagnitudeCap) return kMagnitudeCap;
  }
  return magnitude;
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

UINT ProfileTextToInt(std::string_view value) {
  std::string_view text = WithoutQuotes(value);
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  int base = StartsHexadecimal(text) ? 16 : 10;
  if (base == 16) text.remove_prefix(2);
  int64_t magnitude = ReadMagnitude(text, base);
  return static_cast<UINT>(ClampToInt32(negative ? -magnitude : magnitude));
}
