package com.qorstudio.mirel.social.facebook;

import com.qorstudio.mirel.AppActivity;

/** Posts through the system share sheet; the result goes back on the GL thread. */
public final class Module {
    private Module() {}

    public static void postMessage(String text, String link, String imagePath) {
        AppActivity.instance().share("facebook", text, link, imagePath, ok -> {
            if (ok) nativeOnSuccess(); else nativeOnFailure();
        });
    }

    public static native void nativeOnSuccess();
    public static native void nativeOnFailure();
}
