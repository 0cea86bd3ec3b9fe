#include "platform/Source/Platform/AlertDialog.h"

#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Platform/AlertDialogImpl.h"
#include "platform/Source/Threads/DispatchQueue.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace Talon
{
namespace
{

using Layer::Win32::CustomMessageBoxParams;
using Layer::Win32::kMessageBoxFirstCustomButton;
using Layer::Win32::WindowHandle;
using Talon::Testing::LogCapture;

constexpr const char* kInvalidIndex = "AlertDialog: Invalid button index.";

AlertButton::Type Index(int index)
{
    return static_cast<AlertButton::Type>(index);
}

// A dialog whose showing and closing are only recorded.
class RecordingDialog : public BaseAlertDialog
{
public:
    static std::shared_ptr<RecordingDialog> Create()
    {
        std::shared_ptr<RecordingDialog> dialog(new RecordingDialog);
        dialog->SetSelf(dialog);
        return dialog;
    }

    using BaseAlertDialog::InvokeCallback;

    struct Shown
    {
        std::optional<std::string> title;
        std::optional<std::string> message;
        AlertButtonList buttons;
    };

    std::vector<Shown> m_shown;
    std::vector<AlertButton::Type> m_dismissed;
    bool m_showResult = true;

protected:
    bool DoShow(const char* title, const char* message, const AlertButtonList& buttons) override
    {
        m_shown.push_back({title != nullptr ? std::optional<std::string>(title) : std::nullopt,
                           message != nullptr ? std::optional<std::string>(message) : std::nullopt, buttons});
        return m_showResult;
    }
    void DoDismiss(AlertButton::Type index) override { m_dismissed.push_back(index); }

private:
    RecordingDialog() = default;
};

TEST(AlertDialog, ANewDialogHasNothingSet)
{
    const auto dialog = RecordingDialog::Create();
    EXPECT_EQ(dialog->GetTitle(), nullptr);
    EXPECT_EQ(dialog->GetMessage(), nullptr);
    for (int i = -1; i <= 3; ++i)
        EXPECT_EQ(dialog->GetButton(Index(i)), nullptr);
    EXPECT_EQ(dialog->GetButtonCount(), 0);
    EXPECT_EQ(dialog->GetButtonLayout(), 0);
    EXPECT_EQ(dialog->GetCancelButton(), AlertButton::None);
    EXPECT_FALSE(dialog->GetCallback());
}

TEST(AlertDialog, TextsAreSetAndANullTextUnsetsThem)
{
    const auto dialog = RecordingDialog::Create();
    dialog->SetTitle("Title");
    dialog->SetMessage("");
    EXPECT_STREQ(dialog->GetTitle(), "Title");
    // An empty text is a set text.
    ASSERT_NE(dialog->GetMessage(), nullptr);
    EXPECT_STREQ(dialog->GetMessage(), "");

    dialog->SetTitle(nullptr);
    dialog->SetMessage(nullptr);
    EXPECT_EQ(dialog->GetTitle(), nullptr);
    EXPECT_EQ(dialog->GetMessage(), nullptr);
}

TEST(AlertDialog, TheButtonCountFollowsWhichButtonsAreSet)
{
    struct Step
    {
        int index;
        const char* text;
        int count;
    };
    const Step steps[] = {
        {0, "Yes", 1},  {0, "Sure", 1},  {2, "No", 2},    {1, nullptr, 2}, {3, "Out", 2},
        {-1, "Out", 2}, {0, nullptr, 1}, {0, nullptr, 1}, {1, "", 2},
    };
    const auto dialog = RecordingDialog::Create();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << step.index << " " << (step.text ? step.text : "(null)"));
        dialog->SetButton(Index(step.index), step.text);
        EXPECT_EQ(dialog->GetButtonCount(), step.count);
    }
    EXPECT_EQ(dialog->GetButton(AlertButton::First), nullptr);
    EXPECT_STREQ(dialog->GetButton(AlertButton::Second), "");
    EXPECT_STREQ(dialog->GetButton(AlertButton::Third), "No");
    EXPECT_EQ(dialog->GetButton(Index(3)), nullptr);
}

