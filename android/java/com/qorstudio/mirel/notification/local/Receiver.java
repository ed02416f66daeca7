package com.qorstudio.mirel.notification.local;

import android.app.Notification;
import android.app.NotificationManager;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

/** Shows the notification when its alarm fires. */
public final class Receiver extends BroadcastReceiver {
    @Override
    public void onReceive(Context context, Intent intent) {
        int id = intent.getIntExtra("id", 0);
        Notification notification = new Notification.Builder(context, "mirel")
            .setContentTitle("ミレル")
            .setContentText(intent.getStringExtra("text"))
            .setSmallIcon(context.getApplicationInfo().icon)
            .setAutoCancel(true)
            .build();
        NotificationManager manager = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        manager.notify(id, notification);
    }
}
