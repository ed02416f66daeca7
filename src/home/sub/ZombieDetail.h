#pragma once

#include "home/sub/OldboyDetail.h"

// The window of one zombie kind, laid out as the old man's, with its own shared instance.
class ZombieDetail : public SharedPopup<ZombieDetail, OldboyDetail> {
public:
    void setId(int value) override;
    [[nodiscard]] std::string getPostMessage() const override;
    void closeComplete() override;

protected:
    friend class eng::Factory;
    ZombieDetail() = default;
};
