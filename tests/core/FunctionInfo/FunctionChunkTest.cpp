#include "ChunkBytes.h"
#include "FunctionTestClasses.h"
#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "core/Source/FunctionInfo/Function.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/ValueText.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "support/Guids.h"
#include "support/LittleEndian.h"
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

using Testing::AppendGuid;
using Testing::AppendLe32;
using Testing::AppendText;
using Testing::ByteReader;
using Testing::CFnTarget;
using Testing::Chunk;
using Testing::MakeGuid;
using Testing::MakeRegistered;
using Testing::PingBody;
using Testing::SavedBytes;

std::shared_ptr<CFunctionDef> TargetFunction(const char* name)
{
    return CFnTarget::GetStaticTypeInfo()->FindFunction(name, nullptr);
}

class FunctionChunk : public ::testing::Test
{
protected:
    Testing::ScopedLoom m_loom;
};

TEST_F(FunctionChunk, AnEmptyDelegateIsSevenBytes)
{
    const Function<void()> empty;
    const std::vector<uint8_t> bytes =
        SavedBytes([&](IStreamWriter& writer) { EXPECT_EQ(empty.SaveToStream(writer), 7u); });

    EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 2, 7, 0, 0, 0, 1}));
    ByteReader input(bytes);
    Function<void()> loaded;
    EXPECT_EQ(loaded.LoadFromStream(*input.reader, nullptr), 7u);
    EXPECT_FALSE(loaded.GetCaller(false));
}

TEST_F(FunctionChunk, ABoundDelegateStoresDeclarationClassAndTarget)
{
    Function<void()> delegate;
    ASSERT_TRUE(TargetFunction("Ping")->BindCaller(delegate, MakeGuid(1)));

    const std::vector<uint8_t> bytes =
        SavedBytes([&](IStreamWriter& writer) { delegate.SaveToStream(writer); });

    EXPECT_EQ(bytes, Chunk(5, 2, PingBody()));
    EXPECT_EQ(Testing::Le32(bytes, 2), 57u);
}

TEST_F(FunctionChunk, ALoadedChunkBindsByClassNameUntilTheTargetExists)
{
    ByteReader input(Chunk(5, 2, PingBody()));
    Function<void()> delegate;

    EXPECT_EQ(delegate.LoadFromStream(*input.reader, nullptr), 57u);

    EXPECT_EQ(delegate.GetFunctionName(), "Ping");
    EXPECT_EQ(delegate.GetTargetGuid(), MakeGuid(1));
    EXPECT_FALSE(delegate.IsValid());
    const std::shared_ptr<CFnTarget> target = MakeRegistered<CFnTarget>(1);
    EXPECT_TRUE(delegate.IsValid());
    delegate(nullptr);
    EXPECT_EQ(target->journal, std::vector<std::string>{"Ping"});
}

TEST_F(FunctionChunk, TheFirstFormNamesTheFunctionByItsIdentifierText)
{
    std::vector<uint8_t> body = {0};
    AppendText(body, "void CFnTarget::Toggle(bool,)");
    AppendGuid(body, MakeGuid(1, 7));
    ByteReader input(Chunk(5, 1, body));
    Function<void(bool)> delegate;

    EXPECT_EQ(delegate.LoadFromStream(*input.reader, nullptr), input.stream->GetLength());

    EXPECT_EQ(delegate.GetFunctionDef(), TargetFunction("Toggle"));
    // Without a loading hierarchy the copy word is 0.
    EXPECT_EQ(delegate.GetTargetGuid(), MakeGuid(1));
}

TEST_F(FunctionChunk, ChunksOfAnotherIdOrVersionAreSkippedBySize)
{
    const uint8_t headers[][2] = {{9, 2}, {5, 3}, {5, 0}, {6, 2}};
    for (const auto& header : headers)
    {
        std::vector<uint8_t> bytes = Chunk(header[0], header[1], {0, 1, 2, 3});
        bytes.push_back(0xAB);
        ByteReader input(bytes);
        Testing::LogCapture log;
        Function<void()> delegate;

        EXPECT_EQ(delegate.LoadFromStream(*input.reader, nullptr), 10u);

        EXPECT_EQ(input.Position(), 10u);
        EXPECT_FALSE(delegate.GetCaller(false));
        EXPECT_TRUE(log.Contains("Wrong function chunk " + std::to_string(header[0]) + "," +
                                 std::to_string(header[1])));
    }
}

