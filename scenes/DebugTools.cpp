/*
 * Runs the developer overlay and a few small scene helpers. DebugButton and the pair start-stage
 * component act on clicks by writing the time scale or the shared ZoDebugPrefs values, which other
 * code reads. The start-stage component fills a DebugDropdown with options, sets the shown one and
 * then listens for changes; the drop-down itself knows nothing of stages. FpsDisp gathers frame
 * times and puts their average in its label. Label texts go through ZoUtil, so they follow the
 * writing direction.
 */
#include "scenes/DebugTools.h"

#include <cmath>

#include "core/ZoApplication.h"
#include "core/ZoDebugPrefs.h"
#include "core/ZoStageInfo.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "input/PublisherPackage.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteSimple.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"

namespace {
constexpr float HIGH_SPEED_SCALE = 10.0f;
constexpr int STAGE_COUNT_CAP = 3;
constexpr const char* NOT_SPECIFIED = "指定無し";

// A handle that is empty or names an object without a UIButton gives a warning instead of a
// failure, so the remaining buttons still get their listeners.
void OnClick(const eng::ObjectHandle& h, std::function<void()> f) {
  eng::Object* o = h.Get();
  eng::UIButton* b = o ? o->GetComponent<eng::UIButton>() : nullptr;
  if (b) b->AddClickListener(std::move(f));
  else eng::Log::Warning("debug tools: no button on '" + (o ? o->Name() : std::string("(none)")) + "'");
}

void SetText(eng::Object* o, const std::string& text) {
  if (SpriteTextCustom* sprite = o ? o->GetComponent<SpriteTextCustom>() : nullptr)
    ZoUtil::SetLocalizeHorizontalText(sprite, text);
}
}  // namespace

// ---- DebugManager

void DebugManager::CloseDebugUI() {
  // The handle is looked up and then cleared, so a second call finds nothing to destroy.
  if (eng::Object* o = debugObject.Get()) eng::Destroy(o);
  debugObject = {};
}

// ---- DebugButton

void DebugButton::OnFirstUpdate() {
  OnClick(HighSpeedButton, [this] { OnChangeHighSpeedMode(); });
  OnClick(StageCountCapButton, [this] { OnChangeMainStageCountCap(); });
  OnClick(CloseButton, [this] { OnClose(); });
}

void DebugButton::OnChangeHighSpeedMode() {
  // The exact comparison holds because this toggle writes the literal 1. Any other scale, 0
  // included, goes to 1 and not to high speed.
  eng::Time::SetTimeScale(eng::Time::TimeScale() == 1.0f ? HIGH_SPEED_SCALE : 1.0f);
  eng::Log::Info("debug: time scale " + std::to_string(static_cast<int>(eng::Time::TimeScale())));
}

void DebugButton::OnChangeMainStageCountCap() {
  // This is no toggle: a second press sets the same cap again.
  ZoDebugPrefs::MainStageCountCap = STAGE_COUNT_CAP;
  eng::Log::Info("debug: main stage count cap " + std::to_string(STAGE_COUNT_CAP));
}

void DebugButton::OnClose() {
  if (DebugManager* manager = DebugManager::Instance()) manager->CloseDebugUI();
}

// ---- DebugDropdown

void DebugDropdown::OnFirstUpdate() {
  if (eng::UIButton* b = Obj().GetComponent<eng::UIButton>()) b->AddClickListener([this] { SetOpen(!mOpen); });
  ShowValue();
}

// Keeps the chosen index if it still exists in the new list, otherwise falls back to 0. The
// listener is not called in either case. The rows are built anew, so this must follow every change
// of the options.
void DebugDropdown::SetOptions(std::vector<std::string> options) {
  mOptions = std::move(options);
  if (mValue >= static_cast<int>(mOptions.size())) mValue = 0;
  BuildRows();
  ShowValue();
}

void DebugDropdown::SetValueWithoutNotify(int value) {
  // An index out of range shows the first option here, while Choose ignores such an index
  // altogether.
  if (value < 0 || value >= static_cast<int>(mOptions.size())) value = 0;
  mValue = value;
  ShowValue();
}

void DebugDropdown::Choose(int value) {
  if (value < 0 || value >= static_cast<int>(mOptions.size())) return;
  // Compared before mValue is overwritten. Clicking the row already chosen closes the list but
  // does not call the listener; on a real change the listener runs last, when Value() is already
  // new and the list is closed.
  const bool changed = value != mValue;
  mValue = value;
  ShowValue();
  SetOpen(false);
  if (changed && OnValueChanged) OnValueChanged(value);
}

void DebugDropdown::SetOpen(bool open) {
  // The state is stored even when no rows exist yet; BuildRows applies it to the rows it makes.
  mOpen = open;
  if (eng::Object* rows = mRows.Get()) rows->SetActive(open);
}

