#pragma once

// Local notifications scheduled by the Java side.
class LocalNotification {
public:
    static void show(int id, const char* text, long seconds);
    static void cancel(int id);
};
