#include "core/Source/RTTI/FunctionDef.h"

#include "FunctionTestClasses.h"
#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "support/LogCapture.h"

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
using Testing::MakeObject;

class FunctionDef : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes()); }

    static std::shared_ptr<CClassTypeInfo> Record() { return CFnTarget::GetStaticTypeInfo(); }
    static std::shared_ptr<CFunctionDef> ByDeclaration(const std::string& declaration)
    {
        return Record()->FindFunctionByDeclaration(declaration);
    }
};

TEST_F(FunctionDef, DeclarationsSpellQualifiersAndTypeNames)
{
    struct Case
    {
        const char* name;
        const char* declaration;
    };
    const Case cases[] = {
        {"Ping", "0.void Ping()"},
        {"Show", "0.void Show()"},
        {"SetPosition", "0.void SetPosition(6.vec2)"},
        {"Toggle", "0.void Toggle(0.bool)"},
        {"Move", "0.void Move(0.int32,0.float)"},
        {"Move", "0.void Move(0.int32)"},
        {"Drag", "0.void Drag(16.SDragGestureEventInfo)"},
        {"Label", "0.void Label(18.char)"},
        {"Rename", "0.void Rename(6.string)"},
        {"Sum",
         "0.void Sum(0.int32,0.int32,0.int32,0.int32,0.int32,0.int32,0.int32,0.int32,0.int32,0.int32)"},
        {"GetScale", "0.float GetScale()"},
        {"GetItemCount", "0.uint32 GetItemCount()"},
        {"Position", "4.vec2 Position()"},
        {"Tint", "6.color Tint()"},
        {"Transform", "6.matrix4 Transform()"},
        {"announce", "0.void announce(18.char)"},
    };
    for (const Case& entry : cases)
    {
        const std::shared_ptr<CFunctionDef> definition = ByDeclaration(entry.declaration);
        ASSERT_TRUE(definition) << entry.declaration;
        EXPECT_EQ(definition->GetName(), entry.name);
        EXPECT_EQ(definition->GetDeclaration(), entry.declaration);
    }
}

TEST_F(FunctionDef, TheCallInformationIsNoArgument)
{
    const std::shared_ptr<CFunctionDef> show = Record()->FindFunction("Show", nullptr);
    const std::shared_ptr<CFunctionDef> toggle = Record()->FindFunction("Toggle", nullptr);

    EXPECT_EQ(show->GetArgumentCount(), 0);
    EXPECT_EQ(show->GetFunctionType(), SignatureOf<void()>());
    EXPECT_EQ(toggle->GetArgumentCount(), 1);
    EXPECT_EQ(toggle->GetFunctionType(), SignatureOf<void(bool)>());
}

TEST_F(FunctionDef, AccessorsDescribeTheDefinition)
{
    const std::shared_ptr<CFunctionDef> move = ByDeclaration("0.void Move(0.int32,0.float)");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->GetArgumentCount(), 2);
    EXPECT_FALSE(move->GetArgument(-1));
    EXPECT_FALSE(move->GetArgument(2));
    ASSERT_TRUE(move->GetArgument(1));
    EXPECT_EQ(move->GetArgument(1)->qualifier, TypeQualifier::None);
    EXPECT_EQ(move->GetArgument(1)->type.lock(), GetBuiltinType(BuiltinType::Float));
    EXPECT_EQ(move->GetReturnDescriptor().type.lock(), GetBuiltinType(BuiltinType::Void));
    EXPECT_EQ(move->GetScopeClass(), Record());
    EXPECT_EQ(move->GetOwner(), Record());
    EXPECT_EQ(move->GetFlags(), FunctionFlag::Callable);
    EXPECT_EQ(move->GetSelf(), move);
    EXPECT_FALSE(move->IsStatic());
    EXPECT_FALSE(move->IsConst());
    EXPECT_TRUE(move->IsInitialised());

    const std::shared_ptr<CFunctionDef> scale = Record()->FindFunction("GetScale", nullptr);
    EXPECT_TRUE(scale->IsConst());

    const std::shared_ptr<CFunctionDef> announce = Record()->FindFunction("announce", nullptr);
    EXPECT_TRUE(announce->IsStatic());
    EXPECT_FALSE(announce->GetScopeClass());
    EXPECT_EQ(announce->GetOwner(), Record());
    EXPECT_EQ(announce->GetShortName(), "ann");
    EXPECT_EQ(announce->GetHelpText(), "Writes the text to the journal");
    EXPECT_EQ(move->GetShortName(), "");
}

