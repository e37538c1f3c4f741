#pragma once
// The screen size that placements given as fractions of the screen ("auto_x", "auto_y") and
// window placement read: the design size until the game's configuration copies the window's
// size into it when it sets the display mode.

extern int gScreenWidth;
extern int gScreenHeight;
