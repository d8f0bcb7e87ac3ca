// The layer's own windows that draw text: the pop-up menu, message boxes
// and dialogs. What they need is made when the first opens (fonts, paint
// buffers); when the last one has gone it is given back, and the working
// set is trimmed again a little later, so that a cat whose menu was opened
// once is back near its size from before. The next one opens it all again.
#pragma once

void UiWindowOpened();
void UiWindowClosed();
