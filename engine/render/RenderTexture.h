#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Renderer;

// Draws nodes into an offscreen texture of a fixed pixel size (one design unit a pixel), which
// it shows as a node itself and can save as a PNG:
//   rt->beginWithClear(1, 1, 1, 0); rt->visitNode(node);
//   rt->end(); rt->saveToFile("shot.png", true, callback);
class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null when a side is not positive or the offscreen target cannot be made.
    static RenderTexture* create(int pixelWidth, int pixelHeight);
    ~RenderTexture() override;

    // Colour components from 0 to 1. Starts a drawing pass; nodes visit getRenderer() until end().
    void beginWithClear(float r, float g, float b, float a);
    void begin();
    // Finishes the pass: the texture takes what was drawn.
    void end();
    // Clears the texture to the colour outside a pass.
    void clear(float r, float g, float b, float a);
    // Draws `node` in the texture's space (its own transform applies), between begin and end.
    void visitNode(Node* node);

    // The target to visit nodes on during a pass; null outside one.
    [[nodiscard]] Renderer* getRenderer() const;
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] Sprite* getSprite() const { return m_sprite; }
    [[nodiscard]] Image newImage() const;

    // Writes the texture as a PNG under the writable directory (`isRGBA` false: opaque). The
    // callback runs on the main thread with this render texture and the file's full path once
    // it is written (an empty path when writing failed). False when it could not be written.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = nullptr);

protected:
    friend class Factory;
    RenderTexture();

private:
    bool initWithSize(int pixelWidth, int pixelHeight);

    std::unique_ptr<Renderer> m_target;
    RefPtr<Texture2D> m_texture;
    Sprite* m_sprite = nullptr;  // a child
    Color4B m_clearColor{0, 0, 0, 0};
    bool m_drawing = false;
};

}  // namespace eng
