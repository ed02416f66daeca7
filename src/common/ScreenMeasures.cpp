#include "common/ScreenMeasures.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <optional>

namespace {

// Keeps a measure once the screen size is known; asked earlier, it answers without keeping,
// so a call before the view exists cannot pin a zero size for the whole run.
template <typename T, typename Measure>
T keep(std::optional<T>& kept, Measure&& measure) {
    if (kept) return *kept;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    if (visible.width <= 0.f || visible.height <= 0.f) {
        eng::logWarning("screen measure asked before the screen size is known");
        return measure(visible);
    }
    kept = measure(visible);
    return *kept;
}

eng::Size bannerFor(const eng::Size& visible) {
    return eng::Size(visible.width, std::ceil(visible.width * 50.f / 320.f));
}

}  // namespace

eng::Size getAdBannerSize() {
    static std::optional<eng::Size> kept;
    return keep(kept, bannerFor);
}

eng::Vec2 getScreenCenter() {
    static std::optional<eng::Vec2> kept;
    return keep(kept, [](const eng::Size& visible) {
        const float banner = bannerFor(visible).height;
        return eng::Vec2(visible.width / 2.f, banner + (visible.height - banner) / 2.f);
    });
}
