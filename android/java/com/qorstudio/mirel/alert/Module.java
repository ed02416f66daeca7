package com.qorstudio.mirel.alert;

import android.app.AlertDialog;

import com.qorstudio.mirel.AppActivity;

/** System dialog for the native side; the answer goes back on the GL thread. */
public final class Module {
    private Module() {}

    public static void showAlert(final String title, final String message, final String positive,
                                 final String negative) {
        final AppActivity activity = AppActivity.instance();
        activity.runOnUiThread(() -> {
            AlertDialog.Builder builder = new AlertDialog.Builder(activity)
                .setTitle(title)
                .setMessage(message)
                .setCancelable(false)
                .setPositiveButton(positive, (d, w) -> activity.runOnGLThread(Module::nativeOnClickAlertPositive));
            if (negative != null) {
                builder.setNegativeButton(negative,
                                          (d, w) -> activity.runOnGLThread(Module::nativeOnClickAlertNegative));
            }
            builder.show();
        });
    }

    public static native void nativeOnClickAlertPositive();
    public static native void nativeOnClickAlertNegative();
}
