// SIGTERM, SIGINT and SIGHUP end the program as a session's end does on
// Windows: the message wait wakes, and every top-level window of the
// program is sent WM_ENDSESSION, so the program closes its windows itself
// and leaves with its usual exit code.
#pragma once

// Installs the handlers; they only write a byte to a pipe the wait watches.
void WatchEndSignals();

// The pipe's reading end, for the wait's poll; -1 when nothing is watched.
int EndSignalDescriptor();

// Empties the pipe; when a signal had come, hands the program its session
// end (or, with no window to hand it to, a quit message).
void DeliverEndSignals();
