/*
 * Keeps heap nodes in a singly linked list headed by dialog_list; messages are offered from the
 * newest dialog to the oldest.
 */
#include "dialogs/dialog_list.h"

#include <cstdlib>

#include "base/failure.h"
#include "base/shared_state.h"

DialogNode* RegisterDialog(HWND dialog) {
  auto* node = static_cast<DialogNode*>(AllocOrQuit(sizeof(DialogNode)));
  if (node == nullptr) return nullptr;
  node->next_node = dialog_list;
  node->dialog = dialog;
  dialog_list = node;
  return node;
}

void UnregisterDialog(HWND dialog) {
  // `link` is the address of the pointer that leads to the node, so unlinking the head needs no
  // special case.
  for (DialogNode** link = &dialog_list; *link != nullptr; link = &(*link)->next_node) {
    DialogNode* node = *link;
    if (node->dialog != dialog) continue;
    *link = node->next_node;
    std::free(node);
    return;
  }
}

int RouteDialogMessage(MSG* message) {
  for (DialogNode* node = dialog_list; node != nullptr; node = node->next_node) {
    // Returns at once on a hit, since handling the message may have closed the dialog and freed
    // `node`.
    if (IsDialogMessageA(node->dialog, message)) return 1;
  }
  return 0;
}
