/*
 * Finds an item's characteristics by name and parses their text anew on each call. Int, Bool and
 * Float fetch through Must, which turns a missing name into an exception, and report unparsable
 * text through Bad.
 */
#include "game/books/EquipParams.h"

#include <charconv>
#include <stdexcept>

namespace game {

namespace {

const AbstractCharacteristic& Must(const AbstractCharacteristicHolder& h, std::string_view name) {
  const AbstractCharacteristic* c = h.Get(name);
  if (!c) throw std::runtime_error("Characteristic \"" + std::string(name) + "\" is missing");
  return *c;
}

[[noreturn]] void Bad(std::string_view name, const std::string& value, const char* kind) {
  throw std::runtime_error("Characteristic \"" + std::string(name) + "\" is not " + kind + ": \"" + value +
                           "\"");
}

}  // namespace

const AbstractCharacteristic* AbstractCharacteristicHolder::Get(std::string_view name) const {
  // With duplicate names the first entry wins. The pointer refers into the vector, so changing the
  // vector can invalidate it.
  for (const auto& c : _characteristics)
    if (c.Name == name) return &c;
  return nullptr;
}

int AbstractCharacteristicHolder::Int(std::string_view name) const {
  const std::string& v = Must(*this, name).Value;
  int out = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // Checking the end pointer refuses trailing text: "12a" parses as 12 but stops at the "a". An
  // overflowing number sets the error code.
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) Bad(name, v, "a whole number");
  return out;
}

bool AbstractCharacteristicHolder::Bool(std::string_view name) const {
  const std::string& v = Must(*this, name).Value;
  if (v == "True" || v == "true") return true;
  if (v == "False" || v == "false") return false;
  Bad(name, v, "True or False");
}

float AbstractCharacteristicHolder::Float(std::string_view name) const {
  std::string v = Must(*this, name).Value;
  for (char& ch : v)
    if (ch == ',') ch = '.';
  float out = 0;
  const char* begin = v.data();
  // from_chars takes a leading minus but not a plus, so the plus is skipped by hand: "+1,5" gives
  // 1.5.
  if (!v.empty() && v[0] == '+') ++begin;
  auto r = std::from_chars(begin, v.data() + v.size(), out);
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) Bad(name, v, "a number");
  return out;
}

}  // namespace game
