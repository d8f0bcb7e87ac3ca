/*
 * Converts a script between its tab-separated text and the ScriptTable that owns its cells. When
 * parsing, ReadLine splits a line at the tabs first and decodes escapes afterwards, so an escaped
 * tab can sit inside a cell. Decoded cells pile up in two flat vectors, and the row pointers are
 * set in one pass once the counts are right. Errors travel up as 0 with a message, to which
 * ParseScriptTable adds the line number. Formatting runs the other way, using the same column and
 * escape tables.
 */
#include "script/script_table_file.h"

namespace {

constexpr size_t kActionCellCount = size_t{kActionCount} * kColumnCount;
// A line without a tab is all tag, so the message quotes only this many bytes of it.
constexpr size_t kQuotedTagLength = 20;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Escape letter and the byte it stands for.
struct LetterEscape {
  char letter;
  char byte;
};
constexpr std::array<LetterEscape, 6> kLetterEscapes = {
    {{'\\', '\\'}, {'t', '\t'}, {'n', '\n'}, {'r', '\r'}, {'v', '\v'}, {'f', '\f'}}};
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The byte a one-letter escape stands for, or -1.
int EscapedByte(char letter) {
  for (const LetterEscape& e : kLetterEscapes) {
    // The cast keeps a found byte at 0 or above, so -1 can only mean no match.
    if (e.letter == letter) return static_cast<unsigned char>(e.byte);
  }
  return -1;
}

// The letter that escapes byte, or 0 when none does.
char EscapeLetter(char byte) {
  for (const LetterEscape& e : kLetterEscapes) {
    if (e.byte == byte) return e.letter;
  }
  return 0;
}

// The byte of the two hex digits at text[at], or -1.
int HexByte(std::string_view text, size_t at) {
  // Checked before reading, since at may already be the end: in "\x4" at is 2, and 4 > 3 gives -1.
  if (at + 2 > text.size()) return -1;
  int high = HexValue(text[at]);
  int low = HexValue(text[at + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

// Decodes the escapes of one field into cell; 0 with message on a bad one.
int Unescape(std::string_view field, std::string& cell, std::string& message) {
  cell.clear();
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      cell.push_back(field[i]);
      continue;
    }
    if (++i == field.size()) {
      message = "backslash at the end of the field";
      return 0;
    }
    // i stands on the letter after the backslash here, so the hex digits begin one further on.
    int byte = field[i] == 'x' ? HexByte(field, i + 1) : EscapedByte(field[i]);
    if (byte < 0 && field[i] == 'x') {
      message = "\\x needs two hex digits";
      return 0;
    }
    if (byte < 0) {
      // The offending byte is escaped in turn, as it may be unprintable.
      message = "unknown escape \\" + Escaped(field.substr(i, 1));
      return 0;
    }
    // Moves to the second digit, and the loop's own step then leaves it: in "\x41B" i goes from 1
    // to 3, then to 4, the B.
    if (field[i] == 'x') i += 2;
    cell.push_back(static_cast<char>(byte));
  }
  return 1;
}

// Gives at least one field, even for an empty line, which lets ReadLine take fields[0] unchecked.
// Adjacent tabs and a trailing tab give empty fields: "A", TAB, TAB, "x" splits into "A", "" and
// "x". The views point into the line's own bytes.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Decodes the fields after the tag onto cells, naming a bad one's column.
int AppendCells(std::span<const std::string_view> fields, std::span<const char* const> names,
                std::vector<std::string>& cells, std::string& message) {
  // names must be at least as long as fields; both callers check the field count first. Cells
  // decoded before a bad one stay in the vector, which does no harm as parsing stops there.
  for (size_t k = 0; k < fields.size(); ++k) {
    std::string cell;
    if (!Unescape(fields[k], cell, message)) {
      message = std::string(names[k]) + ": " + message;
      return 0;
    }
    cells.push_back(std::move(cell));
  }
  return 1;
}

int ReadActionLine(std::span<const std::string_view> fields, ScriptTable& table,
                   std::string& message) {
  if (fields.size() != kColumnCount) {
    message = "an A line has " + std::to_string(kColumnCount) + " fields, this one has " +
              std::to_string(fields.size());
    return 0;
  }
  // Each accepted line adds a whole row, so the size meets the limit exactly and equality is
  // enough.
  if (table.action_cells.size() == kActionCellCount) {
    message = "more than " + std::to_string(kActionCount) + " A lines";
    return 0;
  }
  return AppendCells(fields, kColumnNames, table.action_cells, message);
}

int ReadDialogLine(std::span<const std::string_view> fields, ScriptTable& table,
                   std::string& message) {
  static constexpr std::array<const char*, 1> kDialogName = {"dialog images"};
  if (fields.size() != 1) {
    message = "a D line has 1 field, this one has " + std::to_string(fields.size());
    return 0;
  }
  if (table.dialog_cells.size() == kDialogActionCount) {
    message = "more than " + std::to_string(kDialogActionCount) + " D lines";
    return 0;
  }
  return AppendCells(fields, kDialogName, table.dialog_cells, message);
}

// A and D lines may be mixed; only the order within each kind decides which action or animation a
// line belongs to.
int ReadLine(std::string_view line, ScriptTable& table, std::string& message) {
  if (line.empty() || line[0] == '#') return 1;
  std::vector<std::string_view> fields = SplitFields(line);
  std::string_view tag = fields[0];
  std::span<const std::string_view> rest = std::span(fields).subspan(1);
  if (tag == "A") return ReadActionLine(rest, table, message);
  if (tag == "D") return ReadDialogLine(rest, table, message);
  message = "unknown line tag \"" + Escaped(tag.substr(0, kQuotedTagLength)) +
            (tag.size() > kQuotedTagLength ? "...\"" : "\"");
  return 0;
}

// The end of the file came before all lines did; message names what is short.
int CheckCounts(const ScriptTable& table, std::string& message) {
  size_t actions = table.action_cells.size() / kColumnCount;
  if (actions != kActionCount) {
    message = "end of file after " + std::to_string(actions) + " A lines, " +
              std::to_string(kActionCount) + " needed";
    return 0;
  }
  if (table.dialog_cells.size() != kDialogActionCount) {
    message = "end of file after " + std::to_string(table.dialog_cells.size()) + " D lines, " +
              std::to_string(kDialogActionCount) + " needed";
    return 0;
  }
  return 1;
}

// Runs only after the last cell is stored: a growing vector moves its strings, which could leave
// earlier c_str pointers dangling. Cells lie row by row, so with 12 columns row 2, column 3 is
// cell 27.
void LinkCells(ScriptTable& table) {
  for (size_t a = 0; a < kActionCount; ++a) {
    for (size_t c = 0; c < kColumnCount; ++c) {
      table.rows[a].*kColumns[c] = table.action_cells[a * kColumnCount + c].c_str();
    }
  }
  for (size_t d = 0; d < kDialogActionCount; ++d) {
    table.dialog_images[d] = table.dialog_cells[d].c_str();
  }
}

void AppendLine(std::string& out, char tag, std::span<const char* const> cells) {
  out.push_back(tag);
  for (const char* cell : cells) {
    out.push_back('\t');
    // A null cell is written as an empty field and so comes back as an empty string, not as null.
    AppendEscaped(out, cell ? cell : "");
  }
  out.push_back('\n');
}

}  // namespace

// Clearing first lets a table be filled again. It also frees the cells that older row pointers
// refer to, so after a 0 the rows must not be read.
int ParseScriptTable(std::string_view bytes, ScriptTable& table, LineError& error) {
  table.action_cells.clear();
  table.dialog_cells.clear();
  LineCursor lines{bytes};
  std::string_view line;
  std::string message;
  while (lines.Next(line)) {
    if (!ReadLine(line, table, message)) {
      error = {lines.number, message};
      return 0;
    }
  }
  if (!CheckCounts(table, message)) {
    error = {lines.number + 1, message};
    return 0;
  }
  LinkCells(table);
  return 1;
}

// Both opening lines start with '#', so ReadLine skips them when the file is read back.
std::string FormatScriptTable(const ScriptText& text) {
  std::string out =
      "# Tazu behaviour script: one A line per action, then one D line per dialog animation.\n"
      "# A fields:";
  for (const char* name : kColumnNames) out += std::string(" ") + name;
  out += "\n";
  for (const ActionRow& row : text.actions) {
    std::array<const char*, kColumnCount> cells;
    for (size_t c = 0; c < kColumnCount; ++c) cells[c] = row.*kColumns[c];
    AppendLine(out, 'A', cells);
  }
  // A D line has one cell, so the loop variable itself serves as a span of one.
  for (const char* cell : text.dialog_images) AppendLine(out, 'D', std::span(&cell, 1));
  return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 128 up are negative; unsigned, they compare and index
    // correctly below.
    auto byte = static_cast<unsigned char>(c);
    // Letters are tried first because the control characters that have one are also below 32.
    if (char letter = EscapeLetter(c)) {
      out.push_back('\\');
      out.push_back(letter);
    } else if (byte < 32 || byte >= 127) {
      out += "\\x";
      // High half first: byte 233 gives 14 and 9, written \xE9.
      out.push_back(kHexDigits[byte >> 4]);
      out.push_back(kHexDigits[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
}
