#include "core/Source/FunctionInfo/Function.h"

#include "FunctionTestClasses.h"
#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "core/Source/FunctionInfo/Caller.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "support/Guids.h"
#include "support/ScopedLoom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::CFnTarget;
using Testing::MakeGuid;
using Testing::MakeRegistered;

std::shared_ptr<CFunctionDef> TargetFunction(const char* name)
{
    return CFnTarget::GetStaticTypeInfo()->FindFunction(name, nullptr);
}

class Delegate : public ::testing::Test
{
protected:
    Testing::ScopedLoom m_loom;
    std::shared_ptr<CFnTarget> m_target = MakeRegistered<CFnTarget>(1);
};

TEST_F(Delegate, ADefaultDelegateIsEmptyAndHarmless)
{
    Function<void()> delegate;

    EXPECT_FALSE(delegate.IsValid());
    EXPECT_EQ(delegate.GetFunctionName(), "");
    EXPECT_EQ(delegate.GetTargetGuid(), LOOM_GUID{});
    EXPECT_FALSE(delegate.GetFunctionDef());
    EXPECT_FALSE(delegate.GetCaller(false));
    ASSERT_TRUE(delegate.GetCaller(true));
    EXPECT_EQ(delegate.GetCaller(true)->GetUseCount(), 1);
    EXPECT_EQ(delegate.GetFunctionType(), SignatureOf<void()>());
    delegate(nullptr);
    delegate.Call(1, nullptr);
}

TEST_F(Delegate, CopiesShareOneCaller)
{
    Function<void()> original;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(original, MakeGuid(1)));
    CallerBase* caller = original.GetCaller(false);
    EXPECT_EQ(caller->GetUseCount(), 1);
    {
        const Function<void()> copy = original;
        Function<void()> assigned;
        assigned = copy;
        EXPECT_EQ(copy.GetCaller(false), caller);
        EXPECT_EQ(assigned.GetCaller(false), caller);
        EXPECT_EQ(caller->GetUseCount(), 3);
        const Function<void()>& same = assigned;
        assigned = same;
        EXPECT_EQ(caller->GetUseCount(), 3);
    }
    EXPECT_EQ(caller->GetUseCount(), 1);
    original(nullptr);
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Ping"});
}

TEST_F(Delegate, AssignmentDropsTheOldCaller)
{
    Function<void()> ping;
    Function<void()> pong;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(ping, MakeGuid(1)));
    ASSERT_TRUE(TargetFunction("Pong")->BindCaller(pong, MakeGuid(1)));
    CallerBase* pongCaller = pong.GetCaller(false);

    ping = pong;
    pong.Reset();

    EXPECT_EQ(ping.GetCaller(false), pongCaller);
    EXPECT_EQ(pongCaller->GetUseCount(), 1);
    EXPECT_FALSE(pong.IsValid());
    ping(nullptr);
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Pong"});
}

TEST_F(Delegate, ADelegateAcceptsCallersTakingFewerOfItsArguments)
{
    Function<void(bool)> delegate;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(delegate, MakeGuid(1)));
    CallerBase* ping = delegate.GetCaller(false);

    Function<void(int)> moves;
    ASSERT_TRUE(TargetFunction("Move")->BindCaller(moves, MakeGuid(1)));
    EXPECT_FALSE(delegate.SetCaller(moves.GetCaller(false)));
    EXPECT_EQ(delegate.GetCaller(false), ping);

    delegate(nullptr, true);
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Ping"});

    EXPECT_TRUE(delegate.SetCaller(nullptr));
    EXPECT_FALSE(delegate.GetCaller(false));
    EXPECT_TRUE(delegate.GetCaller(true));
}

TEST_F(Delegate, TheCallOperatorPassesSenderArgumentsAndResult)
{
    const std::shared_ptr<CFnTarget> sender = MakeRegistered<CFnTarget>(2);
    Function<void(bool)> toggle;
    Function<float()> scale;
    Function<float()> unbound;
    ASSERT_TRUE(TargetFunction("Toggle")->BindCaller(toggle, MakeGuid(1)));
    ASSERT_TRUE(TargetFunction("GetScale")->BindCaller(scale, MakeGuid(1)));

    toggle(sender, true);

    EXPECT_TRUE(m_target->visible);
    EXPECT_EQ(m_target->sender, sender);
    EXPECT_EQ(scale(nullptr), 1.5f);
    EXPECT_EQ(unbound(nullptr), 0.0f);
}

TEST_F(Delegate, TheLastHolderDeletesTheCallerOnlyOnce)
{
    // Sanitizers watch this one: a double delete or a leak of the shared caller fails it.
    std::vector<Function<void()>> copies(1);
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(copies[0], MakeGuid(1)));
    for (int index = 0; index < 20; ++index)
        copies.push_back(copies[0]);
    EXPECT_EQ(copies[0].GetCaller(false)->GetUseCount(), 21);
    copies.erase(copies.begin(), copies.begin() + 20);
    EXPECT_EQ(copies[0].GetCaller(false)->GetUseCount(), 1);
    copies[0](nullptr);
    copies.clear();
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Ping"});
}

} // namespace
} // namespace Talon
