#pragma once

#include "framework/sys/StaticService.h"

namespace ruk::net {

// The framework's web-socket manager. The game opens no socket; it is started and
// stopped with the framework.
class WebSocketMgr : public sys::StaticService<WebSocketMgr> {};

}  // namespace ruk::net