TEST(AlertDialog, OnlyAValidCancelButtonIsAcceptedAndNoneClearsIt)
{
    const auto dialog = RecordingDialog::Create();
    EXPECT_TRUE(dialog->SetCancelButton(AlertButton::Second));
    EXPECT_EQ(dialog->GetCancelButton(), AlertButton::Second);
    EXPECT_FALSE(dialog->SetCancelButton(Index(3)));
    EXPECT_EQ(dialog->GetCancelButton(), AlertButton::Second);
    EXPECT_FALSE(dialog->SetCancelButton(Index(-2)));
    EXPECT_EQ(dialog->GetCancelButton(), AlertButton::Second);
    EXPECT_FALSE(dialog->SetCancelButton(AlertButton::None));
    EXPECT_EQ(dialog->GetCancelButton(), AlertButton::None);
}

TEST(AlertDialog, ShowListsTheSetButtonsInIndexOrder)
{
    const auto dialog = RecordingDialog::Create();
    EXPECT_FALSE(dialog->Show());
    EXPECT_TRUE(dialog->m_shown.empty());

    dialog->SetMessage("Overwrite?");
    dialog->SetButton(AlertButton::Third, "C");
    dialog->SetButton(AlertButton::First, "A");
    EXPECT_TRUE(dialog->Show());
    ASSERT_EQ(dialog->m_shown.size(), 1u);
    EXPECT_EQ(dialog->m_shown[0].title, std::nullopt);
    EXPECT_EQ(dialog->m_shown[0].message, "Overwrite?");
    EXPECT_EQ(dialog->m_shown[0].buttons,
              (AlertButtonList{{"A", AlertButton::First}, {"C", AlertButton::Third}}));

    dialog->m_showResult = false;
    EXPECT_FALSE(dialog->Show());
    EXPECT_EQ(dialog->m_shown.size(), 2u);
}

TEST(AlertDialog, DismissUsesTheCancelButtonOnlyWhenItIsBelowTheButtonCount)
{
    struct Case
    {
        std::vector<int> buttons;
        int cancel;
        AlertButton::Type dismissed;
    };
    const Case cases[] = {
        {{0, 1}, 1, AlertButton::Second},
        {{0, 1}, 0, AlertButton::First},
        {{0, 1}, -1, AlertButton::None},
        // Set, but not below the count of two buttons.
        {{0, 2}, 2, AlertButton::None},
        {{}, 0, AlertButton::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cancel);
        const auto dialog = RecordingDialog::Create();
        for (int index : c.buttons)
            dialog->SetButton(Index(index), "B");
        dialog->SetCancelButton(Index(c.cancel));
        dialog->Dismiss();
        EXPECT_EQ(dialog->m_dismissed, std::vector<AlertButton::Type>{c.dismissed});
    }
}

TEST(AlertDialog, TheCallbackGetsTheDialogAndAValidIndexOnly)
{
    const auto dialog = RecordingDialog::Create();
    std::vector<std::pair<IAlertDialog*, AlertButton::Type>> calls;
    dialog->SetCallback([&calls](const std::shared_ptr<IAlertDialog>& from, AlertButton::Type index)
                        { calls.emplace_back(from.get(), index); });

    LogCapture capture;
    dialog->InvokeCallback(AlertButton::Third);
    dialog->GetCallback()(dialog, AlertButton::First);
    EXPECT_EQ(calls, (std::vector<std::pair<IAlertDialog*, AlertButton::Type>>{
                         {dialog.get(), AlertButton::Third}, {dialog.get(), AlertButton::First}}));
    EXPECT_TRUE(capture.Lines().empty());

    for (int invalid : {-1, 3, 23})
    {
        SCOPED_TRACE(invalid);
        capture.Clear();
        dialog->InvokeCallback(Index(invalid));
        const auto errors = capture.Lines('e');
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, kInvalidIndex);
        EXPECT_EQ(errors[0].level, 0);
    }
    EXPECT_EQ(calls.size(), 2u);

    dialog->SetCallback(nullptr);
    capture.Clear();
    dialog->InvokeCallback(AlertButton::Second);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(AlertDialog, ACallbackThatClearsItselfFinishesOnItsOwnState)
{
    const auto dialog = RecordingDialog::Create();
    std::vector<std::string> answers;
    // Letting go of itself is how a callback that holds what it answers breaks the cycle; its
    // captures (a text long enough to live on the heap) must last until it returns.
    dialog->SetCallback(
        [&answers, answer = std::string("the player chose to leave the game without saving")](
            const std::shared_ptr<IAlertDialog>& from, AlertButton::Type)
        {
            from->SetCallback(nullptr);
            answers.push_back(answer);
        });
    dialog->InvokeCallback(AlertButton::First);
    dialog->InvokeCallback(AlertButton::First);
    EXPECT_EQ(answers, std::vector<std::string>{"the player chose to leave the game without saving"});
    EXPECT_FALSE(dialog->GetCallback());
}

