#include "core/Source/FunctionInfo/Trigger.h"

#include "FunctionTestClasses.h"
#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "Include/RTTI/TriggerDef.h"
#include "core/Source/FunctionInfo/Function.h"
#include "core/Source/Loom.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "support/Guids.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::CFnDerived;
using Testing::CFnOther;
using Testing::CFnSource;
using Testing::CFnSourceDerived;
using Testing::CFnTarget;
using Testing::MakeGuid;
using Testing::MakeRegistered;

using Strings = std::vector<std::string>;

class Trigger : public ::testing::Test
{
protected:
    Testing::ScopedLoom m_loom;
    std::shared_ptr<CFnSource> m_source = MakeRegistered<CFnSource>(10);
    std::shared_ptr<CFnTarget> m_target = MakeRegistered<CFnTarget>(1);
};

TEST_F(Trigger, FiringCallsTheConnectionsInTheirOrder)
{
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Pong"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Ping"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Pong"));

    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kFired);
    EXPECT_EQ(m_target->journal, (Strings{"Pong", "Ping", "Pong"}));
}

TEST_F(Trigger, FiringAnswersWhatHappened)
{
    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kNoInstance);
    EXPECT_EQ(m_source->FireTrigger("OnNothing"), CTrigger::kNoInstance);
    EXPECT_EQ(m_source->GetTriggerCount(), 0);

    ASSERT_TRUE(m_source->GetTrigger("OnClick"));
    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kNothingCalled);

    ASSERT_TRUE(m_source->ConnectTriggerTo("OnToggle", m_target, "SetVisible"));
    EXPECT_EQ(m_source->FireTrigger("OnToggle"), CTrigger::kTooFewArguments);
    EXPECT_FALSE(m_target->visible);

    auto* toggle = dynamic_cast<CTriggerImpl<void(bool)>*>(m_source->FindTrigger("OnToggle").get());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->FireFrom(m_source, true), CTrigger::kFired);
    EXPECT_TRUE(m_target->visible);
}

TEST_F(Trigger, GoneTargetsAreSkippedAndFoundAgainByIdentifier)
{
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Ping"));
    CLoom::UnregisterObject(MakeGuid(1));
    m_target.reset();

    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kNothingCalled);
    EXPECT_EQ(m_source->FindTrigger("OnClick")->GetConnectionCount(), 1);

    const std::shared_ptr<CFnTarget> reloaded = MakeRegistered<CFnTarget>(1);
    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kFired);
    EXPECT_EQ(reloaded->journal, Strings{"Ping"});
}

TEST_F(Trigger, ConnectedFunctionsLearnTheSenderAndTheArguments)
{
    SDragGestureEventInfo drag;
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Show"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnDrag", m_target, "Drag"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnMove", m_target, "Ping"));

    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kFired);
    EXPECT_EQ(m_target->sender, m_source);
    auto* dragTrigger =
        dynamic_cast<CTriggerImpl<void(SDragGestureEventInfo*)>*>(m_source->FindTrigger("OnDrag").get());
    ASSERT_NE(dragTrigger, nullptr);
    EXPECT_EQ(dragTrigger->FireFrom(m_source, &drag), CTrigger::kFired);
    EXPECT_EQ(m_target->dragged, &drag);
    // A function may take fewer of the event's arguments.
    auto* moveTrigger = dynamic_cast<CTriggerImpl<void(vec2)>*>(m_source->FindTrigger("OnMove").get());
    ASSERT_NE(moveTrigger, nullptr);
    EXPECT_EQ(moveTrigger->FireFrom(nullptr, vec2{1.0f, 2.0f}), CTrigger::kFired);
    EXPECT_EQ(m_target->journal, (Strings{"Show", "Ping"}));
}

TEST_F(Trigger, UniqueConnectionsAreMadeOnce)
{
    EXPECT_TRUE(m_source->ConnectUniqueTriggerTo("OnClick", m_target, "Ping"));
    EXPECT_TRUE(m_source->ConnectUniqueTriggerTo("OnClick", m_target, "Ping"));
    EXPECT_TRUE(m_source->TryConnectUniqueTriggerTo("OnClick", m_target, "Ping"));
    EXPECT_TRUE(m_source->ConnectUniqueTriggerTo("OnClick", m_target, "Pong"));

    EXPECT_EQ(m_source->FindTrigger("OnClick")->GetConnectionCount(), 2);
    m_source->FireTrigger("OnClick");
    EXPECT_EQ(m_target->journal, (Strings{"Ping", "Pong"}));
}

