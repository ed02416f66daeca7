/*
 * Stands in for the game's static Java methods with a table of C++ handlers. The constructor and
 * `addAdvertising` fill the table, and `callStatic` records a call, finds its handler by class,
 * method and signature, and runs it. Handlers unpack their arguments with small readers that fall
 * back to an empty value instead of failing. The results go to the engine's dialogs, to
 * `DesktopAds`, or to files under the writable path, which hold analytics, notifications and
 * posts.
 */
#include "desktop/DesktopJavaSide.h"

#include "desktop/WebPages.h"
#include "platform/Alert.h"
#include "platform/FacebookModule.h"
#include "platform/JavaClasses.h"
#include "platform/LineModule.h"
#include "platform/TwitterModule.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/fs/FileUtils.h"
#include "engine/fs/RegularFile.h"
#include "engine/platform/Dialogs.h"
#include "engine/time/Clock.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/utsname.h>

#include <filesystem>
#include <fstream>

namespace {

// The JNI descriptor of a Java string, joined into the signatures below: "(" + s + "I)V" takes a
// string and an int and returns nothing.
constexpr const char* kString = "Ljava/lang/String;";

// A null string, a missing argument and one of another type all read as empty. Use `isNull` where
// null has its own meaning.
std::string text(const std::vector<eng::JavaArg>& args, size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::optional<std::string>>(&args[i])) return s->value_or("");
    return {};
}

// A missing argument counts as null; one that is present but not a string does not.
bool isNull(const std::vector<eng::JavaArg>& args, size_t i) {
    if (i >= args.size()) return true;
    const auto* s = std::get_if<std::optional<std::string>>(&args[i]);
    return s && !s->has_value();
}

// Nothing is converted: a bool or a float at this position reads as 0, like a missing argument.
int number(const std::vector<eng::JavaArg>& args, size_t i) {
    if (i >= args.size()) return 0;
    if (const int* n = std::get_if<int>(&args[i])) return *n;
    return 0;
}

bool flag(const std::vector<eng::JavaArg>& args, size_t i) {
    if (i >= args.size()) return false;
    if (const bool* b = std::get_if<bool>(&args[i])) return *b;
    return false;
}