void DebugDropdown::ShowValue() {
  // With no options mValue is 0 and the size is 0, so the label becomes blank instead of reading
  // past the end.
  if (eng::Object* label = Obj().FindChild("label"))
    SetText(label, mValue < static_cast<int>(mOptions.size()) ? mOptions[static_cast<size_t>(mValue)] : "");
}

// Each row: a clear canvas button for the pointer, with a plate and a label in the world over it (the
// canvas is drawn after the cameras).
void DebugDropdown::BuildRows() {
  // The old rows go as one subtree, so options of an earlier list do not stay beside the new ones.
  if (eng::Object* old = mRows.Get()) eng::Destroy(old);
  eng::World& world = eng::World::Get();
  eng::Object* rows = world.CreateObject("rows", &Obj());
  mRows = rows->Handle();
  const eng::UIRect* box = Obj().GetComponent<eng::UIRect>();
  const eng::Vec2 origin = box ? box->Position : eng::Vec2{0, 0};
  // Options fill a column from top to bottom before the next one starts, rounded up so that all
  // fit. 13 options in 4 columns give 4 to a column; option 5 is then in column 1, row 1, at x +
  // 90 and y - 44 with the default sizes. The minimum of 1 covers an empty list.
  const int perColumn = std::max(1, static_cast<int>(std::ceil(static_cast<float>(mOptions.size()) / Columns)));
  for (size_t k = 0; k < mOptions.size(); ++k) {
    const int column = static_cast<int>(k) / perColumn;
    const int row = static_cast<int>(k) % perColumn;
    const eng::Vec2 at{origin.x + column * ColumnWidth, origin.y - (row + 1) * RowHeight};
    eng::Object* o = world.CreateObject("option" + std::to_string(k), rows);
    // `at` is a canvas position, while this one is relative to the drop-down, so the drop-down's
    // own local position is taken off to bring the plate over its button.
    o->SetLocalPosition(eng::Vec3(at.x - Obj().LocalPosition().x, at.y - Obj().LocalPosition().y, 0));
    auto* rect = o->AddComponent<eng::UIRect>();
    rect->Position = at;
    rect->Size = {ColumnWidth - 4, RowHeight - 2};
    auto* image = o->AddComponent<eng::UIImage>();
    image->Tint = eng::Color{1, 1, 1, 0};
    auto* button = o->AddComponent<eng::UIButton>();
    // k is captured by value, since the loop variable is gone by the time a click arrives.
    button->AddClickListener([this, k] { Choose(static_cast<int>(k)); });
    auto* plate = o->AddComponent<SpriteSimple>();
    plate->Texture = eng::Resources::Load<eng::Texture>("GameTextures/debug/debug_row");
    plate->UpdateAll();
    eng::Object* label = world.CreateObject("label", o);
    label->SetLocalPosition(eng::Vec3(0, 0, -1));
    auto* text = label->AddComponent<SpriteTextCustom>();
    // Size and colour must be set before the text: in the horizontal language the call below
    // copies them into a new text mesh, and later changes would not be carried over.
    text->CharacterSize = {14, 14};
    text->FontColor = eng::Color{0.18f, 0.19f, 0.26f, 1};
    ZoUtil::SetLocalizeHorizontalText(text, mOptions[k]);
  }
  rows->SetActive(mOpen);
}

// ---- DebugStartStageVelluPairDropdown

void DebugStartStageVelluPairDropdown::OnFirstUpdate() {
  eng::Object* o = dropdown.Get();
  DebugDropdown* list = o ? o->GetComponent<DebugDropdown>() : nullptr;
  if (!list) {
    eng::Log::Warning("debug tools: no drop-down for the pair start stage");
    return;
  }
  std::vector<std::string> options{NOT_SPECIFIED};
  mSlotOfOption.clear();
  if (const ZoStageInfo* info = ZoApplication::StageInfo()) {
    const auto& pairs = info->StageList3();
    for (size_t slot = 0; slot < pairs.size(); ++slot) {
      // Empty slots get no option, so option numbers and slot numbers can drift apart. With slots
      // 0 and 2 filled and 1 empty, mSlotOfOption is {0, 2} and option 2 means slot 2.
      if (!pairs[slot]) {
        eng::Log::Warning("debug tools: pair list slot " + std::to_string(slot) + " is empty, skipped");
        continue;
      }
      options.push_back(std::to_string(pairs[slot]->MainID));
      // Pushed together with the option text to keep the two lists in step; entry k belongs to
      // option k + 1, as option 0 has no slot.
      mSlotOfOption.push_back(static_cast<int>(slot));
    }
  }
  list->SetOptions(std::move(options));
  // The shown option: the one of the current start index, or the first.
  int shown = 0;
  // A start index of -1, or one whose slot was skipped, matches nothing and leaves option 0 shown.
  for (size_t k = 0; k < mSlotOfOption.size(); ++k)
    if (mSlotOfOption[k] == ZoDebugPrefs::DebugStartStageVelluPair) shown = static_cast<int>(k) + 1;
  list->SetValueWithoutNotify(shown);
  // The listener is attached after the list is filled and set, so opening the overlay does not
  // write the preference.
  list->OnValueChanged = [this](int value) { OnChangeValue(value); };
}

