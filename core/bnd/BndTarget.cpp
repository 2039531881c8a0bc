/*
 * Finds a reactive member by name at run time through a table keyed by exact runtime type, so a
 * class derived from a registered one needs its own registration.
 */
#include "core/bnd/BndTarget.h"

#include <map>

namespace core {

namespace {
struct Entry {
  const engine::meta::TypeInfo* info;
  detail::BndSelf self;
};
std::map<std::type_index, Entry>& Registry() {
  static std::map<std::type_index, Entry> r;
  return r;
}
}  // namespace

void detail::RegisterBndFields(std::type_index type, const engine::meta::TypeInfo& info, BndSelf self) {
  // Keeps only the address of `info`, which must outlive the table; registering a type again
  // replaces its entry.
  Registry()[type] = Entry{&info, self};
}

std::string IBndFields::BndTypeName() const { return engine::meta::ShortTypeName(typeid(*this)); }

JetProperty& IBndFields::FindJet(std::string_view name) {
  auto it = Registry().find(std::type_index(typeid(*this)));
  if (it == Registry().end())
    throw std::runtime_error("type " + BndTypeName() + " is not registered for bindings");
  const engine::meta::MemberInfo* m = it->second.info->FindMember(name);
  if (!m) throw std::runtime_error("no field " + std::string(name) + " in " + BndTypeName());
  if (!m->Type->toBase || *m->Type->baseId != typeid(JetProperty))
    throw std::runtime_error("field " + std::string(name) + " of " + BndTypeName() +
                             " is not a reactive value");
  // `self` gives the address of the concrete object, which can differ from that of its IBndFields
  // base.
  return *static_cast<JetProperty*>(m->Type->toBase(m->Get(it->second.self(*this))));
}

}  // namespace core
