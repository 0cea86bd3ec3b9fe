// Stands in for user32's MessageBoxA as the engine uses it: a modal box with no owner window,
// the error icon and one OK button, shown through SDL.
// Limits: with no display (no X11 or Wayland display, or SDL's offscreen or dummy video
// driver chosen) nothing is shown and the box is not reported as shown; the caller decides
// what to do with the text.
// Configuration: SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY. Dependencies: SDL2.
#pragma once

#include <string>

namespace Talon::Layer::Win32
{

/// The answer of the OK button (IDOK).
constexpr int kMessageBoxOk = 1;
/// The answer when no box could be shown.
constexpr int kMessageBoxFailed = 0;

/// True when a message box can be shown to someone.
bool HasDisplay();

/// Shows the box and returns when it is closed: kMessageBoxOk, or kMessageBoxFailed when it
/// could not be shown.
int ShowErrorMessageBox(const std::string& text, const std::string& caption);

} // namespace Talon::Layer::Win32
