#include "platform/x11/native_window.h"

#include "platform/x11/x11_layer.h"

std::vector<NativeWindow*>& LiveWindows() { return Layer().windows.live; }

namespace {

// The first live window `matches` takes, the one found last time tried
// first; `last` is set to where it was found. nullptr when none does.
template <typename Matches>
NativeWindow* FindLive(size_t& last, Matches matches) {
  const std::vector<NativeWindow*>& windows = LiveWindows();
  if (last < windows.size() && matches(windows[last])) return windows[last];
  for (size_t i = 0; i < windows.size(); ++i) {
    if (matches(windows[i])) {
      last = i;
      return windows[i];
    }
  }
  return nullptr;
}

}  // namespace

NativeWindow* LiveWindow(HWND window) {
  if (window == nullptr) return nullptr;
  return FindLive(Layer().windows.last_found,
                  [window](const NativeWindow* w) { return w == window; });
}

NativeWindow* WindowOfXid(Window xid) {
  return FindLive(Layer().windows.last_xid_found,
                  [xid](const NativeWindow* w) { return w->xid == xid; });
}
