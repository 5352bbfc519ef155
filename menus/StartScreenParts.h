// What the start screens share: the object whose Sprite covers the window,
// their time on screen, the title music and their skip inputs.
//
// The screens run one way: the logo (LogoScreen.h) leads to the splash
// (SplashScreen.h) or the title (TitleScreen.h), the splash to the title, the
// title to the game; each screen's header sees only those after it.
#pragma once

class GameObject;

// Logo and splash each stay this long unless skipped.
constexpr float ScreenSeconds = 1.5f;
constexpr int TitleMusicId = 0;

// A new object whose Sprite covers the window.
GameObject* CreateScreenObject(const char* image);

// Whether a screen skip or accept key is held: 'a', "enter", "space" (and
// "esc" for the logo and splash).
bool ScreenAcceptKeyHeld();
// The logo's and splash's skip: pad 0's A or Start held, an accept key or
// "esc" held, or a new left or right click.
bool ScreenSkipInput();
