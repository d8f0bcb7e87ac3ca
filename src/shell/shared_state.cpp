/*
 * Storage for the screen, frame, window, image and drag values the program's parts share; all
 * start at zero.
 */
#include "shell/shared_state.h"

int32_t screen_width = 0;
int32_t screen_height = 0;
int32_t frame_width = 0;
int32_t frame_height = 0;
int32_t window_width = 0;
int32_t window_height = 0;
int32_t window_x = 0;
int32_t window_y = 0;
int32_t current_image = 0;
int32_t current_mirrored = 0;
int32_t halted = 0;
int32_t dragging = 0;
int32_t hot_spot_x = 0;
int32_t hot_spot_y = 0;
