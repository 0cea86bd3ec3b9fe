#include "core/Source/FunctionInfo/Caller.h"

#include "FunctionTestClasses.h"
#include "core/Source/FunctionInfo/Function.h"
#include "core/Source/Loom.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "support/Guids.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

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
using Testing::CFnTarget;
using Testing::MakeGuid;
using Testing::MakeObject;
using Testing::MakeRegistered;

std::shared_ptr<CFunctionDef> TargetFunction(const char* name)
{
    return CFnTarget::GetStaticTypeInfo()->FindFunction(name, nullptr);
}

class Caller : public ::testing::Test
{
protected:
    Testing::ScopedLoom m_loom;
};

TEST_F(Caller, ResolvesItsTargetAfreshOnEveryUse)
{
    Function<void()> delegate;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(delegate, MakeGuid(1)));
    EXPECT_FALSE(delegate.IsValid());

    std::shared_ptr<CFnTarget> first = MakeRegistered<CFnTarget>(1);
    EXPECT_TRUE(delegate.IsValid());
    delegate(nullptr);
    EXPECT_EQ(first->journal, std::vector<std::string>{"Ping"});

    CLoom::UnregisterObject(MakeGuid(1));
    first.reset();
    EXPECT_FALSE(delegate.IsValid());
    delegate(nullptr);

    const std::shared_ptr<CFnDerived> second = MakeRegistered<CFnDerived>(1);
    EXPECT_TRUE(delegate.IsValid());
    delegate(nullptr);
    EXPECT_EQ(second->journal, std::vector<std::string>{"Ping"});
}

TEST_F(Caller, ATargetOfAnotherClassOrTheNullIdentifierIsNeverValid)
{
    const std::shared_ptr<CFnOther> other = MakeRegistered<CFnOther>(2);
    Function<void()> toOther;
    Function<void()> toNothing;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(toOther, MakeGuid(2)));
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(toNothing, LOOM_GUID{}));

    EXPECT_TRUE(toOther.GetCaller(false)->HasFunction());
    EXPECT_FALSE(toOther.IsValid());
    EXPECT_FALSE(toNothing.IsValid());
    toOther(nullptr);
    EXPECT_EQ(other->pings, 0);
}

TEST_F(Caller, KeepsAndReplacesItsTargetIdentifier)
{
    const std::shared_ptr<CFnTarget> first = MakeRegistered<CFnTarget>(1);
    const std::shared_ptr<CFnTarget> second = MakeRegistered<CFnTarget>(2);
    Function<void()> delegate;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(delegate, MakeGuid(1)));
    CallerBase* caller = delegate.GetCaller(false);

    EXPECT_EQ(caller->GetTargetGuid(), MakeGuid(1));
    EXPECT_EQ(caller->GetFunctionDef(), TargetFunction("Ping"));
    EXPECT_EQ(caller->GetFunctionType(), TargetFunction("Ping")->GetFunctionType());
    caller->SetTargetGuid(MakeGuid(2));
    delegate(nullptr);

    EXPECT_TRUE(first->journal.empty());
    EXPECT_EQ(second->journal, std::vector<std::string>{"Ping"});
}

TEST_F(Caller, AStaticCallerHasNoTarget)
{
    CFnTarget::StaticJournal().clear();
    Function<void(const char*)> delegate;
    ASSERT_TRUE(TargetFunction("announce")->BindCaller(delegate, MakeGuid(5)));
    CallerBase* caller = delegate.GetCaller(false);

    EXPECT_EQ(caller->GetTargetGuid(), LOOM_GUID{});
    caller->SetTargetGuid(MakeGuid(6));
    EXPECT_EQ(caller->GetTargetGuid(), LOOM_GUID{});
    EXPECT_TRUE(delegate.IsValid());
    delegate(nullptr, "static");
    EXPECT_EQ(CFnTarget::StaticJournal(), std::vector<std::string>{"static"});
}

TEST_F(Caller, ANullCallerAnswersNothing)
{
    NullCaller<float()> caller;

    EXPECT_FALSE(caller.GetFunctionDef());
    EXPECT_FALSE(caller.GetFunctionType());
    EXPECT_EQ(caller.GetTargetGuid(), LOOM_GUID{});
    EXPECT_FALSE(caller.IsValid());
    EXPECT_FALSE(caller.HasFunction());
    EXPECT_EQ(caller.Call(0, nullptr), 0.0f);
}

TEST_F(Caller, BindingIsRefusedWhenTheSignaturesDoNotFit)
{
    const std::shared_ptr<CFnTarget> target = MakeRegistered<CFnTarget>(1);
    Function<void(bool)> delegate;

    EXPECT_FALSE(TargetFunction("Move")->BindCaller(delegate, MakeGuid(1)));
    EXPECT_FALSE(delegate.GetCaller(false));
    EXPECT_TRUE(TargetFunction("SetVisible")->BindCaller(delegate, MakeGuid(1)));
    EXPECT_FALSE(CFunctionDef("Plain", 0).BindCaller(delegate, MakeGuid(1)));
    EXPECT_EQ(delegate.GetFunctionName(), "SetVisible");
}

TEST(CallerWithoutEngineRoot, FindsNoTargetAndLogsNothing)
{
    ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
    const std::shared_ptr<CFnTarget> target = MakeObject<CFnTarget>(1);
    Function<void()> delegate;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(delegate, MakeGuid(1)));
    Testing::LogCapture log;

    EXPECT_FALSE(delegate.IsValid());
    delegate(nullptr);

    EXPECT_TRUE(target->journal.empty());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace Talon
