/*
 * Runs the group's own frame, then fills the row up to the child that raised ButtonDown: a press
 * on step 3 selects 0 to 2 and deselects 4 and 5.
 */
#include "input/ZoOptionSound.h"

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "library/Utility/Register.h"

void ZoOptionSound::OnFrame() {
  GroupFrame();
  const std::vector<ZoButton*> children = ChildButtons();
  for (ZoButton* pressed : children) {
    if (!pressed->GetEventFlag(EventType::ButtonDown)) continue;
    // A child with a negative index is no volume step; its press ends the search.
    if (pressed->Index < 0) return;
    if (ZoApplication* app = ZoApplication::Instance())
      if (ZoAudioManager* audio = ZoAudioManager::Instance())
        audio->SetMasterVolume(app->GetVolumeFromIndex(pressed->Index));
    for (ZoButton* c : children) {
      if (c->Index > pressed->Index) c->SetSelected(false);
      else if (c->Index < pressed->Index) c->SetSelected(true);
    }
    SetSelected(true);
    return;  // one step per frame
  }
}

// Leaves the previous child selected, since the group's own rule could undo the filled row.
void ZoOptionSound::OnChildButtonSelected(ZoButton* child) { SetSelectedButton(child); }

ZO_REGISTER(ZoOptionSound) { Base<ZoButtonGroup>("ZoButtonGroup"); }
