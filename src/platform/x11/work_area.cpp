/*
 * Works out which part of a monitor panels leave free, and which monitor a point or rectangle
 * belongs to. It is plain arithmetic on rectangles whose right and bottom edges lie just outside
 * them. StrutFromValues turns raw values into the PanelStrut that SubtractStruts cuts from a
 * monitor, and a cut that leaves nothing gives the whole monitor back. MonitorIndexOf goes by
 * overlap and hands over to MonitorIndexAt when there is none.
 */
#include "platform/x11/work_area.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool Meet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// A span's last pixel is inclusive; the rectangle's edge is not.
LONG SpanEnd(long last) {
  // Capped before one is added, so an open-ended span ends at LONG's maximum instead of
  // overflowing; a last pixel of 1919 gives the edge 1920.
  constexpr long kLast = std::numeric_limits<LONG>::max() - 1;
  return static_cast<LONG>(std::min(last, kLast) + 1);
}

int64_t DistanceSquared(const RECT& r, POINT p) {
  // Measured to the nearest pixel inside: for a span from 0 to 1920, x = 1919 is 0 away and x =
  // 1920 is 1 away.
  const int64_t dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - (r.right - 1) : 0);
  const int64_t dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - (r.bottom - 1) : 0);
  return dx * dx + dy * dy;
}

int Nearest(const RECT* monitors, int count, POINT point) {
  int best = -1;
  int64_t best_distance = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < count; ++i) {
    const int64_t distance = DistanceSquared(monitors[i], point);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

int64_t Area(const RECT& r) {
  // Without the empty test, two negative sides, as disjoint rectangles give, would multiply to a
  // positive area.
  return IsEmpty(r) ? 0 : int64_t{r.right - r.left} * (r.bottom - r.top);
}

}  // namespace

bool StrutFromValues(const long* values, int count, PanelStrut& strut) {
  constexpr long kWholeEdge = std::numeric_limits<long>::max();
  // Four values carry depths alone, so each band runs along its whole edge; twelve add a start and
  // an end per edge. With any other count strut is left untouched.
  if (count == 4) {
    strut = {values[0], values[1],  values[2], values[3],  0, kWholeEdge,
             0,         kWholeEdge, 0,         kWholeEdge, 0, kWholeEdge};
    return true;
  }
  if (count != 12) return false;
  strut = {values[0], values[1], values[2], values[3], values[4],  values[5],
           values[6], values[7], values[8], values[9], values[10], values[11]};
  return true;
}

// Each strut's reserved band is a rectangle on the screen; a band meeting
// the monitor pushes the matching edge of its work area inwards.
RECT SubtractStruts(const RECT& monitor, int screen_width, int screen_height,
                    const PanelStrut* struts, int count) {
  RECT work = monitor;
  const auto w = static_cast<LONG>(screen_width);
  const auto h = static_cast<LONG>(screen_height);
  for (int i = 0; i < count; ++i) {
    const PanelStrut& s = struts[i];
    const auto left = static_cast<LONG>(s.left);
    const auto right = static_cast<LONG>(s.right);
    const auto top = static_cast<LONG>(s.top);
    const auto bottom = static_cast<LONG>(s.bottom);
    const auto from = [](long first) { return static_cast<LONG>(std::max<long>(first, 0)); };
    // Bands are tested against the whole monitor, not the shrinking work area, so the order of
    // struts does not matter. Panels on one edge do not add up: depths of 30 and 40 leave 40.
    if (s.left > 0 && Meet({0, from(s.left_start_y), left, SpanEnd(s.left_end_y)}, monitor)) {
      work.left = std::max(work.left, left);
    }
    if (s.right > 0 &&
        Meet({w - right, from(s.right_start_y), w, SpanEnd(s.right_end_y)}, monitor)) {
      work.right = std::min(work.right, w - right);
    }
    if (s.top > 0 && Meet({from(s.top_start_x), 0, SpanEnd(s.top_end_x), top}, monitor)) {
      work.top = std::max(work.top, top);
    }
    // On a screen 1080 high, a bottom strut of 40 reserves 1040 to 1080, so a monitor reaching
    // down to 1080 ends its work area at 1040.
    if (s.bottom > 0 &&
        Meet({from(s.bottom_start_x), h - bottom, SpanEnd(s.bottom_end_x), h}, monitor)) {
      work.bottom = std::min(work.bottom, h - bottom);
    }
  }
  // A left strut of 1960 would leave nothing of a monitor spanning 0 to 1920.
  return IsEmpty(work) ? monitor : work;
}

RECT CutToScreen(const RECT& monitor, const RECT& screen) { return Intersection(monitor, screen); }

RECT IntersectWorkArea(const RECT& monitor, const RECT& work_area) {
  const RECT work = Intersection(monitor, work_area);
  return IsEmpty(work) ? monitor : work;
}

int MonitorIndexAt(const RECT* monitors, int count, POINT point, DWORD flags, int primary) {
  for (int i = 0; i < count; ++i) {
    const RECT& m = monitors[i];
    if (point.x >= m.left && point.x < m.right && point.y >= m.top && point.y < m.bottom) return i;
  }
  if (count == 0 || flags == MONITOR_DEFAULTTONULL) return -1;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return primary;
  return Nearest(monitors, count, point);
}

int MonitorIndexOf(const RECT* monitors, int count, const RECT& rect, DWORD flags, int primary) {
  int best = -1;
  int64_t best_area = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t area = Area(Intersection(monitors[i], rect));
    // Strictly greater, so equal overlaps go to the earlier monitor and a zero overlap never
    // counts.
    if (area > best_area) {
      best = i;
      best_area = area;
    }
  }
  if (best >= 0) return best;
  // Reached also for an empty rectangle, whose overlap is always zero.
  const POINT centre{rect.left + (rect.right - rect.left) / 2,
                     rect.top + (rect.bottom - rect.top) / 2};
  return MonitorIndexAt(monitors, count, centre, flags, primary);
}
