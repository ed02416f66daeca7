package com.revolabinc.goodad;

import mirel.test.Recorder;

public final class Module {
    public static void show() { Recorder.record("goodad.show"); }
}