TEST_F(Trigger, FailedConnectionsAreReported)
{
    const std::shared_ptr<ITriggerDef> derivedOnly =
        CFnSourceDerived::GetStaticTypeInfo()->FindTriggerDef("OnExtra");
    const std::shared_ptr<ITriggerDef> click = CFnSource::GetStaticTypeInfo()->FindTriggerDef("OnClick");
    const std::string connect = "Talon::CRttiClass::ConnectTriggerTo";
    const std::string connectUnique = "Talon::CRttiClass::ConnectUniqueTriggerTo";
    const std::string listConnect = "Talon::CTriggersList::ConnectTo";
    const std::string listConnectUnique = "Talon::CTriggersList::ConnectUniqueTo";
    struct Case
    {
        const char* what;
        std::function<bool()> connect;
        std::string function;
        const char* message;
    };
    const Case cases[] = {
        {"no target", [&] { return m_source->ConnectTriggerTo("OnClick", nullptr, "Ping"); }, connect,
         "Can't connect trigger - no target given for trigger OnClick"},
        {"no such trigger", [&] { return m_source->ConnectUniqueTriggerTo("OnNothing", m_target, "Ping"); },
         connectUnique, "Can't connect trigger - no definition of trigger OnNothing in "},
        {"no such function", [&] { return m_source->ConnectTriggerTo("OnClick", m_target, "Missing"); },
         listConnect, "Can't connect trigger - no function Missing in CFnTarget"},
        {"wrong signature", [&] { return m_source->ConnectTriggerTo(click, m_target, "SetVisible"); },
         listConnect, "Can't connect trigger - no function SetVisible in CFnTarget"},
        {"unique, no such function",
         [&] { return m_source->ConnectUniqueTriggerTo("OnClick", m_target, "Missing"); }, listConnectUnique,
         "Can't connect unique trigger - no function Missing in CFnTarget"},
        {"definition of a derived class",
         [&] { return m_source->ConnectTriggerTo(derivedOnly, m_target, "Ping"); }, connect,
         "Can't connect trigger - given definition is not from "},
        {"empty definition",
         [&] { return m_source->ConnectUniqueTriggerTo(std::shared_ptr<ITriggerDef>(), m_target, "Ping"); },
         connectUnique, "Can't connect trigger - given definition is not from "},
        {"silent form, no such function",
         [&] { return m_source->TryConnectTriggerTo("OnClick", m_target, "Missing"); }, listConnect,
         "Can't connect trigger - no function Missing in CFnTarget"},
    };
    for (const Case& entry : cases)
    {
        Testing::LogCapture log;
        EXPECT_FALSE(entry.connect()) << entry.what;
        const std::vector<Testing::LogCapture::Line> errors = log.Lines('e');
        ASSERT_EQ(errors.size(), 1u) << entry.what;
        EXPECT_EQ(errors[0].function, entry.function) << entry.what;
        EXPECT_EQ(errors[0].message.rfind(entry.message, 0), 0u) << entry.what << ": " << errors[0].message;
    }
    EXPECT_EQ(m_source->GetTriggerCount(), 0);
}

TEST_F(Trigger, SomeRefusalsAreSilent)
{
    const std::shared_ptr<ITriggerDef> click = CFnSource::GetStaticTypeInfo()->FindTriggerDef("OnClick");
    Testing::LogCapture log;

    EXPECT_FALSE(m_source->ConnectTriggerTo(click, nullptr, "Ping"));
    EXPECT_FALSE(m_source->TryConnectTriggerTo("OnClick", nullptr, "Ping"));
    EXPECT_FALSE(m_source->TryConnectTriggerTo("OnNothing", m_target, "Ping"));
    EXPECT_FALSE(m_source->TryConnectUniqueTriggerTo(std::shared_ptr<ITriggerDef>(), m_target, "Ping"));

    EXPECT_TRUE(log.Lines('e').empty());
}

TEST_F(Trigger, ADefinitionOfABaseClassConnectsOnADerivedObject)
{
    const std::shared_ptr<CFnSourceDerived> derived = MakeRegistered<CFnSourceDerived>(11);
    const std::shared_ptr<CFnDerived> target = MakeRegistered<CFnDerived>(2);
    const std::shared_ptr<ITriggerDef> click = CFnSource::GetStaticTypeInfo()->FindTriggerDef("OnClick");

    EXPECT_TRUE(derived->ConnectTriggerTo(click, target, "Ping"));
    EXPECT_TRUE(derived->ConnectTriggerTo("OnExtra", target, "Pong"));
    EXPECT_EQ(derived->FireTrigger(click), CTrigger::kFired);
    EXPECT_EQ(derived->FireTrigger("OnExtra"), CTrigger::kFired);
    EXPECT_EQ(target->journal, (Strings{"Ping", "Pong"}));
}

