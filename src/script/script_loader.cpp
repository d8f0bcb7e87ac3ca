/*
 * Builds the animation record from the script's text cells: a random start position and the fixed
 * fields first, then the actions, their checks, the dialog actions and last the running state. The
 * parsing steps write into the global record as they go and leave an error text in a shared
 * message buffer. LoadScriptText shows that text once and has FreeScript release whatever was
 * built so far. This works because memory comes zeroed, so an array not yet reached is a null
 * pointer.
 */
#include "script/script_loader.h"

#include <cstdlib>
#include <cstring>
#include <span>

#include "base/failure.h"
#include "base/random_source.h"
#include "base/shared_state.h"
#include "base/text_helpers.h"
#include "script/cell_grammar.h"
#include "script/script_checker.h"
#include "script/start_choice.h"
#include "settings/settings.h"

// Set before parsing begins, because the parser and the checker reach the record through this
// pointer.
AnimationContext* animation_context = nullptr;

namespace {

constexpr char kAllocationFailed[] = "** ERROR : Fail to allocate memory ...";

template <typename T>
T* AllocateZeroed(int32_t count) {
  // The zeroes matter: FreeScript relies on null pointers for arrays never allocated, and a
  // single-value column that is refused keeps its 0.
  return static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

// Random start coordinate in [low, low + span), or low when the span is empty.
int32_t RandomStart(int32_t low, int64_t span) {
  // This also keeps a zero span away from the remainder below.
  if (span <= 0) return low;
  return static_cast<int32_t>(low + DrawRandom() % span);
}

void PlaceAtRandomStart(AnimationContext& context) {
  const Margins& m = active_settings.margins;
  // With a screen 1920 wide, a frame of 100 and side margins of 10, the span is 1800. Starts then
  // run from 10 to 1809 past the screen's left edge, and the frame stays inside the right margin.
  // The 64-bit start of the sum keeps large margins from overflowing.
  int64_t span_x = int64_t{screen_width} - frame_width - m.left - m.right;
  int64_t span_y = int64_t{screen_height} - frame_height - m.top - m.bottom;
  context.start_x = RandomStart(screen_left + m.left, span_x);
  context.start_y = RandomStart(screen_top + m.top, span_y);
  // The window shares the start position at once; SetInitialState later copies the same pair into
  // the running position.
  window_x = context.start_x;
  window_y = context.start_y;
}

void FillFixedFields(AnimationContext& context) {
  int32_t timer = active_settings.timer;
  context.tick_ms = static_cast<uint32_t>(timer);
  context.image_count = kImageCount;
  context.action_count = kActionCount;
  context.frame_height = frame_height;
  context.frame_width = frame_width;
  context.start_action = 1;
  // One and a half times the timer, rounded toward zero: 125 gives 187. It is computed in 64 bits
  // and clamped, as the product may exceed the 32-bit field.
  int64_t dialog_tick = int64_t{timer} * 3 / 2;
  if (dialog_tick > INT32_MAX) dialog_tick = INT32_MAX;
  if (dialog_tick < INT32_MIN) dialog_tick = INT32_MIN;
  context.dialog_tick_ms = static_cast<int32_t>(dialog_tick);
  context.dialog_action_count = kDialogActionCount;
}

void SetInitialState(AnimationContext& context) {
  context.y = context.start_y;
  context.x = context.start_x;
  // start_action counts from 1 and current_action from 0.
  context.current_action = context.start_action - 1;
  context.frame_index = 0;
  context.mirrored = 0;
  context.repeat_count = 0;
  for (int i = 0; i < kHistoryLength; ++i) {
    // Neither filler can be mistaken for a real entry: action indexes start at 0 and a facing is 0
    // or 1.
    context.history_action[i] = -1;
    context.history_mirrored[i] = 2;
  }
  // Needs the actions parsed; ParseActionImages refuses an empty list, so a first image exists. A
  // value of -12 gives image index 11, mirrored.
  int16_t first = context.actions[context.current_action].images[0];
  current_image = (first < 0 ? -first : first) - 1;
  current_mirrored = first < 0 ? 1 : 0;
}

// A cell copied into a buffer of its own, trimmed, for in-place splitting.
struct CellCopy {
  char text[kCellLimit + 1];
};

bool CopyTrimmedCell(const char* cell, CellCopy& copy) {
  size_t length = std::strlen(cell);
  // Measured before trimming, so surrounding blanks count toward the limit. The copy below takes
  // the terminator along.
  if (length > static_cast<size_t>(kCellLimit)) return false;
  std::memcpy(copy.text, cell, length + 1);
  TrimSpaces(copy.text);
  return true;
}

// Fills an images array from a trimmed cell; 1 when every item is valid.
int ReadImageItems(char* cell, int16_t* images) {
  TokenCursor cursor{cell};
  int32_t i = 0;
  while (char* item = NextToken(cursor)) {
    int32_t image = 0;
    if (!ReadImageItem(item, &image)) return 0;
    // There is no bound check here: both callers size the array with CountTokens on the same text
    // just before. The narrowing is harmless, as an accepted number lies within 170 either way.
    images[i++] = static_cast<int16_t>(image);
  }
  return 1;
}

// The images column of action k: 0 ok, 1 an error that lets the other
// columns be read, -1 an error that ends loading at once.
int ParseActionImages(const char* cell, int32_t k, Action& action, MessageBuffer& buffer) {
  CellCopy copy;
  if (!CopyTrimmedCell(cell, copy)) {
    ComposeMessage(buffer, "** ERROR : Invalid image no. for animation action : %d ...", k);
    return 1;
  }
  int32_t count = CountTokens(copy.text);
  if (count == 0) {
    ComposeMessage(buffer, "** ERROR : Not define images for animation action : %d ...", k);
    return -1;
  }
  action.images = AllocateZeroed<int16_t>(count);
  if (action.images == nullptr) {
    ComposeMessage(buffer, "** ERROR : Fail to allocate memory for animation action : %d ...", k);
    return -1;
  }
  // Stored before the items are read, so a bad item still leaves the array and its length in the
  // action, and FreeScript releases the array.
  action.image_count = count;
  if (!ReadImageItems(copy.text, action.images)) {
    ComposeMessage(buffer, "** ERROR : Invalid image no. for animation action : %d ...", k);
    return 1;
  }
  return 0;
}

// Steps and rooms are in the sheets' pixels, which the scale enlarges: they
// are bounded by half the screen in those pixels.
void ParseSingleValues(const ActionRow& row, Action& action) {
  // A screen 1920 wide at scale 2 gives 480, so horizontal steps and rooms may reach 479. A value
  // outside the limit or out of form is no error; the field simply stays 0.
  int32_t half_width = screen_width / display_scale / 2;
  int32_t half_height = screen_height / display_scale / 2;
  ReadSignedValue(row.step_x, half_width, &action.step_x);
  ReadSignedValue(row.step_y, half_height, &action.step_y);
  ReadSignedValue(row.room_x, half_width, &action.room_x);
  ReadSignedValue(row.room_y, half_height, &action.room_y);
  ReadSameRatio(row.same_ratio, &action.same_ratio);
}

// Reads the columns of action k in their order; 1 ok, 0 failed.
int ParseAction(const ActionRow& row, int32_t index, MessageBuffer& buffer) {
  Action& action = animation_context->actions[index];
  int32_t k = index + 1;
  int errors = ParseActionImages(row.images, k, action, buffer);
  if (errors < 0) return 0;
  // The next list is required, so it is parsed even when the cell is empty and then fails. The
  // bound and dislike columns are optional and are skipped when empty.
  errors += ParseChoiceList(row.next, index, buffer, &action.next_count, &action.next);
  ParseSingleValues(row, action);
  if (row.x_bound[0] != '\0') {
    errors += ParseChoiceList(row.x_bound, index, buffer, &action.x_bound_count, &action.x_bound);
  }
  if (row.y_bound[0] != '\0') {
    errors += ParseChoiceList(row.y_bound, index, buffer, &action.y_bound_count, &action.y_bound);
  }
  if (row.dislike[0] != '\0') {
    errors += ParseDislikeList(row.dislike, index, buffer, &action.dislike_count, &action.dislike);
  }
  ReadActionReference(row.drag_action, &action.drag_action);
  ReadActionReference(row.release_action, &action.release_action);
  // Errors are added up instead of returned at once, so the remaining columns have been read by
  // the time the action is refused.
  return errors == 0 ? 1 : 0;
}

int ParseDialogAction(const char* cell, int32_t k, DialogAction& dialog, MessageBuffer& buffer) {
  CellCopy copy;
  if (!CopyTrimmedCell(cell, copy)) {
    ComposeMessage(buffer, "** ERROR : Invalid image no. for dialog animation action : %d ...", k);
    return 0;
  }
  int32_t count = CountTokens(copy.text);
  if (count == 0) {
    ComposeMessage(buffer, "** ERROR : Not define images for dialog animation action : %d ...", k);
    // Unlike an ordinary action, a dialog action has just this one column, so each failure ends
    // the load directly.
    return 0;
  }
  dialog.images = AllocateZeroed<int16_t>(count);
  if (dialog.images == nullptr) {
    ComposeMessage(buffer,
                   "** ERROR : Fail to allocate memory for dialog animation action : %d ...", k);
    return 0;
  }
  dialog.image_count = count;
  if (!ReadImageItems(copy.text, dialog.images)) {
    ComposeMessage(buffer, "** ERROR : Invalid image no. for dialog animation action : %d ...", k);
    return 0;
  }
  return 1;
}

// The action k named in messages is the 1-based number of the action index.
void ComposeSyntaxError(MessageBuffer& buffer, int32_t k, const char* item) {
  ComposeMessage(buffer, "** ERROR : For action %d, syntax error for dislike action : %s", k, item);
}

// The list is stored in the action at once, so that FreeScript releases it
// even when one of its items fails.
template <typename Entry>
bool AttachNewList(int32_t items, int32_t* count, Entry** list, MessageBuffer& buffer) {
  *count = items;
  *list = AllocateZeroed<Entry>(items);
  // On failure the count is already set while the list is null, so the caller must give up the
  // load and not use the pair.
  if (*list != nullptr) return true;
  ComposeMessage(buffer, "%s", kAllocationFailed);
  return false;
}

// Limits are checked on the full values, so a number too large for its
// 16-bit field never wraps into an accepted one; messages show the fields.
bool StoreChoice(char* item, int32_t k, ActionChoice& entry, MessageBuffer& buffer) {
  ChoiceItem choice;
  if (!ReadChoiceItem(item, &choice)) {
    ComposeSyntaxError(buffer, k, TrimSpaces(item));
    return false;
  }
  entry.flip = choice.flip;
  entry.action = static_cast<int16_t>(choice.action);
  entry.ratio = static_cast<int16_t>(choice.ratio);
  // A written percentage of 3276 becomes 32760 and fits; 3277 becomes 32770 and is refused. Action
  // 65537 would narrow to 1, but the full value is what gets tested.
  if (choice.ratio <= 0 || choice.ratio > INT16_MAX || choice.action <= 0 ||
      choice.action > kActionCount) {
    ComposeMessage(buffer, "** ERROR : For action %d, invalid ratio %d, or next action %d", k,
                   entry.ratio, entry.action);
    return false;
  }
  return true;
}

bool StoreDislike(char* item, int32_t k, DislikeRule& rule, MessageBuffer& buffer) {
  DislikeItem dislike;
  if (!ReadDislikeItem(item, &dislike)) {
    ComposeSyntaxError(buffer, k, TrimSpaces(item));
    return false;
  }
  rule.action = static_cast<int16_t>(dislike.action);
  rule.flip_mode = dislike.flip_mode;
  rule.level = static_cast<int16_t>(dislike.level);
  rule.after_action = static_cast<int16_t>(dislike.after_action);
  rule.after_flip_mode = dislike.after_flip_mode;
  // An after_action of 0 passes, since it stands for no previous action; the level and the damped
  // action must be positive.
  if (dislike.level <= 0 || dislike.level > INT16_MAX || dislike.action <= 0 ||
      dislike.action > kActionCount || dislike.after_action < 0 ||
      dislike.after_action > kActionCount) {
    ComposeMessage(buffer, "** ERROR : For action %d, invalid level %d, or dislike action %d", k,
                   rule.level, rule.action);
    return false;
  }
  return true;
}

// Reads the items in order; the first bad one ends the list. 0 ok, 1 error.
template <typename Entry, typename Store>
int StoreItems(char* text, int32_t k, std::span<Entry> list, MessageBuffer& buffer, Store store) {
  TokenCursor cursor{text};
  // The list has as many entries as CountTokens found, so each turn takes exactly one token.
  // Entries after a bad item stay zero.
  for (Entry& entry : list) {
    if (!store(NextToken(cursor), k, entry, buffer)) return 1;
  }
  return 0;
}

}  // namespace

uint32_t ClockSeed() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // The multiplier is odd, so different process ids give different products in 32 bits, and two
  // processes that read the same clock value still get different seeds.
  return now.dwLowDateTime ^ now.dwHighDateTime ^ (GetCurrentProcessId() * 2654435761u);
}

