#include "core/Source/EditorModeDispatcher.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace Talon
{
namespace
{

/// Writes one line per notification it hears, prefixed with its own name, into a shared log. A
/// test can give it something to do after recording.
class RecordingListener : public IEditorModeListner
{
public:
    RecordingListener(std::string name, std::vector<std::string>& r_log)
        : m_name(std::move(name)), m_log(r_log)
    {
    }

    std::function<void()> whenCalled;

    void OnObjectDestroyed(const std::shared_ptr<CHierarchyObject>& object) override
    {
        Record("destroyed", object != nullptr);
    }
    void OnObjectCreated(const std::shared_ptr<CHierarchyObject>& object) override
    {
        Record("created", object != nullptr);
    }
    void OnPropertyChanged(const std::shared_ptr<CHierarchyObject>& object,
                           const std::shared_ptr<CClassField>& field) override
    {
        Record("property", object != nullptr && field != nullptr);
    }
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                         const std::shared_ptr<CHierarchyObject>& newParent,
                         const std::shared_ptr<IHierarchy>& newParentHierarchy) override
    {
        Record("parent", object != nullptr && newParent != nullptr && newParentHierarchy == nullptr);
    }
    void OnMovedUp(const std::shared_ptr<CHierarchyObject>& object) override
    {
        Record("up", object != nullptr);
    }
    void OnMovedDown(const std::shared_ptr<CHierarchyObject>& object) override
    {
        Record("down", object != nullptr);
    }
    void OnRenamed(const std::shared_ptr<CHierarchyObject>& object) override
    {
        Record("renamed", object != nullptr);
    }
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override
    {
        Record("message " + std::to_string(kind) + " " + title + ": " + text, true);
    }

private:
    /// Marks a call whose arguments did not arrive as sent with "!".
    void Record(const std::string& what, bool argumentsArrived)
    {
        m_log.push_back(m_name + " " + what + (argumentsArrived ? "" : "!"));
        if (whenCalled)
            whenCalled();
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

/// Stand-ins for scene objects: only their identity travels, nothing reads them.
template <typename T> std::shared_ptr<T> Token()
{
    const auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

struct Notification
{
    const char* name;
    std::function<void(IEditorModeListner&)> send;
};

std::vector<Notification> EveryNotification()
{
    const auto object = Token<CHierarchyObject>();
    return {
        {"destroyed", [object](IEditorModeListner& l) { l.OnObjectDestroyed(object); }},
        {"created", [object](IEditorModeListner& l) { l.OnObjectCreated(object); }},
        {"property", [object](IEditorModeListner& l) { l.OnPropertyChanged(object, Token<CClassField>()); }},
        {"parent",
         [object](IEditorModeListner& l) { l.OnParentChanged(object, Token<CHierarchyObject>(), nullptr); }},
        {"up", [object](IEditorModeListner& l) { l.OnMovedUp(object); }},
        {"down", [object](IEditorModeListner& l) { l.OnMovedDown(object); }},
        {"renamed", [object](IEditorModeListner& l) { l.OnRenamed(object); }},
        {"message 2 Load: duplicated",
         [](IEditorModeListner& l) { l.OnEditorMessage(2, "Load", "duplicated"); }},
    };
}

class EditorModeDispatcher : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingListener> Listener(const std::string& name)
    {
        return std::make_shared<RecordingListener>(name, m_log);
    }

    /// The log lines since the last call.
    std::vector<std::string> Heard() { return std::exchange(m_log, {}); }

    CEditorModeDispatcher m_dispatcher;
    std::vector<std::string> m_log;
};

TEST_F(EditorModeDispatcher, WithoutListenersEveryNotificationReturnsAtOnce)
{
    for (const Notification& notification : EveryNotification())
        notification.send(m_dispatcher);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(EditorModeDispatcher, EveryNotificationReachesEveryListenerInRegistrationOrder)
{
    const auto first = Listener("first");
    const auto second = Listener("second");
    m_dispatcher.AddListener(first);
    m_dispatcher.AddListener(second);

    for (const Notification& notification : EveryNotification())
    {
        notification.send(m_dispatcher);
        EXPECT_EQ(Heard(), (std::vector<std::string>{std::string("first ") + notification.name,
                                                     std::string("second ") + notification.name}));
    }
}

TEST_F(EditorModeDispatcher, WhileSuspendedOnlyEditorMessagesGetThrough)
{
    const auto listener = Listener("l");
    m_dispatcher.AddListener(listener);

    EXPECT_TRUE(m_dispatcher.SetEditorMode(true));
    EXPECT_TRUE(m_dispatcher.IsEditorMode());
    for (const Notification& notification : EveryNotification())
        notification.send(m_dispatcher);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"l message 2 Load: duplicated"}));

    EXPECT_FALSE(m_dispatcher.SetEditorMode(false));
    EXPECT_FALSE(m_dispatcher.IsEditorMode());
    m_dispatcher.OnRenamed(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"l renamed"}));
}

