package com.qorstudio.mirel.lib;

public final class CameraLauncher {
    public static native void onExitCamera(String path);
}
