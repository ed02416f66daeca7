package mirel.test;

import java.util.ArrayList;
import java.util.List;

/** What the Java doubles were called with, in order. */
public final class Recorder {
    public static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    public static void record(String call, Object... args) {
        StringBuilder line = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i] == null ? "null" : args[i] instanceof String ? "\"" + args[i] + "\"" : args[i]);
        }
        calls.add(line.append(')').toString());
    }
}