// A host with a window of its own; it may show alerts itself or make dialogs.
class AlertHost : public BaseHost
{
public:
    WindowHandle GetNativeWindow() override { return m_window; }

    std::shared_ptr<IAlertDialog> CreateAlertDialog() override
    {
        ++m_createCalls;
        return m_dialog;
    }

    bool ShowAlert(ShowAlertCallback callback, const char* title, const char* message, int buttonCount,
                   const char* const* buttonTexts) override
    {
        ++m_showCalls;
        if (!m_showsAlerts)
            return false;
        m_callback = std::move(callback);
        m_title = title;
        m_message = message;
        m_texts.assign(buttonTexts, buttonTexts + buttonCount);
        return true;
    }

    WindowHandle m_window = nullptr;
    std::shared_ptr<IAlertDialog> m_dialog;
    bool m_showsAlerts = false;
    int m_createCalls = 0;
    int m_showCalls = 0;
    ShowAlertCallback m_callback;
    std::string m_title;
    std::string m_message;
    std::vector<std::string> m_texts;
};

// The host is process-wide: each test sets its own and leaves "no host" behind. No test may open
// a real box: it would wait for a click nobody makes.
class AlertDialogWithHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.Set("SDL_VIDEODRIVER", "offscreen");
        HostInterface::SetHost(&m_host);
    }
    void TearDown() override
    {
        HostInterface::SetHost(nullptr);
        DispatchQueue::ProcessEvents();
    }

    ::Talon::Testing::ScopedEnvironment m_environment;
    AlertHost m_host;
};

// What the platform dialog handed to the message box, and the answer it gave back.
struct BoxCall
{
    WindowHandle owner = nullptr;
    std::string message;
    std::string title;
    unsigned style = 0;
    CustomMessageBoxParams params;
    std::thread::id thread;
};

class PlatformAlertDialog : public AlertDialogWithHost
{
protected:
    std::shared_ptr<IAlertDialog> MakeDialog(int answer)
    {
        auto dialog = AlertDialogImpl::Create(
            [this, answer](WindowHandle owner, const std::string& message, const std::string& title,
                           unsigned style, const CustomMessageBoxParams& params)
            {
                m_boxes.push_back({owner, message, title, style, params, std::this_thread::get_id()});
                return answer;
            });
        dialog->SetCallback([this](const std::shared_ptr<IAlertDialog>& from, AlertButton::Type index)
                            { m_pressed.emplace_back(from, index); });
        return dialog;
    }

    std::vector<BoxCall> m_boxes;
    std::vector<std::pair<std::shared_ptr<IAlertDialog>, AlertButton::Type>> m_pressed;
};

