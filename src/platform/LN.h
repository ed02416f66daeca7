#pragma once

// The game's local-notification facade: it honours the player's notification switch.
class LN {
public:
    static void setup();
    static void show(int id, const char* text, int seconds);
    static void cancel(int id);
    static void on();
    static void off();
    // One of the six waiting-heroine texts, drawn afresh each time.
    static const char* getWaitGirlString();
};
