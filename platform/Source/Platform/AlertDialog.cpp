#include "platform/Source/Platform/AlertDialog.h"

#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Platform/AlertDialogImpl.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>

namespace Talon
{

namespace
{

// The layout Util::ShowAlert asks for; on this platform only layout 2 (reversed) changes a box.
constexpr int kShowAlertButtonLayout = 1;

std::optional<std::string> OptionalText(const char* value)
{
    if (value == nullptr)
        return std::nullopt;
    return value;
}

const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace

bool AlertButton::IsValid(Type index)
{
    return static_cast<unsigned>(index) <= 2;
}

void BaseAlertDialog::SetTitle(const char* title)
{
    m_title = OptionalText(title);
}

void BaseAlertDialog::SetMessage(const char* message)
{
    m_message = OptionalText(message);
}

void BaseAlertDialog::SetButton(AlertButton::Type index, const char* text)
{
    if (!AlertButton::IsValid(index))
        return;
    m_buttons[index] = OptionalText(text);
}

const char* BaseAlertDialog::GetTitle() const
{
    return TextOrNull(m_title);
}

const char* BaseAlertDialog::GetMessage() const
{
    return TextOrNull(m_message);
}

const char* BaseAlertDialog::GetButton(AlertButton::Type index) const
{
    if (!AlertButton::IsValid(index))
        return nullptr;
    return TextOrNull(m_buttons[index]);
}

int BaseAlertDialog::GetButtonCount() const
{
    return static_cast<int>(
        std::ranges::count_if(m_buttons, [](const auto& button) { return button.has_value(); }));
}

bool BaseAlertDialog::SetCancelButton(AlertButton::Type index)
{
    if (AlertButton::IsValid(index))
    {
        m_cancelButton = index;
        return true;
    }
    if (index == AlertButton::None)
        m_cancelButton = AlertButton::None;
    return false;
}

bool BaseAlertDialog::Show()
{
    AlertButtonList buttons;
    for (int i = 0; i < 3; ++i)
    {
        if (m_buttons[i])
            buttons.emplace_back(*m_buttons[i], static_cast<AlertButton::Type>(i));
    }
    if (buttons.empty())
        return false;
    return DoShow(GetTitle(), GetMessage(), buttons);
}

void BaseAlertDialog::Dismiss()
{
    const bool usable = AlertButton::IsValid(m_cancelButton) && m_cancelButton < GetButtonCount();
    DoDismiss(usable ? m_cancelButton : AlertButton::None);
}

void BaseAlertDialog::InvokeCallback(AlertButton::Type index)
{
    if (!AlertButton::IsValid(index))
    {
        TL_LOG_ERROR(0, "AlertDialog: Invalid button index.");
        return;
    }
    // A copy, so that a callback which replaces or clears itself keeps running on its own state.
    const AlertDialogCallback callback = m_callback;
    if (callback)
        callback(GetSelf(), index);
}

std::shared_ptr<IAlertDialog> AlertDialog::Create()
{
    if (IHost* host = HostInterface::GetHost())
    {
        if (std::shared_ptr<IAlertDialog> dialog = host->CreateAlertDialog())
            return dialog;
    }
    return AlertDialogImpl::Create();
}

namespace Util
{

bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, int buttonCount,
               const char* const* buttonTexts)
{
    IHost* host = HostInterface::GetHost();
    if (host == nullptr)
        return false;
    if (host->ShowAlert(callback, title, message, buttonCount, buttonTexts))
        return true;

    const std::shared_ptr<IAlertDialog> dialog = AlertDialog::Create();
    if (!dialog)
        return false;
    if (title != nullptr)
        dialog->SetTitle(title);
    if (message != nullptr)
        dialog->SetMessage(message);
    for (int i = 0; i < buttonCount; ++i)
        dialog->SetButton(static_cast<AlertButton::Type>(i), buttonTexts[i]);
    dialog->SetButtonLayout(kShowAlertButtonLayout);
    if (callback)
    {
        dialog->SetCallback([callback](const std::shared_ptr<IAlertDialog>&, AlertButton::Type index)
                            { callback(static_cast<int>(index)); });
    }
    return dialog->Show();
}

bool ShowAlert(const char* title, const char* message, int buttonCount, const char* const* buttonTexts)
{
    return ShowAlert(ShowAlertCallback(), title, message, buttonCount, buttonTexts);
}

bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, const char* button1)
{
    const char* const texts[] = {button1};
    return ShowAlert(callback, title, message, 1, texts);
}

bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, const char* button1,
               const char* button2)
{
    const char* const texts[] = {button1, button2};
    return ShowAlert(callback, title, message, 2, texts);
}

bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, const char* button1,
               const char* button2, const char* button3)
{
    const char* const texts[] = {button1, button2, button3};
    return ShowAlert(callback, title, message, 3, texts);
}

bool ShowAlert(const char* title, const char* message, const char* button1)
{
    return ShowAlert(ShowAlertCallback(), title, message, button1);
}

bool ShowAlert(const char* title, const char* message, const char* button1, const char* button2)
{
    return ShowAlert(ShowAlertCallback(), title, message, button1, button2);
}

bool ShowAlert(const char* title, const char* message, const char* button1, const char* button2,
               const char* button3)
{
    return ShowAlert(ShowAlertCallback(), title, message, button1, button2, button3);
}

} // namespace Util

} // namespace Talon
