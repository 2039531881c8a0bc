#pragma once
// A horizontally scrolling list of any number of item models shown by a small fixed pool of item
// views (a virtual scroll), with single selection by model identity.
//
// A slot is a cell: slot s lies at x = s * _cellSize inside the content and shows model s. The
// pool holds ceil(width / _cellSize) + _BUFFER holders (or _numberOfHolders when 0 or more); on
// every scroll change the holders that fell out of the kept range [m_slotFrom, m_slotTo] move into
// its empty slots and every holder is fed the model of its slot (hidden past the last model).
// Scrolling creates no item views.
//
// The list sits on the object of a ScrollRect whose content rectangle has fixed horizontal anchors
// (its width is its size); the item template is a holder with its pivot on its left edge.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gist/BaseGist.h"
#include "core/jet/ListJet.h"
#include "core/listview/AbstractItemHolder.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace core {

using ItemModelList = ListJet<std::shared_ptr<BaseItemModel>>;

class ScrollContainerGist : public BaseSubgist {
 public:
  static constexpr int _BUFFER = 3;

  // Template fields.
  int _cellSize = 50;
  int _numberOfHolders = -1;
  std::string _itemTemplate;  // the path of the item view template

  // Shows `list` (kept): redraws, then MarkCollectionChanged().
  void Init(std::shared_ptr<ItemModelList> list);
  void Redraw();
  // The content's width follows the model count (never below the width found at start); redraws.
  void MarkCollectionChanged();
  void DeselectAll();
  // Redraws when something is selected or `forceUpdate` (the scroll position stays).
  void ScrollToSelected(bool forceUpdate);
  std::shared_ptr<BaseItemModel> GetSelected();
  template <class T>
  std::shared_ptr<T> GetSelected() {
    return std::dynamic_pointer_cast<T>(GetSelected());
  }
  // The selected model's index; -1 when nothing is selected, and when the selected model is no
  // longer listed (the selection is then cleared).
  int GetSelectedIndex();
  void SelectNext();
  void SelectPrev();
  // The holder standing in `slot`, or null.
  AbstractItemHolderNonGeneric* GetHolderBySlot(int slot) const;
  int GetHolderSlot(const AbstractItemHolderNonGeneric& holder) const;
  bool IsVisibleHolder(const AbstractItemHolderNonGeneric& holder) const { return !holder.IsHidden(); }

  int SlotFrom() const { return m_slotFrom; }
  int SlotTo() const { return m_slotTo; }
  int PoolSize() const { return _needeItemsHolders; }
  const std::vector<engine::Handle<AbstractItemHolderNonGeneric>>& Holders() const { return _itemHolders; }
  const std::shared_ptr<ItemModelList>& Models() const { return _itemModels; }
  engine::RectTransform* Content() const { return _content.Get(); }

  static void Describe(engine::meta::Members<ScrollContainerGist>& m);

 protected:
  void HandleAwake() override;
  void HandleDestroy() override;

 private:
  void UpdateMarkers();
  void Reposition();
  void UpdateHolders();
  void OnHolderSelected(AbstractItemHolderNonGeneric& holder);
  void PlaceInSlot(AbstractItemHolderNonGeneric& holder, int slot);
  int ModelCount() const { return _itemModels ? static_cast<int>(_itemModels->Count()) : 0; }

  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::ScrollRect> _scroll;
  std::vector<engine::Handle<AbstractItemHolderNonGeneric>> _itemHolders;
  std::shared_ptr<ItemModelList> _itemModels = std::make_shared<ItemModelList>();
  std::optional<std::string> m_selectedIdentifier;
  int _needeItemsHolders = 0;
  int m_slotFrom = 0;
  int m_slotTo = 0;
  float _initScrollWidth = 0;
  int _scrollListener = 0;
};

}  // namespace core
