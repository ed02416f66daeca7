package com.qorstudio.mirel.lib;

/** Picture picker result; no screen of the game asks for one. */
public final class PhotoLibraryLauncher {
    private PhotoLibraryLauncher() {}

    public static native void onExitPhotoLibrary(String path);
}
