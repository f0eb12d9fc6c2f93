/*
 * Keeps a fixed set of items moving under a scrolling content object. Init builds the items and
 * resets the bookkeeping; OnFrame then compares the content position with m_diffPreFramePosition
 * and carries items from one end of m_itemList to the other. Three values must move together: the
 * list order, m_currentItemNo (the index of the front item) and the threshold, which shifts by one
 * item size per recycled item. Each recycled item is placed first and reported afterwards.
 */
#include "library/Utility/InfiniteScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/IScrollView.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void InfiniteScroll::OnCreate() {
  m_rectTransform = GetComponent<eng::UIRect>();
  if (eng::UIRect* r = m_rectTransform.Get()) defaultAnchoredPosition = r->Position;
}

void InfiniteScroll::ResetAnchoredPosition() {
  if (eng::UIRect* r = m_rectTransform.Get()) r->Position = defaultAnchoredPosition;
}

float InfiniteScroll::AnchoredPosition() const {
  const eng::UIRect* r = m_rectTransform.Get();
  if (!r) return 0;
  // The sign flip lets OnFrame use one set of tests for both axes: content at y 150 reads as -150,
  // just as content at x -150 does.
  return direction == Direction::Horizontal ? r->Position.x : -r->Position.y;
}

float InfiniteScroll::ItemScale() {
  // A negative m_itemScale means not measured yet. Init does not clear the cached size, so it
  // carries over to rebuilt items.
  if (m_itemScale >= 0 || !m_ItemBase) return m_itemScale < 0 ? 0 : m_itemScale;
  for (const eng::ObjectHandle& h : m_itemList) {
    const eng::Object* item = h.Get();
    const eng::UIRect* r = item ? item->GetComponent<eng::UIRect>() : nullptr;
    if (!r) continue;
    m_itemScale = direction == Direction::Horizontal ? r->Size.x : r->Size.y;
    return m_itemScale;
  }
  return 0;
}

void InfiniteScroll::Place(eng::Object* item, int index) {
  eng::UIRect* r = item ? item->GetComponent<eng::UIRect>() : nullptr;
  if (!r) return;
  const float at = ItemScale() * static_cast<float>(index);
  r->Position = direction == Direction::Horizontal ? eng::Vec2{at, 0} : eng::Vec2{0, -at};
}

void InfiniteScroll::TellItem(int index, eng::Object* item) {
  // The raw setup pointer is only valid while its component lives, so the owner reference is
  // checked before each call. The item may be null if it was destroyed elsewhere; listeners
  // receive that null.
  for (auto& [owner, setup] : mSetups)
    if (owner.Get()) setup->OnUpdateItem(index, item);
  onUpdateItem.Invoke(index, item);
}

void InfiniteScroll::Init(bool isResetAnchoredPosition) {
  if (!m_rectTransform) m_rectTransform = GetComponent<eng::UIRect>();
  if (isResetAnchoredPosition) ResetAnchoredPosition();
  // The threshold restarts at the configured offset, not at the current position. If the content
  // was not put back, the next OnFrame recycles forward or back until the items match it.
  m_diffPreFramePosition = itemUpdateOffsetPosition;
  m_currentItemNo = 0;
  for (const eng::ObjectHandle& h : m_itemList)
    if (eng::Object* item = h.Get()) eng::World::Get().Destroy(item);
  m_itemList.clear();

  mSetups.clear();
  // A setup that is not a component is left out, because its lifetime could not be tracked.
  for (IInfiniteScrollSetup* s : Obj().GetComponents<IInfiniteScrollSetup>())
    if (auto* c = dynamic_cast<eng::Component*>(s)) mSetups.emplace_back(c, s);

  if (IScrollView* view = Obj().GetComponentInParent<IScrollView>()) {
    view->SetHorizontal(direction == Direction::Horizontal);
    view->SetVertical(direction == Direction::Vertical);
    view->SetContent(&Obj());
  }
  if (!m_ItemBase) {
    eng::Log::Error("InfiniteScroll: no item template on '" + Obj().Name() + "'");
    return;
  }
  // The copies start inactive, like copies of a hidden template, and show once placed.
  eng::Template hidden = *m_ItemBase;
  hidden.root["active"] = false;
  for (int i = 0; i < m_instantateItemCount; ++i) {
    eng::Object* item = eng::World::Get().Instantiate(hidden, &Obj());
    if (!item) continue;
    item->SetName(std::to_string(i));
    // The item must be in the list before Place, since ItemScale measures the first listed item
    // that has a UIRect.
    m_itemList.push_back(item->Handle());
    Place(item, i);
    item->SetActive(true);
    // Only the setup components hear of these initial items; onUpdateItem is invoked for recycled
    // ones.
    for (auto& [owner, setup] : mSetups)
      if (owner.Get()) setup->OnUpdateItem(i, item);
  }
  for (auto& [owner, setup] : mSetups)
    if (owner.Get()) setup->OnPostSetupItems();
}

