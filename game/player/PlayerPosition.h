#pragma once
// The player's forward position as the rest of the game reads it (held by A::PlayerPosition).
namespace game {

class PlayerPosition {
 public:
  float Z() const { return _z; }
  // Z rounded to the nearest whole metre, halves to even.
  int ZInt() const { return _zInt; }
  bool InShelter() const { return _inShelter; }
  void SetInShelter(bool inShelter) { _inShelter = inShelter; }
  // Stores z; publishes EventPlayerMetersChange when the rounded metre changes.
  void SetZ(float z);

 private:
  float _z = 0;
  int _zInt = 0;
  bool _inShelter = false;
};

}  // namespace game
