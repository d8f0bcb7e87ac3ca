// Apart from the surfaces, so that what reads only the mask (the shape
// regions, and the benchmarks of them) links without the pictures.
#include "render/mask_sheet.h"

int32_t mask_columns = 0;
int32_t mask_rows = 0;
int32_t mask_width = 0;
int32_t mask_height = 0;
int32_t mask_stride = 0;
uint8_t* mask_bits = nullptr;
int32_t mask_inverted = 0;
