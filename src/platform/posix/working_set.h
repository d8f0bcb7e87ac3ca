#pragma once

// The message loop tells the working set each time it is about to wait, so
// that a trim asked for runs once the start's last work is done.
void NoteMessageLoopWait();

// Trims the working set again a few ticks from now, the same way: the
// last menu or dialog has gone and given back what it held, and what only
// they ran (their code, the font libraries') need not stay resident.
void TrimWorkingSetSoon();
// No trim while a menu or dialog is open: it would drop what they use.
void PutOffWorkingSetTrim();
