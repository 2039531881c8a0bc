#pragma once
// The one entry point through which every shown text is looked up by its language key. The
// conversion itself is a replaceable function (LangConvertFunc::Init installs the game's), so this
// library knows nothing of the game's data. Main thread only.
#include <functional>
#include <string>

namespace core {

// A subscription to language changes; ends itself when destroyed. Move-only.
class LangSubscription {
 public:
  LangSubscription() = default;
  explicit LangSubscription(int id) : _id(id) {}
  LangSubscription(LangSubscription&& other) noexcept : _id(other._id) { other._id = 0; }
  LangSubscription& operator=(LangSubscription&& other) noexcept;
  LangSubscription(const LangSubscription&) = delete;
  LangSubscription& operator=(const LangSubscription&) = delete;
  ~LangSubscription() { Reset(); }
  // Ends the subscription now (nothing when already ended).
  void Reset();
  bool Active() const { return _id != 0; }

 private:
  int _id = 0;
};

class LangConverter {
 public:
  using Func = std::function<std::string(const std::string& key)>;

  // The installed conversion; empty until installed (LangConvertFunc::Init, or a test's own).
  static Func& LocalizeFunc();
  // LocalizeFunc()(key). Calling it before a function is installed is the caller's error: it throws
  // std::logic_error.
  static std::string Localized(const std::string& key);

  // Listeners called after the current language changed (LangConvertFunc::SetLanguage calls
  // NotifyLanguageChanged). A listener may end its own or other subscriptions while being called.
  static LangSubscription SubscribeLanguageChanged(std::function<void()> listener);
  static void NotifyLanguageChanged();
};

}  // namespace core