TEST_F(FunctionChunk, EveryTruncationIsRefusedWithoutReadingPastTheData)
{
    const std::vector<uint8_t> whole = Chunk(5, 2, PingBody());
    for (size_t length = 0; length < whole.size(); ++length)
    {
        ByteReader input(
            std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        Function<void()> delegate;

        EXPECT_LE(delegate.LoadFromStream(*input.reader, nullptr), length);
        EXPECT_FALSE(delegate.GetCaller(false)) << length;
    }
}

TEST_F(FunctionChunk, LyingSizesAndLengthsAreRefused)
{
    std::vector<uint8_t> hugeText = {0};
    AppendLe32(hugeText, 0xFFFFFFF0u);
    hugeText.push_back('x');
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t consumed;
    };
    const Case cases[] = {
        {"size below the header", Chunk(5, 2, PingBody(), 3), 6},
        {"size cutting the declaration", Chunk(5, 2, PingBody(), 20), 20},
        {"bound delegate of seven bytes", Chunk(5, 2, {0}), 7},
        {"text longer than the chunk", Chunk(5, 2, hugeText), 12},
    };
    for (const Case& entry : cases)
    {
        ByteReader input(entry.bytes);
        Testing::LogCapture log;
        Function<void()> delegate;

        EXPECT_EQ(delegate.LoadFromStream(*input.reader, nullptr), entry.consumed) << entry.what;

        EXPECT_FALSE(delegate.GetCaller(false)) << entry.what;
        EXPECT_TRUE(log.Contains("Damaged function chunk")) << entry.what;
    }
}

TEST_F(FunctionChunk, ANestedChunkMayNotOutgrowItsContainer)
{
    ByteReader input(Chunk(5, 2, PingBody()));
    Testing::LogCapture log;
    Function<void()> delegate;

    EXPECT_EQ(delegate.LoadFromStream(*input.reader, nullptr, 56), 6u);

    EXPECT_FALSE(delegate.GetCaller(false));
    EXPECT_TRUE(log.Contains("Damaged function chunk"));
}

TEST_F(FunctionChunk, XmlFormsNameTheFunctionByItsIdentifierText)
{
    const std::shared_ptr<IXMLNode> emptyNode = CreateXMLNodeEx();
    Function<void()>().SaveToXml(*emptyNode);
    EXPECT_STREQ(emptyNode->GetName(), "FUNCTION");
    EXPECT_STREQ(emptyNode->GetAttribute("empty"), "1");
    EXPECT_FALSE(emptyNode->HasAttribute("FunID"));

    Function<void(const vec2&)> delegate;
    ASSERT_TRUE(TargetFunction("SetPosition")->BindCaller(delegate, MakeGuid(1, 3)));
    const std::shared_ptr<IXMLNode> node = CreateXMLNodeEx();
    delegate.SaveToXml(*node);

    EXPECT_STREQ(node->GetAttribute("empty"), "0");
    EXPECT_STREQ(node->GetAttribute("FunID"), "void CFnTarget::SetPosition(const vec2&,)");
    EXPECT_EQ(node->GetAttribute("GUID"), LoomGuidToString(MakeGuid(1)));

    Function<void(const vec2&)> loaded;
    EXPECT_TRUE(loaded.LoadFromXml(*node, nullptr));
    EXPECT_EQ(loaded.GetFunctionDef(), TargetFunction("SetPosition"));
    EXPECT_EQ(loaded.GetTargetGuid(), MakeGuid(1));
}

TEST_F(FunctionChunk, TheOlderXmlFormNamesTheDeclarationAndScope)
{
    const std::shared_ptr<IXMLNode> node = CreateXMLNodeEx();
    node->SetName("FUNCTION");
    node->SetAttribute("empty", "0");
    node->SetAttribute("ID", "0.void Ping()");
    node->SetAttribute("Scope", "CFnTarget");
    node->SetAttribute("GUID", LoomGuidToString(MakeGuid(4)));
    Function<void()> delegate;

    EXPECT_TRUE(delegate.LoadFromXml(*node, nullptr));
    EXPECT_EQ(delegate.GetFunctionDef(), TargetFunction("Ping"));
    EXPECT_EQ(delegate.GetTargetGuid(), MakeGuid(4));
}

TEST_F(FunctionChunk, XmlNodesThatNameNothingLeaveTheDelegateEmpty)
{
    struct Case
    {
        const char* name;
        const char* empty;
        const char* functionId;
        bool loaded;
    };
    const Case cases[] = {
        {"FUNCTION", "1", "void CFnTarget::Ping()", true},
        {"TRIGGER", "0", "void CFnTarget::Ping()", false},
        {"FUNCTION", "0", "void CFnTarget::Missing()", false},
        {"FUNCTION", "0", "void CFnNowhere::Ping()", false},
        {"FUNCTION", "0", "void CFnTarget::Move(int32,)", false},
        {"FUNCTION", "0", "garbage", false},
    };
    for (const Case& entry : cases)
    {
        const std::shared_ptr<IXMLNode> node = CreateXMLNodeEx();
        node->SetName(entry.name);
        node->SetAttribute("empty", entry.empty);
        node->SetAttribute("FunID", entry.functionId);
        node->SetAttribute("GUID", LoomGuidToString(MakeGuid(1)));
        Function<void()> delegate;

        EXPECT_EQ(delegate.LoadFromXml(*node, nullptr), entry.loaded) << entry.functionId;
        EXPECT_FALSE(delegate.GetCaller(false)) << entry.functionId;
    }
}

