// Stands in for user32's MessageBoxA as the engine uses it (a modal box with no owner window,
// the error icon and one OK button) and for the message box kit of the alert dialogs (a box
// with up to three buttons whose texts the caller gives), both shown through SDL.
// Limits: with no display (no X11 or Wayland display, or SDL's offscreen or dummy video
// driver chosen) nothing is shown and the box is not reported as shown; the caller decides
// what to do with the text and which answer to take. The kit's option flags are accepted but
// SDL draws its box the same whatever they say; the box has no icon.
// Configuration: SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY. Dependencies: SDL2.
#pragma once

#include "layer/win32/Window.h"

#include <cstddef>
#include <string>

namespace Talon::Layer::Win32
{

/// The answer of the OK button (IDOK).
constexpr int kMessageBoxOk = 1;
/// The answer of a box closed without pressing any of its buttons (IDCANCEL).
constexpr int kMessageBoxCancel = 2;
/// The answer when no box could be shown.
constexpr int kMessageBoxFailed = 0;

/// The answer of the first custom button; each further button answers one more.
constexpr int kMessageBoxFirstCustomButton = 23;
/// The style bits that name the default button, as MB_DEFBUTTON1 to MB_DEFBUTTON3 set them: the
/// button's number (0 for the first) shifted into place.
constexpr unsigned kMessageBoxDefaultButtonMask = 0x00000F00u;
constexpr unsigned kMessageBoxDefaultButtonShift = 8;
/// Room of the kit's custom-button field in characters, its terminator included.
constexpr size_t kMessageBoxCustomButtonsCapacity = 260;

/// What the alert dialogs pass to the kit besides the texts and the style.
struct CustomMessageBoxParams
{
    /// The kit's option flags.
    unsigned options = 0;
    /// The button texts in the order they are shown, separated by "\n".
    std::string customButtons;
};

/// True when a message box can be shown to someone.
bool HasDisplay();

/// Shows the box and returns when it is closed: kMessageBoxOk, or kMessageBoxFailed when it
/// could not be shown.
int ShowErrorMessageBox(const std::string& text, const std::string& caption);

/// The answer the style's default button gives.
int GetDefaultCustomButtonAnswer(unsigned style);

/// Shows a box over the owner (none when null) with the custom buttons from left to right, the
/// style's default button answering the Enter key, and returns when it is closed: the pressed
/// button's answer (kMessageBoxFirstCustomButton for the first), kMessageBoxCancel when the box
/// was closed without one, kMessageBoxFailed when it could not be shown.
int ShowCustomMessageBox(WindowHandle owner, const std::string& message, const std::string& title,
                         unsigned style, const CustomMessageBoxParams& params);

} // namespace Talon::Layer::Win32
