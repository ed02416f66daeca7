#pragma once

#include "framework/sys/StaticService.h"

namespace ruk::res {

// The framework's resource catalogue. The game loads its resources through the engine's
// caches directly, so the catalogue only has to exist between start and stop.
class ResMgr : public sys::StaticService<ResMgr> {};

}  // namespace ruk::res
