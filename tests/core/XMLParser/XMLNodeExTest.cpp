#include "core/Source/XMLParser/XMLNodeEx.h"

#include "core/Source/XMLParser/XMLSaxParser.h"
#include "support/LogCapture.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <functional>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Testing::ReaderOver;

std::shared_ptr<CXMLNodeEx> Load(const std::string& xml)
{
    std::shared_ptr<CXMLNodeEx> node = CreateXMLNodeEx();
    node->LoadFromStream(ReaderOver(xml), 0);
    return node;
}

std::string Save(IXMLNode& node)
{
    Testing::WrittenText out;
    node.SaveToStream(out.Writer());
    return out.Text();
}

TEST(XMLNodeEx, LoadBuildsTheElementTree)
{
    const auto root = Load(R"(<cfg a="1"><opt>x</opt><grp><opt>y</opt></grp></cfg>)");
    EXPECT_STREQ(root->GetName(), "cfg");
    EXPECT_STREQ(root->GetAttribute("a"), "1");
    ASSERT_EQ(root->GetChildCount(), 2);

    const auto opt = root->GetChild(0);
    EXPECT_STREQ(opt->GetName(), "opt");
    EXPECT_STREQ(opt->GetValue(), "x");
    EXPECT_EQ(opt->GetChildCount(), 0);

    const auto grp = root->GetChild(1);
    EXPECT_STREQ(grp->GetName(), "grp");
    EXPECT_TRUE(grp->IsValueEmpty());
    ASSERT_EQ(grp->GetChildCount(), 1);
    EXPECT_STREQ(grp->GetChild(0)->GetName(), "opt");
    EXPECT_STREQ(grp->GetChild(0)->GetValue(), "y");
}

TEST(XMLNodeEx, BlankContentLeavesValuesEmpty)
{
    const auto root = Load("<a>\n\t<b/>\n</a>");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_TRUE(root->IsValueEmpty());
    EXPECT_TRUE(root->GetChild(0)->IsNamed("b"));
    EXPECT_TRUE(root->GetChild(0)->IsValueEmpty());
    EXPECT_STREQ(root->GetChild(0)->GetValue(), "");
}

TEST(XMLNodeEx, LoadKeepsBytesAsWritten)
{
    const auto root = Load("<a k=\"&lt;&#233;\xC3\xA9\">  &amp; x </a>");
    EXPECT_STREQ(root->GetValue(), "  &amp; x ");
    EXPECT_STREQ(root->GetAttribute("k"), "&lt;&#233;\xC3\xA9");
}

TEST(XMLNodeEx, SecondTopLevelElementBecomesAChild)
{
    const auto root = Load("<?xml version=\"1.0\"?><a/><b k='v'/>");
    EXPECT_STREQ(root->GetName(), "a");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "b");
}

TEST(XMLNodeEx, TopLevelElementsAfterATextOrStrayEndTags)
{
    struct Case
    {
        const char* what;
        const char* xml;
        std::string saved;
    };
    const Case cases[] = {
        {"a text of the top element does not end the loading", "<a>t</a><b>u</b>",
         "<a>t\n\t<b>u</b>\n</a>\n"},
        {"a text that closes the last open element ends it", "<a/></x></y><b>u</b><c/>",
         "<a>\n\t<b>u</b>\n</a>\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Save(*Load(test.xml)), test.saved);
    }
}

TEST(XMLNodeEx, ParseErrorKeepsWhatWasBuilt)
{
    Testing::LogCapture log;
    const auto root = Load("<a><b/><c x ></c><d/></a>");
    EXPECT_STREQ(root->GetName(), "a");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "b");
    EXPECT_TRUE(log.Contains("Bad XML: parameter 'x' doesn't have '=' after it's name"));
}

TEST(XMLNodeEx, StreamWithNothingToReadLeavesTheNodeEmpty)
{
    Testing::LogCapture log;
    const auto root = Load("");
    EXPECT_STREQ(root->GetName(), "");
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(root->GetParser(), nullptr);
    EXPECT_TRUE(log.Lines('e').empty());

    root->LoadFromStream(nullptr, 0);
    EXPECT_STREQ(root->GetName(), "");
}

