#pragma once

#include "common/SharedPopup.h"

#include <cstdint>
#include <string>

namespace eng {
class Ref;
}

// The window of one old man: his picture, name and description, how many were caught, and
// buttons that post him to the social networks. One shared window; it opens from the book
// and on the street at a kind's first bite.
class OldboyDetail : public SharedPopup<OldboyDetail> {
public:
    static constexpr int TAG_WINDOW = 2;
    static constexpr int TAG_PICTURE = 4;
    static constexpr int TAG_NAME = 5;
    static constexpr int TAG_DETAIL = 6;
    static constexpr int TAG_CAUGHT = 7;
    static constexpr int TAG_COUNT = 8;
    static constexpr int TAG_UNIT = 9;
    static constexpr int TAG_LINE = 10;
    static constexpr int TAG_TWITTER = 11;
    static constexpr int TAG_FACEBOOK = 12;
    static constexpr int TAG_CLOSE = 13;

    // An unknown id leaves the window as it was.
    virtual void setId(int value);
    [[nodiscard]] virtual std::string getPostMessage() const;
    [[nodiscard]] int32_t getId() const { return id; }

    void onTapLine(eng::Ref* sender);
    void onTapTwitter(eng::Ref* sender);
    void onTapFacebook(eng::Ref* sender);

    bool initLayout(eng::Menu* menu) override;
    void closeComplete() override;

protected:
    friend class eng::Factory;
    OldboyDetail() = default;

    // The caught-kind line of a post, with the game's hashtag.
    [[nodiscard]] static std::string postMessageFor(const std::string* name);
    // Picture, name, description and count; the layout is shared with the zombie window.
    void fill(const std::string& picture, const std::string& name, const std::string& detail, int count);
    // Tells the listeners the window is gone.
    static void announceClosed(const char* event);

    int32_t id = 0;
};
