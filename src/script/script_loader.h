// Turns script text into the AnimationContext, checks it, and leaves the
// model in its initial state. Every failure shows exactly one message.
#pragma once

#include <cstdint>

#include "base/message_buffer.h"
#include "script/action_model.h"
#include "script/script_text.h"

// Seeds the random source, then loads the script the run starts from: the
// clock and the built-in script in the shipped program (start_choice.h).
int LoadScript();
// Everything LoadScript does after seeding, on any script text. Reads the
// home work area (screen_left, screen_top, screen_width, screen_height),
// frame_width, frame_height and the margins and timer of active_settings.
int LoadScriptText(const ScriptText& text);
void FreeScript();

int ParseActions(const ScriptText& text, MessageBuffer& buffer);
int ParseChoiceList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                    ActionChoice** list);
int ParseDislikeList(const char* cell, int32_t action_index, MessageBuffer& buffer, int32_t* count,
                     DislikeRule** list);
int AllocateWeights(MessageBuffer& buffer);
int ParseDialogActions(const ScriptText& text, MessageBuffer& buffer);