TEST(XMLNodeEx, LoadingAgainReplacesTheTree)
{
    const auto root = Load("<a k='1'><b/><c/></a>");
    const auto oldChild = root->GetChild(0);
    root->LoadFromStream(ReaderOver("<x>v</x>"), 0);

    EXPECT_STREQ(root->GetName(), "x");
    EXPECT_STREQ(root->GetValue(), "v");
    EXPECT_FALSE(root->HasAttribute("k"));
    EXPECT_EQ(root->GetChildCount(), 0);
    // The old subtree was recycled: a holder of one of its nodes finds it empty.
    EXPECT_STREQ(oldChild->GetName(), "");
}

TEST(XMLNodeEx, LoadedTextsLieInTheParserBufferAndSetTextsAreCopies)
{
    const auto root = Load("<a k='v'>t</a>");
    const auto parser = root->GetParser();
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(parser->IsInBuffer(root->GetName()));
    EXPECT_TRUE(parser->IsInBuffer(root->GetValue()));
    EXPECT_TRUE(parser->IsInBuffer(root->GetAttribute("k")));

    std::string name = "renamed";
    root->SetName(name);
    root->SetAttribute("k", "w");
    name[0] = 'X';
    EXPECT_STREQ(root->GetName(), "renamed");
    EXPECT_FALSE(parser->IsInBuffer(root->GetName()));
    EXPECT_FALSE(parser->IsInBuffer(root->GetAttribute("k")));
    EXPECT_TRUE(parser->IsInBuffer(root->GetValue()));
}

TEST(XMLNodeEx, ParserLivesUntilTheLastNodeOfTheTreeGoes)
{
    std::shared_ptr<CXMLNodeEx> root = Load("<a><b>kept</b></a>");
    const std::weak_ptr<CXMLSaxParser> parser = root->GetParser();
    std::shared_ptr<IXMLNode> child = root->GetChild(0);

    root.reset();
    ASSERT_FALSE(parser.expired());
    EXPECT_STREQ(child->GetValue(), "kept");

    child.reset();
    EXPECT_TRUE(parser.expired());
}

TEST(XMLNodeEx, RemoveChildEmptiesTheRemovedSubtree)
{
    const auto root = Load("<a><b k='1'><c>t</c></b><d/></a>");
    const std::weak_ptr<CXMLSaxParser> parser = root->GetParser();
    const auto removed = root->GetChild(0);
    const auto grandChild = removed->GetChild(0);

    root->RemoveChild(0);
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "d");
    EXPECT_STREQ(removed->GetName(), "");
    EXPECT_FALSE(removed->HasAttribute("k"));
    EXPECT_EQ(removed->GetChildCount(), 0);
    EXPECT_STREQ(grandChild->GetValue(), "");

    root->RemoveChild(5);
    root->RemoveChild(-1);
    EXPECT_EQ(root->GetChildCount(), 1);
    CXMLNodeEx::ReleaseNodePool();
    EXPECT_FALSE(parser.expired()) << "the root still holds the parser";
}

TEST(XMLNodeEx, RemovedPrivateTextsAreReleased)
{
    // A leak here is reported by the sanitizer when the test program ends.
    const auto root = CreateXMLNodeEx();
    root->SetName("root");
    const auto child = root->AddChild();
    child->SetName("child");
    child->SetValue("value");
    child->SetAttribute("k", "v");
    child->AddChild()->SetName("grandchild");
    root->RemoveChild(0);
    CXMLNodeEx::ReleaseNodePool();
    EXPECT_STREQ(child->GetName(), "");
}

