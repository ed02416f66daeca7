package com.qorstudio.mirel.social.facebook;

import mirel.test.Recorder;

public final class Module {
    public static void postMessage(String text, String link, String imagePath) {
        Recorder.record("facebook.postMessage", text, link, imagePath);
    }

    public static native void nativeOnSuccess();
    public static native void nativeOnFailure();
}
