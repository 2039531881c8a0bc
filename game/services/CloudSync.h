#pragma once
// The cloud sync as the rest of the game reaches it: a push of the local state after a change. The
// cloud-save logic installs itself here while it is registered; until one is installed a push is
// logged at debug level and nothing is sent. Main thread only.
namespace game {

class ICloudSave {
 public:
  virtual ~ICloudSave() = default;
  // Sends the local state to the cloud store (or schedules it); failures are the logic's business.
  virtual void SendToCloud() = 0;
};

class CloudSync {
 public:
  // The logic that pushes (null to remove). Not owned; it must uninstall itself before it goes.
  static void Install(ICloudSave* logic);
  static void Uninstall(ICloudSave* logic);
  static ICloudSave* Installed();
  static void SendToCloud();
};

}  // namespace game
