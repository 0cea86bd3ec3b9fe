#include "platform/Source/Platform/AlertDialogImpl.h"

#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Threads/DispatchQueue.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>
#include <vector>

namespace Talon
{

namespace
{

// The kit's first two option flags.
constexpr unsigned kBoxOptions = 3;
// Layout 2 lists the buttons from the last to the first.
constexpr int kReversedButtonLayout = 2;
// Only the low byte of the kit's answer names the button; the bits above carry other state.
constexpr int kAnswerButtonMask = 0xFF;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first characters that fit the kit's field, its terminator included. A character is a code
// point, so a cut never splits one.
std::string CutToCustomButtonsField(const std::string& text)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (IsContinuationByte(text[i]))
            continue;
        if (characters == Layer::Win32::kMessageBoxCustomButtonsCapacity - 1)
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

std::string JoinButtonTexts(const AlertButtonList& buttons)
{
    std::vector<std::string> texts;
    for (const auto& button : buttons)
        texts.push_back(button.first);
    std::string joined;
    Util::Join(joined, texts, "\n", false);
    return joined;
}

} // namespace

std::shared_ptr<IAlertDialog> AlertDialogImpl::Create(MessageBoxFunc showMessageBox)
{
    std::shared_ptr<AlertDialogImpl> dialog(new AlertDialogImpl(std::move(showMessageBox)));
    dialog->SetSelf(dialog);
    return dialog;
}

bool AlertDialogImpl::DoShow(const char* title, const char* message, const AlertButtonList& buttons)
{
    // The posted function keeps the dialog alive until its box is closed.
    return DispatchQueue::Dispatch([self = GetSelf(), this,
                                    title = std::string(title != nullptr ? title : ""),
                                    message = std::string(message != nullptr ? message : ""), buttons]
                                   { ShowBox(title, message, buttons); },
                                   0);
}

void AlertDialogImpl::ShowBox(const std::string& title, const std::string& message, AlertButtonList buttons)
{
    IHost* host = HostInterface::GetHost();
    const Layer::Win32::WindowHandle owner = host != nullptr ? host->GetNativeWindow() : nullptr;
    if (GetButtonLayout() == kReversedButtonLayout)
        std::reverse(buttons.begin(), buttons.end());

    Layer::Win32::CustomMessageBoxParams params;
    params.options = kBoxOptions;
    params.customButtons = CutToCustomButtonsField(JoinButtonTexts(buttons));
    // The last button shown is the default one.
    const unsigned style = static_cast<unsigned>(buttons.size() - 1)
                           << Layer::Win32::kMessageBoxDefaultButtonShift;

    int answer = m_showMessageBox(owner, message, title, style, params);
    if (answer == Layer::Win32::kMessageBoxFailed)
    {
        answer = Layer::Win32::GetDefaultCustomButtonAnswer(style);
        TL_LOG_WARNING(0, "AlertDialog: no box could be shown for \"%s\": %s; answering \"%s\".",
                       title.c_str(), message.c_str(), buttons.back().first.c_str());
    }

    // An answer that names no shown button (a box closed some other way) reaches the callback as
    // an invalid index, which is logged, rather than reading outside the list.
    const int position = (answer & kAnswerButtonMask) - Layer::Win32::kMessageBoxFirstCustomButton;
    const bool known = position >= 0 && static_cast<size_t>(position) < buttons.size();
    InvokeCallback(known ? buttons[static_cast<size_t>(position)].second : AlertButton::None);
}

} // namespace Talon