int LoadScript() {
  // Seeding comes first because loading draws the start position from the random source.
  SeedRandom(StartSeed());
  return LoadScriptText(StartScript());
}

int LoadScriptText(const ScriptText& text) {
  MessageBuffer buffer{};
  animation_context = AllocateZeroed<AnimationContext>(1);
  if (animation_context == nullptr) {
    ShowScriptMessage(kAllocationFailed);
    return 0;
  }
  PlaceAtRandomStart(*animation_context);
  FillFixedFields(*animation_context);
  // The dead lock check follows only after all actions are parsed, as it looks up candidates by
  // number. CheckScript then warns without stopping the load, so its messages appear even if the
  // dialog actions fail afterwards.
  if (ParseActions(text, buffer) && CheckDeadLocks(buffer)) {
    CheckScript();
    if (ParseDialogActions(text, buffer)) {
      SetInitialState(*animation_context);
      return 1;
    }
  }
  // Reached from each failed step above, with that step's text in the buffer. FreeScript also
  // resets the global pointer, so a failed load leaves no half-built record.
  ShowScriptMessage(buffer.text);
  FreeScript();
  return 0;
}

int ParseActions(const ScriptText& text, MessageBuffer& buffer) {
  animation_context->actions = AllocateZeroed<Action>(kActionCount);
  if (animation_context->actions == nullptr) {
    ComposeMessage(buffer, "%s", kAllocationFailed);
    return 0;
  }
  for (int32_t index = 0; index < kActionCount; ++index) {
    if (!ParseAction(text.actions[index], index, buffer)) return 0;
  }
  // The weights are sized from the finished lists, so this comes last. AllocateWeights returns 0
  // for success, the reverse of this function's result.
  return AllocateWeights(buffer) == 0 ? 1 : 0;
}

