#pragma once

#include "desktop/DesktopAds.h"

#include "engine/java/JavaBridge.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The Java side on Linux: the same class/method/signature table the Android app offers,
// answered in C++. Dialogs are the engine's; notifications, analytics and posts are kept
// in files of the writable directory; every answer comes back through the game's native
// entry points, as Java's would.
class DesktopJavaSide : public eng::JavaBackend {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<eng::JavaArg> args;
    };
    struct Event {
        std::string category, action, label;
        int value = 0;
        // The members of its JSON object, as the analytics file and the report keep it.
        void writeMembers(rapidjson::Writer<rapidjson::StringBuffer>& w) const;
    };
    struct Notification {
        std::string text;
        long fireAt = 0;  // device-clock seconds
    };

    DesktopJavaSide();

    std::optional<eng::JavaResult> callStatic(const std::string& classPath, const std::string& method,
                                              const std::string& signature,
                                              const std::vector<eng::JavaArg>& args) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return m_calls; }
    [[nodiscard]] const std::vector<Event>& events() const { return m_events; }
    [[nodiscard]] const std::vector<std::string>& screens() const { return m_screens; }
    [[nodiscard]] const std::map<int, Notification>& notifications() const { return m_notifications; }
    [[nodiscard]] int postCount() const { return m_posts; }

    // Social posts answer success, unless told to fail (tests, the built-in player).
    void setPostsSucceed(bool succeed) { m_postsSucceed = succeed; }
    // Where a post goes on a desktop with a browser: the service's share page is opened with
    // this (false when it could not be) and a notice says so, as a phone's share sheet
    // would; the post is answered when the notice is closed. Without one, posts are only
    // recorded and answered at once.
    using PageOpener = std::function<bool(const std::string& url)>;
    void setPageOpener(PageOpener opener) { m_openPage = std::move(opener); }
    [[nodiscard]] DesktopAds& ads() { return m_ads; }

private:
    using Handler = std::function<eng::JavaResult(const std::vector<eng::JavaArg>&)>;
    void add(const std::string& classPath, const std::string& method, const std::string& signature,
             Handler handler);

    void showAlert(const std::vector<eng::JavaArg>& args);
    void scheduleNotification(int id, const std::string& text, int seconds);
    void cancelNotification(int id);
    void post(const std::string& network, const std::string& text, const std::string& link,
              const std::string& imagePath, std::function<void(bool)> answer);
    void addAdvertising();
    void writeNotifications();
    void appendLine(const std::string& file, const std::string& jsonLine);

    std::map<std::string, Handler> m_table;
    std::vector<Call> m_calls;
    std::vector<Event> m_events;
    std::vector<std::string> m_screens;
    std::map<int, Notification> m_notifications;
    DesktopAds m_ads;
    int m_posts = 0;
    bool m_postsSucceed = true;
    PageOpener m_openPage;
};