TEST_F(PlatformAlertDialog, TheBoxOpensOnTheNextPassOfTheQueueOnTheGameThread)
{
    static int s_window;
    m_host.m_window = reinterpret_cast<WindowHandle>(&s_window);
    auto dialog = MakeDialog(kMessageBoxFirstCustomButton);
    dialog->SetTitle("Save");
    dialog->SetMessage("Overwrite the saved game?");
    dialog->SetButton(AlertButton::First, "Yes");

    std::thread other([&dialog] { EXPECT_TRUE(dialog->Show()); });
    other.join();
    EXPECT_TRUE(m_boxes.empty());
    // The posted function holds the dialog: the caller may let it go.
    IAlertDialog* const shown = dialog.get();
    dialog.reset();

    LogCapture capture;
    DispatchQueue::ProcessEvents();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].thread, std::this_thread::get_id());
    EXPECT_EQ(m_boxes[0].owner, m_host.m_window);
    EXPECT_EQ(m_boxes[0].title, "Save");
    EXPECT_EQ(m_boxes[0].message, "Overwrite the saved game?");
    EXPECT_EQ(m_boxes[0].params.options, 3u);
    EXPECT_EQ(m_boxes[0].params.customButtons, "Yes");
    ASSERT_EQ(m_pressed.size(), 1u);
    EXPECT_EQ(m_pressed[0].first.get(), shown);
    EXPECT_EQ(m_pressed[0].second, AlertButton::First);
    EXPECT_TRUE(capture.Lines().empty());

    DispatchQueue::ProcessEvents();
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(PlatformAlertDialog, ButtonsAreShownInListOrderWithTheLastAsDefaultAndAnswersMapBack)
{
    struct Case
    {
        std::vector<std::pair<int, const char*>> buttons;
        int layout;
        int answer;
        const char* customButtons;
        unsigned defaultBits;
        AlertButton::Type pressed;
    };
    const int first = kMessageBoxFirstCustomButton;
    const Case cases[] = {
        {{{0, "A"}, {2, "C"}}, 0, first + 1, "A\nC", 0x100, AlertButton::Third},
        {{{0, "A"}, {2, "C"}}, 0, first, "A\nC", 0x100, AlertButton::First},
        {{{0, "A"}, {2, "C"}}, 2, first, "C\nA", 0x100, AlertButton::Third},
        {{{0, "A"}, {2, "C"}}, 1, first, "A\nC", 0x100, AlertButton::First},
        {{{0, "A"}, {1, "B"}, {2, "C"}}, 0, first + 2, "A\nB\nC", 0x200, AlertButton::Third},
        {{{0, "A"}, {1, "B"}, {2, "C"}}, 2, first + 2, "C\nB\nA", 0x200, AlertButton::First},
        {{{1, "B"}}, 0, first, "B", 0x000, AlertButton::Second},
        // Only the low byte of the answer names the button.
        {{{0, "A"}, {1, "B"}}, 0, 0x4300 | (first + 1), "A\nB", 0x100, AlertButton::Second},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.customButtons << " layout " << c.layout << " answer " << c.answer);
        m_boxes.clear();
        m_pressed.clear();
        auto dialog = MakeDialog(c.answer);
        for (const auto& [index, text] : c.buttons)
            dialog->SetButton(Index(index), text);
        dialog->SetButtonLayout(c.layout);
        ASSERT_TRUE(dialog->Show());
        DispatchQueue::ProcessEvents();

        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].params.customButtons, c.customButtons);
        EXPECT_EQ(m_boxes[0].style, c.defaultBits);
        ASSERT_EQ(m_pressed.size(), 1u);
        EXPECT_EQ(m_pressed[0].second, c.pressed);
    }
}

TEST_F(PlatformAlertDialog, AnAnswerThatNamesNoShownButtonIsLoggedAndCallsNothing)
{
    for (int answer : {Layer::Win32::kMessageBoxCancel, kMessageBoxFirstCustomButton + 2, 0x1FF})
    {
        SCOPED_TRACE(answer);
        auto dialog = MakeDialog(answer);
        dialog->SetButton(AlertButton::First, "A");
        dialog->SetButton(AlertButton::Second, "B");
        ASSERT_TRUE(dialog->Show());

        LogCapture capture;
        DispatchQueue::ProcessEvents();
        EXPECT_TRUE(m_pressed.empty());
        const auto errors = capture.Lines('e');
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, kInvalidIndex);
    }
}

TEST_F(PlatformAlertDialog, WhenNoBoxCanBeShownTheDefaultButtonAnswersAndTheAlertIsLogged)
{
    auto dialog = MakeDialog(Layer::Win32::kMessageBoxFailed);
    dialog->SetTitle("Quit");
    dialog->SetMessage("Leave the game?");
    dialog->SetButton(AlertButton::First, "Stay");
    dialog->SetButton(AlertButton::Second, "Leave");
    dialog->SetButtonLayout(2);
    ASSERT_TRUE(dialog->Show());

    LogCapture capture;
    DispatchQueue::ProcessEvents();
    ASSERT_EQ(m_pressed.size(), 1u);
    // Reversed, the last button shown is the first one.
    EXPECT_EQ(m_pressed[0].second, AlertButton::First);
    const auto warnings = capture.Lines('w');
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("Leave the game?"), std::string::npos);
    EXPECT_NE(warnings[0].message.find("\"Stay\""), std::string::npos);
}