TEST_F(FunctionDef, InheritedFunctionsKeepTheirScopeClass)
{
    const std::shared_ptr<CFunctionDef> ping = CFnDerived::GetStaticTypeInfo()->FindFunction("Ping", nullptr);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping, Record()->FindFunction("Ping", nullptr));
    EXPECT_EQ(ping->GetScopeClass(), Record());
}

TEST_F(FunctionDef, InitDefWorksOnceAndRefusesUnresolvedTypes)
{
    const std::shared_ptr<CFunctionDef> ping = Record()->FindFunction("Ping", nullptr);
    const std::shared_ptr<CFunctionType> type = ping->GetFunctionType();
    EXPECT_TRUE(ping->InitDef());
    EXPECT_EQ(ping->GetDeclaration(), "0.void Ping()");
    EXPECT_EQ(ping->GetFunctionType(), type);

    struct Case
    {
        std::shared_ptr<CFunctionDef> definition;
        const char* message;
    };
    const Case cases[] = {
        {MakeFunctionDef("TakeUnregistered", &CFnTarget::TakeUnregistered, 0),
         "Failed to init function def TakeUnregistered - can't resolve arg type"},
        {MakeFunctionDef("GiveUnregistered", &CFnTarget::GiveUnregistered, 0),
         "Failed to init function def GiveUnregistered - can't resolve return type"},
    };
    for (const Case& entry : cases)
    {
        Testing::LogCapture log;
        EXPECT_FALSE(entry.definition->InitDef());
        EXPECT_FALSE(entry.definition->IsInitialised());
        EXPECT_FALSE(entry.definition->GetFunctionType());
        EXPECT_TRUE(log.Contains(entry.message)) << entry.message;
    }
}

TEST_F(FunctionDef, AClassKeepsOnlyDefinitionsThatResolve)
{
    const std::shared_ptr<CClassTypeInfo> record = CFnOther::GetStaticTypeInfo();
    const unsigned before = record->GetFunctionCount();
    Testing::LogCapture log;

    EXPECT_FALSE(record->AddFunction(MakeFunctionDef("TakeUnregistered", &CFnTarget::TakeUnregistered, 0)));
    EXPECT_EQ(record->GetFunctionCount(), before);
    EXPECT_FALSE(record->FindFunction("TakeUnregistered", nullptr));
}

TEST_F(FunctionDef, BuilderStepsSetTextsAndPassEmptyPointersOn)
{
    std::shared_ptr<CFunctionDef> definition = MakeFunctionDef("Ping", &CFnTarget::Ping, 0);
    EXPECT_EQ(SetFunctionHelpText(SetFunctionShortName(definition, "p"), "Pings"), definition);
    EXPECT_EQ(definition->GetShortName(), "p");
    EXPECT_EQ(definition->GetHelpText(), "Pings");
    EXPECT_FALSE(SetFunctionShortName(nullptr, "p"));
    EXPECT_FALSE(SetFunctionHelpText(nullptr, "Pings"));
}

TEST_F(FunctionDef, FormatArgumentNameOfAnUnresolvedDescriptorIsEmpty)
{
    EXPECT_EQ(CFunctionDef::FormatArgumentName(STypeDescriptor{}), "");
    EXPECT_EQ(CFunctionDef::FormatArgumentName(DescribeType<const char*>()), "18.char");
    EXPECT_EQ(CFunctionDef::FormatArgumentName(DescribeType<Testing::SUnregistered*>()), "");
}

TEST_F(FunctionDef, OverloadsAreChosenByExactSignatureThenByCompatibleOne)
{
    const std::shared_ptr<CFunctionDef> twoArguments = ByDeclaration("0.void Move(0.int32,0.float)");
    const std::shared_ptr<CFunctionDef> oneArgument = ByDeclaration("0.void Move(0.int32)");
    struct Case
    {
        std::shared_ptr<CFunctionType> signature;
        std::shared_ptr<CFunctionDef> expected;
    };
    const Case cases[] = {
        {nullptr, oneArgument},
        {SignatureOf<void(int, float)>(), twoArguments},
        {SignatureOf<void(int)>(), oneArgument},
        {SignatureOf<void(int, bool)>(), oneArgument},
        {SignatureOf<void(bool)>(), nullptr},
        {SignatureOf<void()>(), nullptr},
    };
    const std::shared_ptr<CFnTarget> object = MakeObject<CFnTarget>(1);
    for (const Case& entry : cases)
        EXPECT_EQ(object->FindFunction("Move", entry.signature), entry.expected);
    EXPECT_EQ(object->FindFunction("Move"), oneArgument);
}

