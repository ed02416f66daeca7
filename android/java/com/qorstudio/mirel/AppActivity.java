package com.qorstudio.mirel;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;

import java.io.File;
import java.util.function.Consumer;

/** The activity: device facts for the native side and the share sheet for the social modules. */
public class AppActivity extends Activity {
    private static AppActivity sInstance;
    private Consumer<Boolean> mShareResult;

    public static AppActivity instance() { return sInstance; }

    @Override
    protected void onCreate(android.os.Bundle state) {
        super.onCreate(state);
        sInstance = this;
        System.loadLibrary("mirel_jni");
    }

    /** Runs on the engine's rendering thread; the engine's view supplies it. */
    public void runOnGLThread(Runnable task) { GLThread.post(task); }

    public static String getDeviceModel() { return Build.MODEL; }
    public static String getDeviceVersion() { return Build.VERSION.RELEASE; }
    public static String getExternal() {
        File dir = Environment.getExternalStorageDirectory();
        return dir != null ? dir.getAbsolutePath() : "";
    }

    public static String[] getFileList(String dir, String suffix) {
        String[] names = new File(dir).list((d, name) -> name.endsWith(suffix));
        return names != null ? names : new String[0];
    }

    public static void openSocialDialog(int media, String text1, String text2) {
        sInstance.share("media" + media, text1, text2, "", ok -> {});
    }

    public static void setLocalNotification(int id, String title, String text, int delay, int repeat) {
        com.qorstudio.mirel.notification.local.Module.show(id, text, delay);
    }

    public static void cancelLocalNotification(int id) {
        com.qorstudio.mirel.notification.local.Module.cancel(id);
    }

    /** Opens the share sheet; the result is delivered on the rendering thread. */
    public void share(String target, String text, String link, String imagePath, Consumer<Boolean> result) {
        final String body = text != null ? text : "";
        final String url = link != null ? link : "";
        final String image = imagePath != null ? imagePath : "";
        mShareResult = result;
        runOnUiThread(() -> {
            Intent intent = new Intent(Intent.ACTION_SEND);
            intent.putExtra(Intent.EXTRA_TEXT, url.isEmpty() ? body : body + " " + url);
            if (!image.isEmpty()) {
                intent.setType("image/png");
                intent.putExtra(Intent.EXTRA_STREAM, Uri.fromFile(new File(image)));
            } else {
                intent.setType("text/plain");
            }
            startActivityForResult(Intent.createChooser(intent, target), 1);
        });
    }

    @Override
    protected void onActivityResult(int request, int resultCode, Intent data) {
        final Consumer<Boolean> result = mShareResult;
        mShareResult = null;
        if (result != null) runOnGLThread(() -> result.accept(resultCode == RESULT_OK));
    }
}
