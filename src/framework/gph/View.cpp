/*
 * Builds an empty node reduced by the inset: 640 by 480 with an inset of 10 becomes 630 by 470 at
 * (5, 5).
 */
#include "framework/gph/View.h"

#include <new>

namespace ruk::gph {

std::unique_ptr<View> View::Create(eng::Node* parent, int z, float width, float height, float inset) {
    auto* node = eng::Node::create();
    if (!node) return nullptr;
    node->setContentSize(eng::Size{width - inset, height - inset});
    node->setPosition(inset / 2, inset / 2);
    if (parent) parent->addChild(node, z);
    return std::unique_ptr<View>(new (std::nothrow) View(node));
}

}  // namespace ruk::gph
