/*
 * Keeps one list of raw, non-owning pointers per component type, with the public overloads
 * forwarding to shared templates. A component must be removed before it dies, and adding or
 * removing one can invalidate iterators of a caller walking that list.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {
namespace {

// Each T gets its own static list, created on first use, so it exists however early a component
// registers.
template <class T>
std::vector<T*>& List() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void AddTo(T& c) {
  auto& l = List<T>();
  if (std::find(l.begin(), l.end(), &c) == l.end()) l.push_back(&c);
}

template <class T>
void RemoveFrom(T& c) {
  auto& l = List<T>();
  // From the back: pooled objects that come and go are usually the newest.
  auto it = std::find(l.rbegin(), l.rend(), &c);
  // A reverse iterator's base lies one past its element, hence the step. Erasing, rather than
  // swapping with the last, keeps registration order.
  if (it != l.rend()) l.erase(std::next(it).base());
}

}  // namespace

const std::vector<MeshRenderer*>& RenderRegistry::renderers() { return List<MeshRenderer>(); }
const std::vector<Light*>& RenderRegistry::lights() { return List<Light>(); }
const std::vector<Camera*>& RenderRegistry::cameras() { return List<Camera>(); }
const std::vector<ParticleSystem*>& RenderRegistry::particleSystems() { return List<ParticleSystem>(); }
const std::vector<BlobShadow*>& RenderRegistry::blobShadows() { return List<BlobShadow>(); }

void RenderRegistry::Add(MeshRenderer& c) { AddTo(c); }
void RenderRegistry::Remove(MeshRenderer& c) { RemoveFrom(c); }
void RenderRegistry::Add(Light& c) { AddTo(c); }
void RenderRegistry::Remove(Light& c) { RemoveFrom(c); }
void RenderRegistry::Add(Camera& c) { AddTo(c); }
void RenderRegistry::Remove(Camera& c) { RemoveFrom(c); }
void RenderRegistry::Add(ParticleSystem& c) { AddTo(c); }
void RenderRegistry::Remove(ParticleSystem& c) { RemoveFrom(c); }
void RenderRegistry::Add(BlobShadow& c) { AddTo(c); }
void RenderRegistry::Remove(BlobShadow& c) { RemoveFrom(c); }

}  // namespace engine
