// What the dialog shows, published on its controls' windows for whoever
// inspects them (tests, assistive tools).
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

void PublishControl(const DialogState& dialog, const DialogControl& control);
