#include "ChunkBytes.h"
#include "FunctionTestClasses.h"
#include "core/Source/FunctionInfo/Function.h"
#include "core/Source/FunctionInfo/Trigger.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "support/Guids.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::AppendLe32;
using Testing::ByteReader;
using Testing::CFnSource;
using Testing::CFnTarget;
using Testing::Chunk;
using Testing::MakeGuid;
using Testing::MakeRegistered;
using Testing::PingBody;
using Testing::SavedBytes;

const std::vector<uint8_t> kEmptyFunction = {5, 2, 7, 0, 0, 0, 1};

/// A trigger chunk holding the given function chunks; the count is their number unless given.
std::vector<uint8_t> StoredTrigger(const std::vector<std::vector<uint8_t>>& functions, uint32_t count = ~0u,
                                   uint32_t size = 0)
{
    std::vector<uint8_t> body;
    AppendLe32(body, count != ~0u ? count : static_cast<uint32_t>(functions.size()));
    for (const std::vector<uint8_t>& function : functions)
        body.insert(body.end(), function.begin(), function.end());
    return Chunk(6, 2, body, size);
}

class TriggerChunk : public ::testing::Test
{
protected:
    /// A fresh OnClick instance that already holds a connection, so a load must replace it.
    std::shared_ptr<ITrigger> LoadedTrigger()
    {
        const std::shared_ptr<ITrigger> trigger = MakeRegistered<CFnSource>(20)->GetTrigger("OnClick");
        trigger->ConnectByName(m_target, "Pong");
        return trigger;
    }

    Testing::ScopedLoom m_loom;
    std::shared_ptr<CFnSource> m_source = MakeRegistered<CFnSource>(10);
    std::shared_ptr<CFnTarget> m_target = MakeRegistered<CFnTarget>(1);
};

TEST_F(TriggerChunk, ConnectionsRoundTripThroughTheBinaryForm)
{
    const std::shared_ptr<ITrigger> click = m_source->GetTrigger("OnClick");
    ASSERT_TRUE(click->ConnectByName(m_target, "Ping"));
    click->AddEmptyConnection();

    const std::vector<uint8_t> bytes =
        SavedBytes([&](IStreamWriter& writer) { EXPECT_EQ(click->SaveBinary(writer), 74u); });
    EXPECT_EQ(bytes, StoredTrigger({Chunk(5, 2, PingBody()), kEmptyFunction}));

    const std::shared_ptr<ITrigger> loaded = LoadedTrigger();
    ByteReader input(bytes);
    EXPECT_TRUE(loaded->Load(*input.reader, nullptr));
    EXPECT_EQ(input.Position(), 74u);
    ASSERT_EQ(loaded->GetConnectionCount(), 2);
    EXPECT_EQ(loaded->GetConnection(0)->GetFunctionName(), "Ping");
    EXPECT_FALSE(loaded->GetConnection(1)->GetCaller(false));
    EXPECT_EQ(loaded->FindConnection(m_target, "Ping"), 0);
}

TEST_F(TriggerChunk, AnotherVersionIsSkippedAndReported)
{
    std::vector<uint8_t> bytes = Chunk(6, 1, {1, 2, 3, 4});
    bytes.push_back(0xAB);
    const std::shared_ptr<ITrigger> trigger = LoadedTrigger();
    ByteReader input(bytes);
    Testing::LogCapture log;

    EXPECT_FALSE(trigger->Load(*input.reader, nullptr));

    EXPECT_TRUE(log.Contains("Wrong trigger chunk 6,1"));
    EXPECT_EQ(input.Position(), 10u);
    EXPECT_EQ(trigger->GetConnectionCount(), 0);
}

TEST_F(TriggerChunk, DamagedChunksAreRefusedAndStepped)
{
    std::vector<uint8_t> oversized = Chunk(5, 2, PingBody());
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"count beyond what the chunk holds", StoredTrigger({kEmptyFunction}, 0xFFFFFFF0u)},
        {"count of two, one connection", StoredTrigger({kEmptyFunction}, 2)},
        {"size below the fixed part", StoredTrigger({}, 0, 8)},
        {"connection outgrowing the trigger", StoredTrigger({oversized}, 1, 6 + 4 + 56)},
    };
    for (const Case& entry : cases)
    {
        std::vector<uint8_t> bytes = entry.bytes;
        const uint32_t size = Testing::Le32(bytes, 2);
        bytes.resize(std::max<size_t>(bytes.size(), size), 0);
        bytes.push_back(0xAB);
        const std::shared_ptr<ITrigger> trigger = LoadedTrigger();
        ByteReader input(bytes);
        Testing::LogCapture log;

        EXPECT_FALSE(trigger->Load(*input.reader, nullptr)) << entry.what;

        EXPECT_EQ(trigger->GetConnectionCount(), 0) << entry.what;
        EXPECT_TRUE(log.Contains("Damaged trigger chunk OnClick")) << entry.what;
        EXPECT_EQ(input.Position(), size) << entry.what;
    }
}

