#include "core/Source/Config/Config.h"

#include "core/Source/XMLParser/XMLNodeEx.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

// A configuration file in a fresh folder of its own, removed afterwards.
class ConfigFile : public ::testing::Test
{
protected:
    /// Writes "<folder>/game.loom" and returns the path the store is created with.
    std::string Write(const std::string& xml) const
    {
        m_folder.Write("game.loom", xml);
        return m_folder.String("game");
    }

    Testing::TempFolder m_folder;
};

// A store filled from a document in memory, as the constructor fills it from the file.
std::unique_ptr<CConfig> FromXml(const std::string& xml)
{
    auto config = std::make_unique<CConfig>("/nonexistent/talon/config");
    const auto root = CreateXMLNodeEx();
    root->LoadFromStream(Testing::ReaderOver(xml), 0);
    config->ReadConfigData(root, "");
    return config;
}

std::string Get(IConfig& config, const std::string& key)
{
    std::string value = "<missing>";
    config.GetString(key, value);
    return value;
}

TEST_F(ConfigFile, OptionsAreReadFromTheFileNamedAfterThePath)
{
    const std::string path =
        Write("<CONFIGURATION><OPTION NAME=\"FileSystem\"><OPTION NAME=\"RootPaths\">Game;Extra"
              "</OPTION></OPTION></CONFIGURATION>");
    Testing::LogCapture log;
    CConfig config(path);

    EXPECT_EQ(Get(config, "FileSystem.RootPaths"), "Game;Extra");
    EXPECT_EQ(Get(config, "filesystem.rootpaths"), "Game;Extra");
    EXPECT_EQ(Get(config, "FILESYSTEM.ROOTPATHS"), "Game;Extra");
    EXPECT_EQ(Get(config, "RootPaths"), "<missing>");
    EXPECT_TRUE(log.Contains("Loading option group: FileSystem"));
    EXPECT_TRUE(log.Contains("Loading option: RootPaths = Game;Extra"));
}

TEST_F(ConfigFile, MissingFileGivesAnEmptyStore)
{
    Testing::LogCapture log;
    CConfig config(m_folder.String("absent"));
    std::string text = "unchanged";
    int number = 7;
    EXPECT_FALSE(config.GetString("FileSystem.RootPaths", text));
    EXPECT_FALSE(config.GetInt("USE_SAVE", number));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(log.Lines('e').empty());
}

TEST_F(ConfigFile, ErrorInTheFileKeepsWhatWasReadBeforeIt)
{
    const std::string path =
        Write("<CONFIGURATION>\n<OPTION NAME=\"a\">1</OPTION>\n<OPTION NAME=b>2</OPTION>\n"
              "<OPTION NAME=\"c\">3</OPTION>\n</CONFIGURATION>");
    Testing::LogCapture log;
    CConfig config(path);
    EXPECT_EQ(Get(config, "a"), "1");
    EXPECT_EQ(Get(config, "b"), "<missing>");
    EXPECT_EQ(Get(config, "c"), "<missing>");
    EXPECT_TRUE(log.Contains("Error in '"));
    EXPECT_TRUE(log.Contains("game.loom' XML file around the 'OPTION' element at 3 line"));
}

TEST_F(ConfigFile, DestroyingTheStoreIsLogged)
{
    Testing::LogCapture log;
    {
        CConfig config(m_folder.String("absent"));
    }
    EXPECT_TRUE(log.Contains("Destroying configuration"));
}

TEST(Config, FileNameIsThePathOrTheProgramNameWithLoomAppended)
{
    EXPECT_EQ(CConfig::GetFileName("settings/dev"), "settings/dev.loom");
    EXPECT_EQ(CConfig::GetFileName(""), "talon_core_tests.loom");
}

TEST(Config, GroupsNestAndOtherElementsArePassedThrough)
{
    const auto config = FromXml(R"(<CONFIGURATION>
        <OPTION NAME="A">
            <OPTION NAME="B"><OPTION NAME="c">abc</OPTION></OPTION>
            <wrapper><OPTION NAME="d">ad</OPTION></wrapper>
            <OPTION NAME="">
                <OPTION NAME="hidden">no</OPTION>
            </OPTION>
            <OPTION><OPTION NAME="alsoHidden">no</OPTION></OPTION>
            <option NAME="notAnOption"><OPTION NAME="e">ae</OPTION></option>
        </OPTION>
        <OPTION NAME="f">  spaced value </OPTION>
        <OPTION NAME="EmptyGroup"></OPTION>
        <OPTION NAME="Self"/>
    </CONFIGURATION>)");

    EXPECT_EQ(Get(*config, "A.B.c"), "abc");
    EXPECT_EQ(Get(*config, "A.d"), "ad");
    EXPECT_EQ(Get(*config, "A.e"), "ae");
    EXPECT_EQ(Get(*config, "f"), "  spaced value ");
    for (const char* absent : {"hidden", "A.hidden", "A..hidden", "A.alsoHidden", "A.notAnOption",
                               "A.notAnOption.e", "EmptyGroup", "Self", "A", "A.B", "B.c", "c"})
        EXPECT_EQ(Get(*config, absent), "<missing>") << absent;
}

TEST(Config, FirstDefinitionOfAKeyWins)
{
    const auto config = FromXml(R"(<C>
        <OPTION NAME="Group"><OPTION NAME="Key">first</OPTION></OPTION>
        <OPTION NAME="group.key">second</OPTION>
        <OPTION NAME="GROUP"><OPTION NAME="KEY">third</OPTION></OPTION>
    </C>)");
    EXPECT_EQ(Get(*config, "group.key"), "first");
}

