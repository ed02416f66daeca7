package com.qorstudio.mirel.notification.local;

import mirel.test.Recorder;

public final class Module {
    public static void show(int id, String text, int seconds) { Recorder.record("notification.show", id, text, seconds); }
    public static void cancel(int id) { Recorder.record("notification.cancel", id); }
}
