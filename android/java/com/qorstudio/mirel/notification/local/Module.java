package com.qorstudio.mirel.notification.local;

import android.app.AlarmManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;

import com.qorstudio.mirel.AppActivity;

/** Local notifications: an alarm that the receiver turns into a notification. */
public final class Module {
    private Module() {}

    public static void show(int id, String text, int seconds) {
        Context context = AppActivity.instance();
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        alarms.set(AlarmManager.RTC_WAKEUP, System.currentTimeMillis() + seconds * 1000L, intent(context, id, text));
    }

    public static void cancel(int id) {
        Context context = AppActivity.instance();
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        alarms.cancel(intent(context, id, null));
    }

    private static PendingIntent intent(Context context, int id, String text) {
        Intent intent = new Intent(context, Receiver.class);
        intent.putExtra("id", id);
        if (text != null) intent.putExtra("text", text);
        return PendingIntent.getBroadcast(context, id, intent,
                                          PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }
}