// With an empty key, returns the file's first line whole. Otherwise it returns what follows the
// key on the first line that starts with it, without enclosing double quotes: for the key
// `PRETTY_NAME=`, the line `PRETTY_NAME="Linux 1"` gives `Linux 1`. A file that cannot be read, or
// has no such line, gives an empty string.
std::string firstLineOf(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (key.empty()) return line;
        if (line.rfind(key, 0) == 0) {
            std::string value = line.substr(key.size());
            // The size check keeps a lone quote, which is both first and last character, from
            // making `size() - 2` wrap around.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Falls back to the machine type, such as "Linux x86_64", when the product name is missing or its
// line is empty.
std::string deviceModel() {
    std::string model = firstLineOf("/sys/class/dmi/id/product_name", "");
    if (!model.empty()) return model;
    utsname name{};
    return uname(&name) == 0 ? std::string("Linux ") + name.machine : "Linux";
}

// Falls back to the kernel release, and to an empty string if that fails too.
std::string osVersion() {
    std::string pretty = firstLineOf("/etc/os-release", "PRETTY_NAME=");
    if (!pretty.empty()) return pretty;
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

// Wraps what `fill` writes in one object; `fill` must write keys and values in pairs. The plain
// writer adds no line breaks, so the result fits on one line of a `.jsonl` file.
template <typename Fill>
std::string json(Fill fill) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    fill(writer);
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

// Writes no braces, because `json` already opens and closes the object around it.
void DesktopJavaSide::Event::writeMembers(rapidjson::Writer<rapidjson::StringBuffer>& w) const {
    w.Key("category");
    w.String(category.c_str());
    w.Key("action");
    w.String(action.c_str());
    w.Key("label");
    w.String(label.c_str());
    w.Key("value");
    w.Int(value);
}

// Many handlers capture `this`, so the table is valid only while this object stays where it is.
// The signature is part of the lookup key, so it has to match the caller's character for
// character.
DesktopJavaSide::DesktopJavaSide() {
    using namespace platform::java;
    const std::string s = kString;
    add(alertClass(), "showAlert", "(" + s + s + s + s + ")V", [this](const auto& a) {
        showAlert(a);
        return eng::JavaResult{};
    });
    add(notificationClass(), "show", "(I" + s + "I)V", [this](const auto& a) {
        scheduleNotification(number(a, 0), text(a, 1), number(a, 2));
        return eng::JavaResult{};
    });
    add(notificationClass(), "cancel", "(I)V", [this](const auto& a) {
        cancelNotification(number(a, 0));
        return eng::JavaResult{};
    });
    // Makes the handler for networks that take a text, a link and an image path. The name is kept
    // as a pointer, so pass a string literal.
    auto social = [this](const char* network, std::function<void(bool)> answer) {
        return [this, network, answer](const std::vector<eng::JavaArg>& a) {
            post(network, text(a, 0), text(a, 1), text(a, 2), answer);
            return eng::JavaResult{};
        };
    };
    // Joins a success and a failure function into one callback taking a bool. The pointers are
    // captured by value, since the callback is used long after the constructor ends.
    auto answerWith = [](void (*success)(), void (*failure)()) {
        return [success, failure](bool ok) { ok ? success() : failure(); };
    };
    add(facebookClass(), "postMessage", "(" + s + s + s + ")V",
        social("facebook", answerWith(FacebookModule::nativeOnSuccess, FacebookModule::nativeOnFailure)));
    add(twitterClass(), "postMessage", "(" + s + s + s + ")V",
        social("twitter", answerWith(TwitterModule::nativeOnSuccess, TwitterModule::nativeOnFailure)));
    auto line = answerWith(LineModule::nativeOnSuccess, LineModule::nativeOnFailure);
    // This network sends messages and images through separate methods; the parts that a method
    // lacks are passed to `post` as empty strings.
    add(lineClass(), "postMessage", "(" + s + s + ")V", [this, line](const auto& a) {
        post("line", text(a, 0), text(a, 1), "", line);
        return eng::JavaResult{};
    });
    add(lineClass(), "postImage", "(" + s + ")V", [this, line](const auto& a) {
        post("line", "", "", text(a, 0), line);
        return eng::JavaResult{};
    });
    // Does nothing, but the entry is needed: without it `callStatic` would report the method as
    // not found.
    add(kAnalyticsClass, "setup", "(" + s + "II)V", [](const auto&) { return eng::JavaResult{}; });
    add(kAnalyticsClass, "sendScreen", "(" + s + ")V", [this](const auto& a) {
        // Screens and events are kept in memory as well as appended to the log.
        m_screens.push_back(text(a, 0));
        appendLine("analytics.jsonl", json([&](auto& w) {
                       w.Key("screen");
                       w.String(text(a, 0).c_str());
                   }));
        return eng::JavaResult{};
    });
    add(kAnalyticsClass, "sendEvent", "(" + s + s + s + "I)V", [this](const auto& a) {
        Event event{text(a, 0), text(a, 1), text(a, 2), number(a, 3)};
        m_events.push_back(event);
        appendLine("analytics.jsonl", json([&](auto& w) { event.writeMembers(w); }));
        return eng::JavaResult{};
    });
    add(kConversionClass, "setConversion", "(" + s + s + ")V", [](const auto&) { return eng::JavaResult{}; });
    add(activityClass(), "getDeviceModel", "()" + s,
        [](const auto&) { return eng::JavaResult{deviceModel()}; });
    add(activityClass(), "getDeviceVersion", "()" + s,
        [](const auto&) { return eng::JavaResult{osVersion()}; });
    add(activityClass(), "getExternal", "()" + s,
        [](const auto&) { return eng::JavaResult{eng::FileUtils::getInstance().getWritablePath()}; });
    add(activityClass(), "getFileList", "(" + s + s + ")[" + s, [](const auto& a) {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception. Names come without their folder and in no set order.
        for (const auto& entry : std::filesystem::directory_iterator(text(a, 0), error)) {
            std::string name = entry.path().filename().string();
            const std::string suffix = text(a, 1);
            // An ending test: "save.dat" with ".dat" is compared from position 8 - 4 = 4. The
            // length check comes first so that the subtraction cannot wrap, and an empty suffix
            // matches every name.
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                names.push_back(name);
            }
        }
        return eng::JavaResult{names};
    });
    add(activityClass(), "openSocialDialog", "(I" + s + s + ")V",
        [](const auto&) { return eng::JavaResult{}; });
    // Uses the id, the second string as the text and the first int after it as the delay in
    // seconds. The first string and the last int are not carried over.
    add(activityClass(), "setLocalNotification", "(I" + s + s + "II)V", [this](const auto& a) {
        scheduleNotification(number(a, 0), text(a, 2), number(a, 3));
        return eng::JavaResult{};
    });
    add(activityClass(), "cancelLocalNotification", "(I)V", [this](const auto& a) {
        cancelNotification(number(a, 0));
        return eng::JavaResult{};
    });
    addAdvertising();
}

void DesktopJavaSide::addAdvertising() {
    using namespace platform::java;
    const std::string s = kString;
    // Wraps a `DesktopAds` method that needs just the spot id. Further arguments in a signature,
    // such as the three ints of `registerSpotInterstitial`, are not read.
    auto withSpot = [this](void (DesktopAds::*call)(const std::string&)) {
        return [this, call](const std::vector<eng::JavaArg>& a) {
            (m_ads.*call)(text(a, 0));
            return eng::JavaResult{};
        };
    };
    auto nothing = [](const auto&) { return eng::JavaResult{}; };
    add(kAdfurikunClass, "registerSpotInterstitial", "(" + s + "III)V",
        withSpot(&DesktopAds::registerSpotInterstitial));
    add(kAdfurikunClass, "registerSpotWall", "(" + s + ")V", withSpot(&DesktopAds::registerSpotWall));
    // The trailing float in the signature is not passed on.
    add(kAdfurikunClass, "show", "(" + s + "IIIIIF)V", [this](const auto& a) {
        m_ads.show(text(a, 0), number(a, 1), number(a, 2), number(a, 3), number(a, 4), number(a, 5));
        return eng::JavaResult{};
    });
    add(kAdfurikunClass, "setVisibility", "(IZ)V", [this](const auto& a) {
        m_ads.setVisibility(number(a, 0), flag(a, 1));
        return eng::JavaResult{};
    });
    add(kAdfurikunClass, "showInterstitial", "(" + s + ")V", withSpot(&DesktopAds::showInterstitial));
    add(kAdfurikunClass, "showWall", "(" + s + ")V", withSpot(&DesktopAds::showWall));
    add(kAdfurikunClass, "showMovieReward", "(" + s + ")V", withSpot(&DesktopAds::showMovieReward));
    // The pause, resume and finalize calls need no work, but are listed so that they count as
    // answered.
    add(kAdfurikunClass, "onPause", "()V", nothing);
    add(kAdfurikunClass, "onResume", "()V", nothing);
    add(kAdfurikunClass, "onFinalize", "()V", nothing);
    // A pixel is one of the SDK's units.
    add(kAdfurikunClass, "getDeviceDensity", "()F", [](const auto&) { return eng::JavaResult{1.f}; });
    add(kGoodAdClass, "show", "()V", [this](const auto&) {
        m_ads.showGoodAd();
        return eng::JavaResult{};
    });
}

void DesktopJavaSide::add(const std::string& classPath, const std::string& method,
                          const std::string& signature, Handler handler) {
    // Class "a/B", method "show" and signature "()V" give the key "a/B.show()V", so overloads stay
    // apart. Adding the same key again replaces the handler.
    m_table[classPath + "." + method + signature] = std::move(handler);
}

std::optional<eng::JavaResult> DesktopJavaSide::callStatic(const std::string& classPath,
                                                           const std::string& method,
                                                           const std::string& signature,
                                                           const std::vector<eng::JavaArg>& args) {
    // Recorded before the lookup, so calls without a handler are in the list too.
    m_calls.push_back(Call{classPath, method, signature, args});
    auto it = m_table.find(classPath + "." + method + signature);
    // No value means that the method is unknown. A void method that was handled returns an empty
    // `JavaResult` instead, and callers can tell the two apart.
    if (it == m_table.end()) return std::nullopt;
    return it->second(args);
}

void DesktopJavaSide::showAlert(const std::vector<eng::JavaArg>& args) {
    eng::DialogRequest request{text(args, 0), text(args, 1), {text(args, 2)}};
    // A null fourth argument gives a dialog with one button; an empty string that is not null
    // still adds a second.
    if (!isNull(args, 3)) request.buttons.push_back(text(args, 3));
    eng::Dialogs::getInstance().show(std::move(request), [](int button) {
        // Button 0 is the positive one, and any other index is answered as negative.
        button == 0 ? Alert::nativeOnClickAlertPositive() : Alert::nativeOnClickAlertNegative();
    });
}

// Stores the time to fire as an absolute second: at clock 1000, a delay of 60 is kept as 1060.
// Scheduling an id again replaces its earlier entry.
void DesktopJavaSide::scheduleNotification(int id, const std::string& body, int seconds) {
    m_notifications[id] = Notification{body, static_cast<long>(eng::Clock::now().sec) + seconds};
    writeNotifications();
}

void DesktopJavaSide::cancelNotification(int id) {
    // Erasing an unknown id changes nothing, though the file is still rewritten.
    m_notifications.erase(id);
    writeNotifications();
}

// Writes the full set each time, so the file mirrors the map after a schedule or a cancel. With
// none left it holds an empty array.
void DesktopJavaSide::writeNotifications() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const auto& [id, n] : m_notifications) {
        writer.StartObject();
        writer.Key("id");
        writer.Int(id);
        writer.Key("text");
        writer.String(n.text.c_str());
        writer.Key("fire_at");
        writer.Int64(n.fireAt);
        writer.EndObject();
    }
    writer.EndArray();
    auto& files = eng::FileUtils::getInstance();
    files.writeStringToFile(std::string(buffer.GetString()) + "\n",
                            files.getWritablePath() + "notifications.json");
}

