#pragma once
// One line of a pool's start reservation: `Count` copies of the template `Object`.
#include "core/pool/TemplateRef.h"

namespace core {

struct ReserveUnit {
  TemplateRef Object;
  int Count = 0;
};

}  // namespace core