TEST(XMLNodeEx, FindChildCountsOnlyChildrenOfThatName)
{
    const auto root = Load("<r><opt>0</opt><other/><opt>1</opt><Opt>no</Opt><opt>2</opt></r>");
    root->AddChild();
    ASSERT_NE(root->FindChild("opt", 1), nullptr);
    EXPECT_STREQ(root->FindChild("opt", 1)->GetValue(), "1");
    EXPECT_STREQ(root->FindChild("opt", 2)->GetValue(), "2");
    EXPECT_EQ(root->FindChild("opt", 3), nullptr);
    EXPECT_EQ(root->FindChild("opt", -1), nullptr);
    EXPECT_EQ(root->FindChild("", 0), nullptr) << "a child without a name matches nothing";
    EXPECT_EQ(root->FindChild(nullptr, 0), nullptr);
    EXPECT_EQ(root->GetChild(6), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
}

TEST(XMLNodeEx, TextsAndAttributesSetInCode)
{
    const auto node = CreateXMLNodeEx();
    EXPECT_STREQ(node->GetName(), "");
    EXPECT_FALSE(node->IsNamed(""));

    node->SetName("Node");
    EXPECT_TRUE(node->IsNamed("Node"));
    EXPECT_TRUE(node->IsNamed(std::string("Node")));
    EXPECT_FALSE(node->IsNamed("node"));
    node->SetName("");
    EXPECT_STREQ(node->GetName(), "");

    node->SetValue("v");
    EXPECT_FALSE(node->IsValueEmpty());
    node->SetValue("");
    EXPECT_TRUE(node->IsValueEmpty());
    EXPECT_STREQ(node->GetValue(), "");

    node->SetAttribute("Key", "1");
    node->SetAttribute("Key", "2");
    node->SetAttribute("", "ignored");
    node->SetAttribute("empty", "");
    EXPECT_STREQ(node->GetAttribute("Key"), "2");
    EXPECT_STREQ(node->GetAttribute(std::string("Key")), "2");
    EXPECT_FALSE(node->HasAttribute("key"));
    EXPECT_STREQ(node->GetAttribute("key"), "");
    EXPECT_FALSE(node->HasAttribute(""));
    EXPECT_TRUE(node->HasAttribute("empty"));
    EXPECT_STREQ(node->GetAttribute("empty"), "");

    node->RemoveAttribute("Key");
    node->RemoveAttribute("missing");
    EXPECT_FALSE(node->HasAttribute(std::string("Key")));
    EXPECT_TRUE(node->HasAttribute("empty"));
}

TEST(XMLNodeEx, SavedTextOfSmallTrees)
{
    struct Case
    {
        const char* what;
        std::function<void(IXMLNode&)> build;
        std::string text;
    };
    const Case cases[] = {
        {"bare element", [](IXMLNode& a) { a.SetName("a"); }, "<a/>\n"},
        {"attributes only",
         [](IXMLNode& a)
         {
             a.SetName("a");
             a.SetAttribute("k", "v");
             a.SetAttribute("B", "2");
             a.SetAttribute("e", "");
         },
         "<a B=\"2\" e=\"\" k=\"v\"/>\n"},
        {"value",
         [](IXMLNode& a)
         {
             a.SetName("a");
             a.SetValue("t");
         },
         "<a>t</a>\n"},
        {"child with a value",
         [](IXMLNode& a)
         {
             a.SetName("a");
             a.SetAttribute("k", "v");
             const auto b = a.AddChild();
             b->SetName("b");
             b->SetValue("t");
         },
         "<a k=\"v\">\n\t<b>t</b>\n</a>\n"},
        {"nothing is escaped",
         [](IXMLNode& a)
         {
             a.SetName("a");
             a.SetAttribute("q", "\"<&>");
             a.SetValue("<&>\"");
         },
         "<a q=\"\"<&>\"><&>\"</a>\n"},
        {"value and children",
         [](IXMLNode& a)
         {
             a.SetName("a");
             a.SetValue("v");
             a.AddChild()->SetName("b");
         },
         "<a>v\n\t<b/>\n</a>\n"},
        {"nameless nodes write nothing",
         [](IXMLNode& a)
         {
             a.SetName("a");
             const auto nameless = a.AddChild();
             nameless->AddChild()->SetName("lost");
             a.AddChild()->SetName("b");
         },
         "<a>\n\t<b/>\n</a>\n"},
        {"nameless root", [](IXMLNode& a) { a.AddChild()->SetName("b"); }, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const auto node = CreateXMLNodeEx();
        test.build(*node);
        EXPECT_EQ(Save(*node), test.text);
    }
}

TEST(XMLNodeEx, IndentationStopsAfterTenLevels)
{
    const auto root = CreateXMLNodeEx();
    root->SetName("n0");
    std::shared_ptr<IXMLNode> node = root;
    for (int depth = 1; depth <= 12; ++depth)
    {
        node = node->AddChild();
        node->SetName("n" + std::to_string(depth));
    }
    node->SetValue("v");

    std::string expected;
    for (int depth = 0; depth <= 11; ++depth)
        expected += std::string(depth <= 10 ? depth : 0, '\t') + "<n" + std::to_string(depth) + ">\n";
    expected += "<n12>v</n12>\n";
    for (int depth = 11; depth >= 0; --depth)
        expected += std::string(depth <= 10 ? depth : 0, '\t') + "</n" + std::to_string(depth) + ">\n";
    EXPECT_EQ(Save(*root), expected);
}

TEST(XMLNodeEx, LoadedDocumentSavesBackWithoutADeclaration)
{
    const auto root = Load("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- comment -->\n"
                           "<CONFIGURATION>\n  <OPTION NAME=\"FileSystem\">\n"
                           "    <OPTION NAME=\"RootPaths\">Game;Extra</OPTION>\n  </OPTION>\n"
                           "  <OPTION NAME='Empty'/>\n</CONFIGURATION>\n");
    EXPECT_EQ(Save(*root), "<CONFIGURATION>\n"
                           "\t<OPTION NAME=\"FileSystem\">\n"
                           "\t\t<OPTION NAME=\"RootPaths\">Game;Extra</OPTION>\n"
                           "\t</OPTION>\n"
                           "\t<OPTION NAME=\"Empty\"/>\n"
                           "</CONFIGURATION>\n");
}

TEST(XMLNodeEx, SavingToNoWriterIsLogged)
{
    Testing::LogCapture log;
    const auto node = CreateXMLNodeEx();
    node->SetName("a");
    node->SaveToStream(nullptr);
    EXPECT_TRUE(log.Contains("Empty write stream pointer!"));
}

TEST(XMLNodeEx, DeepDocumentLoadsSavesAndGoesWithoutRecursion)
{
    constexpr int kDepth = 200000;
    const std::string xml = Testing::NestedXml(kDepth, "<leaf>v</leaf>");

    std::shared_ptr<CXMLNodeEx> root = Load(xml);
    std::shared_ptr<IXMLNode> node = root;
    int depth = 0;
    while (node->GetChildCount() == 1 && node->IsNamed("n"))
    {
        node = node->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_STREQ(node->GetValue(), "v");
    node.reset();

    const std::string saved = Save(*root);
    EXPECT_EQ(saved.substr(0, 5), "<n>\n\t");
    EXPECT_NE(saved.find("\n<leaf>v</leaf>\n</n>\n"), std::string::npos);
    root.reset();

    // Recycling walks the same depth.
    root = Load(xml);
    root->LoadFromStream(ReaderOver("<small/>"), 0);
    CXMLNodeEx::ReleaseNodePool();
    EXPECT_STREQ(root->GetName(), "small");
}

TEST(XMLNodeEx, DocumentCutAtAnyByteLoadsAndSavesSafely)
{
    const std::string& document = Testing::kDocument;
    for (size_t length = 0; length <= document.size(); ++length)
    {
        SCOPED_TRACE(length);
        Testing::LogCapture log;
        const auto root = Load(document.substr(0, length));
        const std::string saved = Save(*root);
        // Once the root's start tag is whole, the tree has its root whatever follows.
        if (length > document.find('>', document.find("<root")))
        {
            EXPECT_EQ(saved.rfind("<root kind=\"list\" n=\"2\"", 0), 0u);
        }
    }
}

} // namespace
} // namespace Talon
