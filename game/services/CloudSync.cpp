/*
 * Holds one pointer to the installed cloud save and forwards save requests to it; it never deletes
 * the object.
 */
#include "game/services/CloudSync.h"

#include "engine/base/Log.h"

namespace game {

namespace {
ICloudSave*& Slot() {
  static ICloudSave* logic = nullptr;
  return logic;
}
}  // namespace

void CloudSync::Install(ICloudSave* logic) { Slot() = logic; }

void CloudSync::Uninstall(ICloudSave* logic) {
  // Only the installed object can clear the slot, so a late uninstall leaves its replacement in
  // place.
  if (Slot() == logic) Slot() = nullptr;
}

ICloudSave* CloudSync::Installed() { return Slot(); }

void CloudSync::SendToCloud() {
  if (ICloudSave* logic = Slot()) {
    logic->SendToCloud();
  } else {
    engine::Log::Debug("Cloud sync is not running: the change stays local");
  }
}

}  // namespace game
