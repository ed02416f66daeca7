/*
 * Registers one swallowing touch listener that forwards to the virtual onTouchBegan, so an
 * override can decide touch by touch. The listener is created once in init and kept by reference,
 * which lets onEnter register the same object again.
 */
#include "common/MaskLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

bool MaskLayer::init() {
    if (!Layer::init()) return false;
    m_listener = eng::EventListenerTouchOneByOne::create();
    if (!m_listener) return false;
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
    return true;
}

void MaskLayer::onEnter() {
    // The base class enters first.
    Layer::onEnter();
    // A scene switch clears the dispatcher; a mask kept across scenes registers again.
    if (!m_listener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

bool MaskLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}
