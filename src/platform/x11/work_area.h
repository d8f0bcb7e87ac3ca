// The rules behind the monitor calls that need no display: a monitor's work
// area from the panels' struts (or the desktop's one work area), and which
// monitor a point or a window is on.
#pragma once

#include "platform/winapi.h"

// What a panel keeps for itself along the screen's edges
// (_NET_WM_STRUT_PARTIAL): the depth taken from each edge, and for each the
// span along it (first and last pixel).
struct PanelStrut {
  long left, right, top, bottom;
  long left_start_y, left_end_y, right_start_y, right_end_y;
  long top_start_x, top_end_x, bottom_start_x, bottom_end_x;
};

// From the property's twelve values, or the older _NET_WM_STRUT's four
// (those take the whole edge); false for any other count.
bool StrutFromValues(const long* values, int count, PanelStrut& strut);

// The monitor without what the struts keep on the screen's edges where
// they meet the monitor. A monitor the struts would leave nothing of keeps
// its whole area.
RECT SubtractStruts(const RECT& monitor, int screen_width, int screen_height,
                    const PanelStrut* struts, int count);
// The part of `monitor` on the screen; empty when none is.
RECT CutToScreen(const RECT& monitor, const RECT& screen);
// The monitor's part of the desktop's one work area; the whole monitor
// when they do not meet.
RECT IntersectWorkArea(const RECT& monitor, const RECT& work_area);

// The first monitor holding `point`; when none does, per `flags`
// (MONITOR_DEFAULTTO...): -1, `primary`, or the nearest one.
int MonitorIndexAt(const RECT* monitors, int count, POINT point, DWORD flags, int primary);
// The monitor sharing most of `rect`; when none does, as MonitorIndexAt
// for the rectangle's centre.
int MonitorIndexOf(const RECT* monitors, int count, const RECT& rect, DWORD flags, int primary);
