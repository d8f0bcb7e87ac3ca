#include "platform/gdi/region_bands.h"

#include <algorithm>

namespace {

struct Span {
  int16_t left, right;
  bool operator==(const Span&) const = default;
};

// Walks one banded list down the screen, giving the spans that cover a row.
struct BandCursor {
  std::span<const RegionRect> rects;
  size_t band = 0;  // first rectangle of the band at or below the current row

  // The spans covering [top, bottom), which lies inside one band or none.
  void SpansAt(int16_t top, std::vector<Span>& spans) {
    spans.clear();
    while (band < rects.size() && rects[band].bottom <= top) ++band;
    if (band == rects.size() || rects[band].top > top) return;
    for (size_t i = band; i < rects.size() && rects[i].top == rects[band].top; ++i) {
      spans.push_back({rects[i].left, rects[i].right});
    }
  }
};

void UniteSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
  out.clear();
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const bool take_a = j == b.size() || (i < a.size() && a[i].left <= b[j].left);
    const Span next = take_a ? a[i++] : b[j++];
    if (!out.empty() && next.left <= out.back().right) {
      out.back().right = std::max(out.back().right, next.right);
    } else {
      out.push_back(next);
    }
  }
}

void IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                    std::vector<Span>& out) {
  out.clear();
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const int16_t left = std::max(a[i].left, b[j].left);
    const int16_t right = std::min(a[i].right, b[j].right);
    if (left < right) out.push_back({left, right});
    if (a[i].right < b[j].right) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Every top and bottom edge of both lists, once each, in order.
void Edges(std::span<const RegionRect> a, std::span<const RegionRect> b,
           std::vector<int16_t>& edges) {
  edges.clear();
  for (std::span<const RegionRect> list : {a, b}) {
    for (const RegionRect& rect : list) {
      edges.push_back(rect.top);
      edges.push_back(rect.bottom);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// Appends the band [top, bottom) of `spans`, or lengthens the last band
// when it ends at `top` with the same spans.
void AppendBand(int16_t top, int16_t bottom, const std::vector<Span>& spans, size_t& last_band,
                std::vector<RegionRect>& out) {
  if (spans.empty()) return;
  const size_t last_size = out.size() - last_band;
  if (last_size == spans.size() && out[last_band].bottom == top) {
    bool same = true;
    for (size_t i = 0; i < spans.size() && same; ++i) {
      same = out[last_band + i].left == spans[i].left && out[last_band + i].right == spans[i].right;
    }
    if (same) {
      for (size_t i = last_band; i < out.size(); ++i) out[i].bottom = bottom;
      return;
    }
  }
  last_band = out.size();
  for (const Span& span : spans) out.push_back({span.left, top, span.right, bottom});
}

}  // namespace

void CombineBands(std::span<const RegionRect> a, std::span<const RegionRect> b, BandOp op,
                  std::vector<RegionRect>& out) {
  // Kept between calls so building a region allocates only while they grow.
  static std::vector<int16_t> edges;
  static std::vector<Span> spans_a, spans_b, spans;
  out.clear();
  Edges(a, b, edges);
  BandCursor cursor_a{a}, cursor_b{b};
  size_t last_band = 0;
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    cursor_a.SpansAt(edges[e], spans_a);
    cursor_b.SpansAt(edges[e], spans_b);
    if (op == BandOp::kUnion) {
      UniteSpans(spans_a, spans_b, spans);
    } else {
      IntersectSpans(spans_a, spans_b, spans);
    }
    AppendBand(edges[e], edges[e + 1], spans, last_band, out);
  }
}
