/*
 * Holds one callback each for the camera and the photo library, so the two can wait side by side.
 */
#include "platform/PicturePicker.h"

#include "platform/PendingCallback.h"

namespace {
platform::PendingCallback<std::string>& camera() {
    static platform::PendingCallback<std::string> slot;
    return slot;
}
platform::PendingCallback<std::string>& photoLibrary() {
    static platform::PendingCallback<std::string> slot;
    return slot;
}
}  // namespace

void PicturePicker::setCameraCallback(Callback callback) {
    camera().set(std::move(callback));
}

void PicturePicker::setPhotoLibraryCallback(Callback callback) {
    photoLibrary().set(std::move(callback));
}

// The slot is emptied after the callback returns, so a camera callback set from inside it is
// cleared as well.
void PicturePicker::onExitCamera(const std::string& path) {
    camera().answerThenClear(path);
}

void PicturePicker::onExitPhotoLibrary(const std::string& path) {
    photoLibrary().answerThenClear(path);
}
