package com.qorstudio.mirel;

import mirel.test.Recorder;

// No getExternal: the native side must answer an empty string for a missing method.
public class AppActivity {
    public static String getDeviceModel() { Recorder.record("activity.getDeviceModel"); return "Nexus 7"; }
    public static String getDeviceVersion() { Recorder.record("activity.getDeviceVersion"); return "14"; }
    public static String[] getFileList(String a, String b) {
        Recorder.record("activity.getFileList", a, b);
        return new String[] {"a.png", "b.png"};
    }
    public static void openSocialDialog(int media, String a, String b) { Recorder.record("activity.openSocialDialog", media, a, b); }
    public static void setLocalNotification(int id, String a, String b, int c, int d) {
        Recorder.record("activity.setLocalNotification", id, a, b, c, d);
    }
    public static void cancelLocalNotification(int id) { Recorder.record("activity.cancelLocalNotification", id); }
}
