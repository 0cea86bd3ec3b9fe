#pragma once

#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "support/Guids.h"

#include <cstdint>
#include <memory>

namespace Talon::Testing
{

/// A reference that has resolved its target: the object is in a hierarchy and cached.
struct ResolvedReference
{
    explicit ResolvedReference(const LOOM_GUID& guid) : target(std::make_shared<CRttiClass>())
    {
        target->AttachToOwner(target, guid, "target");
        target->SetStateFlag(CRttiClass::kInHierarchy);
        reference.AssignObject(target);
    }

    std::shared_ptr<CRttiClass> target;
    base_reference_ptr reference;
};

} // namespace Talon::Testing
