/*
 * Sends a text and the game's web link to LINE, Facebook or Twitter, adding a picture for the
 * latter two when one can be saved. postWithPicture has the sprite rendered to a file, and the
 * completion lambda then chooses the text and calls post, which selects the network's module. The
 * caller's answer is handed on to that module and not called here.
 */
#include "home/sub/SocialShare.h"

#include "app/Settings.h"
#include "common/Capture.h"
#include "platform/FacebookModule.h"
#include "platform/LineModule.h"
#include "platform/TwitterModule.h"

namespace {

// A null imagePath means a post without a picture.
void post(SocialShare::Network network, const std::string& text, const char* imagePath,
          SocialShare::Callback answer) {
    const char* link = app::Settings::kWebUrl;
    if (network == SocialShare::Network::Facebook) {
        FacebookModule::postMessage(text.c_str(), std::move(answer), link, imagePath);
    } else {
        TwitterModule::postMessage(text.c_str(), std::move(answer), link, imagePath);
    }
}

}  // namespace

void SocialShare::postToLine(const std::string& text, Callback answer) {
    LineModule::postMessage(text.c_str(), std::move(answer), app::Settings::kWebUrl);
}

void SocialShare::postWithPicture(Network network, eng::Sprite* picture, const std::string& text,
                                  const std::string& textWithoutPicture, Callback answer) {
    if (!picture) {
        post(network, textWithoutPicture, nullptr, std::move(answer));
        return;
    }
    // The post waits for the file; a picture that could not be written leaves it out.
    renderSaveTo(picture,
                 [network, text, textWithoutPicture, answer](eng::RenderTexture*, const std::string& path) {
                     if (path.empty()) {
                         // The lambda is not mutable, so its captured answer is const and is
                         // copied here, not moved.
                         post(network, textWithoutPicture, nullptr, answer);
                     } else {
                         post(network, text, path.c_str(), answer);
                     }
                 });
}
