#include "core/Source/RTTI/DynamicPtrCast.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/HierarchyAndObjects/HierarchyObject.h"
#include "core/Source/Loom.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "support/Guids.h"
#include "support/ScopedLoom.h"

#include <gtest/gtest.h>
#include <memory>

namespace Talon
{
namespace
{

using Testing::MakeGuid;

class CCastScene : public CHierarchyObject
{
    TALON_CLASS(CCastScene, CHierarchyObject)
};

class CCastZoomScene : public CCastScene
{
    TALON_CLASS(CCastZoomScene, CCastScene)
};

class CCastDialog : public CHierarchyObject
{
    TALON_CLASS(CCastDialog, CHierarchyObject)
};

TALON_REGISTER_CLASS(CCastScene, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CCastZoomScene, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CCastDialog, ClassFlag::None)
{
    return true;
}

std::shared_ptr<CRttiClass> Make(const std::shared_ptr<CClassTypeInfo>& type, uint32_t seed)
{
    return type->CreateInstance(MakeGuid(seed), "object");
}

class ReflectiveCast : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes()); }
};

TEST_F(ReflectiveCast, TheAnswerFollowsTheReflectedClassTree)
{
    const std::shared_ptr<IHierarchyObject> scene = Make(CCastScene::GetStaticTypeInfo(), 1);
    const std::shared_ptr<IHierarchyObject> zoom = Make(CCastZoomScene::GetStaticTypeInfo(), 2);
    const std::shared_ptr<IHierarchyObject> dialog = Make(CCastDialog::GetStaticTypeInfo(), 3);

    EXPECT_EQ(DynamicPtrCast<CCastScene>(zoom), zoom) << "derived to base";
    EXPECT_EQ(DynamicPtrCast<CCastZoomScene>(zoom), zoom);
    EXPECT_FALSE(DynamicPtrCast<CCastZoomScene>(scene)) << "base to derived";
    EXPECT_FALSE(DynamicPtrCast<CCastScene>(dialog)) << "unrelated";
    EXPECT_EQ(DynamicPtrCast<CHierarchyObject>(dialog), dialog);
    EXPECT_FALSE(DynamicPtrCast<CCastScene>(std::shared_ptr<IHierarchyObject>()));

    // The same answers from the other static types a caller holds.
    const std::shared_ptr<CRttiClass> asRoot = std::static_pointer_cast<CRttiClass>(zoom);
    EXPECT_EQ(DynamicPtrCast<CCastScene>(asRoot), zoom);
    const std::shared_ptr<CHierarchyObject> asNode = DynamicPtrCast<CHierarchyObject>(scene);
    EXPECT_FALSE(DynamicPtrCast<CCastDialog>(asNode));
}

TEST_F(ReflectiveCast, ASuccessfulCastSharesOwnershipWithoutAddingToIt)
{
    std::shared_ptr<CRttiClass> object = Make(CCastZoomScene::GetStaticTypeInfo(), 4);
    ASSERT_EQ(object.use_count(), 1);

    const std::shared_ptr<CCastScene> scene =
        DynamicPtrCast<CCastScene>(std::shared_ptr<IHierarchyObject>(object));
    EXPECT_EQ(object.use_count(), 2);
    const std::shared_ptr<CCastDialog> refused =
        DynamicPtrCast<CCastDialog>(std::shared_ptr<IHierarchyObject>(object));
    EXPECT_EQ(object.use_count(), 2) << "a refused cast keeps nothing";

    const std::weak_ptr<CRttiClass> watch = object;
    object.reset();
    EXPECT_FALSE(watch.expired()) << "the result keeps the object alive";
    EXPECT_EQ(scene->GetSelf(), watch.lock());
}

/// Objects the engine root knows, so that references find them by identifier.
class ReferencePtrTypedLock : public ReflectiveCast
{
protected:
    std::shared_ptr<CRttiClass> Register(const std::shared_ptr<CClassTypeInfo>& type, uint32_t seed)
    {
        std::shared_ptr<CRttiClass> object = Make(type, seed);
        object->SetStateFlag(CRttiClass::kInHierarchy);
        CLoom::RegisterObject(object);
        return object;
    }

    Testing::ScopedLoom loom;
};

TEST_F(ReferencePtrTypedLock, ALockAnswersOnlyObjectsOfItsClass)
{
    ASSERT_NE(loom.Get(), nullptr);
    const auto zoom = Register(CCastZoomScene::GetStaticTypeInfo(), 10);
    const auto dialog = Register(CCastDialog::GetStaticTypeInfo(), 11);

    reference_ptr<CCastDialog> toZoomAsDialog;
    toZoomAsDialog.SetGuid(zoom->GetGUID());
    EXPECT_FALSE(toZoomAsDialog.lock()) << "the object exists but is of another class";

    reference_ptr<CCastScene> toZoomAsScene;
    toZoomAsScene.SetGuid(zoom->GetGUID());
    EXPECT_EQ(toZoomAsScene.lock(), zoom);

    reference_ptr<CCastScene> copy;
    copy.CopyFrom(toZoomAsScene);
    copy.DropCache();
    EXPECT_EQ(copy.lock(), zoom) << "a copy without a cache finds the object again";

    reference_ptr<IHierarchyObject> any;
    for (const auto& object : {zoom, dialog})
    {
        any.SetGuid(object->GetGUID());
        EXPECT_EQ(any.lock(), object);
    }
    any.SetGuid(MakeGuid(99));
    EXPECT_FALSE(any.lock());
}

} // namespace
} // namespace Talon
