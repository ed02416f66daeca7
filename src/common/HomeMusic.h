#pragma once

// Starts the home music, fading out whatever played before over 30 frames.
void playHomeBGM();
