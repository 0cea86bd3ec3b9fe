#pragma once

#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "core/Source/FunctionInfo/Trigger.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "platform/Source/Utilities/Log.h"

#include <memory>

namespace Talon
{

/// The definition of a trigger of signature Sig (a function type returning void).
template <class Sig> class cTriggerDefImpl final : public CTriggerDef
{
public:
    using CTriggerDef::CTriggerDef;

    /// A new instance bound to this definition; empty for a definition no shared pointer owns.
    std::shared_ptr<CTrigger> CreateTrigger() override
    {
        std::shared_ptr<CTriggerDef> self = GetSelf();
        if (!self)
            return nullptr;
        return std::make_shared<CTriggerImpl<Sig>>(std::move(self));
    }

    /// Takes the registry's one record of Sig, shared by every trigger of that signature.
    bool InitType() override
    {
        SetFunctionType(SignatureOf<Sig>());
        if (GetFunctionType())
            return true;
        TL_LOG_ERROR(0, "Can't init trigger %s", GetName().c_str());
        return false;
    }
};

/// A new definition with its self reference set; the class that adds it (CClassTypeInfo::AddTrigger)
/// initialises it.
template <class Sig> std::shared_ptr<CTriggerDef> MakeTriggerDef(const char* name)
{
    auto definition = std::make_shared<cTriggerDefImpl<Sig>>(name);
    definition->SetSelf(definition);
    return definition;
}

} // namespace Talon