/// Calls through the untyped argument array.
class FunctionDefCall : public FunctionDef
{
protected:
    std::shared_ptr<CFnTarget> m_target = MakeObject<CFnTarget>(1);
};

TEST_F(FunctionDefCall, ArgumentsArriveThroughTheirPointers)
{
    const vec2 position{1.5f, -2.0f};
    int x = 3;
    float y = 0.5f;
    const char* text = "label";
    SDragGestureEventInfo drag;
    SDragGestureEventInfo* dragPointer = &drag;
    void* positionArguments[] = {const_cast<vec2*>(&position)};
    void* moveArguments[] = {&x, &y};
    void* textArguments[] = {&text};
    void* dragArguments[] = {&dragPointer};

    EXPECT_TRUE(
        Record()->FindFunction("SetPosition", nullptr)->Call(positionArguments, 1, m_target.get(), nullptr));
    EXPECT_TRUE(
        ByDeclaration("0.void Move(0.int32,0.float)")->Call(moveArguments, 2, m_target.get(), nullptr));
    EXPECT_TRUE(Record()->FindFunction("Label", nullptr)->Call(textArguments, 1, m_target.get(), nullptr));
    EXPECT_TRUE(Record()->FindFunction("Drag", nullptr)->Call(dragArguments, 1, m_target.get(), nullptr));

    EXPECT_EQ(m_target->position.x, 1.5f);
    EXPECT_EQ(m_target->position.y, -2.0f);
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Move 3 0.500000"});
    EXPECT_EQ(m_target->label, "label");
    EXPECT_EQ(m_target->dragged, &drag);
}

TEST_F(FunctionDefCall, ExtraArgumentsAreIgnoredAndTooFewRefused)
{
    const std::shared_ptr<CFunctionDef> move = ByDeclaration("0.void Move(0.int32)");
    int x = 7;
    float y = 1.0f;
    void* arguments[] = {&x, &y};

    EXPECT_TRUE(move->Call(arguments, 2, m_target.get(), nullptr));
    EXPECT_FALSE(move->Call(arguments, 0, m_target.get(), nullptr));
    EXPECT_EQ(m_target->journal, std::vector<std::string>{"Move 7"});
}

TEST_F(FunctionDefCall, CallsAreRefusedWithoutTheFlagOrOnAnotherClass)
{
    const std::shared_ptr<CFnOther> other = MakeObject<CFnOther>(2);
    const std::shared_ptr<CFnDerived> derived = MakeObject<CFnDerived>(3);
    const std::shared_ptr<CFunctionDef> ping = Record()->FindFunction("Ping", nullptr);
    const std::shared_ptr<CFunctionDef> move = ByDeclaration("0.void Move(0.int32)");
    int x = 1;
    void* arguments[] = {&x};

    EXPECT_FALSE(ping->Call(nullptr, 0, m_target.get(), nullptr));
    EXPECT_FALSE(move->Call(arguments, 1, other.get(), nullptr));
    EXPECT_FALSE(move->Call(arguments, 1, nullptr, nullptr));
    EXPECT_TRUE(m_target->journal.empty());
    EXPECT_EQ(other->pings, 0);

    EXPECT_TRUE(move->Call(arguments, 1, derived.get(), nullptr));
    EXPECT_EQ(derived->journal, std::vector<std::string>{"Move 1"});
}

