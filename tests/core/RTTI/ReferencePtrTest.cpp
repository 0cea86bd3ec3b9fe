#include "core/Source/RTTI/ReferencePtr.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/GuidMap.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace Talon
{
using Testing::MakeGuid;
namespace
{

class CLinkTarget : public CRttiClass
{
    TALON_CLASS(CLinkTarget, CRttiClass)
};

class CLinkSpecialTarget : public CLinkTarget
{
    TALON_CLASS(CLinkSpecialTarget, CLinkTarget)
};

class CLinkOther : public CRttiClass
{
    TALON_CLASS(CLinkOther, CRttiClass)
};

TALON_REGISTER_CLASS(CLinkTarget, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CLinkSpecialTarget, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CLinkOther, ClassFlag::None)
{
    return true;
}

// Fields treat every typed reference as its base, so the typed forms must add nothing.
static_assert(sizeof(reference_ptr<CLinkTarget>) == sizeof(base_reference_ptr));

/// Stands in for the engine root's object map: loaded objects by their whole identifier.
class ReferencePtr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CRTTISystem::_RegisterStaticTypes());
        s_loaded.clear();
        s_lookups = 0;
        base_reference_ptr::SetFindObjectFunction(&FindLoaded);
    }

    void TearDown() override
    {
        base_reference_ptr::SetFindObjectFunction(nullptr);
        s_loaded.clear();
    }

    template <class T = CLinkTarget> static std::shared_ptr<CRttiClass> Load(const LOOM_GUID& guid)
    {
        std::shared_ptr<CRttiClass> object = T::GetStaticTypeInfo()->CreateInstance(guid, "");
        object->SetStateFlag(CRttiClass::kInHierarchy);
        s_loaded[guid] = object;
        return object;
    }

    static std::shared_ptr<CRttiClass> FindLoaded(const LOOM_GUID& guid)
    {
        ++s_lookups;
        const auto found = s_loaded.find(guid);
        return found == s_loaded.end() ? nullptr : found->second.lock();
    }

    static inline std::map<LOOM_GUID, std::weak_ptr<CRttiClass>, LoomGuidLess> s_loaded;
    static inline int s_lookups = 0;
};

TEST_F(ReferencePtr, ANullReferenceLocksToNothingWithoutALookup)
{
    base_reference_ptr reference;
    EXPECT_TRUE(reference.IsNull());
    EXPECT_FALSE(reference.lock());

    reference.SetGuid(LOOM_GUID{});
    EXPECT_FALSE(reference.lock());
    EXPECT_EQ(s_lookups, 0);
}

TEST_F(ReferencePtr, TheFirstLockLooksTheTargetUpAndLaterOnesUseTheCache)
{
    const std::shared_ptr<CRttiClass> target = Load(MakeGuid(1));
    base_reference_ptr reference;
    reference.SetGuid(MakeGuid(1));
    EXPECT_FALSE(reference.HasCache());

    EXPECT_EQ(reference.lock(), target);
    EXPECT_EQ(reference.lock(), target);
    EXPECT_EQ(s_lookups, 1);
    EXPECT_TRUE(reference.HasCache());
}

TEST_F(ReferencePtr, WithoutAFindFunctionNothingIsFound)
{
    const std::shared_ptr<CRttiClass> target = Load(MakeGuid(1));
    base_reference_ptr::SetFindObjectFunction(nullptr);
    base_reference_ptr reference;
    reference.SetGuid(MakeGuid(1));

    EXPECT_FALSE(reference.lock());
    EXPECT_FALSE(reference.HasCache());
}

TEST_F(ReferencePtr, TheCopyWordSelectsWhichLoadedCopyIsFound)
{
    const std::shared_ptr<CRttiClass> original = Load(MakeGuid(1, 0));
    const std::shared_ptr<CRttiClass> thirdCopy = Load(MakeGuid(1, 3));
    base_reference_ptr reference;

    reference.SetGuid(MakeGuid(1, 0), 3);
    EXPECT_EQ(reference.GetGuid(), MakeGuid(1, 3));
    EXPECT_EQ(reference.lock(), thirdCopy);

    reference.SetCopyWord(0);
    EXPECT_FALSE(reference.HasCache());
    EXPECT_EQ(reference.GetGuid(), MakeGuid(1, 0));
    EXPECT_EQ(reference.lock(), original);
}

