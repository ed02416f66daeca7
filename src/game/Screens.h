#pragma once

namespace mirel::game {

// Enters every scene in the app's factory and every home screen under its tag. The layers
// below know no screen: this is where they meet, once at launch (again is harmless).
void registerScreens();

}  // namespace mirel::game