TEST_F(Trigger, InstancesAreListedNewestFirstAndLeaveWithTheirLastConnection)
{
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Ping"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnMove", m_target, "Ping"));
    ASSERT_TRUE(m_source->GetTrigger("OnToggle", SignatureOf<void(bool)>()));
    EXPECT_FALSE(m_source->GetTrigger("OnDrag", SignatureOf<void(bool)>()));
    EXPECT_FALSE(m_source->FindTrigger("OnClick", SignatureOf<void(bool)>()));
    EXPECT_TRUE(m_source->FindTrigger("OnClick", nullptr));

    EXPECT_EQ(m_source->GetTriggerCount(), 3);
    EXPECT_EQ(m_source->GetTrigger(0)->GetName(), "OnToggle");
    EXPECT_EQ(m_source->GetTrigger(2)->GetName(), "OnClick");
    EXPECT_FALSE(m_source->GetTrigger(3));
    EXPECT_FALSE(m_source->GetTrigger(-1));

    EXPECT_FALSE(m_source->DisconnectTriggerFrom("OnClick", m_target, "Pong"));
    EXPECT_TRUE(m_source->DisconnectTriggerFrom("OnClick", m_target, "Ping"));
    EXPECT_EQ(m_source->GetTriggerCount(), 2);
    EXPECT_FALSE(m_source->FindTrigger("OnClick"));
    EXPECT_EQ(m_source->GetTrigger(1)->GetName(), "OnMove");

    EXPECT_TRUE(m_source->DisconnectTrigger("OnToggle"));
    EXPECT_FALSE(m_source->DisconnectTrigger("OnToggle"));
    EXPECT_EQ(m_source->GetTriggerCount(), 1);
}

TEST_F(Trigger, ACalleeMayDisconnectTheTriggerThatCallsIt)
{
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Detach"));
    ASSERT_TRUE(m_source->ConnectTriggerTo("OnClick", m_target, "Ping"));

    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kFired);

    EXPECT_EQ(m_source->GetTriggerCount(), 0);
    EXPECT_EQ(m_target->journal.front(), "Detach");
    EXPECT_EQ(m_source->FireTrigger("OnClick"), CTrigger::kNoInstance);
}

TEST_F(Trigger, NamesListWhatCanBeConnectedToWhat)
{
    Strings functions{"kept"};
    EXPECT_TRUE(m_target->GetFunctionNames(SignatureOf<void(bool)>(), functions));
    EXPECT_EQ(functions, (Strings{"kept", "SetVisible", "Toggle"}));

    Strings forClick;
    const std::shared_ptr<ITriggerDef> click = CFnSource::GetStaticTypeInfo()->FindTriggerDef("OnClick");
    EXPECT_TRUE(m_target->GetFunctionNames(click, forClick));
    // The object base's own "log" comes first: inherited functions lead the list.
    EXPECT_EQ(forClick, (Strings{"log", "Ping", "Pong", "Show", "Detach"}));
    EXPECT_FALSE(m_target->GetFunctionNames(std::shared_ptr<ITriggerDef>(), forClick));
    EXPECT_FALSE(m_target->GetFunctionNames(static_cast<ITrigger*>(nullptr), forClick));

    const std::shared_ptr<CFnSourceDerived> derived = MakeRegistered<CFnSourceDerived>(11);
    Strings triggers;
    EXPECT_TRUE(derived->GetTriggerNames(m_target->FindFunction("Ping"), triggers));
    EXPECT_EQ(triggers, (Strings{"OnClick", "OnExtra"}));
    Strings none;
    EXPECT_FALSE(derived->GetTriggerNames(m_target->FindFunction("Move"), none));
    EXPECT_FALSE(derived->GetTriggerNames(nullptr, none));
}

