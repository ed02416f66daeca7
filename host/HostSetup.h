#pragma once

#include "HostOptions.h"

#include "engine/base/Types.h"
#include "engine/scene/Application.h"

namespace host {

// The resource root (the first place in the search order that holds the master data) and the
// writable directory, as both host modes need them, clearing the directory of temporary files
// that killed runs left. False, logged, when no resource root is found (naming every place
// tried), the data directory cannot be made, or another game runs on it.
bool setUpFiles(const HostOptions& options);

// The application's trips to the background and back, as a phone's engine makes them:
// the sound pauses with the app.
void sendToBackground(eng::Application& app);
void bringToForeground(eng::Application& app);

// Closes what outlives the application: the key-value store, the HTTP worker, the audio
// device. Called once the application is gone.
void shutDownServices();

// The phone screen the game runs on: --size, else `fallback`.
[[nodiscard]] eng::Size screenSize(const HostOptions& options, eng::Size fallback);

}  // namespace host
