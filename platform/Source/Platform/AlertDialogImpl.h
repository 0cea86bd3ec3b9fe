#pragma once

#include "layer/win32/MessageBox.h"
#include "platform/Source/Platform/AlertDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace Talon
{

namespace Win32
{

/// Base of the platform's own alert dialogs.
class AlertDialog : public BaseAlertDialog
{
};

} // namespace Win32

/// Shows its box one pass of the message loop later, on the game thread, through the dispatch
/// queue; the box blocks the game thread until it is closed, then the callback runs. With no
/// display the default button (the last one shown) answers and the alert is logged.
class AlertDialogImpl final : public Win32::AlertDialog
{
public:
    /// Shows a box and returns the kit's answer, or Layer::Win32::kMessageBoxFailed.
    using MessageBoxFunc = std::function<int(Layer::Win32::WindowHandle owner, const std::string& message,
                                             const std::string& title, unsigned style,
                                             const Layer::Win32::CustomMessageBoxParams& params)>;

    /// A dialog whose boxes the function shows (the platform's message box unless told).
    static std::shared_ptr<IAlertDialog>
    Create(MessageBoxFunc showMessageBox = &Layer::Win32::ShowCustomMessageBox);

protected:
    bool DoShow(const char* title, const char* message, const AlertButtonList& buttons) override;
    /// A shown box cannot be closed from outside: nothing happens.
    void DoDismiss(AlertButton::Type) override {}

private:
    explicit AlertDialogImpl(MessageBoxFunc showMessageBox) : m_showMessageBox(std::move(showMessageBox)) {}

    /// Runs on the game thread.
    void ShowBox(const std::string& title, const std::string& message, AlertButtonList buttons);

    MessageBoxFunc m_showMessageBox;
};

} // namespace Talon
