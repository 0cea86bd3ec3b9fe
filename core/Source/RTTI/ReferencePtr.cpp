#include "core/Source/RTTI/ReferencePtr.h"

#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

base_reference_ptr::FindObjectFunction s_findObject = nullptr;

} // namespace

void base_reference_ptr::SetFindObjectFunction(FindObjectFunction function)
{
    s_findObject = function;
}

std::shared_ptr<CRttiClass> base_reference_ptr::lock()
{
    std::shared_ptr<CRttiClass> object = m_cache.lock();
    if (object && !object->IsInHierarchy())
    {
        // Released from its hierarchy, yet something still keeps it alive.
        TL_LOG_ERROR(1, "Object pointed by weak_ptr in reference_ptr invalid! This may be a leak!");
        object.reset();
        m_cache.reset();
    }
    if (object || IsNull())
        return object;
    if (s_findObject != nullptr)
        object = s_findObject(m_guid);
    m_cache = object;
    return object;
}

void base_reference_ptr::SetGuid(const LOOM_GUID& guid)
{
    m_guid = guid;
    m_cache.reset();
}

void base_reference_ptr::SetGuid(const LOOM_GUID& guid, uint32_t copyWord)
{
    m_guid = guid;
    m_guid.copyWord = copyWord;
    m_cache.reset();
}

void base_reference_ptr::SetCopyWord(uint32_t copyWord)
{
    m_guid.copyWord = copyWord;
    m_cache.reset();
}

void base_reference_ptr::AssignObject(const std::shared_ptr<CRttiClass>& object)
{
    if (!object || !object->IsInHierarchy())
    {
        m_guid = LOOM_GUID{};
        m_cache.reset();
        return;
    }
    m_guid = object->GetGUID();
    m_cache = object;
}

} // namespace Talon
