#pragma once

#include "framework/sys/StaticService.h"

// The framework's middle-layer popups. The game opens none of them; they are started and
// stopped with the application, and none is ever modal.
namespace app::pop {

namespace dialog {
class Dialog : public ruk::sys::StaticService<Dialog> {
public:
    [[nodiscard]] bool IsOpen() const { return false; }
};
}  // namespace dialog

namespace conf {
class Conf : public ruk::sys::StaticService<Conf> {
public:
    [[nodiscard]] bool IsOpen() const { return false; }
};
}  // namespace conf

namespace netcomm {
class NetComm : public ruk::sys::StaticService<NetComm> {
public:
    [[nodiscard]] bool IsActive() const { return false; }
    [[nodiscard]] bool IsModal() const { return false; }
};
}  // namespace netcomm

namespace webview {
class WebView : public ruk::sys::StaticService<WebView> {
public:
    [[nodiscard]] bool IsOpen() const { return false; }
};
}  // namespace webview

namespace popup {
class Popup : public ruk::sys::StaticService<Popup> {
public:
    [[nodiscard]] bool HasResources() const { return false; }
    void ReleaseResources() {}
};
}  // namespace popup

namespace icon {
class PopIcon : public ruk::sys::StaticService<PopIcon> {
public:
    [[nodiscard]] bool HasResources() const { return false; }
    void ReleaseResources() {}
};
}  // namespace icon

// A middle popup holds the screen: settings, dialog or web view open, or the network
// dialog active and modal.
inline bool IsAnyModal() {
    auto* dialog = dialog::Dialog::GetInstance();
    auto* conf = conf::Conf::GetInstance();
    auto* web = webview::WebView::GetInstance();
    auto* net = netcomm::NetComm::GetInstance();
    return (conf && conf->IsOpen()) || (dialog && dialog->IsOpen()) || (web && web->IsOpen()) ||
           (net && net->IsActive() && net->IsModal());
}

}  // namespace app::pop
