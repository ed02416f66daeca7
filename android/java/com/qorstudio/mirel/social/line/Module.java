package com.qorstudio.mirel.social.line;

import com.qorstudio.mirel.AppActivity;

/** Posts through the system share sheet; the result goes back on the GL thread. */
public final class Module {
    private Module() {}

    public static void postMessage(String text, String link) {
        AppActivity.instance().share("line", text, link, "", Module::answer);
    }

    public static void postImage(String imagePath) {
        AppActivity.instance().share("line", "", "", imagePath, Module::answer);
    }

    private static void answer(boolean ok) {
        if (ok) nativeOnSuccess(); else nativeOnFailure();
    }

    public static native void nativeOnSuccess();
    public static native void nativeOnFailure();
}
