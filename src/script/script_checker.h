// Inspections of a parsed script: dead locks stop loading, doubtful
// constructions are warned about one message box at a time.
#pragma once

#include <cstdint>

#include "base/message_buffer.h"
#include "script/action_model.h"

int CheckDeadLocks(MessageBuffer& buffer);
bool FindExitAction(const ActionChoice* list, int32_t count);
void CheckScript();
void CheckRatioSum(int32_t action_index, const ActionChoice* list, int32_t count);
bool FindReference(int32_t action_index, const ActionChoice* list, int32_t count);
bool FindReferenceWithFacing(int32_t action_number, int32_t facing_mode, const ActionChoice* list,
                             int32_t count);
