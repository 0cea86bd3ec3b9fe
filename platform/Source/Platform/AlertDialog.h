#pragma once

#include "platform/Source/Host/Host.h"
#include "platform/Source/Utilities/NonCopyable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{

namespace AlertButton
{

/// The index of a button: 0, 1 or 2. Other values (None among them) name no button.
enum Type : int
{
    None = -1,
    First = 0,
    Second = 1,
    Third = 2,
};

/// 0, 1 or 2.
bool IsValid(Type index);

} // namespace AlertButton

class IAlertDialog;

/// Called with the dialog and the index of the button the player pressed.
using AlertDialogCallback = std::function<void(const std::shared_ptr<IAlertDialog>&, AlertButton::Type)>;
/// The set buttons in index order: each text with its index.
using AlertButtonList = std::vector<std::pair<std::string, AlertButton::Type>>;

/// A small modal message with a title, a text and up to three buttons. The pressed button comes
/// back through the callback, on the game thread. Texts are UTF-8; a null text means "not set".
class IAlertDialog : public NonCopyable
{
public:
    virtual ~IAlertDialog() = default;

    virtual void SetTitle(const char* title) = 0;
    virtual void SetMessage(const char* message) = 0;
    /// An index other than 0, 1 or 2 changes nothing; a null text removes the button.
    virtual void SetButton(AlertButton::Type index, const char* text) = 0;
    virtual const char* GetTitle() const = 0;
    virtual const char* GetMessage() const = 0;
    /// Null for an invalid index or a button not set.
    virtual const char* GetButton(AlertButton::Type index) const = 0;
    /// The number of buttons set.
    virtual int GetButtonCount() const = 0;
    /// 2 shows the buttons in reverse order.
    virtual void SetButtonLayout(int layout) = 0;
    virtual int GetButtonLayout() const = 0;
    /// Stores a valid index or None; true only for a valid index.
    virtual bool SetCancelButton(AlertButton::Type index) = 0;
    virtual AlertButton::Type GetCancelButton() const = 0;
    virtual void SetCallback(AlertDialogCallback callback) = 0;
    virtual AlertDialogCallback GetCallback() const = 0;
    /// False when no button is set or the dialog could not be shown.
    virtual bool Show() = 0;
    /// Closes the dialog as with the cancel button, when the platform can.
    virtual void Dismiss() = 0;
};

/// The dialog's state and the common logic; a platform supplies the showing and the closing.
class BaseAlertDialog : public IAlertDialog
{
public:
    void SetTitle(const char* title) override;
    void SetMessage(const char* message) override;
    void SetButton(AlertButton::Type index, const char* text) override;
    const char* GetTitle() const override;
    const char* GetMessage() const override;
    const char* GetButton(AlertButton::Type index) const override;
    int GetButtonCount() const override;
    void SetButtonLayout(int layout) override { m_buttonLayout = layout; }
    int GetButtonLayout() const override { return m_buttonLayout; }
    bool SetCancelButton(AlertButton::Type index) override;
    AlertButton::Type GetCancelButton() const override { return m_cancelButton; }
    void SetCallback(AlertDialogCallback callback) override { m_callback = std::move(callback); }
    AlertDialogCallback GetCallback() const override { return m_callback; }
    bool Show() override;
    void Dismiss() override;

protected:
    /// Set by the factory that made the dialog.
    void SetSelf(const std::shared_ptr<IAlertDialog>& self) { m_self = self; }
    std::shared_ptr<IAlertDialog> GetSelf() const { return m_self.lock(); }

    /// Shows the dialog with at least one button.
    virtual bool DoShow(const char* title, const char* message, const AlertButtonList& buttons) = 0;
    /// Closes a shown dialog, answering with the index (None when there is no cancel button).
    virtual void DoDismiss(AlertButton::Type index) = 0;

    /// Calls the callback, when there is one, with the dialog and a valid index; an invalid index
    /// is logged and calls nothing.
    void InvokeCallback(AlertButton::Type index);

private:
    std::weak_ptr<IAlertDialog> m_self;
    std::optional<std::string> m_title;
    std::optional<std::string> m_message;
    std::optional<std::string> m_buttons[3];
    int m_buttonLayout = 0;
    AlertButton::Type m_cancelButton = AlertButton::None;
    AlertDialogCallback m_callback;
};

class AlertDialog
{
public:
    /// The host's dialog when it makes one, otherwise the platform's own.
    static std::shared_ptr<IAlertDialog> Create();
};

namespace Util
{

// The engine's way to show an alert. The host may show it itself; otherwise a dialog is made,
// filled and shown. False when no host is set or nothing could be shown. The callback, when
// given, receives the pressed button's index.
bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, int buttonCount,
               const char* const* buttonTexts);
bool ShowAlert(const char* title, const char* message, int buttonCount, const char* const* buttonTexts);
bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message,
               const char* button1);
bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, const char* button1,
               const char* button2);
bool ShowAlert(const ShowAlertCallback& callback, const char* title, const char* message, const char* button1,
               const char* button2, const char* button3);
bool ShowAlert(const char* title, const char* message, const char* button1);
bool ShowAlert(const char* title, const char* message, const char* button1, const char* button2);
bool ShowAlert(const char* title, const char* message, const char* button1, const char* button2,
               const char* button3);

} // namespace Util

} // namespace Talon
