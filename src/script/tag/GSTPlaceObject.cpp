/*
 * Builds a node from the tag's attributes and hangs it on a parent object or on the stage
 * contents. A shape name gives a sprite copied from that shape, a colour alone gives a rectangle,
 * and neither gives an empty node. Scale, rotation, order and position are then applied alike to
 * all three, and a named node is registered so that later tags can find it.
 */
#include "script/tag/GSTPlaceObject.h"

#include "script/GSAnalyzer.h"
#include "script/GSParser.h"
#include "script/tag/TagAttributes.h"

#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace gs {

namespace {

// A new sprite showing the shape's picture, or null when the shape is not a picture.
eng::Sprite* spriteOf(eng::Node* shape) {
    auto* templ = dynamic_cast<eng::Sprite*>(shape);
    if (templ == nullptr) return nullptr;
    // A shape cut from a sheet has a frame covering its part of the picture; otherwise the texture
    // is used. The shape itself stays a template, so it can be placed many times.
    eng::Sprite* sprite = templ->getSpriteFrame() != nullptr
                              ? eng::Sprite::createWithSpriteFrame(templ->getSpriteFrame())
                              : eng::Sprite::createWithTexture(templ->getTexture());
    if (sprite != nullptr) sprite->setAnchorPoint(templ->getAnchorPoint());
    return sprite;
}

}  // namespace

// Position example: a parent 200 by 100 with a top left anchor has its anchor at (0, 100), so
// script position (30, 20) becomes (30, -20) + (0, 100) = (30, 80).
bool GSTPlaceObject::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer == nullptr || analyzer->getContents() == nullptr) return true;
    eng::Node* parent = nullptr;
    if (const char* parentName = attr::name(analyzer, element, ATTRIBUTES.text("parentObjectName")))
        parent = analyzer->getObject(parentName);
    // A missing or unknown parent falls back to the stage contents.
    if (parent == nullptr) parent = analyzer->getContents();

    const auto color = attr::read(element, ATTRIBUTES.color("color"));
    eng::Node* node = nullptr;
    if (const char* shapeName = attr::name(analyzer, element, ATTRIBUTES.text("shapeName"))) {
        eng::Sprite* sprite = spriteOf(analyzer->getShape(shapeName));
        // A shape name that yields no sprite places nothing, even when a colour is given.
        if (sprite == nullptr) return true;
        // With a shape the colour is a tint and its alpha the opacity; white is the default.
        const eng::Color4B tint = color.value_or(eng::Color4B::WHITE);
        sprite->setColor(eng::Color3B(tint));
        sprite->setOpacity(tint.a);
        node = sprite;
    } else if (color) {
        // One point square, so the scale gives the rectangle's size.
        node = eng::LayerColor::create(*color, 1.f, 1.f);
        if (node == nullptr) return true;
        // Lets the anchor set next count when the layer is positioned.
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
    } else {
        node = eng::Node::create();
        if (node == nullptr) return true;
        node->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
    }
    // Tinting or fading an object carries over to the objects placed on it.
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    node->setVisible(!attr::read(element, ATTRIBUTES.boolean("isHide")).value_or(false));
    node->setScale(attr::read(element, ATTRIBUTES.real("scaleX")).value_or(1.f),
                   attr::read(element, ATTRIBUTES.real("scaleY")).value_or(1.f));
    node->setRotation(attr::read(element, ATTRIBUTES.real("rotation")).value_or(0.f));
    node->setLocalZOrder(attr::read(element, ATTRIBUTES.integer("priority")).value_or(0));
    if (const char* objectName = attr::name(analyzer, element, ATTRIBUTES.text("objectName"))) {
        node->setName(objectName);
        analyzer->setObject(objectName, node);
    }
    // Positions count from the parent's anchor; script y grows downwards.
    node->setPosition(eng::Vec2(attr::read(element, ATTRIBUTES.real("positionX")).value_or(0.f),
                                -attr::read(element, ATTRIBUTES.real("positionY")).value_or(0.f)) +
                      parent->getAnchorPointInPoints());
    parent->addChild(node);
    return true;
}

bool GSTPlaceObject::isComplete() {
    return true;
}

}  // namespace gs