TEST_F(FunctionDefCall, ResultsAreCopiedIntoTheResultSlot)
{
    float scale = 0.0f;
    vec2 position;
    color tint;
    m_target->position = vec2{4.0f, 5.0f};

    EXPECT_TRUE(Record()->FindFunction("GetScale", nullptr)->Call(nullptr, 0, m_target.get(), &scale));
    EXPECT_TRUE(Record()->FindFunction("Position", nullptr)->Call(nullptr, 0, m_target.get(), &position));
    EXPECT_TRUE(Record()->FindFunction("Tint", nullptr)->Call(nullptr, 0, m_target.get(), &tint));
    EXPECT_TRUE(Record()->FindFunction("GetScale", nullptr)->Call(nullptr, 0, m_target.get(), nullptr));

    EXPECT_EQ(scale, 1.5f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_EQ(tint.g, 0.5f);
}

TEST_F(FunctionDefCall, StaticFunctionsAndCallInformationNeedNoCaller)
{
    CFnTarget::StaticJournal().clear();
    const char* text = "hello";
    bool on = true;
    void* textArguments[] = {&text};
    void* flagArguments[] = {&on};

    EXPECT_TRUE(Record()->FindFunction("announce", nullptr)->Call(textArguments, 1, nullptr, nullptr));
    EXPECT_TRUE(Record()->FindFunction("Toggle", nullptr)->Call(flagArguments, 1, m_target.get(), nullptr));

    EXPECT_EQ(CFnTarget::StaticJournal(), std::vector<std::string>{"hello"});
    EXPECT_TRUE(m_target->visible);
    EXPECT_FALSE(m_target->sender);
}

TEST_F(FunctionDefCall, TextArgumentsAreConvertedToTheirTypes)
{
    CFnTarget::StaticJournal().clear();
    struct Case
    {
        std::shared_ptr<CFunctionDef> definition;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {Record()->FindFunction("SetPosition", nullptr), {"1.5:2"}},
        {ByDeclaration("0.void Move(0.int32,0.float)"), {"3", "0.25"}},
        {ByDeclaration("0.void Move(0.int32)"), {"9", "ignored"}},
        {Record()->FindFunction("SetVisible", nullptr), {"true"}},
        {Record()->FindFunction("Rename", nullptr), {"renamed"}},
        {Record()->FindFunction("count", nullptr), {"42"}},
    };
    for (const Case& entry : cases)
    {
        EXPECT_TRUE(entry.definition->CallWithTextArgs(
            entry.texts.data(), static_cast<unsigned>(entry.texts.size()), m_target.get(), nullptr))
            << entry.definition->GetDeclaration();
    }

    EXPECT_EQ(m_target->position.x, 1.5f);
    EXPECT_EQ(m_target->position.y, 2.0f);
    EXPECT_EQ(m_target->journal, (std::vector<std::string>{"Move 3 0.250000", "Move 9"}));
    EXPECT_TRUE(m_target->visible);
    EXPECT_EQ(m_target->label, "renamed");
    EXPECT_EQ(CFnTarget::StaticJournal(), std::vector<std::string>{"42"});
}

TEST_F(FunctionDefCall, ResultsAreWrittenAsText)
{
    m_target->position = vec2{0.5f, 4.0f};
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"GetItemCount", "3"}, {"GetScale", "1.5"},         {"IsReady", "0"},
        {"Position", "0.5:4"}, {"Tint", "0.25:0.5:0.75:1"}, {"Transform", "1:0:0:0:0:1:0:0:0:0:1:0:0:0:0:1"},
    };
    for (const Case& entry : cases)
    {
        std::string result = "untouched";
        EXPECT_TRUE(Record()
                        ->FindFunction(entry.name, nullptr)
                        ->CallWithTextArgs(nullptr, 0, m_target.get(), &result));
        EXPECT_EQ(result, entry.expected) << entry.name;
    }
}

TEST_F(FunctionDefCall, TextCallsAreRefusedLikeOtherCalls)
{
    const std::shared_ptr<CFnOther> other = MakeObject<CFnOther>(2);
    const char* texts[] = {"1"};
    std::string result = "untouched";

    EXPECT_FALSE(
        ByDeclaration("0.void Move(0.int32,0.float)")->CallWithTextArgs(texts, 1, m_target.get(), nullptr));
    EXPECT_FALSE(ByDeclaration("0.void Move(0.int32)")->CallWithTextArgs(texts, 1, other.get(), nullptr));
    EXPECT_FALSE(
        Record()->FindFunction("Ping", nullptr)->CallWithTextArgs(texts, 1, m_target.get(), nullptr));
    // A pointer to a gesture record has no text form.
    EXPECT_FALSE(
        Record()->FindFunction("Drag", nullptr)->CallWithTextArgs(texts, 1, m_target.get(), &result));

    EXPECT_TRUE(m_target->journal.empty());
    EXPECT_FALSE(m_target->dragged);
    EXPECT_EQ(result, "untouched");
}

} // namespace
} // namespace Talon
