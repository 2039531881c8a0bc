#include "engine/base/Log.h"
int main() { engine::Log::Info("Dreadlane"); return 0; }
