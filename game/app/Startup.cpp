#include "game/app/Startup.h"

#include "core/lang/LangConvertFunc.h"
#include "engine/base/Log.h"
#include "game/lang/LangBookLoader.h"

namespace game::Startup {

void InitGame() {
  // 1. The localisation function.
  LangBookLoader::Install();
  // 2. The cloud-save logic is registered here when cloud save arrives.
  // 3. Every save record, then saving allowed.
  // 4. The display resolution into the settings record.
  // 5. The screen tree is built here when the screen framework arrives.
  // 6. The energy, rewarded-video and daily-retention logics are registered here as they arrive.
}

void QuitGame() {}

void ApplyQualitySetting() {}

void ReloadRecords() {}

bool IsFirstLaunch() { return false; }

void PrepareFirstLaunch() {}

void SelectScreenScope(const char* scope) {
  // The screen tree (built in step 5 of InitGame) selects its scope here when it arrives.
  (void)scope;
}

}  // namespace game::Startup
