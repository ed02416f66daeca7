#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>

// A picture made of one or two sprite frames of one sheet, the second stacked on top
// of the first. Destroying it drops the sheet's frames from the sprite-frame cache.
class Background : public eng::Node {
public:
    static constexpr int TAG_FIRST = 0;
    static constexpr int TAG_SECOND = 1;

    // With a parent: anchored at `anchor` and placed at the same fraction of the visible
    // area, then added to it. None when the node cannot be built.
    static Background* createWithFilename(eng::Node* parent, const std::string& plist,
                                          const std::string& first, const std::string& second, float scale,
                                          const eng::Vec2& anchor);

    // Fails without a first frame name. An empty second name makes a one-frame picture.
    bool initWithFilename(const std::string& plist, const std::string& first, const std::string& second,
                          float scale);

    [[nodiscard]] const std::string& getFilename() const { return filename; }

protected:
    friend class eng::Factory;
    Background() = default;
    ~Background() override;

private:
    std::string filename;
};
