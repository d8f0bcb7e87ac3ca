/*
 * Gives the record behind Layer() its storage.
 */
#include "platform/x11/x11_layer.h"

// Static initialisers in other files may run before its constructor.
X11Layer layer_record;
