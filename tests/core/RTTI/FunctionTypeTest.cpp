#include "core/Source/RTTI/FunctionType.h"

#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/Encoding.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace Talon
{
namespace
{

constexpr uint32_t kConst = 0x02;
constexpr uint32_t kReference = 0x04;

STypeDescriptor Plain(BuiltinType type)
{
    return STypeDescriptor{0, GetBuiltinType(type)};
}

std::shared_ptr<CFunctionType> Signature(std::initializer_list<STypeDescriptor> arguments,
                                         STypeDescriptor returnType = Plain(BuiltinType::Void))
{
    const std::vector<STypeDescriptor> list(arguments);
    auto signature = std::make_shared<CFunctionTypeImpl>();
    EXPECT_TRUE(signature->Build(returnType, list.data(), static_cast<int>(list.size())));
    return signature;
}

TEST(FunctionType, BuildFillsTheBlockAndHashesItWithTheHashWordZero)
{
    const auto& vec2Record = GetBuiltinType(BuiltinType::Vec2);
    const STypeDescriptor arguments[] = {Plain(BuiltinType::Int32), {kConst | kReference, vec2Record}};
    CFunctionTypeImpl signature;
    ASSERT_TRUE(signature.Build(Plain(BuiltinType::Bool), arguments, 2));

    const CFunctionTypeImpl::Block& block = signature.GetBlock();
    EXPECT_EQ(block.argumentCount, 2u);
    EXPECT_EQ(block.returnEntry.qualifier, 0u);
    EXPECT_EQ(block.returnEntry.typeId,
              static_cast<uint32_t>(GetBuiltinType(BuiltinType::Bool)->GetUniqueId()));
    EXPECT_EQ(block.arguments[0].typeId,
              static_cast<uint32_t>(GetBuiltinType(BuiltinType::Int32)->GetUniqueId()));
    EXPECT_EQ(block.arguments[1].qualifier, 6u);
    EXPECT_EQ(block.arguments[1].typeId, static_cast<uint32_t>(vec2Record->GetUniqueId()));
    for (int unused = 2; unused < CFunctionType::kMaxArguments; ++unused)
    {
        EXPECT_EQ(block.arguments[unused].qualifier, 0u);
        EXPECT_EQ(block.arguments[unused].typeId, 0u);
    }

    CFunctionTypeImpl::Block unhashed = block;
    unhashed.hash = 0;
    EXPECT_EQ(signature.GetHash(), Util::HashBytes(&unhashed, sizeof(unhashed)));
    EXPECT_EQ(signature.GetArgumentCount(), 2u);
}

TEST(FunctionType, BuildRefusesTooManyArgumentsAndVanishedRecords)
{
    const std::vector<STypeDescriptor> eleven(11, Plain(BuiltinType::Int32));
    CFunctionTypeImpl signature;
    EXPECT_FALSE(signature.Build(Plain(BuiltinType::Void), eleven.data(), 11));
    EXPECT_TRUE(signature.Build(Plain(BuiltinType::Void), eleven.data(), 10));

    STypeDescriptor vanished;
    vanished.type = MakeTypeInfo("FunctionTypeTestGone", 4, 0, 0);
    EXPECT_FALSE(signature.Build(vanished, nullptr, 0));
    const STypeDescriptor arguments[] = {Plain(BuiltinType::Int32), vanished};
    EXPECT_FALSE(signature.Build(Plain(BuiltinType::Void), arguments, 2));
    // A refused build keeps the previous signature.
    EXPECT_EQ(signature.GetArgumentCount(), 10u);
}

TEST(FunctionType, CompatibleCalleesTakeALeadingPartOfTheArguments)
{
    const STypeDescriptor intArg = Plain(BuiltinType::Int32);
    const STypeDescriptor vec2Arg = Plain(BuiltinType::Vec2);
    const STypeDescriptor boolArg = Plain(BuiltinType::Bool);
    const auto caller = Signature({intArg, vec2Arg});

    struct Case
    {
        const char* what;
        std::shared_ptr<CFunctionType> callee;
        bool compatible;
    };
    const Case cases[] = {
        {"(int)", Signature({intArg}), true},
        {"()", Signature({}), true},
        {"(int, vec2)", Signature({intArg, vec2Arg}), true},
        {"(vec2)", Signature({vec2Arg}), false},
        {"(int, vec2, bool)", Signature({intArg, vec2Arg, boolArg}), false},
        {"(const int&)", Signature({{kConst | kReference, intArg.type}}), false},
        {"int (int)", Signature({intArg}, intArg), false},
        {"nothing", nullptr, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(caller->IsCompatible(test.callee), test.compatible) << test.what;
}

TEST(FunctionType, EqualSignaturesMatchInEveryEntry)
{
    const STypeDescriptor intArg = Plain(BuiltinType::Int32);
    const STypeDescriptor vec2Arg = Plain(BuiltinType::Vec2);
    const auto signature = Signature({intArg, vec2Arg});

    EXPECT_TRUE(signature->IsEqual(Signature({intArg, vec2Arg})));
    EXPECT_FALSE(signature->IsEqual(Signature({intArg, {kConst, vec2Arg.type}})));
    EXPECT_FALSE(signature->IsEqual(Signature({intArg})));
    EXPECT_FALSE(signature->IsEqual(Signature({intArg, vec2Arg}, intArg)));
    EXPECT_FALSE(signature->IsEqual(nullptr));
}

TEST(FunctionType, CollidingHashesOfDifferentLengthsAreNotEqual)
{
    CFunctionTypeImpl::Block shorter;
    shorter.argumentCount = 1;
    shorter.returnEntry = {0, 1};
    shorter.arguments[0] = {0, 7};
    CFunctionTypeImpl::Block longer = shorter;
    longer.argumentCount = 2;
    longer.arguments[1] = {0, 14};
    shorter.hash = longer.hash = 0x1234u;

    const auto first = std::make_shared<CFunctionTypeImpl>(shorter);
    const auto second = std::make_shared<CFunctionTypeImpl>(longer);
    EXPECT_FALSE(first->IsEqual(second));
    EXPECT_FALSE(second->IsEqual(first));
}

} // namespace
} // namespace Talon
