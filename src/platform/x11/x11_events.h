// Events from the X server turned into the layer's state and messages.
#pragma once

// Reads and handles every event the server has sent so far. No round trip,
// and nothing is sent.
void ReadServerEvents();
