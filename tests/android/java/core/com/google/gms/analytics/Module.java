package com.google.gms.analytics;

import mirel.test.Recorder;

public final class Module {
    public static void setup(String trackingId, int a, int b) { Recorder.record("analytics.setup", trackingId, a, b); }
    public static void sendScreen(String name) { Recorder.record("analytics.sendScreen", name); }
    public static void sendEvent(String category, String action, String label, int value) {
        Recorder.record("analytics.sendEvent", category, action, label, value);
    }
}
