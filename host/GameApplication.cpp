#include "ApplicationFactory.h"

#include "app/AppDelegate.h"
#include "desktop/DesktopJavaSide.h"
#include "engine/java/JavaBridge.h"

namespace host {

// The game's delegate, with the desktop Java side answering its calls to Java.
std::unique_ptr<eng::Application> createApplication() {
    if (!dynamic_cast<DesktopJavaSide*>(eng::JavaBridge::backend())) {
        eng::JavaBridge::setBackend(std::make_unique<DesktopJavaSide>());
    }
    return std::make_unique<AppDelegate>();
}

}  // namespace host
