#pragma once

#include <string>
#include <vector>

// Device facts and activity services of the Java side. Getters answer an empty
// string when the activity lacks the method.
class NativeLauncher {
public:
    static std::string getBuildModel();
    static std::string getOSVersion();
    static std::string getExternalStoragePath();
    static void getFileList(std::vector<std::string>& list, const char* a, const char* b);
    static void OpenSocialDialog(int media, const char* text1, const char* text2);
    static void SetLocalNotification(int id, const char* text1, const char* text2, unsigned a, unsigned b);
    static void CancelLocalNotification(int id);
};