// A failed write is logged and goes no further, so the game's call still completes.
void DesktopJavaSide::appendLine(const std::string& file, const std::string& jsonLine) {
    if (!eng::appendToRegularFile(eng::FileUtils::getInstance().getWritablePath() + file, jsonLine + "\n")) {
        eng::logWarning("desktop java side: cannot append to %s", file.c_str());
    }
}

// Works in a fixed order: copy the image, log the post, try to open the network's share page, then
// answer. `answer` runs once, either after the notice is dismissed or from the main-thread queue.
void DesktopJavaSide::post(const std::string& network, const std::string& body, const std::string& link,
                           const std::string& imagePath, std::function<void(bool)> answer) {
    // Counts posts without an image as well, so the numbers of the copied files can have gaps.
    const int number = ++m_posts;
    std::string copy;
    if (!imagePath.empty()) {
        auto dir = std::filesystem::path(eng::FileUtils::getInstance().getWritablePath()) / "posts";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        // The copy takes the post's number and the image's extension: post 3 with "shot.png"
        // becomes "posts/3.png". The log then names a file that later writes to the original do
        // not change.
        auto target = dir / (std::to_string(number) + std::filesystem::path(imagePath).extension().string());
        // A failure to create the folder is not checked above; it shows up here as a failed copy.
        // The post goes on either way, and `copy` stays empty.
        if (std::filesystem::copy_file(imagePath, target, std::filesystem::copy_options::overwrite_existing,
                                       error)) {
            copy = target.string();
        } else {
            eng::logWarning("desktop java side: cannot copy %s for a post", imagePath.c_str());
        }
    }
    appendLine("posts.jsonl", json([&](auto& w) {
                   w.Key("network");
                   w.String(network.c_str());
                   w.Key("text");
                   w.String(body.c_str());
                   w.Key("link");
                   w.String(link.c_str());
                   w.Key("image");
                   w.String(copy.c_str());
               }));
    const std::string page = host::web::sharePage(network, body, link);
    // Without an opener, or when there is no page for the network, no notice is shown and the
    // answer is queued below.
    if (m_openPage && !page.empty()) {
        const bool opened = m_openPage(page);
        const std::string name = host::web::networkName(network);
        eng::DialogRequest notice{
            name,
            name + (opened ? "の投稿画面をブラウザで開きました" : "の投稿画面を開けませんでした"),
            {"OK"}};
        eng::Dialogs::getInstance().show(std::move(notice),
                                         [answer, ok = opened && m_postsSucceed](int) { answer(ok); });
        return;
    }
    // Java answers later, on the main thread.
    const bool ok = m_postsSucceed;
    // Captures copies and not `this`, so the queued answer does not depend on this object still
    // existing.
    eng::MainThreadQueue::getInstance().post([answer, ok] { answer(ok); });
}
