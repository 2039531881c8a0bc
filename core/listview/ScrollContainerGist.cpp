/*
 * Drives a recycled row of holders from the scroll offset. Waking builds the pool and subscribes
 * to the scroll rect; from then on a scroll event runs Redraw, which works out the slot range,
 * moves outlying holders into empty slots and feeds the holders their models, in that order. A
 * holder's slot is not stored but read back from its x position, so moving a holder is what
 * reassigns it. Selection is kept as a model identifier, so it survives holders being reused and
 * models changing index.
 */
#include "core/listview/ScrollContainerGist.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace core {

namespace {
// To the nearest whole number, halves to even (the default rounding mode).
int RoundToInt(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void ScrollContainerGist::Describe(engine::meta::Members<ScrollContainerGist>& m) {
  m.Field("_cellSize", &ScrollContainerGist::_cellSize).Stored("cellSize");
  m.Field("_numberOfHolders", &ScrollContainerGist::_numberOfHolders).Stored("numberOfHolders");
  m.Field("_itemTemplate", &ScrollContainerGist::_itemTemplate).Stored("itemTemplate");
}

void ScrollContainerGist::HandleAwake() {
  _scroll = gameObject().GetComponent<engine::ScrollRect>();
  if (!_scroll) throw std::runtime_error("ScrollContainerGist " + gameObject().name() + ": no ScrollRect");
  if (!_scroll->content) _scroll->Awake();  // resolves the content when the list wakes first
  _content = _scroll->content.Get();
  if (!_content) throw std::runtime_error("ScrollContainerGist " + gameObject().name() + ": no content");
  // Brings the layout up to date first, since the width read next sizes the pool and becomes the
  // content's minimum width.
  engine::Canvas::ForceUpdateCanvases();
  _initScrollWidth = _content->size().x > 0 ? _content->size().x : _content->sizeDelta.x;
  // A width of 320 with cells of 50 gives ceil(6.4) + 3 = 10 holders. The check for a positive
  // cell size also keeps the division from seeing zero.
  _needeItemsHolders =
      _numberOfHolders >= 0 ? _numberOfHolders
      : _cellSize > 0
          ? static_cast<int>(std::ceil(_initScrollWidth / static_cast<float>(_cellSize))) + _BUFFER
          : _BUFFER;
  for (int k = 0; k < _needeItemsHolders; ++k) {
    engine::GameObject* go = engine::Templates::Instantiate(_itemTemplate, &_content->transform());
    auto* holder = go ? go->GetComponent<AbstractItemHolderNonGeneric>() : nullptr;
    if (!holder) {
      engine::Log::Error("ScrollContainerGist " + gameObject().name() + ": the item template " +
                         _itemTemplate + " has no item holder");
      if (go) engine::Destroy(go);
      // Further copies of the same template would fail in the same way, so pool building stops
      // here.
      break;
    }
    // The callback holds a handle instead of `this`, because a holder may still raise the event
    // after the list is destroyed.
    engine::Handle<ScrollContainerGist> self(this);
    holder->OnSelectedEvent = [self](AbstractItemHolderNonGeneric& h) {
      if (self) self->OnHolderSelected(h);
    };
    engine::RectTransform& rect = engine::RectOf(*go);
    // Anchors and pivot on the left edge make anchoredPosition.x the distance from the content's
    // left edge, which the slot arithmetic depends on.
    rect.anchorMin.x = rect.anchorMax.x = 0;
    rect.pivot.x = 0;
    rect.anchoredPosition = glm::vec2(0.0f, rect.anchoredPosition.y);
    _itemHolders.emplace_back(holder);
    PlaceInSlot(*holder, k);
  }
  engine::Handle<ScrollContainerGist> self(this);
  _scrollListener = _scroll->onValueChanged.AddListener([self](glm::vec2) {
    if (self) self->Redraw();
  });
  UpdateHolders();
}

void ScrollContainerGist::HandleDestroy() {
  // The scroll rect may be destroyed before the list, hence the check through the handle.
  if (auto* scroll = _scroll.Get()) scroll->onValueChanged.RemoveListener(_scrollListener);
}

void ScrollContainerGist::Init(std::shared_ptr<ItemModelList> list) {
  // A null list is replaced by an empty one, so the models can be indexed without a null check.
  _itemModels = list ? std::move(list) : std::make_shared<ItemModelList>();
  Redraw();
  MarkCollectionChanged();
}

void ScrollContainerGist::MarkCollectionChanged() {
  if (auto* content = _content.Get()) {
    // With cells of 50 and a starting width of 320, 20 models give 1000, while 3 models would give
    // 150 and are held at 320.
    const float width = static_cast<float>(ModelCount()) * static_cast<float>(_cellSize);
    content->sizeDelta.x = std::max(width, _initScrollWidth);
  }
  Redraw();
}

void ScrollContainerGist::Redraw() {
  UpdateMarkers();
  Reposition();
  UpdateHolders();
}

void ScrollContainerGist::UpdateMarkers() {
  // The content moves left as the list scrolls, so its x is negated. At x = -230 with cells of 50,
  // s is 4 and the range starts at 3, keeping one slot to the left of the view; 10 holders then
  // make m_slotTo 12. Pulling past the left end makes the offset negative and the range starts at
  // 0.
  const int a = _content ? RoundToInt(-_content->anchoredPosition.x) : 0;
  const int s = _cellSize != 0 ? a / _cellSize : 0;
  m_slotFrom = s > 0 ? s - 1 : 0;
  m_slotTo = m_slotFrom + _needeItemsHolders - 1;
}

void ScrollContainerGist::Reposition() {
  // Empty slots and spare holders are both collected before anything moves, because placing a
  // holder changes the slot that these scans read back.
  std::vector<int> empty;
  for (int slot = m_slotFrom; slot < m_slotTo; ++slot)
    if (!GetHolderBySlot(slot)) empty.push_back(slot);
  std::vector<AbstractItemHolderNonGeneric*> spare;
  for (auto& h : _itemHolders)
    if (auto* holder = h.Get()) {
      const int slot = GetHolderSlot(*holder);
      if (slot < m_slotFrom || slot > m_slotTo) spare.push_back(holder);
    }
  // Pairs are made until either list runs out; a spare without a partner stays where it is.
  for (std::size_t i = 0; i < empty.size() && i < spare.size(); ++i) PlaceInSlot(*spare[i], empty[i]);
}

void ScrollContainerGist::UpdateHolders() {
  const int count = ModelCount();
  for (auto& h : _itemHolders) {
    auto* holder = h.Get();
    if (!holder) continue;
    const int slot = GetHolderSlot(*holder);
    if (slot < 0 || slot >= count) {
      holder->Hide();
      continue;
    }
    holder->Show();
    const auto& model = (*_itemModels)[static_cast<std::size_t>(slot)];
    // The list may contain null models; such a holder is still shown and is passed as not
    // selected.
    holder->InjectItem(model, model && m_selectedIdentifier && model->Identifier == *m_selectedIdentifier);
  }
}

int ScrollContainerGist::GetHolderSlot(const AbstractItemHolderNonGeneric& holder) const {
  if (_cellSize == 0) return 0;
  const auto* rect = holder.gameObject().GetComponent<engine::RectTransform>();
  const float x = rect ? rect->anchoredPosition.x : holder.transform().localPosition().x;
  // The added quarter cell absorbs small position errors before the truncating division. With
  // cells of 50 it is 12 (integer division), so x = 149 gives 161 / 50 = slot 3 instead of 2.
  return RoundToInt(static_cast<double>(x) + _cellSize / 4) / _cellSize;
}

AbstractItemHolderNonGeneric* ScrollContainerGist::GetHolderBySlot(int slot) const {
  for (auto& h : _itemHolders)
    if (auto* holder = h.Get(); holder && GetHolderSlot(*holder) == slot) return holder;
  return nullptr;
}

void ScrollContainerGist::PlaceInSlot(AbstractItemHolderNonGeneric& holder, int slot) {
  engine::RectTransform& rect = engine::RectOf(holder.gameObject());
  rect.anchoredPosition.x = static_cast<float>(slot * _cellSize);
}

void ScrollContainerGist::OnHolderSelected(AbstractItemHolderNonGeneric& holder) {
  // Every holder is deselected first, the chosen one included, so a previous selection does not
  // stay marked beside the new one.
  for (auto& h : _itemHolders)
    if (auto* other = h.Get()) other->OnDeselected();
  holder.OnSelected();
  auto model = holder.GetBaseModel();
  if (model)
    m_selectedIdentifier = model->Identifier;
  else
    m_selectedIdentifier.reset();
}

int ScrollContainerGist::GetSelectedIndex() {
  if (!m_selectedIdentifier) return -1;
  const int count = ModelCount();
  for (int i = 0; i < count; ++i) {
    const auto& model = (*_itemModels)[static_cast<std::size_t>(i)];
    // If identifiers repeat, the first match wins.
    if (model && model->Identifier == *m_selectedIdentifier) return i;
  }
  m_selectedIdentifier.reset();
  return -1;
}

std::shared_ptr<BaseItemModel> ScrollContainerGist::GetSelected() {
  const int index = GetSelectedIndex();
  return index < 0 ? nullptr : (*_itemModels)[static_cast<std::size_t>(index)];
}

void ScrollContainerGist::SelectNext() {
  const int count = ModelCount();
  if (count == 0) return;
  const int index = GetSelectedIndex();
  // The clamp stops at the last model: with 5 models, index 4 stays at 4. When no holder stands in
  // the slot, nothing is selected.
  const int slot = index < 0 ? 0 : std::clamp(index + 1, 0, count - 1);
  if (auto* holder = GetHolderBySlot(slot)) holder->Select();
}

void ScrollContainerGist::SelectPrev() {
  const int count = ModelCount();
  if (count == 0) return;
  const int index = GetSelectedIndex();  // nothing selected (-1) steps to slot 0 as well
  if (auto* holder = GetHolderBySlot(std::clamp(index - 1, 0, count - 1))) holder->Select();
}

void ScrollContainerGist::DeselectAll() {
  m_selectedIdentifier.reset();
  // The redraw passes the cleared selection on to the holders that have a model slot.
  Redraw();
}

void ScrollContainerGist::ScrollToSelected(bool forceUpdate) {
  if (m_selectedIdentifier || forceUpdate) Redraw();
}

}  // namespace core
