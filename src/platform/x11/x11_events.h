// Events from the X server turned into the layer's state and messages.
#pragma once

// Reads and handles every event the server has sent so far; sends what is
// still buffered first. No round trip when nothing is waiting.
void ReadServerEvents();
