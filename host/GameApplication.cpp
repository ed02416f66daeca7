#include "ApplicationFactory.h"
#include "common/NodeHelpers.h"
#include "desktop/DesktopJavaSide.h"
#include "game/AppDelegate.h"

#include "engine/java/JavaBridge.h"
#include "engine/platform/Dialogs.h"
#include "engine/ui/DialogLayer.h"

namespace host {

// The game's delegate, with the desktop Java side answering its calls to Java and the
// engine drawing its dialogs in the game's font.
std::unique_ptr<eng::Application> createApplication() {
    eng::Dialogs::getInstance().setPresenter(eng::ui::DialogLayer::createPresenter(kDefaultTTFFile));
    if (!dynamic_cast<DesktopJavaSide*>(eng::JavaBridge::backend())) {
        eng::JavaBridge::setBackend(std::make_unique<DesktopJavaSide>());
    }
    return std::make_unique<AppDelegate>();
}

}  // namespace host
