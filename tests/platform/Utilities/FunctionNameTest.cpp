#include "platform/Source/Utilities/FunctionName.h"

#include <gtest/gtest.h>
#include <string>

namespace Talon
{
namespace Util
{
std::string NameOfFreeFunction(int, const char*)
{
    return TL_FUNCTION_NAME;
}
} // namespace Util

namespace
{
std::string NameInAnonymousNamespace()
{
    return TL_FUNCTION_NAME;
}
} // namespace

struct CWidget
{
    CWidget() : constructed(TL_FUNCTION_NAME) {}
    template <class T> static std::string Update(T) { return TL_FUNCTION_NAME; }
    std::string operator()(int) const { return TL_FUNCTION_NAME; }
    std::string constructed;
};
} // namespace Talon

TEST(FunctionName, IsTheQualifiedNameWithoutReturnTypeOrParameters)
{
    EXPECT_EQ(Talon::Util::NameOfFreeFunction(1, "x"), "Talon::Util::NameOfFreeFunction");
    EXPECT_EQ(Talon::CWidget().constructed, "Talon::CWidget::CWidget");
    EXPECT_EQ(Talon::CWidget::Update(3.5), "Talon::CWidget::Update");
    EXPECT_EQ(Talon::CWidget()(1), "Talon::CWidget::operator()");
    EXPECT_EQ(Talon::NameInAnonymousNamespace(), "Talon::NameInAnonymousNamespace");
}
