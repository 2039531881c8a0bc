#pragma once
// A blank cover screen: a screen switches its parent to it one frame before another scene starts
// loading, so the outgoing screen is gone while the load runs. It has no code of its own.
#include "core/gist/BaseGist.h"

namespace game {

class StrobberGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<StrobberGist>&) {}
};

}  // namespace game
