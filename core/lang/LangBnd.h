#pragma once
// Binds one static interface text to a language key: when started it shows the key's localised text
// (upper-cased for WordType::ToUpper) and shows it again whenever the language changes.
//
// The logic is complete; what it lacks is the interface canvas. The text is pushed through a sink,
// so the canvas component only has to (1) hold a LangBnd with LangKey and Type from its template
// fields, (2) in its start callback call SetSink with a lambda that sets the text control on the same
// object, then Start(), and (3) call Stop() when it is disabled or destroyed.
#include <functional>
#include <string>

#include "core/lang/LangConverter.h"
#include "core/lang/WordType.h"

namespace core {

class LangBnd {
 public:
  // Receives the text to show. Called on Start and after every language change while started.
  using TextSink = std::function<void(const std::string& text)>;

  LangBnd() = default;
  LangBnd(std::string langKey, WordType type) : LangKey(std::move(langKey)), Type(type) {}
  LangBnd(const LangBnd&) = delete;
  LangBnd& operator=(const LangBnd&) = delete;
  ~LangBnd() { Stop(); }

  std::string LangKey;
  WordType Type = WordType::Normal;

  void SetSink(TextSink sink) { _sink = std::move(sink); }
  // Shows the text now and follows language changes until Stop. Starting again just refreshes.
  void Start();
  // Stops following language changes; the shown text stays.
  void Stop() { _subscription.Reset(); }
  // Pushes the current text to the sink (nothing without a sink).
  void Refresh();
  // The text the binding shows now: Localized(LangKey), upper-cased when Type is ToUpper.
  std::string Text() const;
  bool Started() const { return _subscription.Active(); }

 private:
  TextSink _sink;
  LangSubscription _subscription;
};

}  // namespace core
