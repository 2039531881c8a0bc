#pragma once
// A particle effect simulated on the CPU every frame (headless runs too, so gameplay can ask
// IsAlive). Particles live in world space from the moment they are emitted. Drawn with the material
// (usually additive or alpha-blended, optionally textured) as camera-facing quads, as streaks
// stretched along their motion (rain, sparks, blood drops) or as flat discs on the ground (pools,
// splashes). Particles may land on the ground and bounce (casings, sparks) or stay (drops).
// Alpha-blended particles are drawn back to front with the other blended surfaces.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  float spin = 0;  // radians a second
};

enum class ParticleShape { Sphere, Cone, Box };
DL_ENUM_NAMES(ParticleShape, Sphere, Cone, Box)

enum class ParticleRender { Billboard, Stretched, Ground };
DL_ENUM_NAMES(ParticleRender, Billboard, Stretched, Ground)

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  std::string TypeName() const override { return "ParticleSystem"; }
  void OnEnable() override;
  void OnDisable() override;

  // Settings.
  float duration = 1.0f;  // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float lifetimeVariation = 0.3f;  // fraction
  float startSpeed = 3.0f;
  float speedVariation = 0.5f;
  float startSize = 0.3f;
  float endSize = 0.1f;
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float gravityModifier = 0.0f;
  float drag = 0.0f;           // velocity lost per second (fraction)
  float rateOverTime = 20.0f;  // particles per second while emitting
  int burstCount = 0;          // emitted at once on Play
  int maxParticles = 200;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;  // degrees around the object's +Z
  glm::vec3 boxSize{1.0f};
  std::shared_ptr<Material> material;
  bool useUnscaledTime = false;
  ParticleRender renderMode = ParticleRender::Billboard;
  float lengthScale = 0.05f;   // Stretched: seconds of motion a streak spans (plus its size)
  float sizeCurve = 1.0f;      // size follows age^sizeCurve (below 1: grows fast, then settles)
  float sizeVariation = 0.0f;  // fraction
  // The ground: particles reaching this height bounce (keeping `bounce` of their speed) or, at 0,
  // stop there. Off when `collideGround` is false.
  bool collideGround = false;
  float groundHeight = 0.0f;
  float bounce = 0.3f;
  // Emits around the main camera instead of the object (rain).
  bool followCamera = false;

  // Template fields (the colours and the material are read by hand).
  static void Describe(meta::Members<ParticleSystem>& m) {
    m.Field("startColor", &ParticleSystem::startColor).Stored("color");
    m.Field("endColor", &ParticleSystem::endColor);
    m.Field("duration", &ParticleSystem::duration);
    m.Field("looping", &ParticleSystem::looping);
    m.Field("playOnAwake", &ParticleSystem::playOnAwake);
    m.Field("startLifetime", &ParticleSystem::startLifetime).Stored("lifetime");
    m.Field("startSpeed", &ParticleSystem::startSpeed).Stored("speed");
    m.Field("startSize", &ParticleSystem::startSize).Stored("size");
    m.Field("endSize", &ParticleSystem::endSize);
    m.Field("gravityModifier", &ParticleSystem::gravityModifier).Stored("gravity");
    m.Field("drag", &ParticleSystem::drag);
    m.Field("rateOverTime", &ParticleSystem::rateOverTime).Stored("rate");
    m.Field("burstCount", &ParticleSystem::burstCount).Stored("burst");
    m.Field("maxParticles", &ParticleSystem::maxParticles).Stored("max");
    m.Field("shape", &ParticleSystem::shape);
    m.Field("shapeRadius", &ParticleSystem::shapeRadius).Stored("radius");
    m.Field("coneAngle", &ParticleSystem::coneAngle).Stored("angle");
    m.Field("boxSize", &ParticleSystem::boxSize).Stored("box");
    m.Field("lifetimeVariation", &ParticleSystem::lifetimeVariation);
    m.Field("speedVariation", &ParticleSystem::speedVariation);
    m.Field("sizeVariation", &ParticleSystem::sizeVariation);
    m.Field("renderMode", &ParticleSystem::renderMode).Stored("render");
    m.Field("lengthScale", &ParticleSystem::lengthScale);
    m.Field("sizeCurve", &ParticleSystem::sizeCurve);
    m.Field("collideGround", &ParticleSystem::collideGround);
    m.Field("groundHeight", &ParticleSystem::groundHeight);
    m.Field("bounce", &ParticleSystem::bounce);
    m.Field("followCamera", &ParticleSystem::followCamera);
    m.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  }

  void Play();
  // Stops emitting; live particles finish their lives (or vanish at once when `clear`).
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits `count` particles now, emission running or not.
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && (looping || _time < duration); }
  // Emitting or any particle still alive.
  bool IsAlive() const { return isEmitting() || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  void Seed(uint32_t seed) { _rng.Seed(seed); }

  // Advances the simulation by `dt` seconds (Update calls it with the frame time).
  void Simulate(float dt);
  glm::vec4 ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> _particles;
  bool _playing = false;
  float _time = 0;
  float _emitDebt = 0;
  RandomGenerator _rng;
};

}  // namespace engine
