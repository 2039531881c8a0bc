#pragma once
// The drawable components the renderer walks each frame, kept as they are enabled and disabled (the
// way physics keeps its colliders and audio its sources) instead of being searched for in the scene.
// Each list is in registration order, so frames draw the same way every run. Main thread only; a
// component is listed from OnEnable to OnDisable (or its destruction).
#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  static const std::vector<MeshRenderer*>& renderers();
  static const std::vector<Light*>& lights();
  static const std::vector<Camera*>& cameras();
  static const std::vector<ParticleSystem*>& particleSystems();
  static const std::vector<BlobShadow*>& blobShadows();

  // Called by the components themselves. Adding twice or removing what is not listed does nothing.
  static void Add(MeshRenderer& c);
  static void Remove(MeshRenderer& c);
  static void Add(Light& c);
  static void Remove(Light& c);
  static void Add(Camera& c);
  static void Remove(Camera& c);
  static void Add(ParticleSystem& c);
  static void Remove(ParticleSystem& c);
  static void Add(BlobShadow& c);
  static void Remove(BlobShadow& c);
};

}  // namespace engine
