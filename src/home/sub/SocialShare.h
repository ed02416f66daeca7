#pragma once

#include <functional>
#include <string>

namespace eng {
class Sprite;
}

// How the share screen and the detail windows post: LINE gets the text and the link; Facebook
// and Twitter get the text, the link and the picture saved by renderSaveTo. Without a
// picture they post at once, with `textWithoutPicture`.
class SocialShare {
public:
    enum class Network { Facebook, Twitter };
    using Callback = std::function<void(int)>;

    static void postToLine(const std::string& text, Callback answer);
    static void postWithPicture(Network network, eng::Sprite* picture, const std::string& text,
                                const std::string& textWithoutPicture, Callback answer);
};
