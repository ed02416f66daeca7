#pragma once

#include "home/sub/OldboyDetail.h"

// The zombie detail window: the old-man window's layout for a zombie kind, with its own
// shared window and "MIREL_CLOSE_ZOMBIE_DETAIL" when its closing completes.
class ZombieDetail : public OldboyDetail {
public:
    static ZombieDetail* getInstance();
    [[nodiscard]] static bool isRunningInstance();

    void setId(int id) override;
    void closeComplete() override;

protected:
    friend class OldboyDetail;
    ZombieDetail() = default;

private:
    static ZombieDetail* s_instance;
};
