// The virtual scrolling list: pool size, the kept slot range while scrolling, holders re-fed and
// hidden, selection by identity at the ends, after a rebuild and on an empty list; the loading bar.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "core/listview/BaseGistWith1StaticList.h"
#include "core/listview/LoadingProgressBar.h"
#include "core/listview/ScrollContainerGist.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using core::ScrollContainerGist;

// The number equals the model's index in the list, so a check can compare it directly with a slot.
struct NumberModel : core::BaseItemModel {
  explicit NumberModel(int n) : number(n) {}
  int number;
};

class NumberHolder final : public core::AbstractItemHolder<NumberModel> {
 public:
  int refreshes = 0;
  void HandleRefresh() override { ++refreshes; }
  static void Describe(engine::meta::Members<NumberHolder>& m) { DescribeHolder(m); }
};

// One anchor serves as both minimum and maximum, so the rectangle does not stretch with its parent
// and `size` is its real size.
nlohmann::json Rect(std::vector<float> anchor, std::vector<float> pivot, std::vector<float> size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor},
          {"pivot", pivot},          {"position", {0, 0}},  {"size", size}};
}

void RegisterTemplates() {
  // SetUp calls this for every test, but the registrations are shared by the whole process and
  // need doing once.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterDescribedComponent<NumberHolder>("NumberHolder");
  engine::RegisterDescribedComponent<ScrollContainerGist>("ScrollContainerGist");
  engine::Templates::RegisterTemplate("Test/List/Item", {{"name", "Item"},
                                                         {"components",
                                                          {Rect({0, 0.5f}, {0, 0.5f}, {50, 80}),
                                                           {{"type", "Image"}},
                                                           {{"type", "Button"}},
                                                           {{"type", "NumberHolder"}}}}});
  // With -1 the list works out its pool size from its width; with 4 the template fixes it.
  for (int holders : {-1, 4}) {
    // The content is anchored and pivoted at the left edge, so x = 0 shows slot 0 and a negative x
    // brings later slots into view. Inertia is off so that the content does not glide on after a
    // drag.
    nlohmann::json list = {
        {"name", "List"},
        {"components",
         {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}),
          {{"type", "Image"}},
          {{"type", "ScrollRect"}, {"content", "Content"}, {"vertical", false}, {"inertia", false}},
          {{"type", "ScrollContainerGist"},
           {"cellSize", 50},
           {"numberOfHolders", holders},
           {"itemTemplate", "Test/List/Item"}}}},
        {"children", {{{"name", "Content"}, {"components", {Rect({0, 0.5f}, {0, 0.5f}, {400, 100})}}}}}};
    engine::Templates::RegisterTemplate(holders < 0 ? "Test/List/Auto" : "Test/List/Four", list);
  }
}

// Each call creates new model objects, so two lists with equal numbers still differ in identity.
// The selection test relies on this.
std::shared_ptr<core::ItemModelList> Numbers(int count) {
  auto list = std::make_shared<core::ItemModelList>();
  for (int i = 0; i < count; ++i) list->Add(std::make_shared<NumberModel>(i));
  return list;
}