TEST_F(PlatformAlertDialog, LongButtonTextsAreCutToTheKitsFieldWithoutSplittingACharacter)
{
    const std::string eAcute = "\xC3\xA9";
    std::string longText;
    for (int i = 0; i < 200; ++i)
        longText += eAcute;
    auto dialog = MakeDialog(kMessageBoxFirstCustomButton);
    dialog->SetButton(AlertButton::First, longText.c_str());
    dialog->SetButton(AlertButton::Second, longText.c_str());
    ASSERT_TRUE(dialog->Show());
    DispatchQueue::ProcessEvents();

    // 200 characters, the separator, then 58 more: 259 characters and the terminator.
    std::string expected = longText + "\n";
    for (int i = 0; i < 58; ++i)
        expected += eAcute;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].params.customButtons, expected);
}

TEST_F(PlatformAlertDialog, EveryShowOpensOneBoxAndDismissChangesNothing)
{
    auto dialog = MakeDialog(kMessageBoxFirstCustomButton);
    dialog->SetButton(AlertButton::First, "OK");
    dialog->SetCancelButton(AlertButton::First);
    ASSERT_TRUE(dialog->Show());
    ASSERT_TRUE(dialog->Show());
    dialog->Dismiss();
    DispatchQueue::ProcessEvents();
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_pressed.size(), 2u);
    EXPECT_FALSE(MakeDialog(kMessageBoxFirstCustomButton)->Show());
}

// The platform's own box in the test environment, where there is no display.
TEST_F(AlertDialogWithHost, ThePlatformDialogAnswersWithTheDefaultButtonWhenThereIsNoDisplay)
{
    const std::shared_ptr<IAlertDialog> dialog = AlertDialog::Create();
    ASSERT_NE(dynamic_cast<AlertDialogImpl*>(dialog.get()), nullptr);
    EXPECT_EQ(m_host.m_createCalls, 1);

    std::vector<AlertButton::Type> pressed;
    dialog->SetCallback([&pressed](const std::shared_ptr<IAlertDialog>&, AlertButton::Type index)
                        { pressed.push_back(index); });
    dialog->SetButton(AlertButton::First, "Yes");
    dialog->SetButton(AlertButton::Third, "No");
    ASSERT_TRUE(dialog->Show());
    LogCapture capture;
    DispatchQueue::ProcessEvents();
    EXPECT_EQ(pressed, std::vector<AlertButton::Type>{AlertButton::Third});
    EXPECT_EQ(capture.Lines('w').size(), 1u);
}

TEST_F(AlertDialogWithHost, CreateTakesTheHostsDialogWhenItMakesOne)
{
    m_host.m_dialog = RecordingDialog::Create();
    EXPECT_EQ(AlertDialog::Create(), m_host.m_dialog);
}

