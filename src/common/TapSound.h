#pragma once

// The button sound (sound effect 3), when the sound table holds it.
void playTapSound();
