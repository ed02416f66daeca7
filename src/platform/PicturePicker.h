#pragma once

#include <functional>
#include <string>

// The camera and photo-library pickers. No screen of the game asks for a picture, so
// their slots stay empty unless a caller fills them.
class PicturePicker {
public:
    using Callback = std::function<void(const std::string&)>;

    static void setCameraCallback(Callback callback);
    static void setPhotoLibraryCallback(Callback callback);

    // Native entry points: call the pending callback with the path, then empty the slot.
    static void onExitCamera(const std::string& path);
    static void onExitPhotoLibrary(const std::string& path);
};