void DebugStartStageVelluPairDropdown::OnChangeValue(int value) {
  // Option 1 reads entry 0 of mSlotOfOption, hence value - 1. Values beyond the list give -1, just
  // as option 0 does.
  ZoDebugPrefs::DebugStartStageVelluPair =
      value >= 1 && value <= static_cast<int>(mSlotOfOption.size()) ? mSlotOfOption[static_cast<size_t>(value - 1)] : -1;
  eng::Log::Info("debug: pair start stage index " + std::to_string(ZoDebugPrefs::DebugStartStageVelluPair));
}

// ---- FpsDisp

void FpsDisp::OnFirstUpdate() {
  if (!Obj().GetComponent<SpriteTextCustom>()) {
    // Without a sprite there is nowhere to show the rate, so the component switches itself off.
    SetEnabled(false);
    eng::Log::Info("guiText Nothing!");
    return;
  }
  // Starts a full interval; left at 0, the first frame would already end it and show a rate taken
  // from one frame.
  timeleft = update_int;
}

// Averages the rates of the single frames, not frames over total time: rates of 50, 50 and 25 show
// 125 / 3 = 41, cut to a whole number. At time scale 10 a steady 60 frames per second shows 600.
bool FpsDisp::Advance(float deltaTime, float timeScale) {
  timeleft -= deltaTime;
  // A frame of zero length is left out of the sum to avoid dividing by zero, yet still counts as a
  // frame and lowers the average.
  if (deltaTime > 0) accum += timeScale / deltaTime;
  ++frames;
  if (timeleft > 0) return false;
  // A hair over the mean, so a steady 1/30 s (not exact in float) still shows 30.
  mShown = std::to_string(frames > 0 ? static_cast<int>(accum / static_cast<float>(frames) + 0.001f) : 0);
  // The next interval starts at full length; time by which the last frame overran is not carried
  // over.
  timeleft = update_int;
  accum = 0;
  frames = 0;
  return true;
}

void FpsDisp::OnFrame() {
  // The frame's own time: unscaled, so the shown rate is frames per real second times the scale.
  if (Advance(eng::Time::UnscaledDeltaTime(), eng::Time::TimeScale())) SetText(&Obj(), mShown);
}

// ---- ZoTimer

void ZoTimer::OnFrame() { eng::Log::Info("OnFrame : " + std::to_string(eng::Time::DeltaTime())); }

void ZoTimer::OnFixedStep() { eng::Log::Info("OnFixedStep : " + std::to_string(eng::Time::FixedDeltaTime())); }

// ---- EndPopupButton

void EndPopupButton::OnFirstUpdate() {
  if (eng::UIButton* b = Obj().GetComponent<eng::UIButton>()) b->AddClickListener([this] { OnClick(); });
}

void EndPopupButton::OnClick() {
  eng::Log::Info("debug: quit");
  eng::Platform::Quit();
}

// ---- GameScene

void GameScene::OnFirstUpdate() {
  PublisherPackage::HideLoadingPanel();
  PublisherPackage::SetLogCanvasActive(false);
}

ZO_REGISTER(DebugManager) {
  Field("language", &DebugManager::language);
  Field("debugObject", &DebugManager::debugObject);
  Method("OpenDebugUI", &DebugManager::OpenDebugUI);
  Method("CloseDebugUI", &DebugManager::CloseDebugUI);
}

ZO_REGISTER(DebugButton) {
  Field("HighSpeedButton", &DebugButton::HighSpeedButton);
  Field("StageCountCapButton", &DebugButton::StageCountCapButton);
  Field("CloseButton", &DebugButton::CloseButton);
  Method("OnChangeHighSpeedMode", &DebugButton::OnChangeHighSpeedMode);
  Method("OnChangeMainStageCountCap", &DebugButton::OnChangeMainStageCountCap);
  Method("OnClose", &DebugButton::OnClose);
}

ZO_REGISTER(DebugDropdown) {
  Field("RowHeight", &DebugDropdown::RowHeight);
  Field("Columns", &DebugDropdown::Columns);
  Field("ColumnWidth", &DebugDropdown::ColumnWidth);
}

ZO_REGISTER(DebugStartStageVelluPairDropdown) {
  Field("dropdown", &DebugStartStageVelluPairDropdown::dropdown);
}

ZO_REGISTER(FpsDisp) { Field("update_int", &FpsDisp::update_int); }

ZO_REGISTER(ZoTimer) {}

ZO_REGISTER(EndPopupButton) { Method("OnClick", &EndPopupButton::OnClick); }

ZO_REGISTER(GameScene) {}
