#pragma once
// The item views of a scrolling list. The list keeps a small pool of holders, moves them between
// cells and feeds each the model of the cell it stands in. A holder's tap (the Button on its own
// object, when there is one) calls HandleTap, which selects it by default.
#include <functional>
#include <memory>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/listview/BaseItemModel.h"
#include "engine/scene/Transform.h"

namespace core {

class AbstractItemHolderNonGeneric : public BaseItemContext {
 public:
  // Told when the holder is selected by a tap or by code (the list's selection handler).
  std::function<void(AbstractItemHolderNonGeneric&)> OnSelectedEvent;

  virtual void OnDeselected() = 0;
  virtual void OnSelected() = 0;
  virtual std::shared_ptr<BaseItemModel> GetBaseModel() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Reports itself to the list, which selects it.
  virtual void Select() {
    if (OnSelectedEvent) OnSelectedEvent(*this);
  }
  // `model` must be of the holder's model type (std::invalid_argument otherwise).
  virtual void InjectItem(std::shared_ptr<BaseItemModel> model, bool isSelected) = 0;
  virtual bool IsHidden() const = 0;

  void Awake() override;

 protected:
  virtual void HandleTap() { Select(); }
};

template <class TModel>
class AbstractItemHolder : public AbstractItemHolderNonGeneric {
 public:
  ModelJet<TModel> Model;
  BoolJet IsSelected;
  BoolJet IsHide;

  void OnDeselected() override {
    IsSelected.Set(false);
    if (!IsHide.Get()) HandleRefresh();
  }
  void OnSelected() override {
    IsSelected.Set(true);
    if (!IsHide.Get()) HandleRefresh();
  }
  std::shared_ptr<BaseItemModel> GetBaseModel() const override { return Model.Get(); }
  void Show() override {
    if (!IsHide.Get()) return;
    IsHide.Set(false);
    transform().SetLocalScale(glm::vec3(1.0f));
  }
  void Hide() override {
    if (IsHide.Get()) return;
    IsHide.Set(true);
    transform().SetLocalScale(glm::vec3(0.0f));
  }
  void InjectItem(std::shared_ptr<BaseItemModel> model, bool isSelected) override {
    auto typed = std::dynamic_pointer_cast<TModel>(model);
    if (model && !typed) ThrowWrongModel();
    Model.Set(std::move(typed));
    IsSelected.Set(isSelected);
    if (!IsHide.Get()) HandleRefresh();
  }
  bool IsHidden() const override { return IsHide.Get(); }
  virtual void HandleRefresh() {}

  template <class T>
  static void DescribeHolder(engine::meta::Members<T>& m) {
    m.Field("Model", static_cast<ModelJet<TModel> T::*>(&T::Model));
    m.Field("IsSelected", static_cast<BoolJet T::*>(&T::IsSelected));
    m.Field("IsHide", static_cast<BoolJet T::*>(&T::IsHide));
  }

 private:
  [[noreturn]] void ThrowWrongModel() const;
};

// Throws std::invalid_argument naming the holder (kept out of the template).
[[noreturn]] void ThrowWrongItemModel(const std::string& holderType);

template <class TModel>
void AbstractItemHolder<TModel>::ThrowWrongModel() const {
  ThrowWrongItemModel(TypeName());
}

// The holder of plain models.
class SimpleItemHolder final : public AbstractItemHolder<BaseItemModel> {
 public:
  std::string TypeName() const override { return "SimpleItemHolder"; }
  static void Describe(engine::meta::Members<SimpleItemHolder>& m) { DescribeHolder(m); }
};

}  // namespace core
