#pragma once

// The message loop tells the working set each time it is about to wait, so
// that a trim asked for runs once the start's last work is done.
void NoteMessageLoopWait();
