#include "layer/kernel32/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace Talon::Layer::Kernel32
{
namespace
{

int Answer()
{
    return 42;
}

void* AnswerAddress()
{
    return reinterpret_cast<void*>(&Answer);
}

TEST(DynamicLibrary, LibraryWithoutStandInReportsAbsent)
{
    EXPECT_EQ(LoadLibrary("dwmapi.dll"), nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetProcAddress(nullptr, "DwmIsCompositionEnabled"), nullptr);
}

TEST(DynamicLibrary, StandInLoadsUnderEveryWindowsSpellingOfItsName)
{
    // Registered once per process, however often the test runs.
    static const bool registered = RegisterLibrary("standin_names.dll", {{"Answer", AnswerAddress()}});
    ASSERT_TRUE(registered);

    const ModuleHandle module = LoadLibrary("standin_names.dll");
    ASSERT_NE(module, nullptr);
    for (const char* name : {"STANDIN_NAMES.DLL", "standin_names", "C:\\Windows\\System32\\Standin_Names.dll",
                             "/usr/lib/standin_names.dll"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadLibrary(name), module);
    }
    EXPECT_EQ(LoadLibrary("standin_names.so"), nullptr);
    EXPECT_EQ(LoadLibrary("standin_names.dll.bak"), nullptr);
}

TEST(DynamicLibrary, SymbolsAreFoundByExactName)
{
    // Registered once per process, however often the test runs.
    static const bool registered = RegisterLibrary("standin_symbols", {{"Answer", AnswerAddress()}});
    ASSERT_TRUE(registered);
    const ModuleHandle module = LoadLibrary("standin_symbols.dll");
    ASSERT_NE(module, nullptr);

    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "answer"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Missing"), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
}

TEST(DynamicLibrary, EachFreeUndoesOneLoad)
{
    // Registered once per process, however often the test runs.
    static const bool registered = RegisterLibrary("standin_counted.dll", {{"Answer", AnswerAddress()}});
    ASSERT_TRUE(registered);
    const ModuleHandle module = LoadLibrary("standin_counted.dll");
    ASSERT_EQ(LoadLibrary("standin_counted.dll"), module);

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_NE(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_FALSE(FreeLibrary(module));

    EXPECT_EQ(LoadLibrary("standin_counted.dll"), module);
    EXPECT_NE(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(DynamicLibrary, NameIsRegisteredOnlyOnce)
{
    static int first = 1;
    static int second = 2;
    // Registered once per process, however often the test runs.
    static const bool registered = RegisterLibrary("standin_once.dll", {{"Value", &first}});
    ASSERT_TRUE(registered);
    EXPECT_FALSE(RegisterLibrary("STANDIN_ONCE", {{"Value", &second}}));
    EXPECT_FALSE(RegisterLibrary("", {}));

    EXPECT_EQ(GetProcAddress(LoadLibrary("standin_once.dll"), "Value"), &first);
}

} // namespace
} // namespace Talon::Layer::Kernel32
