#pragma once
// Layout groups place their active children (those with a RectTransform and without
// LayoutElement::ignoreLayout): in a row, in a column or in a grid. Children get top-left anchors;
// their sizes come from LayoutElement's preferred size when set, else their own sizeDelta; with
// controlChildSize they are stretched to the group's cross size (and share free space on the main
// axis when forceExpand is set). With fitContent the group's own size along the main axis (both
// axes for grids) grows to its content, as scroll views' contents need.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
 public:
  std::string TypeName() const override { return "LayoutElement"; }
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = 0;
  float flexibleHeight = 0;
  bool ignoreLayout = false;
  static void Describe(meta::Members<LayoutElement>& m) {
    m.Field("preferredWidth", &LayoutElement::preferredWidth);
    m.Field("preferredHeight", &LayoutElement::preferredHeight);
    m.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  }
};

class LayoutGroup : public Component {
 public:
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool forceExpandWidth = false;
  bool forceExpandHeight = false;
  bool fitContent = false;
  // Template fields of the layout groups ("padding" is [left, right, top, bottom]).
  static void Describe(meta::Members<LayoutGroup>& m) {
    m.Field("padding", &LayoutGroup::padding);
    m.Field("spacing", &LayoutGroup::spacing);
    m.Field("childAlignment", &LayoutGroup::childAlignment).Stored("alignment");
    m.Field("controlChildWidth", &LayoutGroup::controlChildWidth).Stored("controlWidth");
    m.Field("controlChildHeight", &LayoutGroup::controlChildHeight).Stored("controlHeight");
    m.Field("forceExpandWidth", &LayoutGroup::forceExpandWidth).Stored("expandWidth");
    m.Field("forceExpandHeight", &LayoutGroup::forceExpandHeight).Stored("expandHeight");
    m.Field("fitContent", &LayoutGroup::fitContent).Stored("fit");
  }

  // Resizes the group's own rectangle to its content (when fitContent), before it is laid out.
  virtual void FitSelf(RectTransform& self) {}
  // Sets the children's rectangles from the group's laid-out size.
  virtual void Arrange(RectTransform& self) = 0;

 protected:
  std::vector<RectTransform*> Children();
  static glm::vec2 Preferred(RectTransform& child);
  static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  std::string TypeName() const override { return "HorizontalLayoutGroup"; }
  static void Describe(meta::Members<HorizontalLayoutGroup>& m) { m.Base<LayoutGroup>(); }
  void FitSelf(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  std::string TypeName() const override { return "VerticalLayoutGroup"; }
  static void Describe(meta::Members<VerticalLayoutGroup>& m) { m.Base<LayoutGroup>(); }
  void FitSelf(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  std::string TypeName() const override { return "GridLayoutGroup"; }
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 cellSpacing{0.0f};
  int columns = 0;  // 0: as many as fit the width
  static void Describe(meta::Members<GridLayoutGroup>& m) {
    m.Base<LayoutGroup>();
    m.Field("cellSize", &GridLayoutGroup::cellSize);
    m.Field("cellSpacing", &GridLayoutGroup::cellSpacing);
    m.Field("columns", &GridLayoutGroup::columns);
  }
  int ColumnCount(const RectTransform& self) const;
  void FitSelf(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
};

}  // namespace engine
