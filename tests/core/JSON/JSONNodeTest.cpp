#include "core/Source/JSON/JSONNode.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

TEST(JSONNode, AdditionsRefuseEmptyNamesAndNodesAndLaterOnesReplace)
{
    CJSONNode node;
    EXPECT_FALSE(node.AddValue("", "v"));
    EXPECT_FALSE(node.AddChild("", std::make_shared<CJSONNode>()));
    EXPECT_FALSE(node.AddChild("c", nullptr));
    EXPECT_EQ(node.GetValueCount(), 0u);
    EXPECT_EQ(node.GetChildCount(), 0u);
    EXPECT_FALSE(node.HasChild("c"));

    EXPECT_TRUE(node.AddValue("k", "first"));
    EXPECT_TRUE(node.AddValue("k", "second"));
    EXPECT_EQ(node.GetValueCount(), 1u);
    EXPECT_EQ(node.GetValue("k"), "second");

    const auto firstChild = std::make_shared<CJSONNode>();
    const auto secondChild = std::make_shared<CJSONNode>();
    EXPECT_TRUE(node.AddChild("c", firstChild));
    EXPECT_TRUE(node.AddChild("c", secondChild));
    EXPECT_EQ(node.GetChildCount(), 1u);
    EXPECT_EQ(node.GetChild("c"), secondChild);
}

TEST(JSONNode, OneNameMayBeAValueAndAChildAtOnce)
{
    CJSONNode node;
    const auto child = std::make_shared<CJSONNode>();
    ASSERT_TRUE(node.AddValue("n", "text"));
    ASSERT_TRUE(node.AddChild("n", child));
    EXPECT_TRUE(node.HasValue("n"));
    EXPECT_TRUE(node.HasChild("n"));
    EXPECT_EQ(node.GetValue("n"), "text");
    EXPECT_EQ(node.GetChild("n"), child);
}

TEST(JSONNode, IndexedAccessFollowsByteWiseNameOrderNotInsertionOrder)
{
    CJSONNode node;
    // Byte order: upper case before lower case, and a shorter prefix before its extensions.
    node.AddValue("b", "2");
    node.AddValue("a", "1");
    node.AddValue("B", "0");
    node.AddValue("ab", "1b");
    const char* const expected[] = {"0", "1", "1b", "2"};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(node.GetValueAt(i), expected[i]) << i;
    EXPECT_EQ(node.GetValueAt(4), "");

    const auto z = std::make_shared<CJSONNode>();
    const auto y = std::make_shared<CJSONNode>();
    node.AddChild("z", z);
    node.AddChild("y", y);
    EXPECT_EQ(node.GetChildAt(0), y);
    EXPECT_EQ(node.GetChildAt(1), z);
    EXPECT_EQ(node.GetChildAt(2), nullptr);
}

TEST(JSONNode, ElementsKeepTheirOrderAndAbsentLookupsAnswerEmpty)
{
    CJSONNode node;
    EXPECT_FALSE(node.HasElements());
    const auto first = std::make_shared<CJSONNode>();
    const auto second = std::make_shared<CJSONNode>();
    node.AddElement(first);
    node.AddElement(second);
    EXPECT_TRUE(node.HasElements());
    EXPECT_EQ(node.GetElementCount(), 2u);
    EXPECT_EQ(node.GetElement(0), first);
    EXPECT_EQ(node.GetElement(1), second);
    EXPECT_EQ(node.GetElement(2), nullptr);

    EXPECT_FALSE(node.HasValue("missing"));
    EXPECT_EQ(node.GetValue("missing"), "");
    EXPECT_EQ(node.GetChild("missing"), nullptr);
    EXPECT_EQ(&node.GetValue("missing"), &CJSONNode::EmptyText());
}

} // namespace
} // namespace Talon
