#pragma once

// Analytics events and screen names, handed to the Java module.
class GoogleAnalytics {
public:
    static void setup(const char* trackingId, int dispatchPeriod, int sessionTimeout);
    static void sendScreen(const char* name);
    static void sendEvent(const char* category, const char* action, const char* label, int value);
};
