// The desktop's stand-ins for a phone's share sheet and store app: the pages it builds, the
// browser it starts, and a post that goes through them.
#include "app/Settings.h"
#include "desktop/Browser.h"
#include "desktop/DesktopJavaSide.h"
#include "desktop/WebPages.h"
#include "platform/FacebookModule.h"
#include "platform/LineModule.h"
#include "platform/TwitterModule.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/fs/FileUtils.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/Dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a post or a link leaves the game on a desktop, one stage at a time. Table cases pin
// the address built for each network, and a shell script put on PATH shows what a browser program
// really receives. The last stage sends posts through the platform modules into a Java backend
// whose page opener only records, then closes the notice and looks at the answer. PATH, the
// bridge's backend and the dialogs are shared by the whole process, so each test that changes them
// puts them back.
struct PageCase {
    const char* name;
    const char* network;
    const char* text;
    const char* link;
    const char* page;
};

// GoogleTest finds this by argument type and prints the case's name in messages; without it a
// struct is shown as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class SharePage : public ::testing::TestWithParam<PageCase> {};

TEST_P(SharePage, CarriesTheTextAndLinkEncoded) {
    const PageCase& c = GetParam();
    EXPECT_EQ(host::web::sharePage(c.network, c.text, c.link), c.page);
}

// Text is encoded byte by byte as UTF-8, so ミ becomes %E3%83%9F, and a space becomes %20, not a
// plus. Where both values are present the link comes before the text. The names end up in the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharePage,
    ::testing::Values(
        PageCase{"twitter", "twitter", "ミレル", "https://www.example.com/mirel/",
                 "https://twitter.com/intent/tweet?url=https%3A%2F%2Fwww.example.com%2Fmirel%2F"
                 "&text=%E3%83%9F%E3%83%AC%E3%83%AB"},
        PageCase{"facebook", "facebook", "a b", "https://x.test/",
                 "https://www.facebook.com/sharer/sharer.php?"
                 "u=https%3A%2F%2Fx.test%2F&quote=a%20b"},
        // A line break, a hashtag and the query's own marks stay inside the value.
        PageCase{
            "line_marks", "line", "1行目\n#tag&x=1?+", "",
            "https://social-plugins.line.me/lineit/share?text=1%E8%A1%8C%E7%9B%AE%0A%23tag%26x%3D1%3F%2B"},
        PageCase{"unreserved_kept", "line", "", "A-z_0.9~",
                 "https://social-plugins.line.me/lineit/share?url=A-z_0.9~"},
        PageCase{"nothing_to_share", "twitter", "", "", ""},
        PageCase{"unknown_network", "mail", "hi", "https://x.test/", ""}),
    [](const ::testing::TestParamInfo<PageCase>& tc) { return std::string(tc.param.name); });

TEST(StorePage, AStoreLinkBecomesTheStoresWebPage) {
    EXPECT_EQ(host::web::pageFor(app::Settings::kStoreUrl), app::Settings::kStoreWebUrl);
    EXPECT_EQ(host::web::pageFor(app::Settings::kOtherTitleStoreUrl),
              "https://play.example.com/store/apps/details?id=com.qorstudio.ojipuzzle");
    // An address that is not a store link must come back unchanged.
    EXPECT_EQ(host::web::pageFor(app::Settings::kSocialPageUrl), app::Settings::kSocialPageUrl);
}

// A stand-in `xdg-open` first on PATH writes each of its arguments on a line of its own.
class StandInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running at the same time out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("mirel-browser-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "bin");
        const auto script = m_dir / "bin" / "xdg-open";
        // The arguments go to opened.part, which is renamed only when complete. A reader that
        // waits for "opened" to exist therefore never sees half a list.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                              << (m_dir / "opened").string() << ".part'\nmv '" << (m_dir / "opened").string()
                              << ".part' '" << (m_dir / "opened").string() << "'\n";
        // A PATH search passes over a file without the execute bit.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied, because the setenv below may invalidate the pointer getenv returned.
        m_path = path ? path : "";
        // The old PATH stays behind the new directory: the script itself still needs mv.
        setenv("PATH", ((m_dir / "bin").string() + ":" + m_path).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_path.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    // What the stand-in was asked to open, one argument a line; empty if it never ran.
    std::vector<std::string> opened() const {
        const auto file = m_dir / "opened";
        // The script runs in another process and may finish after openInBrowser returns, so this
        // waits up to 500 x 10 ms, five seconds. On a timeout the stream below fails to open and
        // the list stays empty.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(StandInBrowser, GetsTheAddressAsOneArgumentNoShellSeesIt) {
    // A shell would split this at the ampersand, semicolon and spaces, and run the touch. Arriving
    // as one identical line proves that it was passed on as a plain argument.
    const std::string url =
        "https://x.test/?a=1&b=2;touch " + (m_dir / "pwned").string() + " $(id) `id` 'q\"";
    ASSERT_TRUE(host::openInBrowser(url));
    EXPECT_THAT(opened(), ElementsAre(url));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "pwned"));
}

TEST_F(StandInBrowser, NoBrowserProgramIsAFailure) {
    // Replaces PATH instead of extending it, so that a real xdg-open on the machine is not found
    // either.
    setenv("PATH", (m_dir / "nothing-here").c_str(), 1);
    EXPECT_FALSE(host::openInBrowser("https://x.test/"));
}

