/*
 * Checks the static functions through which the game calls Java, and the callbacks Java's answers
 * come back to. A recording backend stands in for the Java side and keeps class path, method
 * signature and arguments of each call, which a table of cases compares with the expected text.
 * Further tests cover results read back from Java, the single pending callback of a request, and
 * the save's notification switch. Installing the backend starts an empty record, so tests that
 * look at calls install it before making them.
 */
#include "RecordingJavaBackend.h"
#include "app/App.h"
#include "platform/Alert.h"
#include "platform/FacebookModule.h"
#include "platform/GoogleAnalytics.h"
#include "platform/LN.h"
#include "platform/LineModule.h"
#include "platform/LocalNotification.h"
#include "platform/NativeLauncher.h"
#include "platform/TwitterModule.h"
#include "platform/Zucks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using ::testing::ElementsAre;

namespace {

// One bridge call with everything needed to find the Java method, plus the method name and
// arguments as the recorder prints them.
struct BridgeCase {
    const char* name;
    std::function<void()> call;
    const char* classPath;
    const char* signature;
    const char* rendered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BridgeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BridgeCase& c, std::ostream* os) {
    *os << c.name;
}

class BridgeCallsTest : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(BridgeCallsTest, ReachesTheJavaMethodWithItsSignatureAndArguments) {
    auto& java = test::installRecordingJavaBackend();
    GetParam().call();
    // Must stop the test when no call was made, since the first entry is read next.
    ASSERT_EQ(java.calls.size(), 1u);
    EXPECT_EQ(java.calls[0].classPath, GetParam().classPath);
    // JNI looks a method up by name and signature together, so a wrong letter here would fail only
    // at run time on a device.
    EXPECT_EQ(java.calls[0].signature, GetParam().signature);
    EXPECT_EQ(java.calls[0].str(), GetParam().rendered);
}

// JNI signatures: each Ljava/lang/String; is one string parameter, and the closing V is a void
// result.
const char* const S4 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char* const S3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

INSTANTIATE_TEST_SUITE_P(
    Catalogue, BridgeCallsTest,
    ::testing::Values(
        BridgeCase{"alert", [] { Alert::show("msg", nullptr, "はい", "いいえ", nullptr); },
                   "com/qorstudio/mirel/alert/Module", S4, "showAlert(null, \"msg\", \"はい\", \"いいえ\")"},
        BridgeCase{"alertOneButton", [] { Alert::show("壊れ", "", "OK", nullptr, nullptr); },
                   "com/qorstudio/mirel/alert/Module", S4, "showAlert(\"\", \"壊れ\", \"OK\", null)"},
        BridgeCase{"notify", [] { LocalNotification::show(1, "t", 172800L); },
                   "com/qorstudio/mirel/notification/local/Module", "(ILjava/lang/String;I)V",
                   "show(1, \"t\", 172800)"},
        BridgeCase{"cancel", [] { LocalNotification::cancel(1); },
                   "com/qorstudio/mirel/notification/local/Module", "(I)V", "cancel(1)"},
        BridgeCase{"facebook", [] { FacebookModule::postMessage("x", nullptr, nullptr, nullptr); },
                   "com/qorstudio/mirel/social/facebook/Module", S3, "postMessage(\"x\", \"\", \"\")"},
        BridgeCase{"twitter", [] { TwitterModule::postMessage("x", nullptr, "u", "/p.png"); },
                   "com/qorstudio/mirel/social/twitter/Module", S3, "postMessage(\"x\", \"u\", \"/p.png\")"},
        BridgeCase{"lineMessage", [] { LineModule::postMessage("x", nullptr, nullptr); },
                   "com/qorstudio/mirel/social/line/Module", "(Ljava/lang/String;Ljava/lang/String;)V",
                   "postMessage(\"x\", \"\")"},
        BridgeCase{"lineImage", [] { LineModule::postImage("/p.png", nullptr); },
                   "com/qorstudio/mirel/social/line/Module", "(Ljava/lang/String;)V",
                   "postImage(\"/p.png\")"},
        BridgeCase{"gaSetup", [] { GoogleAnalytics::setup("UA-1", 30, 1800); },
                   "com/google/gms/analytics/Module", "(Ljava/lang/String;II)V", "setup(\"UA-1\", 30, 1800)"},
        BridgeCase{"gaScreen", [] { GoogleAnalytics::sendScreen("タイトル"); },
                   "com/google/gms/analytics/Module", "(Ljava/lang/String;)V", "sendScreen(\"タイトル\")"},
        BridgeCase{"gaEvent", [] { GoogleAnalytics::sendEvent("行動", "中断", "", 0); },
                   "com/google/gms/analytics/Module",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                   "sendEvent(\"行動\", \"中断\", \"\", 0)"},
        BridgeCase{"zucks", [] { Zucks::setConversionWithCode("a", "b"); }, "jp/co/zucks/Module",
                   "(Ljava/lang/String;Ljava/lang/String;)V", "setConversion(\"a\", \"b\")"},
        BridgeCase{"model", [] { (void)NativeLauncher::getBuildModel(); }, "com/qorstudio/mirel/AppActivity",
                   "()Ljava/lang/String;", "getDeviceModel()"},
        BridgeCase{"version", [] { (void)NativeLauncher::getOSVersion(); }, "com/qorstudio/mirel/AppActivity",
                   "()Ljava/lang/String;", "getDeviceVersion()"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NativeLauncher, MissingMethodsAnswerEmpty) {
    // Makes the backend behave as if the Java methods did not exist.
    test::installRecordingJavaBackend().provideAllVoid(false);
    EXPECT_EQ(NativeLauncher::getBuildModel(), "");
    // Filled beforehand to show that a failed lookup leaves the caller's list alone and does not
    // clear it.
    std::vector<std::string> list{"kept"};
    NativeLauncher::getFileList(list, "a", "b");
    EXPECT_THAT(list, ElementsAre("kept"));
}

TEST(NativeLauncher, FileListIsAppendedInOrder) {
    auto& java = test::installRecordingJavaBackend();
    java.provide("getFileList", eng::JavaResult{std::vector<std::string>{"x", "y"}});
    std::vector<std::string> list{"a"};
    NativeLauncher::getFileList(list, "/d", ".png");
    // The existing entry stays in front, so a caller wanting only the new files must pass an empty
    // list.
    EXPECT_THAT(list, ElementsAre("a", "x", "y"));
}

TEST(PendingCallbacks, OnlyTheLatestRequestIsAnsweredAndOnlyOnce) {
    test::installRecordingJavaBackend();
    std::vector<std::string> answers;
    Alert::show("first", nullptr, "はい", "いいえ",
                [&](int b) { answers.push_back("first" + std::to_string(b)); });
    Alert::show("second", nullptr, "はい", "いいえ",
                [&](int b) { answers.push_back("second" + std::to_string(b)); });
    // Two requests were made but only one slot exists, so the answer goes to the second with 0 for
    // the negative button. That empties the slot, and the positive click after it reaches nobody.
    Alert::nativeOnClickAlertNegative();
    Alert::nativeOnClickAlertPositive();  // nothing pending any more
    EXPECT_THAT(answers, ElementsAre("second0"));

    FacebookModule::postMessage("p", [&](int ok) { answers.push_back("fb" + std::to_string(ok)); });
    // Facebook keeps its own slot apart from the alert's, and a failure is reported as 0. The list
    // still holds the alert's answer, hence two entries below.
    FacebookModule::nativeOnFailure();
    TwitterModule::nativeOnSuccess();  // no Twitter request: ignored
    EXPECT_THAT(answers, ElementsAre("second0", "fb0"));
}

// The slot has to be emptied before the callback runs. If it were emptied afterwards, the request
// made inside the callback would be lost and isPending would be false after the first click.
TEST(PendingCallbacks, AnAnswerMayStartTheNextRequest) {
    test::installRecordingJavaBackend();
    int calls = 0;
    // Declared as std::function and captured by reference because the lambda passes itself on. It
    // must outlive both requests, which it does as a local of this test.
    std::function<void(int)> again = [&](int) {
        // Only the first call asks again, so the second click ends the chain with calls at 2 and
        // nothing pending.
        if (++calls == 1) Alert::show("again", nullptr, "OK", nullptr, again);
    };
    Alert::show("first", nullptr, "OK", nullptr, again);
    Alert::nativeOnClickAlertPositive();
    EXPECT_TRUE(Alert::isPending());
    Alert::nativeOnClickAlertPositive();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Alert::isPending());
}

TEST(PendingCallbacks, StaysPendingWhenTheJavaClassIsMissing) {
    test::installRecordingJavaBackend().provideAllVoid(false);
    // No button reports -1, so reading 1 afterwards proves that the callback ran.
    int answer = -1;
    Alert::show("m", nullptr, "OK", nullptr, [&](int b) { answer = b; });
    EXPECT_TRUE(Alert::isPending());
    Alert::nativeOnClickAlertPositive();
    EXPECT_EQ(answer, 1);
}

TEST(LN, FollowsTheNotificationSwitchOfTheSave) {
    // The switch is read from the save inside the app object, so the app must exist before the
    // calls and is taken down at the end.
    app::App::Init();
    auto& svd = app::App::m_Instance->m_Svd;
    for (uint8_t on : {1, 0}) {
        // Installed anew for each value, so the calls of the first round do not count in the
        // second.
        auto& java = test::installRecordingJavaBackend();
        svd.m_Data.notifyOn = on;
        LN::show(1, "t", 172800);
        LN::off();
        if (on) {
            EXPECT_THAT(java.callStrings(), ElementsAre("show(1, \"t\", 172800)", "cancel(1)"));
        } else {
            // With the switch off, the show request also arrives as a cancel, so a notification
            // set earlier is removed too; off() cancels in both cases.
            EXPECT_THAT(java.callStrings(), ElementsAre("cancel(1)", "cancel(1)"));
        }
    }
    app::App::Terminate();
}

TEST(LN, WaitTextsAreTheSixAndEachCanBeDrawn) {
    std::set<std::string> seen;
    // The set drops repeats, so its size is the number of different texts drawn. If all six are
    // equally likely, the chance of missing a given one in 400 draws is (5/6)^400, far too small
    // to make the test flaky.
    for (int i = 0; i < 400; ++i) seen.insert(LN::getWaitGirlString());
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen.count("ミレル「がるる…そろそろ人狩り行こうぜー！」"));
    EXPECT_TRUE(seen.count("かくして世のおじさんは皆ミレルの手で――zoz｢勝手に終わらせないで｣"));
}

}  // namespace
