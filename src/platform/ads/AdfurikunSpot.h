#pragma once

#include "engine/base/Ref.h"

#include <string>

// One advertising placement, known by its spot id.
class AdfurikunSpot : public eng::Ref {
public:
    [[nodiscard]] const std::string& getSpotId() const { return m_spotId; }

protected:
    friend class eng::Factory;
    explicit AdfurikunSpot(std::string spotId) : m_spotId(std::move(spotId)) {}

private:
    std::string m_spotId;
};

// An ad that covers the screen when shown.
class AdfurikunSpotFullScreen : public AdfurikunSpot {
public:
    virtual void show() = 0;

protected:
    using AdfurikunSpot::AdfurikunSpot;
};

// Between screens.
class AdfurikunSpotInterstitial : public AdfurikunSpotFullScreen {
public:
    // Registers the spot with the SDK; the three numbers are the SDK's own settings.
    static AdfurikunSpotInterstitial* create(const std::string& spotId, int a, int b, int c);
    void show() override;

private:
    using AdfurikunSpotFullScreen::AdfurikunSpotFullScreen;
};

// The offer wall.
class AdfurikunSpotWall : public AdfurikunSpotFullScreen {
public:
    static AdfurikunSpotWall* create(const std::string& spotId);
    void show() override;

private:
    using AdfurikunSpotFullScreen::AdfurikunSpotFullScreen;
};