TEST(AlertDialogWithoutHost, CreateMakesThePlatformDialogAfterTheHostError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LogCapture capture;
            const auto dialog = AlertDialog::Create();
            const bool made = dynamic_cast<AlertDialogImpl*>(dialog.get()) != nullptr;
            std::exit(made && capture.Contains("Trying to get IHost but it was not set yet.") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AlertDialogWithoutHost, ShowAlertShowsNothingWithoutAHost)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool called = false;
            const bool shown = Util::ShowAlert([&called](int) { called = true; }, "T", "M", "OK");
            DispatchQueue::ProcessEvents();
            std::exit(!shown && !called ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AlertDialogWithHost, ShowAlertLeavesTheAlertToAHostThatShowsItItself)
{
    m_host.m_showsAlerts = true;
    m_host.m_dialog = RecordingDialog::Create();
    int pressed = -1;
    EXPECT_TRUE(Util::ShowAlert([&pressed](int button) { pressed = button; }, "Title", "Message", "A", "B"));

    EXPECT_EQ(m_host.m_createCalls, 0);
    EXPECT_EQ(m_host.m_title, "Title");
    EXPECT_EQ(m_host.m_message, "Message");
    EXPECT_EQ(m_host.m_texts, (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(m_host.m_callback);
    m_host.m_callback(1);
    EXPECT_EQ(pressed, 1);
}

TEST_F(AlertDialogWithHost, ShowAlertFillsTheDialogAndPassesTheIndexToTheCallback)
{
    struct Case
    {
        const char* name;
        std::function<bool(const ShowAlertCallback&)> show;
        bool withCallback;
        std::vector<const char*> buttons;
    };
    const char* const four[] = {"W", "X", "Y", "Z"};
    const Case cases[] = {
        {"one", [](const ShowAlertCallback& cb) { return Util::ShowAlert(cb, "T", "M", "A"); }, true, {"A"}},
        {"two",
         [](const ShowAlertCallback& cb) { return Util::ShowAlert(cb, "T", "M", "A", "B"); },
         true,
         {"A", "B"}},
        {"three",
         [](const ShowAlertCallback& cb) { return Util::ShowAlert(cb, "T", "M", "A", "B", "C"); },
         true,
         {"A", "B", "C"}},
        {"array of four",
         [&four](const ShowAlertCallback& cb) { return Util::ShowAlert(cb, "T", "M", 4, four); },
         true,
         {"W", "X", "Y"}},
        {"one, no callback",
         [](const ShowAlertCallback&) { return Util::ShowAlert("T", "M", "A"); },
         false,
         {"A"}},
        {"two, no callback",
         [](const ShowAlertCallback&) { return Util::ShowAlert("T", "M", "A", "B"); },
         false,
         {"A", "B"}},
        {"three, no callback",
         [](const ShowAlertCallback&) { return Util::ShowAlert("T", "M", "A", "B", "C"); },
         false,
         {"A", "B", "C"}},
        {"array, no callback",
         [&four](const ShowAlertCallback&) { return Util::ShowAlert("T", "M", 2, four); },
         false,
         {"W", "X"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto dialog = RecordingDialog::Create();
        m_host.m_dialog = dialog;
        std::vector<int> pressed;
        EXPECT_TRUE(c.show([&pressed](int button) { pressed.push_back(button); }));

        ASSERT_EQ(dialog->m_shown.size(), 1u);
        EXPECT_EQ(dialog->m_shown[0].title, "T");
        EXPECT_EQ(dialog->m_shown[0].message, "M");
        ASSERT_EQ(dialog->m_shown[0].buttons.size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(dialog->m_shown[0].buttons[i],
                      std::make_pair(std::string(c.buttons[i]), Index(int(i))));
        EXPECT_EQ(dialog->GetButtonLayout(), 1);
        EXPECT_EQ(static_cast<bool>(dialog->GetCallback()), c.withCallback);
        if (c.withCallback)
        {
            dialog->InvokeCallback(AlertButton::Second);
            EXPECT_EQ(pressed, std::vector<int>{1});
        }
    }
    EXPECT_EQ(m_host.m_showCalls, static_cast<int>(std::size(cases)));
}

TEST_F(AlertDialogWithHost, ShowAlertLeavesNullTextsUnsetAndReportsWhatShowAnswers)
{
    const auto dialog = RecordingDialog::Create();
    dialog->m_showResult = false;
    m_host.m_dialog = dialog;
    EXPECT_FALSE(Util::ShowAlert(nullptr, nullptr, "OK"));
    ASSERT_EQ(dialog->m_shown.size(), 1u);
    EXPECT_EQ(dialog->m_shown[0].title, std::nullopt);
    EXPECT_EQ(dialog->m_shown[0].message, std::nullopt);

    // No buttons: nothing to show.
    const auto empty = RecordingDialog::Create();
    m_host.m_dialog = empty;
    EXPECT_FALSE(Util::ShowAlert("T", "M", 0, nullptr));
    EXPECT_TRUE(empty->m_shown.empty());
}

TEST_F(AlertDialogWithHost, ShowAlertWithThePlatformDialogAnswersTheCallerWithoutADisplay)
{
    std::vector<int> pressed;
    EXPECT_TRUE(Util::ShowAlert([&pressed](int button) { pressed.push_back(button); }, "Title", "Message",
                                "A", "B", "C"));
    EXPECT_TRUE(pressed.empty());
    LogCapture capture;
    DispatchQueue::ProcessEvents();
    EXPECT_EQ(pressed, std::vector<int>{2});
}

} // namespace
} // namespace Talon