// A post on a desktop with a browser: the share page opens, a notice says so, and the post is
// answered when the notice is closed.
class DesktopShare : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("mirel-share-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        eng::FileUtils::getInstance().setWritablePath(m_dir.string() + "/");
        eng::Dialogs::getInstance().reset();
        auto java = std::make_unique<DesktopJavaSide>();
        // Taken before the move below hands ownership to the bridge; use it only while that
        // backend is installed.
        m_java = java.get();
        m_java->setPageOpener([this](const std::string& url) {
            m_pages.push_back(url);
            // Read at each call, so a test can make opening fail after SetUp has run.
            return m_opens;
        });
        eng::JavaBridge::setBackend(std::move(java));
    }
    void TearDown() override {
        // The backend goes first because its opener captures this fixture. Draining then runs
        // callbacks still queued while the members they may write to exist.
        eng::JavaBridge::setBackend(nullptr);
        eng::Dialogs::getInstance().reset();
        eng::MainThreadQueue::getInstance().drain();
        std::filesystem::remove_all(m_dir);
    }
    // Closes the one notice open.
    static void closeNotice() {
        // A failed assertion here leaves only this helper, not the calling test.
        auto open = eng::Dialogs::getInstance().pending();
        ASSERT_EQ(open.size(), 1u);
        ASSERT_TRUE(eng::Dialogs::getInstance().answer(open[0].id, 0));
    }

    std::filesystem::path m_dir;
    DesktopJavaSide* m_java = nullptr;
    std::vector<std::string> m_pages;
    bool m_opens = true;
    // Results handed to the post's callback: 1 when the page opened, 0 when it did not.
    std::vector<int> m_answers;
};

TEST_F(DesktopShare, EachServiceOpensItsPageAndIsAnsweredWhenTheNoticeCloses) {
    auto answer = [this](int result) { m_answers.push_back(result); };
    struct Post {
        // A plain function pointer is enough, since the lambdas below capture nothing; the
        // callback that captures the fixture is passed in as an argument.
        void (*send)(std::function<void(int)>);
        const char* name;
        const char* page;
    };
    const Post posts[] = {
        {[](auto cb) { LineModule::postMessage("テキスト", cb, "https://x.test/"); }, "LINE",
         "https://social-plugins.line.me/lineit/"
         "share?url=https%3A%2F%2Fx.test%2F&text=%E3%83%86%E3%82%AD%E3%82%B9%E3%83%88"},
        {[](auto cb) { FacebookModule::postMessage("t", cb, "https://x.test/", ""); }, "Facebook",
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fx.test%2F&quote=t"},
        {[](auto cb) { TwitterModule::postMessage("t", cb, "https://x.test/", ""); }, "Twitter",
         "https://twitter.com/intent/tweet?url=https%3A%2F%2Fx.test%2F&text=t"},
    };
    for (const Post& post : posts) {
        SCOPED_TRACE(post.name);
        // Cleared for each service, so the single page and single answer expected below belong to
        // this post.
        m_pages.clear();
        m_answers.clear();
        post.send(answer);
        // Runs what the post left for the main thread before its effects are checked.
        eng::MainThreadQueue::getInstance().drain();
        EXPECT_THAT(m_pages, ElementsAre(post.page));
        auto open = eng::Dialogs::getInstance().pending();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].request.title, post.name);
        EXPECT_EQ(open[0].request.message, std::string(post.name) + "の投稿画面をブラウザで開きました");
        EXPECT_THAT(m_answers, IsEmpty());  // the sheet is still up
        closeNotice();
        EXPECT_THAT(m_answers, ElementsAre(1));
    }
    // The backend lives through the whole loop, so its count adds up over the three services.
    EXPECT_EQ(m_java->postCount(), 3);
}

TEST_F(DesktopShare, APageThatCannotBeOpenedSaysSoAndAnswersFailure) {
    m_opens = false;
    TwitterModule::postMessage(
        "t", [this](int result) { m_answers.push_back(result); }, "https://x.test/", "");
    auto open = eng::Dialogs::getInstance().pending();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].request.message, "Twitterの投稿画面を開けませんでした");
    // The notice gets the same reply as after a success, so the 0 below comes from the failed
    // opening, not from the choice made in the notice.
    closeNotice();
    EXPECT_THAT(m_answers, ElementsAre(0));
}

TEST(DesktopLinks, AnOpenerTakesTheLinkInsteadOfTheBox) {
    auto& dialogs = eng::Dialogs::getInstance();
    dialogs.reset();
    std::vector<std::string> asked;
    // The opener holds a reference to a local, so it must be removed before the test ends.
    // Returning true means that it took the link.
    dialogs.setUrlOpener([&asked](const std::string& url) {
        asked.push_back(url);
        return true;
    });
    dialogs.openURL("market://details?id=a");
    dialogs.setUrlOpener(nullptr);
    dialogs.openURL("market://details?id=b");
    EXPECT_THAT(asked, ElementsAre("market://details?id=a"));
    // Both links are recorded as opened, whoever handled them.
    EXPECT_THAT(dialogs.openedUrls(), ElementsAre("market://details?id=a", "market://details?id=b"));
    // Only the link no opener took is shown as a box.
    ASSERT_EQ(dialogs.history().size(), 1u);
    EXPECT_EQ(dialogs.history()[0].request.message, "market://details?id=b");
    dialogs.reset();
}

}  // namespace
