/*
 * Puts the player's notification switch in front of LocalNotification and supplies the texts for
 * the waiting heroine.
 */
#include "platform/LN.h"

#include "app/App.h"
#include "platform/LocalNotification.h"

#include "engine/time/Random.h"

namespace {
constexpr int kAwayNotification = 1;

constexpr const char* kWaitTexts[] = {
    "ミレル｢空腹すぎて…ぽんぽんぺいん…｣",
    "ミレル｢I'm hungry｣zoz｢発音良いわね｣",
    "ミレル｢たまには帰ってきt…あ、おじさん！｣",
    "ミレル「がるる…そろそろ人狩り行こうぜー！」",
    "zoz「ほら、あんたにドン引きしてあの子来なくなったわ」ミレル「(泣)」",
    "かくして世のおじさんは皆ミレルの手で――zoz｢勝手に終わらせないで｣",
};

// Counts as off while there is no App instance.
bool notificationsOn() {
    return app::App::m_Instance && app::App::m_Instance->m_Svd.m_Data.notifyOn != 0;
}
}  // namespace

void LN::setup() {
    LocalNotification::cancel(kAwayNotification);
}

void LN::show(int id, const char* text, int seconds) {
    if (notificationsOn()) {
        LocalNotification::show(id, text, seconds);
    } else {
        // With the switch off, a notification scheduled earlier under this id is withdrawn too.
        LocalNotification::cancel(id);
    }
}

void LN::cancel(int id) {
    LocalNotification::cancel(id);
}

void LN::on() {}

void LN::off() {
    LocalNotification::cancel(kAwayNotification);
}

const char* LN::getWaitGirlString() {
    // Taken from the array, so a new text joins the draw by itself. With six texts a draw of 20
    // gives index 2.
    constexpr long count = sizeof(kWaitTexts) / sizeof(kWaitTexts[0]);
    return kWaitTexts[eng::Random::rand48().nextLong() % count];
}
