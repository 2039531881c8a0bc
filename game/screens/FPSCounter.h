#pragma once
// The developer frame-rate overlay's counter: frames per real second over half-second windows,
// with one extra text line that the run controller fills. Counts only while started.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class FPSCounter final : public engine::Component {
 public:
  std::string ExtraText;
  void StartCounter();
  void StopCounter() { _running = false; }
  bool IsRunning() const { return _running; }
  float Fps() const { return _fps; }
  // "fps:<whole number>" and the extra line.
  std::string Info() const;
  void Update() override;

 private:
  bool _running = false;
  int _frames = 0;
  double _windowStart = 0;
  float _fps = 0;
};

}  // namespace game