void InfiniteScroll::OnFrame() {
  const float scale = ItemScale();
  // Written as a negated test so that a NaN size is refused as well as zero, before the divisions
  // below.
  if (!(scale > 0) || m_itemList.empty()) return;
  const int count = static_cast<int>(m_itemList.size());
  const double pos = AnchoredPosition();
  if (!std::isfinite(pos)) return;
  // A jump over more items than are live: the items in between would be recycled again at once, so the
  // surplus steps are skipped in one go and only the last count + 1 are made (every live item still
  // reports its final index). A distance of more than MAX_SKIPPED_STEPS items is left alone.
  constexpr double MAX_SKIPPED_STEPS = 1e8;
  // The number of steps each loop below would make. With size 100, threshold 0 and position -250,
  // ahead is ceil(2.5 - 2) = 1.
  const double ahead = std::ceil((m_diffPreFramePosition - pos) / scale - 2.0);
  const double behind = std::ceil((pos - m_diffPreFramePosition) / scale);
  for (const bool forward : {true, false}) {
    const double skip = (forward ? ahead : behind) - count - 1;
    if (skip <= 0) continue;
    if (skip > MAX_SKIPPED_STEPS) return;
    const int n = static_cast<int>(skip);
    if (forward) {
      // Turning the list by a multiple of count changes nothing, so the remainder is enough. With
      // 9 items and 988 skipped steps it turns by 7, while the index and threshold move by the
      // full 988. Positions are left stale here because the remaining steps place every item
      // again.
      std::rotate(m_itemList.begin(), m_itemList.begin() + n % count, m_itemList.end());
      m_currentItemNo += n;
      m_diffPreFramePosition = static_cast<float>(m_diffPreFramePosition - static_cast<double>(n) * scale);
    } else {
      std::rotate(m_itemList.rbegin(), m_itemList.rbegin() + n % count, m_itemList.rend());
      m_currentItemNo -= n;
      m_diffPreFramePosition = static_cast<float>(m_diffPreFramePosition + static_cast<double>(n) * scale);
    }
  }
  // A threshold too large for one item's step to change it would loop for ever: stop there.
  const auto step = [this](float by) {
    const float before = m_diffPreFramePosition;
    m_diffPreFramePosition += by;
    return m_diffPreFramePosition != before;
  };
  // Items recycle forward once the content is more than two sizes past the threshold, and back
  // once it is above it. After a forward step the difference is still below minus one size, so the
  // second loop does not undo it.
  while (AnchoredPosition() - m_diffPreFramePosition < -2 * scale) {
    if (!step(-scale)) return;
    const eng::ObjectHandle h = m_itemList.front();
    m_itemList.erase(m_itemList.begin());
    m_itemList.push_back(h);
    eng::Object* item = h.Get();
    // Uses the index before the increment: with 9 items numbered 0..8, the front one becomes 9 and
    // m_currentItemNo then becomes 1.
    Place(item, count + m_currentItemNo);
    TellItem(m_currentItemNo + count, item);
    ++m_currentItemNo;
  }
  while (AnchoredPosition() - m_diffPreFramePosition > 0) {
    if (!step(scale)) return;
    const eng::ObjectHandle h = m_itemList.back();
    m_itemList.pop_back();
    m_itemList.insert(m_itemList.begin(), h);
    // Decremented first, as the moved item becomes the new front. Nothing stops at 0, so listeners
    // can be given negative indexes.
    --m_currentItemNo;
    eng::Object* item = h.Get();
    Place(item, m_currentItemNo);
    TellItem(m_currentItemNo, item);
  }
}

ZO_REGISTER(InfiniteScroll) {
  Field("m_ItemBase", &InfiniteScroll::m_ItemBase);
  Field("m_instantateItemCount", &InfiniteScroll::m_instantateItemCount);
  Field("direction", &InfiniteScroll::direction);
  Field("itemUpdateOffsetPosition", &InfiniteScroll::itemUpdateOffsetPosition);
}

}  // namespace Quarvo::Utility
