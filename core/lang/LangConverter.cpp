/*
 * Connects text lookups and language changes to a conversion function installed from elsewhere.
 * Localized forwards to that function. Listeners sit in a map by id, and the LangSubscription
 * returned for each erases its entry when reset or destroyed.
 */
#include "core/lang/LangConverter.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace core {
namespace {

struct Listeners {
  std::map<int, std::function<void()>> byId;
  // Starts at 1 because 0 marks an ended subscription.
  int nextId = 1;
};

Listeners& LanguageListeners() {
  static Listeners* listeners = new Listeners();  // never destroyed: subscriptions may outlive statics
  return *listeners;
}

}  // namespace

LangSubscription& LangSubscription::operator=(LangSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _id = other._id;
    // Without this the source's destructor would erase the listener just taken over.
    other._id = 0;
  }
  return *this;
}

void LangSubscription::Reset() {
  if (_id != 0) {
    LanguageListeners().byId.erase(_id);
    _id = 0;
  }
}

LangConverter::Func& LangConverter::LocalizeFunc() {
  static Func* func = new Func();
  return *func;
}

std::string LangConverter::Localized(const std::string& key) {
  Func& func = LocalizeFunc();
  if (!func) {
    throw std::logic_error("LangConverter::Localized(\"" + key +
                           "\") before the language function is installed");
  }
  return func(key);
}

LangSubscription LangConverter::SubscribeLanguageChanged(std::function<void()> listener) {
  Listeners& all = LanguageListeners();
  int id = all.nextId++;
  all.byId.emplace(id, std::move(listener));
  return LangSubscription(id);
}

void LangConverter::NotifyLanguageChanged() {
  Listeners& all = LanguageListeners();
  // Ids are copied first because a listener may erase entries while it runs, which could
  // invalidate a map iterator. With ids 1, 2 and 3, if listener 1 ends 2, the lookup skips 2 and 3
  // still runs; a listener added meanwhile waits for the next change.
  std::vector<int> ids;
  ids.reserve(all.byId.size());
  for (const auto& [id, fn] : all.byId) ids.push_back(id);
  for (int id : ids) {
    auto it = all.byId.find(id);
    if (it == all.byId.end()) continue;  // ended by an earlier listener
    auto fn = it->second;                // a copy: the listener may end its own subscription
    fn();
  }
}

}  // namespace core
