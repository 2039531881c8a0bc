#pragma once
// Base of every save record. A record is a small described object (static Describe listing its
// members with their stored names) kept as one enciphered entry of the preference store; see
// PrefsCore. Records are owned by PrefsCore once registered.
//
//   struct MoneyPrefs_v1 : core::PrefsRecord<MoneyPrefs_v1>, core::AutosaveToPrefsAttribute {
//     core::SafeLong Coins;
//     std::string PrefsKey() const override { return "FK7_v1"; }
//     bool IsSync() const override { return true; }
//     static void Describe(engine::meta::Members<MoneyPrefs_v1>& m) { m.Field("Coins",
//     &MoneyPrefs_v1::Coins).Stored("FK397"); }
//   };
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/meta/Members.h"

namespace core {

class BasePrefs {
 public:
  virtual ~BasePrefs() = default;

  // The record's logical key (without the storage postfix).
  virtual std::string PrefsKey() const = 0;
  // Called after every load, so that a record can fill collections the stored text left empty.
  virtual void Init() {}
  // True when the record takes part in the cloud synchronisation.
  virtual bool IsSync() const = 0;
  // True when the record's type carries AutosaveToPrefsAttribute.
  bool IsAutoSave() const;

  // The record's JSON text (compact, or indented when `format`).
  std::string ToJson(bool format = false) const;
  // Reads JSON text into this record: members found are set, others keep their values. False, with
  // the reason in `error` (naming the member), when the text is not JSON or does not fit the
  // record; the record may then be partly changed, so read into a fresh record.
  bool FromJson(std::string_view text, std::string& error);

  // A new record of the same type with its constructor defaults.
  virtual std::unique_ptr<BasePrefs> CreateDefault() const = 0;
  // The descriptor of the concrete type and a pointer to this record as that type.
  virtual const engine::meta::TypeInfo& Type() const = 0;
  virtual const void* Self() const = 0;
  void* Self() { return const_cast<void*>(std::as_const(*this).Self()); }
};

// Implements the type plumbing of BasePrefs for the record type T (which derives from it).
template <class T>
class PrefsRecord : public BasePrefs {
 public:
  std::unique_ptr<BasePrefs> CreateDefault() const override { return std::make_unique<T>(); }
  const engine::meta::TypeInfo& Type() const override { return engine::meta::TypeOf<T>(); }
  const void* Self() const override { return static_cast<const T*>(this); }
};

}  // namespace core
