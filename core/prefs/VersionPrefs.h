#pragma once
// The save version: grows by one with every versioned save, so the cloud synchronisation can tell
// which side is newer. Registered before every other record.
#include <cstdint>

#include "core/prefs/BasePrefs.h"

namespace core {

struct VersionPrefs : PrefsRecord<VersionPrefs> {
  std::int64_t Version = 0;

  std::string PrefsKey() const override { return "VersionPrefs"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<VersionPrefs>& m) { m.Field("Version", &VersionPrefs::Version); }
};

}  // namespace core
