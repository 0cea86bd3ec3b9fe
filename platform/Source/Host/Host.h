#pragma once

#include "layer/win32/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace Talon
{

class IAlertDialog;
class INetworkStatus;

/// Called with the index of the button the player pressed.
using ShowAlertCallback = std::function<void(int button)>;

/// The program that hosts the engine, as far as the platform library reaches it. The
/// application shell implements it through BaseHost.
class IHost
{
public:
    IHost() = default;
    virtual ~IHost() = default;
    IHost(const IHost&) = delete;
    IHost& operator=(const IHost&) = delete;

    virtual void SetApplicationId(const std::string& applicationId) = 0;
    virtual void SetGameName(const std::string& gameName) = 0;
    virtual void SetCompanyName(const std::string& companyName) = 0;
    virtual const std::string& GetApplicationId() const = 0;
    virtual const std::string& GetGameName() const = 0;
    virtual const std::string& GetCompanyName() const = 0;
    /// The game window.
    virtual Layer::Win32::WindowHandle GetNativeWindow() = 0;
    /// Empty when the platform's own network status is to be used.
    virtual std::shared_ptr<INetworkStatus> GetNetworkStatus() = 0;
    /// Empty when the platform's own alert dialog is to be used.
    virtual std::shared_ptr<IAlertDialog> CreateAlertDialog() = 0;
    /// True when the host showed the alert itself; it then calls the callback with the pressed
    /// button.
    virtual bool ShowAlert(ShowAlertCallback callback, const char* title, const char* message,
                           int buttonCount, const char* const* buttonTexts) = 0;
};

/// Stores the identification strings and answers every optional service with "not offered";
/// the window is the one thing each host has to supply.
class BaseHost : public IHost
{
public:
    void SetApplicationId(const std::string& applicationId) override { m_applicationId = applicationId; }
    void SetGameName(const std::string& gameName) override { m_gameName = gameName; }
    void SetCompanyName(const std::string& companyName) override { m_companyName = companyName; }
    const std::string& GetApplicationId() const override { return m_applicationId; }
    const std::string& GetGameName() const override { return m_gameName; }
    const std::string& GetCompanyName() const override { return m_companyName; }
    std::shared_ptr<INetworkStatus> GetNetworkStatus() override { return {}; }
    std::shared_ptr<IAlertDialog> CreateAlertDialog() override { return {}; }
    bool ShowAlert(ShowAlertCallback, const char*, const char*, int, const char* const*) override
    {
        return false;
    }

private:
    std::string m_applicationId;
    std::string m_gameName;
    std::string m_companyName;
};

} // namespace Talon
