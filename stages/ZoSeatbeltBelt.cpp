// Seat belt: player 1's stick drags the belt's metal key across the seat and both straps stretch after it.
// The key fastens on the player's own buckle (frame 2000) or, the joke, on the neighbour's (frame 3000).
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/SpritePolygon.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int TOME_FRAME = 2000;  // fastened on the player's buckle
constexpr int HITO_FRAME = 3000;  // fastened on the neighbour's buckle
constexpr float KEY_SPEED = 1.5f;  // units per update at full stick
constexpr float BUCKLE_SIZE = 40;
constexpr float STRAP_HALF_WIDTH = 8;  // along x only: a level strap has no height
constexpr float HITO_KEY_TURN = 40;  // degrees about z

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}

eng::Rect BuckleAround(eng::Vec3 centre) {
  return {centre.x - BUCKLE_SIZE / 2, centre.y - BUCKLE_SIZE / 2, BUCKLE_SIZE, BUCKLE_SIZE};
}
}  // namespace

class ZoSeatbeltBelt final : public ZoScriptObject {
 public:
  eng::ObjectHandle BeltKeyObject;  // its Sprite shows frame 1 once fastened
  eng::Vec3 BeltKeyHomePosition;    // local; taken from the key at the first update
  eng::Vec3 BeltTomePosition;       // the player's buckle, local
  eng::Vec3 BeltHitoPosition;       // the neighbour's buckle, local
  eng::Vec3 UpBeltPosition;         // fixed end of the upper strap
  eng::Vec3 DownBeltPosition;       // fixed end of the lower strap
  eng::Rect BeltTomeRange{60, -120, 40, 40};  // both buckle areas are rebuilt at the first update
  eng::Rect BeltHitoRange{0, 0, 40, 40};
  eng::Rect DragRange{-240, -180, 480, 360};  // where the key may go
  eng::Ref<SpritePolygon> UpBelt;
  eng::Ref<SpritePolygon> DownBelt;

  void OnBegin() { mState.ChangeState(&ZoSeatbeltBelt::StateWaitTouch, this); }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  int StateWaitTouch();
  int StateKeyDragByPad();
  int StateKeyReturn();
  int StateKeySet();
  void DrawBelts();
  static void Strap(SpritePolygon* strap, eng::Vec3 end, eng::Vec3 key);
  eng::Vec3 Stick() const;
  void Fasten(eng::Vec3 buckle);

  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  eng::Vec3 mBeltKeyPos;
  eng::Vec3 mBeltKeyPosOld;
};

void ZoSeatbeltBelt::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  if (eng::Object* key = BeltKeyObject.Get()) {
    BeltKeyHomePosition = key->LocalPosition();
    mBeltKeyPos = BeltKeyHomePosition;
  } else {
    eng::Log::Error("seatbelt: no belt key on '" + Obj().Name() + "'");
  }
  DrawBelts();
  BeltTomeRange = BuckleAround(BeltTomePosition);
  BeltHitoRange = BuckleAround(BeltHitoPosition);
}

void ZoSeatbeltBelt::UpdateCore() {
  mState.Execute();
  DrawBelts();
}

eng::Vec3 ZoSeatbeltBelt::Stick() const {
  ZoPadManager* pad = mPadManager.Get();
  return pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : eng::Vec3();
}

int ZoSeatbeltBelt::StateWaitTouch() {
  const eng::Vec3 s = Stick();
  if (s.x * s.x + s.y * s.y > 0) {
    PlayOneShot("se_cursor");
    mState.ChangeState(&ZoSeatbeltBelt::StateKeyDragByPad, this);
  }
  return 0;
}

int ZoSeatbeltBelt::StateKeyDragByPad() {
  // The buckles are tested with the point before clamping, so a push past the edge still fastens.
  const eng::Vec3 p = mBeltKeyPos + Stick() * KEY_SPEED;
  mBeltKeyPos = ZoUtil::ClampByRect(p, DragRange);
  int target = 0;
  if (BeltTomeRange.Contains({p.x, p.y})) {
    Fasten(BeltTomePosition);
    target = TOME_FRAME;
  } else if (BeltHitoRange.Contains({p.x, p.y})) {
    Fasten(BeltHitoPosition);
    if (eng::Object* key = BeltKeyObject.Get()) key->SetLocalEuler({0, 0, HITO_KEY_TURN});
    target = HITO_FRAME;
  }
  if (target == 0) return 0;
  PlayOneShot("se_click");
  mState.ChangeState(nullptr);
  if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(target, 0);
  return 0;
}

// No path enters the next two; kept for templates that want the key to spring back or a plain click.
int ZoSeatbeltBelt::StateKeyReturn() {
  mBeltKeyPos = BeltKeyHomePosition;
  mState.ChangeState(&ZoSeatbeltBelt::StateWaitTouch, this);
  return 0;
}

int ZoSeatbeltBelt::StateKeySet() {
  PlayOneShot("se_click");
  mState.ChangeState(nullptr);
  return 0;
}

void ZoSeatbeltBelt::Fasten(eng::Vec3 buckle) {
  mBeltKeyPos = buckle;
  if (eng::Object* key = BeltKeyObject.Get())
    if (Sprite* sprite = key->GetComponent<Sprite>()) sprite->FrameIndex = 1;
}

// Only a key that has moved is drawn: the straps follow it, the key takes its place.
void ZoSeatbeltBelt::DrawBelts() {
  if (mBeltKeyPos == mBeltKeyPosOld) return;
  if (eng::Object* key = BeltKeyObject.Get()) key->SetLocalPosition(mBeltKeyPos);
  mBeltKeyPosOld = mBeltKeyPos;
  Strap(UpBelt.Get(), UpBeltPosition, mBeltKeyPos);
  Strap(DownBelt.Get(), DownBeltPosition, mBeltKeyPos);
}

// A band 16 units wide from the fixed end to the key, as a four-vertex fan.
void ZoSeatbeltBelt::Strap(SpritePolygon* strap, eng::Vec3 end, eng::Vec3 key) {
  if (!strap) return;
  std::vector<eng::Vec3>& v = strap->Vertices();
  if (v.size() != 4) strap->SetVertices(4);
  v[0] = {end.x + STRAP_HALF_WIDTH, end.y, 0};
  v[1] = {end.x - STRAP_HALF_WIDTH, end.y, 0};
  v[2] = {key.x - STRAP_HALF_WIDTH, key.y, 0};
  v[3] = {key.x + STRAP_HALF_WIDTH, key.y, 0};
  strap->UpdateAll();
}

ZO_REGISTER(ZoSeatbeltBelt) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("BeltKeyObject", &ZoSeatbeltBelt::BeltKeyObject);
  Field("BeltKeyHomePosition", &ZoSeatbeltBelt::BeltKeyHomePosition);
  Field("BeltTomePosition", &ZoSeatbeltBelt::BeltTomePosition);
  Field("BeltHitoPosition", &ZoSeatbeltBelt::BeltHitoPosition);
  Field("UpBeltPosition", &ZoSeatbeltBelt::UpBeltPosition);
  Field("DownBeltPosition", &ZoSeatbeltBelt::DownBeltPosition);
  Field("BeltTomeRange", &ZoSeatbeltBelt::BeltTomeRange);
  Field("BeltHitoRange", &ZoSeatbeltBelt::BeltHitoRange);
  Field("DragRange", &ZoSeatbeltBelt::DragRange);
  Field("UpBelt", &ZoSeatbeltBelt::UpBelt);
  Field("DownBelt", &ZoSeatbeltBelt::DownBelt);
  Method("OnBegin", &ZoSeatbeltBelt::OnBegin);
}
