#pragma once

#include <memory>

namespace Talon
{

class IHierarchyObject;

/// What a call made through a caller carries besides its arguments: element 0 of every argument
/// array points at one. A function whose first parameter is a const SEventCallInfo& receives it
/// (that parameter is not one of its script arguments), so a function connected to a trigger
/// learns which object fired it.
struct SEventCallInfo
{
    /// The object that fired the trigger; empty when the call did not come from a trigger.
    std::shared_ptr<IHierarchyObject> sender;
};

} // namespace Talon
