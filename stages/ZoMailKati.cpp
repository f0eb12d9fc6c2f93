// Keypad clicks of a mail being typed: one click mark from the start, one more each time the script's
// "kati" count passes the next threshold (3, 6, ...), until katiMax marks are shown. The script counts
// the key presses and judges; this object only draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int THRESHOLD_STEP = 3;  // key presses per new mark
}  // namespace

class ZoMailKati final : public ZoScriptObject {
 public:
  std::shared_ptr<eng::Template> KatiPrefab;  // one click mark
  int katiMax = 3;
  // Offsets of mark k (k >= 1) from the object's position; mark 0 sits on it, so entry 0 is unused.
  std::vector<float> katiX{-80, 100, 0, 0};
  std::vector<float> katiY{0, 40, 80, -80};

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // Makes mark `index` from the template at the object's position plus its offset.
  void MakeMark(int index);

  std::vector<eng::ObjectHandle> katikati;
  int katiCount = 0;
  int touchS = 0;
};

void ZoMailKati::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  katikati.assign(static_cast<size_t>(katiMax > 0 ? katiMax : 0), eng::ObjectHandle());
  touchS = THRESHOLD_STEP;
  katiCount = 0;
  if (!KatiPrefab) {
    eng::Log::Error("mailkati: no KatiPrefab on '" + Obj().Name() + "'");
    return;
  }
  MakeMark(0);
}

void ZoMailKati::MakeMark(int index) {
  if (!KatiPrefab || index < 0 || index >= static_cast<int>(katikati.size())) return;
  eng::Object* mark = eng::World::Get().Instantiate(*KatiPrefab, nullptr);
  if (!mark) return;
  eng::Vec3 pos = Obj().Position();
  const size_t k = static_cast<size_t>(index);
  if (k > 0 && k < katiX.size() && k < katiY.size()) pos += eng::Vec3(katiX[k], katiY[k], 0);
  mark->SetPosition(pos);
  AdoptChild(mark);
  katikati[static_cast<size_t>(index)] = mark->Handle();
}

// At most one threshold a frame, so a jump of the count adds its marks over several frames.
void ZoMailKati::UpdateCore() {
  ZoCommandManager* manager = CommandManager();
  if (!manager || manager->GetVariable("kati") <= static_cast<float>(touchS)) return;
  ++katiCount;
  touchS += THRESHOLD_STEP;
  if (katiCount < katiMax) MakeMark(katiCount);
}

ZO_REGISTER(ZoMailKati) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("KatiPrefab", &ZoMailKati::KatiPrefab);
  Field("katiMax", &ZoMailKati::katiMax);
  Field("katiX", &ZoMailKati::katiX);
  Field("katiY", &ZoMailKati::katiY);
}
