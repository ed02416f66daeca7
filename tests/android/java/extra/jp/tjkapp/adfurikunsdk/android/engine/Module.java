package jp.tjkapp.adfurikunsdk.android.engine;

import mirel.test.Recorder;

public final class Module {
    public static void registerSpotInterstitial(String spot, int a, int b, int c) {
        Recorder.record("adfurikun.registerSpotInterstitial", spot, a, b, c);
    }
    public static void registerSpotWall(String spot) { Recorder.record("adfurikun.registerSpotWall", spot); }
    public static void show(String spot, int inline, int x, int y, int w, int h, float adjust) {
        Recorder.record("adfurikun.show", spot, inline, x, y, w, h, adjust);
    }
    public static void setVisibility(int inline, boolean visible) {
        Recorder.record("adfurikun.setVisibility", inline, visible);
    }
    public static void showInterstitial(String spot) { Recorder.record("adfurikun.showInterstitial", spot); }
    public static void showWall(String spot) { Recorder.record("adfurikun.showWall", spot); }
    public static void showMovieReward(String spot) { Recorder.record("adfurikun.showMovieReward", spot); }
    public static void onPause() { Recorder.record("adfurikun.onPause"); }
    public static void onResume() { Recorder.record("adfurikun.onResume"); }
    public static void onFinalize() { Recorder.record("adfurikun.onFinalize"); }
    public static float getDeviceDensity() {
        Recorder.record("adfurikun.getDeviceDensity");
        return 2.0f;
    }

    public static native void onAdReadyCompleted(String spot);
    public static native void onAdShowCompleted(String spot);
    public static native void onAdCliclkCompleted(String spot);
    public static native void onAdCloseCompleted(String spot);
    public static native void onFailed(String spot, String reason);
    public static native void nativeOnMovieRewardFailedPlaying(String spot);
    public static native void nativeOnMovieRewardStartPlaying(String spot);
    public static native void nativeOnMovieRewardFinishedPlaying(String spot);
}
