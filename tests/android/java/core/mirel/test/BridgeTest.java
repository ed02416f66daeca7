package mirel.test;

import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's Java bridge through a real JVM: every call must reach the doubles with
 * its exact signature and arguments, and every native entry point must answer the right
 * pending callback. Run with "full" (all doubles present) or "bare" (no activity and no
 * conversion module, so those lookups fail and must be answered as not found).
 */
public final class BridgeTest {
    static native void launchCalls();
    static native void notificationAndAnalytics();
    static native void alerts();
    static native void posts();
    static native String deviceFacts();
    static native void activityCalls();
    static native void armPickers();
    static native void adCalls();
    static native String answers();

    private static int passed;
    private static int failed;

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    // The ad SDK's answers, through its plug-in class where it is present.
    private static void adAnswer(String method, String... args) {
        try {
            Class<?>[] types = new Class<?>[args.length];
            Arrays.fill(types, String.class);
            Class.forName("jp.tjkapp.adfurikunsdk.android.engine.Module").getMethod(method, types)
                .invoke(null, (Object[]) args);
        } catch (ReflectiveOperationException e) {
            check(false, "ad answer " + method + ": " + e);
        }
    }

    private static void expectCalls(String what, String... expected) {
        List<String> want = Arrays.asList(expected);
        check(Recorder.calls.equals(want), what + "\n  want " + want + "\n  got  " + Recorder.calls);
        Recorder.calls.clear();
    }

