package com.qorstudio.mirel;

import java.util.concurrent.ConcurrentLinkedQueue;

/** Answers for the native side wait here until the rendering thread runs them. */
public final class GLThread {
    private static final ConcurrentLinkedQueue<Runnable> sTasks = new ConcurrentLinkedQueue<>();

    private GLThread() {}

    public static void post(Runnable task) { sTasks.add(task); }

    /** Called by the engine's renderer once per frame, on the rendering thread. */
    public static void drain() {
        for (Runnable task; (task = sTasks.poll()) != null; ) task.run();
    }
}