TEST_F(Trigger, ConnectionsCanBeFoundCopiedAndRemoved)
{
    const std::shared_ptr<ITrigger> click = m_source->GetTrigger("OnClick");
    const std::shared_ptr<ITrigger> other = MakeRegistered<CFnSource>(12)->GetTrigger("OnClick");
    ASSERT_TRUE(click->ConnectByName(m_target, "Ping"));
    ASSERT_TRUE(click->ConnectByName(m_target, "Pong"));
    EXPECT_FALSE(click->ConnectByName(m_target, "SetVisible"));
    EXPECT_FALSE(click->ConnectByName(nullptr, "Ping"));

    EXPECT_EQ(click->FindConnection(m_target, "Pong"), 1);
    EXPECT_TRUE(click->HasConnection(m_target, "Ping"));
    EXPECT_FALSE(click->HasConnection(MakeRegistered<CFnTarget>(2), "Ping"));

    EXPECT_TRUE(other->CopyConnections(click.get(), false));
    EXPECT_TRUE(other->CopyConnections(other.get(), false));
    EXPECT_EQ(other->GetConnectionCount(), 4);
    EXPECT_EQ(click->GetConnection(0)->GetCaller(false)->GetUseCount(), 3);
    EXPECT_TRUE(other->CopyConnections(click.get(), true));
    EXPECT_EQ(other->GetConnectionCount(), 2);
    EXPECT_FALSE(other->CopyConnections(m_source->GetTrigger("OnToggle").get(), true));
    EXPECT_EQ(other->GetConnectionCount(), 2);

    EXPECT_FALSE(click->RemoveConnection(2));
    EXPECT_TRUE(click->RemoveConnection(0));
    EXPECT_EQ(click->FindConnection(m_target, "Pong"), 0);
    click->DisconnectAll();
    EXPECT_EQ(click->GetConnectionCount(), 0);
    EXPECT_EQ(other->GetConnection(0)->GetCaller(false)->GetUseCount(), 1);
}

TEST_F(Trigger, AddedDelegatesMustFitTheEvent)
{
    const std::shared_ptr<ITrigger> toggle = m_source->GetTrigger("OnToggle");
    Function<void()> ping;
    Function<void(bool)> visible;
    Function<void(int)> move;
    ASSERT_TRUE(m_target->BindFunction("Ping", ping));
    ASSERT_TRUE(m_target->BindFunction("SetVisible", visible));
    ASSERT_TRUE(m_target->BindFunction("Move", move));

    EXPECT_TRUE(toggle->AddConnection(ping));
    EXPECT_TRUE(toggle->AddConnection(visible));
    EXPECT_FALSE(toggle->AddConnection(move));
    EXPECT_FALSE(toggle->AddConnection(Function<void()>()));
    EXPECT_EQ(toggle->GetConnectionCount(), 2);

    Strings names;
    EXPECT_TRUE(toggle->ListMatchingFunctions(m_target, names));
    EXPECT_EQ(names, (Strings{"SetVisible", "Toggle"}));
    EXPECT_FALSE(toggle->ListMatchingFunctions(nullptr, names));
}

TEST_F(Trigger, BindFunctionFindsTheFittingOverload)
{
    Function<void(int, float)> both;
    Function<void(int)> one;
    Function<void(bool)> none;

    EXPECT_TRUE(m_target->BindFunction("Move", both));
    EXPECT_TRUE(m_target->BindFunction("Move", one));
    EXPECT_FALSE(m_target->BindFunction("Move", none));
    EXPECT_FALSE(m_target->BindFunction("Missing", one));

    both(nullptr, 2, 1.0f);
    one(nullptr, 5);
    EXPECT_EQ(m_target->journal, (Strings{"Move 2 1.000000", "Move 5"}));
    EXPECT_EQ(both.GetTargetGuid(), m_target->GetGUID());
}

TEST_F(Trigger, TwoDefinitionsOfOneSignatureShareItsRecord)
{
    const std::shared_ptr<CTriggerDef> first = MakeTriggerDef<void(bool)>("First");
    const std::shared_ptr<CTriggerDef> second = MakeTriggerDef<void(bool)>("Second");
    CTriggerDef plain("Plain");

    EXPECT_TRUE(first->InitType());
    EXPECT_TRUE(second->InitType());
    EXPECT_EQ(first->GetFunctionType(), second->GetFunctionType());
    EXPECT_EQ(first->GetFunctionType(), SignatureOf<void(bool)>());
    ASSERT_TRUE(first->CreateTrigger());
    EXPECT_EQ(first->CreateTrigger()->GetDefinition(), first);
    EXPECT_FALSE(plain.CreateTrigger());
    EXPECT_FALSE(plain.InitType());
}

} // namespace
} // namespace Talon
