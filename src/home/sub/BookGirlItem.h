#pragma once

#include "engine/ui/ImageView.h"

struct DMirel;

// One look of the heroine in the looks book: her standing picture, name and description.
class BookGirlItem : public eng::ui::ImageView {
public:
    static constexpr int TAG_CAPTION = 1;
    static constexpr int TAG_PICTURE = 2;
    static constexpr int TAG_NAME = 3;
    static constexpr int TAG_DETAIL = 4;

    // None for a missing record or a failed build.
    static BookGirlItem* create(const DMirel* look);

protected:
    friend class eng::Factory;
    BookGirlItem() = default;
    bool initWithLook(const DMirel& look);
};
