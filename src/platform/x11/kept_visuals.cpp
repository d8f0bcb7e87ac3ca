/*
 * Compacts each depth's array of visuals in place, then looks the root visual up again by its id,
 * since shrinking an array can move it. One flag runs through all the depths, so that a single
 * alpha visual is kept for the whole screen.
 */
#include "platform/x11/kept_visuals.h"

#include <cstdlib>

namespace {

// Accepting an alpha visual sets the flag, so ask once for each visual, in list order.
bool KeptVisual(const Depth& depth, const Visual& visual, VisualID root, bool& alpha_kept) {
  const bool alpha = depth.depth == 32 && visual.c_class == TrueColor && !alpha_kept;
  alpha_kept = alpha_kept || alpha;
  return alpha || visual.visualid == root;
}

void KeepVisuals(Depth& depth, VisualID root, bool& alpha_kept) {
  int kept = 0;
  for (int v = 0; v < depth.nvisuals; ++v) {
    if (KeptVisual(depth, depth.visuals[v], root, alpha_kept)) {
      depth.visuals[kept++] = depth.visuals[v];
    }
  }
  if (kept == depth.nvisuals) return;
  depth.nvisuals = kept;
  if (kept == 0) {
    std::free(depth.visuals);
    depth.visuals = nullptr;
  } else if (void* room = std::realloc(depth.visuals, sizeof(Visual) * static_cast<size_t>(kept))) {
    // When realloc fails, the old block is still valid and merely larger than needed.
    depth.visuals = static_cast<Visual*>(room);
  }
}

}  // namespace

void KeepUsedVisuals(Screen& screen) {
  if (screen.root_visual == nullptr) return;
  // Copied out first: root_visual points into a list that is about to be overwritten.
  const VisualID root = screen.root_visual->visualid;
  bool alpha_kept = false;
  for (int d = 0; d < screen.ndepths; ++d) KeepVisuals(screen.depths[d], root, alpha_kept);
  screen.root_visual = FindVisual(screen, root);
}

Visual* FindVisual(Screen& screen, VisualID id) {
  for (int d = 0; d < screen.ndepths; ++d) {
    for (int v = 0; v < screen.depths[d].nvisuals; ++v) {
      if (screen.depths[d].visuals[v].visualid == id) return &screen.depths[d].visuals[v];
    }
  }
  return nullptr;
}
