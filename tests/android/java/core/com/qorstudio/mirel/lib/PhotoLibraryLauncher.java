package com.qorstudio.mirel.lib;

public final class PhotoLibraryLauncher {
    public static native void onExitPhotoLibrary(String path);
}