    public static void main(String[] args) {
        boolean full = args.length > 0 && args[0].equals("full");
        System.loadLibrary("mirel_jni_test");

        launchCalls();
        if (full) {
            expectCalls("launch calls",
                        "zucks.setConversion(\"3f9c2a71d04e4b8a9e61c5b27d8f0a13\", \"b84e0d6a2c1f47e59a3d6e02f7c91b45\")",
                        "notification.cancel(1)",
                        "analytics.setup(\"UA-15082701-1\", 30, 1800)");
        } else {
            expectCalls("launch calls without the conversion module", "notification.cancel(1)",
                        "analytics.setup(\"UA-15082701-1\", 30, 1800)");
        }

        notificationAndAnalytics();
        expectCalls("notification and analytics",
                    "notification.show(1, \"ミレル｢I'm hungry｣zoz｢発音良いわね｣\", 172800)",
                    "analytics.sendScreen(\"タイトル\")",
                    "analytics.sendEvent(\"行動\", \"起動\", \"2026/12/22(3回目)\", 3)",
                    "analytics.sendEvent(\"行動\", \"中断\", \"\", 0)");

        // Two alerts before an answer: only the second callback runs, once.
        alerts();
        expectCalls("alerts",
                    "alert.showAlert(null, \"ゲームを終了しますか？\", \"はい\", \"いいえ\")",
                    "alert.showAlert(\"\", \"セーブデータが壊れています\", \"OK\", null)");
        com.qorstudio.mirel.alert.Module.nativeOnClickAlertPositive();
        com.qorstudio.mirel.alert.Module.nativeOnClickAlertNegative();
        check(answers().equals("second=1"), "only the second alert answered, once");

        posts();
        expectCalls("posts",
                    "facebook.postMessage(\"ミレルなう\", \"https://example.com/m\", \"/tmp/screenshot.png\")",
                    "twitter.postMessage(\"ミレルなう\", \"\", \"\")",
                    "line.postMessage(\"ミレルなう\", \"\")",
                    "line.postImage(\"/tmp/screenshot.png\")");
        com.qorstudio.mirel.social.facebook.Module.nativeOnFailure();
        com.qorstudio.mirel.social.twitter.Module.nativeOnSuccess();
        com.qorstudio.mirel.social.twitter.Module.nativeOnSuccess();
        com.qorstudio.mirel.social.line.Module.nativeOnSuccess();
        check(answers().equals("facebook=0,twitter=1,lineImage=1"),
              "social answers reach their pending callbacks once; the LINE image replaced the LINE message");

        String facts = deviceFacts();
        if (full) {
            check(facts.equals("Nexus 7|14||a.png,b.png"), "device facts (missing getExternal is empty): " + facts);
            expectCalls("device fact calls", "activity.getDeviceModel()", "activity.getDeviceVersion()",
                        "activity.getFileList(\"/sdcard\", \".png\")");
        } else {
            check(facts.equals("|||"), "device facts without an activity are empty: " + facts);
            expectCalls("no activity calls");
        }

        activityCalls();
        if (full) {
            expectCalls("activity services", "activity.openSocialDialog(2, \"ミレル\", \"https://example.com/m\")",
                        "activity.setLocalNotification(3, \"タイトル\", \"本文\", 60, 0)",
                        "activity.cancelLocalNotification(3)");
        } else {
            expectCalls("no activity services");
        }

        armPickers();
        com.qorstudio.mirel.lib.CameraLauncher.onExitCamera("/tmp/p.jpg");
        com.qorstudio.mirel.lib.CameraLauncher.onExitCamera("/tmp/q.jpg");
        com.qorstudio.mirel.lib.PhotoLibraryLauncher.onExitPhotoLibrary("/tmp/r.jpg");
        check(answers().equals("camera=/tmp/p.jpg,library=/tmp/r.jpg"), "pickers answer once, then their slot is empty");

        adCalls();
        if (full) {
            String inter = "\"5a3e9c1d7b20f4e86a91c3d5\"";
            String wall = "\"c81f2a6e09d4b37e5f1a8c62\"";
            expectCalls("advertising",
                        "adfurikun.registerSpotInterstitial(" + inter + ", 10, 1, 0)",
                        "adfurikun.registerSpotWall(" + wall + ")",
                        "adfurikun.getDeviceDensity()",
                        "adfurikun.show(\"0e7d4b92a6c15f38d2e9b401\", 0, 0, 0, 360, 56, 1.125)",
                        "adfurikun.show(\"9b26f0c3e8a14d75b3c60e1f\", 1, 0, 0, 0, 0, 1.125)",
                        "adfurikun.show(\"\", 0, 0, 583, 360, 56, 1.125)",
                        "adfurikun.show(\"\", 1, 4, 4, 0, 0, 1.125)",
                        "adfurikun.showInterstitial(" + inter + ")",
                        "adfurikun.showWall(" + wall + ")",
                        "adfurikun.showMovieReward(\"47ad1e85c2f39b06e4d7a2c9\")",
                        "goodad.show()",
                        "adfurikun.setVisibility(0, false)",
                        "adfurikun.onPause()", "adfurikun.onResume()", "adfurikun.onFinalize()");
            adAnswer("onAdReadyCompleted", "5a3e9c1d7b20f4e86a91c3d5");
            adAnswer("onAdShowCompleted", "5a3e9c1d7b20f4e86a91c3d5");
            adAnswer("onAdCliclkCompleted", "5a3e9c1d7b20f4e86a91c3d5");
            adAnswer("onAdCloseCompleted", "5a3e9c1d7b20f4e86a91c3d5");
            adAnswer("onFailed", "5a3e9c1d7b20f4e86a91c3d5", "AD_NOT_READY");
            adAnswer("nativeOnMovieRewardStartPlaying", "47ad1e85c2f39b06e4d7a2c9");
            adAnswer("nativeOnMovieRewardFinishedPlaying", "47ad1e85c2f39b06e4d7a2c9");
            adAnswer("nativeOnMovieRewardFailedPlaying", "47ad1e85c2f39b06e4d7a2c9");
            String heard = answers();
            check(heard.equals("spot0,spot2,spot3,spot4,spot1:AD_NOT_READY,spot4,reward=1,reward=2"),
                  "ad answers become notifications and reward results, the late failure unheard: " + heard);
        } else {
            expectCalls("no advertising without the SDK");
            check(answers().isEmpty(), "no ad answers without the SDK");
        }

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
