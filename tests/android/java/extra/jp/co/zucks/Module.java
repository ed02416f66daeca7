package jp.co.zucks;

import mirel.test.Recorder;

public final class Module {
    public static void setConversion(String a, String b) { Recorder.record("zucks.setConversion", a, b); }
}