struct ListFixture : UiFixture {
  ScrollContainerGist* list = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    RegisterTemplates();
    Make("Test/List/Auto");
  }
  // Points `list` at the newest instance; one made earlier stays under the root. Layout runs
  // before the tests read sizes or positions.
  void Make(const char* path) {
    auto* go = engine::Templates::Instantiate(path, root);
    list = go->GetComponent<ScrollContainerGist>();
    Layout();
  }
  // Writes the position directly instead of dragging, so the redraw is asked for here. The drag
  // test covers the route through the ScrollRect.
  void ScrollTo(float x) {
    list->Content()->anchoredPosition.x = x;
    list->Redraw();
  }
  NumberHolder* Holder(int slot) { return static_cast<NumberHolder*>(list->GetHolderBySlot(slot)); }
  // Every slot of the kept range up to its last has a holder, no two holders share a slot, and each
  // holder shows its slot's model (or is hidden past the last model). A holder left over after a
  // long jump keeps its old slot outside the view.
  void ExpectConsistent(int models) {
    std::set<int> slots;
    for (auto& h : list->Holders()) {
      auto* holder = static_cast<NumberHolder*>(h.Get());
      const int slot = list->GetHolderSlot(*holder);
      // insert() reports false in `second` when the slot is already in the set, which means two
      // holders claim it.
      EXPECT_TRUE(slots.insert(slot).second) << "two holders in slot " << slot;
      if (slot < models) {
        // A fatal check, because the next line dereferences the model. It leaves only this helper,
        // not the calling test.
        ASSERT_FALSE(holder->IsHidden()) << slot;
        EXPECT_EQ(holder->Model.Get()->number, slot);
        EXPECT_EQ(holder->transform().localScale().x, 1.0f);
      } else {
        EXPECT_TRUE(holder->IsHidden()) << slot;
        // A hidden holder is expected to have scale 0 and a shown one scale 1, so IsHidden() and
        // the scale must agree.
        EXPECT_EQ(holder->transform().localScale().x, 0.0f);
      }
    }
    for (int s = list->SlotFrom(); s < list->SlotTo(); ++s) EXPECT_TRUE(slots.count(s)) << "empty slot " << s;
  }
};

TEST_F(ListFixture, PoolSizeFollowsTheWidthOrTheTemplate) {
  EXPECT_EQ(list->PoolSize(), 11);  // 400 / 50 + 3
  // The holders already exist here although Init has not been called and there are no models yet.
  EXPECT_EQ(list->Content()->transform().childCount(), 11);
  Make("Test/List/Four");
  EXPECT_EQ(list->PoolSize(), 4);
}

TEST_F(ListFixture, ScrollingKeepsTheRangeFilledWithTheSamePool) {
  list->Init(Numbers(30));
  // 30 models of 50 each give 1500, more than the 400 of the view.
  EXPECT_EQ(list->Content()->sizeDelta.x, 1500.0f);
  struct Step {
    float x;
    int from, to;
  };
  // The range starts one slot before the first visible one, never below 0, and SlotTo is 10
  // further. For x = -260, 260 / 50 gives 5 whole cells, so it runs from 4 to 14; for -49.4 it
  // would start at -1 and is held at 0. At -1100, the right end (1500 - 400), it reaches 31, past
  // the 30 models.
  for (const Step& s : {Step{0, 0, 10}, Step{-260, 4, 14}, Step{-1100, 21, 31}, Step{-49.4f, 0, 10},
                        Step{-75, 0, 10}, Step{-100, 1, 11}, Step{-700, 13, 23}}) {
    ScrollTo(s.x);
    EXPECT_EQ(list->SlotFrom(), s.from) << s.x;
    EXPECT_EQ(list->SlotTo(), s.to) << s.x;
    ExpectConsistent(30);
  }
  EXPECT_EQ(list->Content()->transform().childCount(), 11);  // no view was made while scrolling
}

TEST_F(ListFixture, DraggingTheScrollViewRedrawsTheList) {
  list->Init(Numbers(30));
  Layout();
  auto& rect = engine::RectOf(list->gameObject());
  const glm::vec2 c = Center(rect);
  Drag(c, c - glm::vec2(300, 0), 6);
  Layout();
  // The bounds are loose on purpose of the drag: beyond -200 at least 4 whole cells have passed,
  // and with one slot kept before the view the range starts at 3 or later.
  EXPECT_LT(list->Content()->anchoredPosition.x, -200.0f);
  EXPECT_GE(list->SlotFrom(), 3);
  ExpectConsistent(30);
}

TEST_F(ListFixture, FewerModelsThanHoldersHideTheRestAndKeepTheWidth) {
  list->Init(Numbers(3));
  // 3 models need only 150, so the content keeps the view's 400; 12 models below need 600.
  EXPECT_EQ(list->Content()->sizeDelta.x, 400.0f);
  ExpectConsistent(3);
  list->Init(Numbers(0));
  ExpectConsistent(0);
  // Going from no models to 12 also checks that holders hidden by the empty list are shown again.
  list->Init(Numbers(12));
  EXPECT_EQ(list->Content()->sizeDelta.x, 600.0f);
  ExpectConsistent(12);
}

