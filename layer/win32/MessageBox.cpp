// The user32 message box stand-in over SDL2; MessageBox.h gives its limits.
#include "layer/win32/MessageBox.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace Talon::Layer::Win32
{

namespace
{

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

bool IsHeadlessDriver(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

bool HasDisplay()
{
    // SDL falls back to X11 for a message box even when told to draw nowhere, which would
    // block a headless run on a box nobody sees.
    if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) || IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

int ShowErrorMessageBox(const std::string& text, const std::string& caption)
{
    if (!HasDisplay())
        return kMessageBoxFailed;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
        return kMessageBoxFailed;
    return kMessageBoxOk;
}

} // namespace Talon::Layer::Win32