int ParseChoiceList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                    ActionChoice** list) {
  int32_t k = action_index + 1;
  CellCopy copy;
  // A cell that is too long and one without items are treated alike, as a list with 0 items.
  int32_t items = CopyTrimmedCell(cell, copy) ? CountTokens(copy.text) : 0;
  if (items == 0) {
    ComposeMessage(buffer, "** ERROR : Invalid next action list syntax for action %d", k);
    return 1;
  }
  if (!AttachNewList(items, count, list, buffer)) return 1;
  return StoreItems(copy.text, k, std::span(*list, items), buffer, StoreChoice);
}

int ParseDislikeList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                     DislikeRule** list) {
  int32_t k = action_index + 1;
  CellCopy copy;
  if (!CopyTrimmedCell(cell, copy)) {
    // Quotes the caller's cell, because the copy was never filled.
    ComposeSyntaxError(buffer, k, cell);
    return 1;
  }
  int32_t items = CountTokens(copy.text);
  // A blank list is no error here, unlike in ParseChoiceList: the count stays 0 and the list null.
  if (items == 0) return 0;
  if (!AttachNewList(items, count, list, buffer)) return 1;
  return StoreItems(copy.text, k, std::span(*list, items), buffer, StoreDislike);
}

int AllocateWeights(MessageBuffer& buffer) {
  // Each action has at least one next entry by now, so the size requested below is never zero.
  // Dislike rules are not candidates and do not count.
  int32_t longest = 0;
  for (int32_t i = 0; i < kActionCount; ++i) {
    const Action& action = animation_context->actions[i];
    if (action.next_count > longest) longest = action.next_count;
    if (action.x_bound_count > longest) longest = action.x_bound_count;
    if (action.y_bound_count > longest) longest = action.y_bound_count;
  }
  animation_context->weights = AllocateZeroed<int32_t>(longest);
  if (animation_context->weights == nullptr) {
    ComposeMessage(buffer, "%s", kAllocationFailed);
    return 1;
  }
  return 0;
}

