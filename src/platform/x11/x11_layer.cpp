#include "platform/x11/x11_layer.h"

X11Layer& Layer() {
  static X11Layer layer;
  return layer;
}
