/*
 * Spawns, moves and retires particles on the CPU. Play restarts the clock and fires the burst;
 * Update then runs Simulate, which emits what the rate owes, integrates motion and ground contact,
 * and erases particles past their lifetime. Emit is the one place particles are added, so the cap
 * holds for bursts and rate alike. ColorAt and SizeAt work out the look from a particle's age
 * instead of storing it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

ParticleSystem::ParticleSystem() : _rng(Random::ClockSeed()) {}
ParticleSystem::~ParticleSystem() { RenderRegistry::Remove(*this); }
void ParticleSystem::OnEnable() { RenderRegistry::Add(*this); }
void ParticleSystem::OnDisable() { RenderRegistry::Remove(*this); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
  _emitDebt = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  glm::vec3 origin = t.position();
  // The object's own position stays in as an offset, so an object at (0, 10, 0) emits ten units
  // above the camera.
  if (followCamera)
    if (Camera* cam = Camera::main()) origin += cam->transform().position();
  glm::quat rot = t.rotation();
  // Particles beyond maxParticles are dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    Particle p;
    glm::vec3 dir, offset(0.0f);
    switch (shape) {
      case ParticleShape::Sphere: {
        float z = _rng.Range(-1.0f, 1.0f), a = _rng.Range(0.0f, glm::two_pi<float>());
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        offset = dir * shapeRadius * _rng.Value01();
        break;
      }
      case ParticleShape::Cone: {
        float half = glm::radians(coneAngle);
        float cosMax = std::cos(half);
        // Picking the cosine uniformly spreads directions evenly over the cap: 25 degrees gives z
        // from about 0.906 to 1. The offset below reuses the angle, so particles lean outwards
        // from where they start.
        float z = _rng.Range(cosMax, 1.0f), a = _rng.Range(0.0f, glm::two_pi<float>());
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = rot * glm::vec3(r * std::cos(a), r * std::sin(a), z);
        float d = shapeRadius * std::sqrt(_rng.Value01());
        offset = rot * glm::vec3(d * std::cos(a), d * std::sin(a), 0);
        break;
      }
      case ParticleShape::Box:
      default:
        offset = rot * (glm::vec3(_rng.Range(-0.5f, 0.5f), _rng.Range(-0.5f, 0.5f), _rng.Range(-0.5f, 0.5f)) *
                        boxSize);
        dir = rot * glm::vec3(0, 0, 1);
        break;
    }
    p.position = origin + offset;
    float speed = startSpeed * (1 + speedVariation * _rng.Range(-1.0f, 1.0f));
    p.velocity = dir * speed;
    // The floor keeps the division by lifetime in ColorAt and SizeAt away from zero.
    p.lifetime = std::max(0.01f, startLifetime * (1 + lifetimeVariation * _rng.Range(-1.0f, 1.0f)));
    p.size = 1 + sizeVariation * _rng.Range(-1.0f, 1.0f);
    p.rotation = _rng.Range(0.0f, glm::two_pi<float>());
    p.spin = collideGround ? _rng.Range(-12.0f, 12.0f) : 0.0f;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (isEmitting()) {
    _emitDebt += rateOverTime * dt;
    int n = static_cast<int>(_emitDebt);
    // The fraction carries over: at rate 20 and dt 0.016 each step owes 0.32, so the fourth
    // reaches 1.28, emits one and keeps 0.28.
    _emitDebt -= n;
    if (n > 0) Emit(n);
  }
  _time += dt;
  if (looping && _time >= duration) _time = std::fmod(_time, std::max(duration, 1e-3f));
  glm::vec3 g = gravity * gravityModifier;
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    if (collideGround && p.position.y < groundHeight) {
      p.position.y = groundHeight;
      if (p.velocity.y < 0) p.velocity.y = -p.velocity.y * bounce;
      p.velocity.x *= 0.6f;
      p.velocity.z *= 0.6f;
      p.spin *= 0.5f;
      // Too slow to bounce again, so it rests. With bounce 0.3, a fall at 4 rebounds at 1.2 and
      // goes on, while one at 0.9 stops.
      if (p.velocity.y < 0.3f) p.velocity = glm::vec3(0.0f), p.spin = 0;
    }
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // A one-shot effect counts as playing until its last particle has died, not just until emission
  // ends.
  if (!looping && _playing && _time >= duration && _particles.empty()) _playing = false;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
  float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * k;
}

float ParticleSystem::SizeAt(const Particle& p) const {
  float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // With sizeCurve 0.5, a quarter of the lifetime already gives half of the size change.
  if (sizeCurve != 1.0f) k = std::pow(k, std::max(sizeCurve, 0.01f));
  return (startSize + (endSize - startSize) * k) * p.size;
}

}  // namespace engine
