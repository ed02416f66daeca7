#include "script/tag/TextureLoad.h"

#include "common/Nowloading.h"

#include "engine/render/TextureCache.h"

namespace gs {

TextureLoad::~TextureLoad() {
    finish();
}

void TextureLoad::start(const std::string& path, Callback done) {
    m_Waiting = true;
    std::weak_ptr<char> alive = m_Token;
    eng::TextureCache::getInstance().addImageAsync(
        path, [this, alive, done = std::move(done)](eng::Texture2D* texture) {
            if (alive.expired()) return;
            finish();
            done(texture);
        });
    // Only a load that really waits puts the screen up: a cached picture would flash it for
    // nothing, and a show and hide within one frame can leave the screen standing.
    if (m_Waiting) {
        Nowloading::getInstance()->show();
        m_ShowsLoading = true;
    }
}

void TextureLoad::finish() {
    m_Waiting = false;
    if (m_ShowsLoading) {
        m_ShowsLoading = false;
        Nowloading::getInstance()->hide();
    }
}

}  // namespace gs
