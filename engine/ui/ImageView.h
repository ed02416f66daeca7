#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {
class Sprite;
}

namespace eng::ui {

// A widget showing one picture, from a file or the sprite-frame cache. Its content size is the
// picture's, unless size adaptation is switched off: then the picture stretches over the
// content size. The picture is drawn behind the widget's children.
class ImageView : public Widget {
public:
    static ImageView* create();
    // Null when the picture is missing (after a log line).
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);

    ~ImageView() override;
    bool init() override;
    bool init(const std::string& image, TextureResType type);

    // False (picture unchanged) when it is missing.
    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    [[nodiscard]] Sprite* getVirtualRenderer() const { return m_picture.get(); }
    [[nodiscard]] Size getVirtualRendererSize() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class eng::Factory;
    ImageView();
    void updateColor() override;

private:
    void fitPicture();

    RefPtr<Sprite> m_picture;
    bool m_loaded = false;
};

}  // namespace eng::ui
