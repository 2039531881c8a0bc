/*
 * Drives a set of sublogics and lets them come and go while they are being driven. Both Execute
 * methods share Walk, which lists the keys first and looks each one up again before its call.
 * Removals pass through Retire, which puts off destruction until the outermost walk has ended.
 */
#include "core/root/SublogicContainer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace core {

std::string NewGuid() {
  static engine::RandomGenerator gen(engine::Random::ClockSeed());
  unsigned char b[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t v = gen.NextU32();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  // The high four bits of byte 6 become 4 (the version) and the top two bits of byte 8 become
  // binary 10 (the variant): 0xAB turns into 0x4B here, and 0xFF into 0xBF below.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

BaseSublogic::BaseSublogic() : _token(NewGuid()) {}

SublogicContainer::~SublogicContainer() = default;

template <class F>
void SublogicContainer::Walk(F&& f) {
  // The keys first: the maps may change under the calls.
  std::vector<std::pair<std::type_index, std::string>> keys;
  for (auto& [type, inner] : _sublogics)
    for (auto& [token, l] : inner) keys.emplace_back(type, token);
  ++_walking;
  for (auto& [type, token] : keys) {
    auto it = _sublogics.find(type);
    if (it == _sublogics.end()) continue;
    auto jt = it->second.find(token);
    if (jt == it->second.end()) continue;
    f(*jt->second);
  }
  // Only the outermost walk frees, since an outer one may still be inside a method of a retired
  // sublogic.
  if (--_walking == 0) _retired.clear();
}

void SublogicContainer::Retire(std::unique_ptr<BaseSublogic> logic) {
  // Outside a walk the argument is simply destroyed on return.
  if (_walking > 0) _retired.push_back(std::move(logic));
}

void SublogicContainer::ExecuteUpdate() {
  Walk([](BaseSublogic& l) { l.ExecuteUpdate(); });
}

void SublogicContainer::ExecuteFixedUpdate() {
  Walk([](BaseSublogic& l) { l.ExecuteFixedUpdate(); });
}

void SublogicContainer::UnregisterSublogic(const std::string& token) {
  for (auto& [type, inner] : _sublogics) {
    auto it = inner.find(token);
    if (it == inner.end()) continue;
    it->second->HandleUninit();
    Retire(std::move(it->second));
    inner.erase(it);
    return;
  }
  engine::Log::Error("not finded sublogic");
}

void SublogicContainer::UnregisterAll() {
  // HandleUninit runs in a pass of its own, before any sublogic is moved out of the maps.
  for (auto& [type, inner] : _sublogics)
    for (auto& [token, l] : inner) l->HandleUninit();
  for (auto& [type, inner] : _sublogics)
    for (auto& [token, l] : inner) Retire(std::move(l));
  _sublogics.clear();
  _closed = true;
}

}  // namespace core