int ParseDialogActions(const ScriptText& text, MessageBuffer& buffer) {
  animation_context->dialog_actions = AllocateZeroed<DialogAction>(kDialogActionCount);
  if (animation_context->dialog_actions == nullptr) {
    ComposeMessage(buffer, "%s", kAllocationFailed);
    return 0;
  }
  for (int32_t i = 0; i < kDialogActionCount; ++i) {
    DialogAction& dialog = animation_context->dialog_actions[i];
    if (!ParseDialogAction(text.dialog_images[i], i + 1, dialog, buffer)) return 0;
  }
  return 1;
}

void FreeScript() {
  AnimationContext* context = animation_context;
  if (context == nullptr) return;
  if (context->dialog_actions != nullptr) {
    // The loop runs over the full constant, not over what was parsed: entries never reached hold
    // null, which free ignores. The image arrays go before the table that holds their pointers.
    for (int32_t i = 0; i < kDialogActionCount; ++i) std::free(context->dialog_actions[i].images);
    std::free(context->dialog_actions);
  }
  if (context->actions != nullptr) {
    for (int32_t i = 0; i < kActionCount; ++i) {
      Action& action = context->actions[i];
      std::free(action.images);
      std::free(action.next);
      std::free(action.x_bound);
      std::free(action.y_bound);
      std::free(action.dislike);
    }
    std::free(context->actions);
  }
  std::free(context->weights);
  std::free(context);
  // Makes a second call return at once instead of releasing the memory twice.
  animation_context = nullptr;
}
