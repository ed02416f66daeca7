#pragma once

#include "GameFixture.h"

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <string>
#include <vector>

namespace test {

// The game's screen (1242 design units wide on 1080×1920 pixels) and pictures made in memory,
// so the helpers' results do not hang on the game's art.
class HelpersFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Director::getInstance().setDesignResolutionSize(1242, 2208);
    }

    void TearDown() override {
        auto& frames = eng::SpriteFrameCache::getInstance();
        for (const std::string& name : m_frames) frames.removeSpriteFrameByName(name);
        auto& textures = eng::TextureCache::getInstance();
        for (const std::string& key : m_textures) textures.removeTextureForKey(key);
        GameFixture::TearDown();
    }

    // A picture whose pixel (x, y) (rows from the top) is colourAt(x, y).
    static eng::Image picture(int width, int height) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const eng::Color4B c = colourAt(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return eng::Image(width, height, std::move(rgba));
    }
    static eng::Color4B colourAt(int x, int y) {
        return eng::Color4B(static_cast<uint8_t>(40 + 50 * x), static_cast<uint8_t>(30 + 60 * y), 200, 255);
    }

    // A frame named `name` covering the whole of a width × height picture.
    eng::SpriteFrame* addFrame(const std::string& name, int width, int height) {
        return addFrame(name, width, height, eng::Rect(0, 0, width, height), eng::Size(width, height));
    }
    // A trimmed frame: `rect` of the picture, centred in an untrimmed picture of `original`.
    eng::SpriteFrame* addFrame(const std::string& name, int width, int height, const eng::Rect& rect,
                               const eng::Size& original) {
        const std::string key = "memory/" + name + ".png";
        eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(picture(width, height), key);
        m_textures.push_back(key);
        eng::SpriteFrame* frame =
            eng::SpriteFrame::createWithTexture(texture, rect, false, eng::Vec2::ZERO, original);
        eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        m_frames.push_back(name);
        return frame;
    }

    std::vector<std::string> m_frames;
    std::vector<std::string> m_textures;
};

}  // namespace test
