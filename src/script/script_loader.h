// Turns script text into the AnimationContext, checks it, and leaves the
// model in its initial state. Every failure shows exactly one message.
#pragma once

#include <cstdint>

#include "script/action_model.h"
#include "script/script_text.h"

inline constexpr int kMessageLength = 80;
inline constexpr int kCellLimit = 199;
inline constexpr int kItemLimit = 99;

// The loader's message: at most 80 characters, the last one composed wins.
struct MessageBuffer {
  char text[kMessageLength + 1];
};
void ComposeMessage(MessageBuffer& buffer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Seeds the random source with StartSeed, then loads the built-in script.
int LoadScript();
// The time to a tenth of a microsecond mixed with the process id, so that
// two cats started together still go their own ways.
uint32_t StartSeed();
// Everything LoadScript does after seeding, on any script text. Reads
// screen_width, screen_height, frame_width, frame_height and the margins
// and timer of active_settings.
int LoadScriptText(const ScriptText& text);
void FreeScript();

int ParseActions(const ScriptText& text, MessageBuffer& buffer);
int ParseChoiceList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                    ActionChoice** list);
int ParseDislikeList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                     DislikeRule** list);
int AllocateWeights(MessageBuffer& buffer);
int ParseDialogActions(const ScriptText& text, MessageBuffer& buffer);