TEST(Config, KeysIgnoreOnlyAsciiLetterCase)
{
    const auto config = FromXml("<C><OPTION NAME=\"\xC3\x89t\xC3\xA9\">accented</OPTION>"
                                "<OPTION NAME=\"a_b\">underscore</OPTION></C>");
    EXPECT_EQ(Get(*config, "\xC3\x89T\xC3\xA9"), "accented");
    EXPECT_EQ(Get(*config, "\xC3\xA9t\xC3\xA9"), "<missing>") << "É and é are different bytes";
    EXPECT_EQ(Get(*config, "A_B"), "underscore");
    EXPECT_EQ(Get(*config, "a-b"), "<missing>");
}

TEST(Config, ValuesConvertOnEveryRead)
{
    struct Case
    {
        const char* text;
        int asInt;
        bool asBool;
        double asDouble;
    };
    const Case cases[] = {
        {"12abc", 12, true, 12.0}, {"abc", 0, false, 0.0},
        {"2", 2, true, 2.0},       {"true", 0, false, 0.0},
        {"  -7", -7, true, -7.0},  {"0.75", 0, false, 0.75},
        {"+3e2", 3, true, 300.0},  {"99999999999", 2147483647, true, 99999999999.0},
    };
    CConfig config("/nonexistent/talon/config");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        config.SetString("Value", test.text);
        int asInt = -1;
        bool asBool = !test.asBool;
        double asDouble = -1;
        float asFloat = -1;
        EXPECT_TRUE(config.GetInt("value", asInt));
        EXPECT_TRUE(config.GetBool("VALUE", asBool));
        EXPECT_TRUE(config.GetDouble("Value", asDouble));
        EXPECT_TRUE(config.GetFloat("Value", asFloat));
        EXPECT_EQ(asInt, test.asInt);
        EXPECT_EQ(asBool, test.asBool);
        EXPECT_DOUBLE_EQ(asDouble, test.asDouble);
        EXPECT_FLOAT_EQ(asFloat, static_cast<float>(test.asDouble));
    }
}

TEST(Config, MissingOrEmptyValuesLeaveTheOutputAlone)
{
    const auto config = FromXml("<C><OPTION NAME=\"Present\">1</OPTION></C>");
    std::string text = "keep";
    bool flag = true;
    double real = 1.5;
    float single = 2.5f;
    int number = 9;
    EXPECT_FALSE(config->GetString("Absent", text));
    EXPECT_FALSE(config->GetBool("Absent", flag));
    EXPECT_FALSE(config->GetDouble("Absent", real));
    EXPECT_FALSE(config->GetFloat("Absent", single));
    EXPECT_FALSE(config->GetInt("Absent", number));
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(flag);
    EXPECT_EQ(real, 1.5);
    EXPECT_EQ(single, 2.5f);
    EXPECT_EQ(number, 9);
}

TEST(Config, SettersStoreTextForms)
{
    CConfig config("/nonexistent/talon/config");
    config.SetDouble("Real", 0.5);
    config.SetDouble("Rounded", 2.00049);
    config.SetInt("Number", -42);
    config.SetBool("Yes", true);
    config.SetBool("No", false);
    EXPECT_EQ(Get(config, "Real"), "0.500");
    EXPECT_EQ(Get(config, "Rounded"), "2.000");
    EXPECT_EQ(Get(config, "Number"), "-42");
    EXPECT_EQ(Get(config, "Yes"), "1");
    EXPECT_EQ(Get(config, "No"), "0");

    config.SetString("Text", "old");
    config.SetString("Text", "");
    EXPECT_EQ(Get(config, "Text"), "old") << "an empty value is ignored";
    config.SetString("TEXT", "new");
    EXPECT_EQ(Get(config, "text"), "new") << "one option, whatever the case of its key";

    config.SetString("", "v");
    config.SetInt("", 1);
    config.SetDouble("", 1.0);
    config.SetBool("", true);
    EXPECT_EQ(Get(config, ""), "<missing>");
}

TEST(Config, CachedFlagsUseTheirDefaultsAndStoreThem)
{
    CConfig config("/nonexistent/talon/config");
    EXPECT_TRUE(config.IsHelpersEnabled(true));
    EXPECT_EQ(Get(config, "Helpers.Enabled"), "1");
    EXPECT_FALSE(config.IsWidescreen(true));
    EXPECT_EQ(Get(config, "WIDESCREEN"), "0");
    EXPECT_EQ(config.GetBaseWidth(), 1024);
    EXPECT_EQ(config.GetBaseHeight(), 768);
}

TEST(Config, CachedFlagsOutliveTheStoreUntilARefresh)
{
    const auto wide = FromXml("<C><OPTION NAME=\"widescreen\">2</OPTION><OPTION NAME=\"Helpers\">"
                              "<OPTION NAME=\"Enabled\">0</OPTION></OPTION></C>");
    EXPECT_TRUE(wide->IsWidescreen(true));
    EXPECT_FALSE(wide->IsHelpersEnabled(true));
    EXPECT_EQ(wide->GetBaseWidth(), 1280);

    CConfig plain("/nonexistent/talon/config");
    EXPECT_TRUE(plain.IsWidescreen(false)) << "cached from the other store";
    EXPECT_EQ(plain.GetBaseWidth(), 1280);
    EXPECT_FALSE(plain.IsHelpersEnabled(false));
    EXPECT_EQ(Get(plain, "WIDESCREEN"), "<missing>") << "a cached answer reads nothing";

    EXPECT_FALSE(plain.IsWidescreen(true));
    EXPECT_EQ(plain.GetBaseWidth(), 1024);
    EXPECT_TRUE(plain.IsHelpersEnabled(true));
}

} // namespace
} // namespace Talon
