// A recycling scroll list on the content object of a scroll view: `m_instantateItemCount` items made
// from the item template stand for an endless list; the one that scrolls out at one end moves to the
// other and is reported with its new index. Items are placed on their UIRect (Position is the anchored
// position) at ItemScale x index along the axis (x, or -y for Vertical); the item size is measured from
// the first item's UIRect on first use. Setup components (IInfiniteScrollSetup on the same object) hear of
// every item at Init and of every recycled item too, before the onUpdateItem listeners. A zero item
// size recycles nothing.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

namespace Quarvo::Utility {

class IInfiniteScrollSetup {
 public:
  virtual ~IInfiniteScrollSetup() = default;
  virtual void OnPostSetupItems() = 0;
  // `itemCount` is the list index the item now shows.
  virtual void OnUpdateItem(int itemCount, eng::Object* obj) = 0;
};

class InfiniteScroll : public eng::Component {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };

  class UpdateItemEvent {
   public:
    using Listener = std::function<void(int, eng::Object*)>;
    void AddListener(Listener l) { mListeners.push_back(std::move(l)); }
    void RemoveAllListeners() { mListeners.clear(); }
    void Invoke(int index, eng::Object* item) const {
      const auto copy = mListeners;
      for (const auto& l : copy) l(index, item);
    }

   private:
    std::vector<Listener> mListeners;
  };

  std::shared_ptr<eng::Template> m_ItemBase;  // the item template (its root carries the item's UIRect)
  int m_instantateItemCount = 9;
  Direction direction = Direction::Vertical;
  float itemUpdateOffsetPosition = 0;
  UpdateItemEvent onUpdateItem;

  // Rebuilds the items from the template, first putting the content back at its start when asked.
  void Init(bool isResetAnchoredPosition);
  void RefreshItem(bool isResetAnchoredPosition) { Init(isResetAnchoredPosition); }
  void ResetAnchoredPosition();
  // The content's anchored x (Horizontal) or minus its anchored y (Vertical); 0 without a UIRect.
  float AnchoredPosition() const;
  // The item size along the axis, measured once from the first item; 0 while nothing can be measured.
  float ItemScale();
  // The live items in display order (handles read null for items destroyed elsewhere).
  const std::vector<eng::ObjectHandle>& Items() const { return m_itemList; }
  int CurrentItemNo() const { return m_currentItemNo; }

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override { Init(true); }
  void OnFrame() override;

 private:
  void Place(eng::Object* item, int index);
  void TellItem(int index, eng::Object* item);

  std::vector<eng::ObjectHandle> m_itemList;
  float m_diffPreFramePosition = 0;
  int m_currentItemNo = 0;
  eng::Ref<eng::UIRect> m_rectTransform;
  float m_itemScale = -1;
  eng::Vec2 defaultAnchoredPosition;
  std::vector<std::pair<eng::Ref<eng::Component>, IInfiniteScrollSetup*>> mSetups;
};

}  // namespace Quarvo::Utility
