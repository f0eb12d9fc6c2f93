/*
 * Turns pointer events into two static flags shared by all instances. The recorded press frame
 * tells OnPressUp whether to clear at once or at the end of the frame.
 */
#include "input/Q_InGameBtn.h"

#include "engine/Time.h"
#include "library/Utility/Register.h"

void Q_InGameBtn::OnPressDown(const eng::PointerEvent* e) {
  if (!e) return;
  if (myType == Q_Type::Esc) EscDown_InGame = true;
  else if (myType == Q_Type::Space) Space_InGame = true;
  else return;
  sPressFrame = eng::Time::FrameCount() + 1;
  ++sPressSerial;
}

// Releasing either button ends both presses, with or without event data.
void Q_InGameBtn::OnPressUp(const eng::PointerEvent* e) {
  if (sPressFrame == eng::Time::FrameCount() + 1) {
    const uint64_t serial = sPressSerial;
    CallEndOfFrame([serial] {
      // A newer press has raised the serial, so this older release must not clear its flag.
      if (serial != sPressSerial) return;
      EscDown_InGame = false;
      Space_InGame = false;
    });
    return;
  }
  EscDown_InGame = false;
  Space_InGame = false;
}

ZO_REGISTER(Q_InGameBtn) {
  Field("myType", &Q_InGameBtn::myType);
}
