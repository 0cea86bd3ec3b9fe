#include "core/Source/HierarchyAndObjects/HierarchyObjectCollection.h"

#include "core/Source/HierarchyAndObjects/HierarchyObject.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "support/Guids.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

std::shared_ptr<IHierarchyObject> MakeNamed(const std::string& name)
{
    static uint32_t s_seed = 0;
    return CHierarchyObject::GetStaticTypeInfo()->CreateInstance(Testing::MakeGuid(++s_seed), name);
}

std::shared_ptr<CHierarchyObjectCollection>
Collect(const std::vector<std::shared_ptr<IHierarchyObject>>& objects)
{
    auto collection = std::make_shared<CHierarchyObjectCollection>();
    for (const auto& object : objects)
        collection->Add(object);
    return collection;
}

std::vector<std::string> Names(const IHierarchyObjectCollection& collection)
{
    std::vector<std::string> names;
    for (int index = 0; index < collection.GetCount(); ++index)
        names.push_back(collection.GetAt(index)->GetName());
    return names;
}

class HierarchyObjectCollection : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes()); }
};

TEST_F(HierarchyObjectCollection, AppendingKeepsBothOrdersAndDuplicates)
{
    const auto a = MakeNamed("a");
    const auto three = Collect({a, MakeNamed("b"), a});
    const auto two = Collect({MakeNamed("c"), MakeNamed("d")});

    three->Append(two);
    EXPECT_EQ(Names(*three), (std::vector<std::string>{"a", "b", "a", "c", "d"}));
    EXPECT_EQ(Names(*two), (std::vector<std::string>{"c", "d"}));

    three->Append(std::make_shared<CHierarchyObjectCollection>());
    three->Append(nullptr);
    EXPECT_EQ(three->GetCount(), 5);

    two->Append(two);
    EXPECT_EQ(Names(*two), (std::vector<std::string>{"c", "d", "c", "d"}));
}

TEST_F(HierarchyObjectCollection, EntriesKeepTheirObjectsAliveAndOutOfRangeIsEmpty)
{
    std::shared_ptr<IHierarchyObject> object = MakeNamed("kept");
    const std::weak_ptr<IHierarchyObject> watch = object;
    const auto collection = Collect({object});
    object.reset();

    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(collection->GetAt(0)->GetName(), "kept");
    EXPECT_FALSE(collection->GetAt(1));
    EXPECT_FALSE(collection->GetAt(-1));
}

} // namespace
} // namespace Talon
