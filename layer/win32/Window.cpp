// The user32 window stand-ins over SDL2; Window.h gives their limits.
#include "layer/win32/Window.h"

#include <SDL.h>

namespace Talon::Layer::Win32
{

WindowHandle ToWindowHandle(SDL_Window* window)
{
    return reinterpret_cast<WindowHandle>(window);
}

SDL_Window* ToSdlWindow(WindowHandle window)
{
    return reinterpret_cast<SDL_Window*>(window);
}

bool PostCloseRequest(WindowHandle window)
{
    SDL_Window* sdlWindow = ToSdlWindow(window);
    if (sdlWindow == nullptr)
        return false;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(sdlWindow);
    event.window.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&event) == 1;
}

void MinimizeWindow(WindowHandle window)
{
    SDL_Window* sdlWindow = ToSdlWindow(window);
    if (sdlWindow != nullptr)
        SDL_MinimizeWindow(sdlWindow);
}

WindowStyle GetWindowStyle(WindowHandle window)
{
    WindowStyle style;
    SDL_Window* sdlWindow = ToSdlWindow(window);
    if (sdlWindow == nullptr)
        return style;
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
    if ((flags & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) != 0)
        return style;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // Only the window manager knows its frame; a driver that cannot ask it reports none.
    if (SDL_GetWindowBordersSize(sdlWindow, &top, &left, &bottom, &right) != 0)
        return style;
    style.frameLeft = left;
    style.frameTop = top;
    style.frameRight = right;
    style.frameBottom = bottom;
    return style;
}

void AdjustWindowRect(Rect& r_rect, const WindowStyle& style)
{
    r_rect.left -= style.frameLeft;
    r_rect.top -= style.frameTop;
    r_rect.right += style.frameRight;
    r_rect.bottom += style.frameBottom;
}

bool GetWorkArea(Rect& r_area)
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return false;
    r_area.left = bounds.x;
    r_area.top = bounds.y;
    r_area.right = bounds.x + bounds.w;
    r_area.bottom = bounds.y + bounds.h;
    return true;
}

int GetScreenWidth()
{
    SDL_Rect bounds{};
    return SDL_GetDisplayBounds(0, &bounds) == 0 ? bounds.w : 0;
}

int GetScreenHeight()
{
    SDL_Rect bounds{};
    return SDL_GetDisplayBounds(0, &bounds) == 0 ? bounds.h : 0;
}

} // namespace Talon::Layer::Win32
