package com.qorstudio.mirel.lib;

/** Picture picker result; no screen of the game asks for one. */
public final class CameraLauncher {
    private CameraLauncher() {}

    public static native void onExitCamera(String path);
}
