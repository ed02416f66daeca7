#pragma once

// The button sound of the home screens (sound effect 3), when the sound table holds it.
void playTapSound();