TEST_F(TriggerChunk, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> whole = StoredTrigger({Chunk(5, 2, PingBody()), kEmptyFunction});
    for (size_t length = 0; length < whole.size(); ++length)
    {
        const std::shared_ptr<ITrigger> trigger = LoadedTrigger();
        ByteReader input(
            std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));

        EXPECT_FALSE(trigger->Load(*input.reader, nullptr)) << length;
        EXPECT_EQ(trigger->GetConnectionCount(), 0) << length;
    }
}

TEST_F(TriggerChunk, SkipChunkStepsOverOneChunk)
{
    const std::vector<std::vector<uint8_t>> chunks = {StoredTrigger({kEmptyFunction}), kEmptyFunction};
    const bool isTrigger[] = {true, false};
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        std::vector<uint8_t> bytes = chunks[index];
        bytes.push_back(0xAB);
        ByteReader input(bytes);
        uint32_t skipped = 0;

        EXPECT_EQ(CTrigger::SkipChunk(*input.reader, skipped), isTrigger[index]);
        EXPECT_EQ(skipped, chunks[index].size());
        EXPECT_EQ(input.Position(), chunks[index].size());
    }
}

TEST_F(TriggerChunk, ConnectionsRoundTripThroughXml)
{
    const std::shared_ptr<ITrigger> click = m_source->GetTrigger("OnClick");
    ASSERT_TRUE(click->ConnectByName(m_target, "Ping"));
    ASSERT_TRUE(click->ConnectByName(m_target, "Show"));
    const std::shared_ptr<IXMLNode> node = CreateXMLNodeEx();

    click->SaveXml(*node);

    EXPECT_STREQ(node->GetName(), "TRIGGER");
    EXPECT_STREQ(node->GetAttribute("name"), "OnClick");
    EXPECT_STREQ(node->GetAttribute("connections"), "2");
    ASSERT_EQ(node->GetChildCount(), 2);
    EXPECT_STREQ(node->GetChild(1)->GetAttribute("FunID"), "void CFnTarget::Show()");
    std::string name;
    EXPECT_TRUE(CTrigger::ReadXmlName(*node, name));
    EXPECT_EQ(name, "OnClick");

    const std::shared_ptr<ITrigger> loaded = LoadedTrigger();
    EXPECT_TRUE(loaded->LoadXml(*node, nullptr));
    ASSERT_EQ(loaded->GetConnectionCount(), 2);
    EXPECT_EQ(loaded->FindConnection(m_target, "Ping"), 0);
    EXPECT_EQ(loaded->FindConnection(m_target, "Show"), 1);
}

TEST_F(TriggerChunk, XmlCountsAndNamesAreChecked)
{
    const std::shared_ptr<ITrigger> click = m_source->GetTrigger("OnClick");
    ASSERT_TRUE(click->ConnectByName(m_target, "Ping"));
    ASSERT_TRUE(click->ConnectByName(m_target, "Pong"));
    const std::shared_ptr<IXMLNode> node = CreateXMLNodeEx();
    click->SaveXml(*node);
    std::string name = "untouched";

    node->SetAttribute("connections", "3");
    const std::shared_ptr<ITrigger> loaded = LoadedTrigger();
    EXPECT_TRUE(loaded->LoadXml(*node, nullptr));
    EXPECT_EQ(loaded->GetConnectionCount(), 2);

    node->SetAttribute("connections", "many");
    EXPECT_TRUE(loaded->LoadXml(*node, nullptr));
    EXPECT_EQ(loaded->GetConnectionCount(), 0);

    node->SetAttribute("connections", "2");
    node->SetAttribute("name", "OnOther");
    EXPECT_FALSE(loaded->LoadXml(*node, nullptr));
    node->SetName("FUNCTION");
    EXPECT_FALSE(CTrigger::ReadXmlName(*node, name));
    EXPECT_EQ(name, "untouched");
}

} // namespace
} // namespace Talon
