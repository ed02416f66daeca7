package com.qorstudio.mirel.social.line;

import mirel.test.Recorder;

public final class Module {
    public static void postMessage(String text, String link) { Recorder.record("line.postMessage", text, link); }
    public static void postImage(String imagePath) { Recorder.record("line.postImage", imagePath); }

    public static native void nativeOnSuccess();
    public static native void nativeOnFailure();
}
