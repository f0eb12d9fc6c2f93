#include "library/Utility/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

namespace {

float PageStep(bool scrolls, const eng::Object* content, int pages) {
  if (!scrolls || !content || content->ChildCount() < 2 || pages < 2) return 1;
  return 1.0f / static_cast<float>(pages - 1);
}

int NearestPage(float position, float step, int pages) {
  const float page = std::clamp(position / step, 0.0f, static_cast<float>(pages - 1));
  return static_cast<int>(std::nearbyint(page));  // the default rounding mode: halves to even
}

}  // namespace

void ScrollSnap::AddEventTriggerListener(EventTrigger* trigger, EventTriggerType type, std::function<void()> callback) {
  if (trigger) trigger->triggers.push_back({type, std::move(callback)});
}

void ScrollSnap::OnCreate() {
  IScrollView* view = View();
  if (!view) return;
  for (eng::Object* bar : {view->HorizontalScrollbar(), view->VerticalScrollbar()}) {
    if (!bar) continue;
    EventTrigger* trigger = bar->GetComponent<EventTrigger>();
    if (!trigger) trigger = bar->AddComponent<EventTrigger>();
    eng::Ref<IScrollView> ref(view);
    AddEventTriggerListener(trigger, EventTriggerType::PointerDown, [ref] {
      if (IScrollView* v = ref.Get()) v->BeginDrag();
    });
    AddEventTriggerListener(trigger, EventTriggerType::PointerUp, [ref] {
      if (IScrollView* v = ref.Get()) v->EndDrag();
    });
  }
}

eng::Vec2 ScrollSnap::GetPageToFloat() const {
  const IScrollView* view = View();
  if (!view) return {1, 1};
  return {PageStep(view->Horizontal(), view->Content(), horizontalPages), PageStep(view->Vertical(), view->Content(), verticalPages)};
}

eng::Vec2 ScrollSnap::GetSnapPosition() const {
  const IScrollView* view = View();
  if (!view) return targetPosition;
  const eng::Vec2 step = GetPageToFloat();
  eng::Vec2 p = view->NormalizedPosition();
  if (view->Horizontal() && horizontalPages > 0) p.x = step.x * static_cast<float>(hIndex);
  if (view->Vertical() && verticalPages > 0) p.y = step.y * static_cast<float>(vIndex);
  return p;
}

void ScrollSnap::UpdateIndex() {
  const IScrollView* view = View();
  if (!view) return;
  const eng::Vec2 step = GetPageToFloat();
  const eng::Vec2 p = view->NormalizedPosition();
  if (view->Horizontal() && horizontalPages > 0) hIndex = NearestPage(p.x, step.x, horizontalPages);
  if (view->Vertical() && verticalPages > 0) vIndex = NearestPage(p.y, step.y, verticalPages);
}

void ScrollSnap::OnScrollEndDrag() {
  UpdateIndex();
  targetPosition = GetSnapPosition();
  dragging = false;
}

void ScrollSnap::SmoothSetPosition(int h, int v) {
  if (h != KEEP) hIndex = h;
  if (v != KEEP) vIndex = v;
  targetPosition = GetSnapPosition();
}

void ScrollSnap::NonSmoothSetPosition(int h, int v) {
  SmoothSetPosition(h, v);
  if (IScrollView* view = View()) view->SetNormalizedPosition(targetPosition);
}

void ScrollSnap::OnFrame() {
  IScrollView* view = View();
  if (!view || dragging) return;
  eng::Vec2 p = view->NormalizedPosition();
  if (p.x == targetPosition.x && p.y == targetPosition.y) return;
  const float dt = ignoreTimeScale ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime();
  const float t = std::clamp(dt * smooth, 0.0f, 1.0f);
  p = {p.x + (targetPosition.x - p.x) * t, p.y + (targetPosition.y - p.y) * t};
  const float dx = targetPosition.x - p.x, dy = targetPosition.y - p.y;
  if (std::sqrt(dx * dx + dy * dy) < 0.009f) p = targetPosition;
  view->SetNormalizedPosition(p);
}

ZO_REGISTER(ScrollSnap) {
  Field("horizontalPages", &ScrollSnap::horizontalPages);
  Field("verticalPages", &ScrollSnap::verticalPages);
  Field("smooth", &ScrollSnap::smooth);
  Field("ignoreTimeScale", &ScrollSnap::ignoreTimeScale);
}

}  // namespace Quarvo::Utility