TEST_F(FunctionChunk, IdentifierTextsParseBackToTheirDefinitions)
{
    struct Case
    {
        const char* declaration;
        const char* functionId;
    };
    const Case cases[] = {
        {"0.void Ping()", "void CFnTarget::Ping()"},
        {"0.void Move(0.int32,0.float)", "void CFnTarget::Move(int32,float,)"},
        {"0.float GetScale()", "float CFnTarget::GetScale()const"},
        {"4.vec2 Position()", "vec2& CFnTarget::Position()"},
        {"6.color Tint()", "const color& CFnTarget::Tint()"},
        {"0.void Label(18.char)", "void CFnTarget::Label(const char*,)"},
        {"0.void Drag(16.SDragGestureEventInfo)", "void CFnTarget::Drag(SDragGestureEventInfo*,)"},
        {"0.void announce(18.char)", "void announce(const char*,)"},
    };
    for (const Case& entry : cases)
    {
        const std::shared_ptr<CFunctionDef> definition =
            CFnTarget::GetStaticTypeInfo()->FindFunctionByDeclaration(entry.declaration);
        ASSERT_TRUE(definition) << entry.declaration;
        EXPECT_EQ(FunctionBase::FormatFunctionId(*definition), entry.functionId);

        FunctionBase::SFunctionId parsed;
        ASSERT_TRUE(FunctionBase::ParseFunctionId(entry.functionId, parsed)) << entry.functionId;
        EXPECT_EQ(parsed.type, definition->GetFunctionType()) << entry.functionId;
        EXPECT_EQ(parsed.functionName, definition->GetName());
        EXPECT_EQ(parsed.className, definition->IsStatic() ? "" : "CFnTarget");
    }
}

TEST_F(FunctionChunk, MalformedIdentifierTextsDoNotParse)
{
    const std::string tenArguments =
        "void CFnTarget::Sum(int32,int32,int32,int32,int32,int32,int32,int32,int32,int32,";
    FunctionBase::SFunctionId parsed;
    ASSERT_TRUE(FunctionBase::ParseFunctionId(tenArguments + ")", parsed));
    EXPECT_EQ(parsed.type, TargetFunction("Sum")->GetFunctionType());

    const std::string malformed[] = {
        tenArguments + "int32,)",
        "void CFnTarget::Ping(unknowntype,)",
        "unknowntype CFnTarget::Ping()",
        "void CFnTarget:Ping()",
        "void CFnTarget::Ping",
        "void CFnTarget::()",
        "void ()",
        "void CFnTarget::Move(int32)",
        "void CFnTarget::Move(int32,",
        "",
    };
    for (const std::string& text : malformed)
        EXPECT_FALSE(FunctionBase::ParseFunctionId(text, parsed)) << text;
}

TEST_F(FunctionChunk, TypeNamesCarryConstPointerAndReference)
{
    struct Case
    {
        const char* text;
        uint32_t qualifier;
        BuiltinType type;
        size_t end;
        const char* formatted;
    };
    const Case cases[] = {
        {"const char*,", TypeQualifier::Const | TypeQualifier::Pointer, BuiltinType::Char, 11, "const char*"},
        {"const vec2&,", TypeQualifier::Const | TypeQualifier::Reference, BuiltinType::Vec2, 11,
         "const vec2&"},
        {"float next", TypeQualifier::None, BuiltinType::Float, 6, "float"},
        {"string", TypeQualifier::None, BuiltinType::String, 6, "string"},
    };
    for (const Case& entry : cases)
    {
        size_t position = 0;
        STypeDescriptor descriptor;
        ASSERT_TRUE(FunctionBase::ParseTypeName(entry.text, position, descriptor)) << entry.text;
        EXPECT_EQ(descriptor.qualifier, entry.qualifier) << entry.text;
        EXPECT_EQ(descriptor.type.lock(), GetBuiltinType(entry.type)) << entry.text;
        EXPECT_EQ(position, entry.end) << entry.text;
        EXPECT_EQ(FunctionBase::FormatTypeName(descriptor), entry.formatted);
    }
}

} // namespace
} // namespace Talon
