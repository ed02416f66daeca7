package com.qorstudio.mirel.social.twitter;

import mirel.test.Recorder;

public final class Module {
    public static void postMessage(String text, String link, String imagePath) {
        Recorder.record("twitter.postMessage", text, link, imagePath);
    }

    public static native void nativeOnSuccess();
    public static native void nativeOnFailure();
}
