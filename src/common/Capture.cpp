#include "common/Capture.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Sprite.h"

namespace {

// Callers wait for the callback before posting the picture, so a capture that cannot start
// still answers, in a later frame as a real one does.
bool fail(const eng::RenderTexture::SaveCallback& callback, const char* why) {
    eng::logWarning("screenshot not taken: %s", why);
    if (callback) eng::MainThreadQueue::getInstance().post([callback] { callback(nullptr, std::string()); });
    return false;
}

}  // namespace

bool renderSaveTo(eng::Sprite* sprite, const eng::RenderTexture::SaveCallback& callback) {
    if (sprite == nullptr) return fail(callback, "no sprite");
    const eng::Size size = sprite->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    eng::RenderTexture* target = eng::RenderTexture::create(width, height);
    if (target == nullptr) return fail(callback, "no render texture of the sprite's size");
    eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    if (copy == nullptr) return fail(callback, "the sprite could not be copied");
    copy->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    copy->setPosition(eng::Vec2::ZERO);
    // Transparent white: the picture keeps its own edges when posted.
    target->beginWithClear(1.f, 1.f, 1.f, 0.f);
    target->visitNode(copy);
    target->end();
    return target->saveToFile(kScreenshotFile, true, callback);
}
