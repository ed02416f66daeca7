package com.qorstudio.mirel.alert;

import mirel.test.Recorder;

public final class Module {
    public static void showAlert(String title, String message, String positive, String negative) {
        Recorder.record("alert.showAlert", title, message, positive, negative);
    }

    public static native void nativeOnClickAlertPositive();
    public static native void nativeOnClickAlertNegative();
}
