#include "engine/platform/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Dialogs::getInstance().reset(); }
    void TearDown() override { eng::Dialogs::getInstance().reset(); }
};

// A host that can open pages (a browser's new tab) takes the address; one that cannot, or a
// host that declines it, leaves the box naming the address. Every address is recorded.
TEST_F(DialogsTest, AnAddressGoesToTheHostsOpenerOrElseIntoABox) {
    eng::Dialogs& dialogs = eng::Dialogs::getInstance();
    dialogs.openURL("https://example.invalid/a");
    ASSERT_EQ(dialogs.pending().size(), 1u);
    EXPECT_EQ(dialogs.pending()[0].request.message, "https://example.invalid/a");

    std::vector<std::string> opened;
    bool accept = true;
    dialogs.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return accept;
    });
    dialogs.openURL("https://example.invalid/b");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/b"});
    EXPECT_EQ(dialogs.pending().size(), 1u) << "opened: no second box";

    accept = false;
    dialogs.openURL("https://example.invalid/c");
    EXPECT_EQ(dialogs.pending().size(), 2u) << "declined: the box";
    EXPECT_EQ(dialogs.openedUrls(),
              (std::vector<std::string>{"https://example.invalid/a", "https://example.invalid/b",
                                        "https://example.invalid/c"}));

    dialogs.reset();
    dialogs.openURL("https://example.invalid/d");
    EXPECT_EQ(opened.size(), 2u) << "reset forgets the opener";
}

}  // namespace
