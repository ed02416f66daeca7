#pragma once

#include "platform/ads/AdfurikunSpot.h"

#include <string>

// How the SDK lays out an icon strip, in its own order; what each value means is the SDK's
// business, the native side only carries them. The defaults are the SDK's.
struct AdfurikunModuleIconParams {
    int iconCount = 4;
    int a = -1;
    int b = -1;
    bool flagA = true;
    int c = -1;
    std::string colourA = "#FFFFFF";
    int d = -1;
    bool flagB = true;
    std::string colourB = "#000000";
    int e = -1;
    int f = -1;
};

// An ad inside the game's screen: a banner (type 1 and up) or an icon strip (type 0).
class AdfurikunSpotInline : public AdfurikunSpot {
public:
    // The first inline spot created gets number 0, the next 1, and so on. Creating one hands
    // it to the SDK at (0, 0) with its size.
    static AdfurikunSpotInline* create(const std::string& spotId, int adType,
                                       const AdfurikunModuleIconParams& icon = {});

    // Alignment: horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 middle, 2 top.
    void showByAlign(int align, int valign);
    // At a point, in the SDK's units.
    void showAt(float x, float y);
    void hide();

    [[nodiscard]] int getInlineNumber() const { return m_inlineNumber; }
    [[nodiscard]] int getAdType() const { return m_adType; }
    [[nodiscard]] const AdfurikunModuleIconParams& getIconParams() const { return m_icon; }
    // The ad's size in the SDK's units, adjusted to the screen; the SDK sizes an icon strip itself.
    [[nodiscard]] float getWidth() const;
    [[nodiscard]] float getHeight() const;

    // Numbering starts again at 0; for tests.
    static void resetNumbering();

private:
    friend class eng::Factory;
    AdfurikunSpotInline(const std::string& spotId, int inlineNumber, int adType,
                        const AdfurikunModuleIconParams& icon)
        : AdfurikunSpot(spotId), m_inlineNumber(inlineNumber), m_adType(adType), m_icon(icon) {}

    int m_inlineNumber;
    int m_adType;
    AdfurikunModuleIconParams m_icon;
};