TEST_F(ListFixture, SelectionByTapFollowsTheModelAndStopsAtTheEnds) {
  auto models = Numbers(5);
  list->Init(models);
  // An index of -1 together with a null model means that nothing is selected.
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetSelected(), nullptr);
  Tap(Center(engine::RectOf(Holder(2)->gameObject())));
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(Holder(s)->IsSelected.Get(), s == 2) << s;
  EXPECT_EQ(list->GetSelected<NumberModel>()->number, 2);

  struct Move {
    bool next;
    int expected;
  };
  // From 2 the steps reach 4 and stay there, then go down to 0 and stay: the ends hold and do not
  // wrap around.
  for (const Move& m : {Move{true, 3}, Move{true, 4}, Move{true, 4}, Move{false, 3}, Move{false, 2},
                        Move{false, 1}, Move{false, 0}, Move{false, 0}}) {
    m.next ? list->SelectNext() : list->SelectPrev();
    EXPECT_EQ(list->GetSelectedIndex(), m.expected);
  }
  list->DeselectAll();
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  for (int s = 0; s < 5; ++s) EXPECT_FALSE(Holder(s)->IsSelected.Get());
  list->SelectNext();  // nothing selected: the first
  EXPECT_EQ(list->GetSelectedIndex(), 0);

  list->Init(Numbers(5));  // new instances: the old identity is gone
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetSelected(), nullptr);
  for (int s = 0; s < 5; ++s) EXPECT_FALSE(Holder(s)->IsSelected.Get());
}

TEST_F(ListFixture, SelectionSurvivesScrollingAndIsSafeOnAnEmptyList) {
  list->Init(Numbers(30));
  Holder(1)->Select();
  // At -1000 the range starts at slot 19 (20 whole cells less one), so slot 1 is far outside and
  // no holder may still look selected.
  ScrollTo(-1000);  // the selected model's holder went to another slot
  for (auto& h : list->Holders()) EXPECT_FALSE(static_cast<NumberHolder*>(h.Get())->IsSelected.Get());
  // The selection belongs to the model, so the holder that shows model 1 again must be marked
  // again.
  ScrollTo(0);
  EXPECT_TRUE(Holder(1)->IsSelected.Get());
  EXPECT_EQ(list->GetSelectedIndex(), 1);

  list->Init(Numbers(0));
  // With no models and no selection these calls must do nothing, and scrolling to the selection
  // must cope with there being none.
  list->SelectNext();
  list->SelectPrev();
  list->ScrollToSelected(true);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetSelected(), nullptr);
}

TEST_F(ListFixture, AHolderRefusesAModelOfAnotherType) {
  list->Init(Numbers(2));
  // The plain base model is not a NumberModel. The holder checks the type at run time and throws
  // instead of taking it.
  EXPECT_THROW(Holder(0)->InjectItem(std::make_shared<core::BaseItemModel>(), false), std::invalid_argument);
}

TEST_F(UiFixture, LoadingBarCreepsForwardAndJumpsWhenFarAhead) {
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<core::LoadingProgressBar>();
  struct Case {
    float from, given, expected;
  };
  // Progress normally adds 0.01, even when the given value is behind: 0.30 given 0.10 becomes
  // 0.31. A value further ahead than that step is taken at once, as with 0.80. From 0.995 a step
  // would reach 1.005, and there the given 0.2 is taken although it is lower.
  for (const Case& c : {Case{0.50f, 0.505f, 0.51f}, Case{0.50f, 0.80f, 0.80f}, Case{0.995f, 0.2f, 0.2f},
                        Case{0.30f, 0.10f, 0.31f}, Case{0.0f, 0.0f, 0.01f}}) {
    // Set directly, so no case depends on the result of the one before.
    bar->curValue = c.from;
    bar->Progress(c.given);
    EXPECT_NEAR(bar->curValue, c.expected, 1e-6) << c.from << " given " << c.given;
  }
}

}  // namespace
