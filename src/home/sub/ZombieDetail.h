#pragma once

#include "home/sub/OldboyDetail.h"

// The window of one zombie kind, laid out as the old man's, with its own shared instance.
class ZombieDetail : public OldboyDetail {
    friend class OldboyDetail;

public:
    static ZombieDetail* getInstance();
    [[nodiscard]] static bool isRunningInstance();
    static void show(int id);

    void setId(int value) override;
    [[nodiscard]] std::string getPostMessage() const override;
    void closeComplete() override;

protected:
    ZombieDetail() = default;

private:
    static OldboyDetail* instance;  // always a ZombieDetail
};
