// The user32 message box and message box kit stand-ins over SDL2; MessageBox.h gives their limits.
#include "layer/win32/MessageBox.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Always at least one text: an empty field is one button without a caption.
std::vector<std::string> SplitButtonTexts(const std::string& customButtons)
{
    std::vector<std::string> texts;
    size_t start = 0;
    for (size_t end = customButtons.find('\n'); end != std::string::npos;
         end = customButtons.find('\n', start))
    {
        texts.push_back(customButtons.substr(start, end - start));
        start = end + 1;
    }
    texts.push_back(customButtons.substr(start));
    return texts;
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

int GetDefaultCustomButtonAnswer(unsigned style)
{
    const auto number =
        static_cast<int>((style & kMessageBoxDefaultButtonMask) >> kMessageBoxDefaultButtonShift);
    return kMessageBoxFirstCustomButton + number;
}

int ShowCustomMessageBox(WindowHandle owner, const std::string& message, const std::string& title,
                         unsigned style, const CustomMessageBoxParams& params)
{
    if (!HasDisplay())
        return kMessageBoxFailed;

    const std::vector<std::string> texts = SplitButtonTexts(params.customButtons);
    const int defaultAnswer = GetDefaultCustomButtonAnswer(style);
    std::vector<SDL_MessageBoxButtonData> buttons(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        buttons[i].buttonid = kMessageBoxFirstCustomButton + static_cast<int>(i);
        buttons[i].text = texts[i].c_str();
        buttons[i].flags = buttons[i].buttonid == defaultAnswer ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    }

    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = ToSdlWindow(owner);
    data.title = title.c_str();
    data.message = message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();

    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return kMessageBoxFailed;
    return pressed >= 0 ? pressed : kMessageBoxCancel;
}

} // namespace Talon::Layer::Win32