TEST_F(EditorModeDispatcher, ListenersAreNeverOwnedAndDeadOnesAreSkipped)
{
    auto gone = Listener("gone");
    const auto kept = Listener("kept");
    m_dispatcher.AddListener(gone);
    m_dispatcher.AddListener(kept);
    const std::weak_ptr<RecordingListener> watch = gone;
    gone.reset();

    EXPECT_TRUE(watch.expired());
    m_dispatcher.OnMovedUp(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"kept up"}));
}

TEST_F(EditorModeDispatcher, AListenerIsRegisteredOnceAndRemovedEntirely)
{
    const auto listener = Listener("l");
    const auto other = Listener("other");
    m_dispatcher.AddListener(listener);
    m_dispatcher.AddListener(other);
    m_dispatcher.AddListener(listener);
    m_dispatcher.OnMovedDown(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"l down", "other down"}));

    m_dispatcher.RemoveListener(listener);
    m_dispatcher.RemoveListener(Listener("never added"));
    m_dispatcher.OnMovedDown(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"other down"}));
}

TEST_F(EditorModeDispatcher, AListenerAddedDuringACallHearsThatCallToo)
{
    const auto adds = Listener("adds");
    const auto joins = Listener("joins");
    adds->whenCalled = [this, &joins] { m_dispatcher.AddListener(joins); };
    m_dispatcher.AddListener(adds);

    m_dispatcher.OnObjectCreated(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"adds created", "joins created"}));
    m_dispatcher.OnObjectCreated(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"adds created", "joins created"}));
}

TEST_F(EditorModeDispatcher, AListenerMayRemoveItselfDuringACall)
{
    const auto stays = Listener("stays");
    const auto leaves = Listener("leaves");
    leaves->whenCalled = [this, &leaves] { m_dispatcher.RemoveListener(leaves); };
    m_dispatcher.AddListener(stays);
    m_dispatcher.AddListener(leaves);

    m_dispatcher.OnObjectCreated(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"stays created", "leaves created"}));
    m_dispatcher.OnObjectCreated(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"stays created"}));
}

TEST_F(EditorModeDispatcher, AListenerThatLetsGoOfItselfLivesUntilItsCallReturns)
{
    auto listener = Listener("l");
    m_dispatcher.AddListener(listener);
    listener->whenCalled = [&listener] { listener.reset(); };

    m_dispatcher.OnRenamed(Token<CHierarchyObject>());
    m_dispatcher.OnRenamed(Token<CHierarchyObject>());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"l renamed"}));
}

TEST_F(EditorModeDispatcher, EveryListenerGetsTheArgumentsAsSentEvenIfOneClearsTheCallers)
{
    auto object = Token<CHierarchyObject>();
    const auto clears = Listener("clears");
    clears->whenCalled = [&object] { object.reset(); };
    m_dispatcher.AddListener(clears);
    const auto later = Listener("later");
    m_dispatcher.AddListener(later);

    m_dispatcher.OnObjectDestroyed(object);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"clears destroyed", "later destroyed"}));
}

} // namespace
} // namespace Talon