TEST_F(ReferencePtr, ATypedLockOfAnotherClassIsEmptyAndKeepsTheCache)
{
    const std::shared_ptr<CRttiClass> special = Load<CLinkSpecialTarget>(MakeGuid(2));
    reference_ptr<CLinkOther> other;
    other.SetGuid(MakeGuid(2));
    reference_ptr<CLinkTarget> target;
    target.SetGuid(MakeGuid(2));

    EXPECT_FALSE(other.lock());
    EXPECT_TRUE(other.HasCache());
    EXPECT_EQ(other.base_reference_ptr::lock(), special);
    EXPECT_EQ(target.lock(), special);
    EXPECT_EQ(target.LockAs<CLinkSpecialTarget>(), special);
    EXPECT_EQ(s_lookups, 2);
}

TEST_F(ReferencePtr, ATargetReleasedFromItsHierarchyIsReportedOnceThenReplaced)
{
    const std::shared_ptr<CRttiClass> leaked = Load(MakeGuid(3));
    base_reference_ptr reference;
    reference.SetGuid(MakeGuid(3));
    ASSERT_EQ(reference.lock(), leaked);

    leaked->ClearStateFlag(CRttiClass::kInHierarchy);
    const std::shared_ptr<CRttiClass> replacement = Load(MakeGuid(3));
    Testing::LogCapture log;

    EXPECT_EQ(reference.lock(), replacement);
    EXPECT_EQ(reference.lock(), replacement);

    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Object pointed by weak_ptr in reference_ptr invalid! This may be a leak!");
    EXPECT_EQ(errors[0].level, 1);
}

TEST_F(ReferencePtr, AReloadedTargetIsFoundAgain)
{
    std::shared_ptr<CRttiClass> first = Load(MakeGuid(4));
    base_reference_ptr reference;
    reference.SetGuid(MakeGuid(4));
    ASSERT_EQ(reference.lock(), first);

    first.reset();
    EXPECT_FALSE(reference.lock());

    const std::shared_ptr<CRttiClass> reloaded = Load(MakeGuid(4));
    EXPECT_EQ(reference.lock(), reloaded);
    EXPECT_EQ(s_lookups, 3);
}

TEST_F(ReferencePtr, AssignObjectTakesOnlyAnObjectInAHierarchy)
{
    const std::shared_ptr<CRttiClass> loaded = Load(MakeGuid(5, 2));
    const std::shared_ptr<CRttiClass> loose =
        CLinkTarget::GetStaticTypeInfo()->CreateInstance(MakeGuid(6), "");

    struct Case
    {
        const char* what;
        std::shared_ptr<CRttiClass> object;
        LOOM_GUID guid;
        bool cached;
    };
    const Case cases[] = {
        {"in a hierarchy", loaded, MakeGuid(5, 2), true},
        {"out of any hierarchy", loose, LOOM_GUID{}, false},
        {"nothing", nullptr, LOOM_GUID{}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        base_reference_ptr reference;
        reference.SetGuid(MakeGuid(9));
        reference.AssignObject(test.object);
        EXPECT_EQ(reference.GetGuid(), test.guid);
        EXPECT_EQ(reference.HasCache(), test.cached);
    }
    EXPECT_EQ(s_lookups, 0);
}

TEST_F(ReferencePtr, CopiesKeepTheCacheAndCompareByIdentifierAlone)
{
    const std::shared_ptr<CRttiClass> target = Load(MakeGuid(7));
    base_reference_ptr resolved;
    resolved.AssignObject(target);

    const base_reference_ptr copy = resolved;
    base_reference_ptr unresolved;
    unresolved.SetGuid(MakeGuid(7));
    base_reference_ptr otherCopyWord;
    otherCopyWord.SetGuid(MakeGuid(7), 1);

    EXPECT_TRUE(copy.HasCache());
    EXPECT_TRUE(copy == resolved);
    EXPECT_TRUE(unresolved == resolved);
    EXPECT_FALSE(otherCopyWord == resolved);
    resolved.DropCache();
    EXPECT_FALSE(resolved.HasCache());
    EXPECT_TRUE(copy.HasCache());
}

TEST_F(ReferencePtr, AReferenceVectorLocksOnlyElementsOfItsClass)
{
    const std::shared_ptr<CRttiClass> target = Load(MakeGuid(8));
    const std::shared_ptr<CRttiClass> other = Load<CLinkOther>(MakeGuid(9));
    reference_vector<CLinkTarget> references(2);
    references[0].SetGuid(MakeGuid(8));
    references[1].SetGuid(MakeGuid(9));

    EXPECT_EQ(references.Lock(0), target);
    EXPECT_FALSE(references.Lock(1));
    EXPECT_EQ(references[1].lock(), other);
}

} // namespace
} // namespace Talon
