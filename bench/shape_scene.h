// The window shapes the instruction counts measure: the built-in mask sheet
// read as start-up reads it, with no window to give the shapes to.
#pragma once

// After LoadBuiltinScript: the mask sheet's pixels in mask_bits, as the
// surfaces leave them; 1 on success.
int LoadBuiltinMask();
void FreeBuiltinMask();
