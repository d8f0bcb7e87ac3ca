// Which crossings and focus changes a dialog takes as the pointer leaving
// it, or as gaining or losing the keyboard.
#include <gtest/gtest.h>

#include "platform/x11/dialog/dialog_input.h"

namespace {

struct CrossingCase {
  int mode;
  int detail;
  bool leaves;
};

TEST(DialogEvents, OnlyANormalCrossingOutOfTheDialogLeavesIt) {
  const CrossingCase cases[] = {
      {NotifyNormal, NotifyAncestor, true},          // into the manager's frame
      {NotifyNormal, NotifyNonlinear, true},         // onto another window
      {NotifyNormal, NotifyNonlinearVirtual, true},  // onto a child of another
      {NotifyNormal, NotifyVirtual, true},
      {NotifyNormal, NotifyInferior, false},  // into a control's own window
      {NotifyGrab, NotifyAncestor, false},    // a grab began
      {NotifyUngrab, NotifyNonlinear, false},
  };
  for (const CrossingCase& c : cases) {
    XCrossingEvent event{};
    event.type = LeaveNotify;
    event.mode = c.mode;
    event.detail = c.detail;
    EXPECT_EQ(LeavesTheDialog(event), c.leaves) << "mode " << c.mode << " detail " << c.detail;
  }
}

struct FocusCase {
  int type;
  int detail;
  bool changes;
};

TEST(DialogEvents, FocusToOrFromTheDialogItselfChangesWhetherItIsActive) {
  const FocusCase cases[] = {
      {FocusIn, NotifyNonlinear, true},  // from another window
      {FocusIn, NotifyAncestor, true},   // from the manager's frame
      {FocusIn, NotifyVirtual, true},
      {FocusIn, NotifyInferior, true},    // back from a child: still ours
      {FocusOut, NotifyNonlinear, true},  // to another window
      {FocusOut, NotifyAncestor, true},
      {FocusOut, NotifyNonlinearVirtual, true},
      {FocusOut, NotifyInferior, false},  // to a child: still ours
      {FocusIn, NotifyPointer, false},    // the pointer's notices
      {FocusOut, NotifyPointer, false},
      {FocusIn, NotifyPointerRoot, false},
      {FocusOut, NotifyDetailNone, false},
  };
  for (const FocusCase& c : cases) {
    XFocusChangeEvent event{};
    event.type = c.type;
    event.mode = NotifyNormal;
    event.detail = c.detail;
    EXPECT_EQ(ChangesActivity(event), c.changes)
        << (c.type == FocusIn ? "in" : "out") << " detail " << c.detail;
  }
}

}  // namespace
