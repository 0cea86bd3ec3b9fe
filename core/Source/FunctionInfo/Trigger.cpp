#include "core/Source/FunctionInfo/Trigger.h"

#include "core/Source/FunctionInfo/Caller.h"
#include "core/Source/FunctionInfo/ChunkHeader.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/FunctionType.h"
#include "core/Source/RTTI/ObjectInterfaces.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/XMLParser/IXMLNode.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>

namespace Talon
{

namespace
{

/// The header and the connection count.
constexpr uint32_t kFixedSize = SChunkHeader::kSize + 4;
/// The smallest function chunk (an empty delegate): what bounds a stored connection count.
constexpr uint32_t kSmallestConnection = SChunkHeader::kSize + 1;

} // namespace

CTrigger::CTrigger(std::shared_ptr<ITriggerDef> definition) : m_definition(std::move(definition)) {}

bool CTrigger::AddConnection(const IFunctionBase& delegate)
{
    const std::shared_ptr<CFunctionType> type = GetType();
    const std::shared_ptr<CFunctionType> delegateType = delegate.GetFunctionType();
    CallerBase* caller = delegate.GetCaller(false);
    if (!type || !delegateType || !type->IsCompatible(delegateType) || caller == nullptr)
        return false;
    if (AddEmptyConnection()->SetCaller(caller))
        return true;
    RemoveConnection(GetConnectionCount() - 1);
    return false;
}

bool CTrigger::ConnectByName(const std::shared_ptr<IHierarchyObject>& target, const std::string& function)
{
    if (!target)
        return false;
    if (target->BindFunction(function, *AddEmptyConnection()))
        return true;
    RemoveConnection(GetConnectionCount() - 1);
    return false;
}

bool CTrigger::CopyConnections(ITrigger* other, bool replace)
{
    const std::shared_ptr<CFunctionType> type = GetType();
    if (other == nullptr || !type || !type->IsEqual(other->GetType()))
        return false;
    // The callers are held apart first: the other trigger may be this one.
    std::vector<CallerBase*> callers;
    for (int index = 0; index < other->GetConnectionCount(); ++index)
    {
        CallerBase* caller = other->GetConnection(index)->GetCaller(true);
        caller->AddUse();
        callers.push_back(caller);
    }
    if (replace)
        DisconnectAll();
    for (CallerBase* caller : callers)
    {
        // A connection bound to nothing is copied as one bound to nothing.
        AddEmptyConnection()->SetCaller(caller->HasFunction() ? caller : nullptr);
        caller->ReleaseUse();
    }
    return !callers.empty();
}

bool CTrigger::HasConnection(const std::shared_ptr<IHierarchyObject>& target, const std::string& function)
{
    return FindConnection(target, function) != -1;
}

int CTrigger::FindConnection(const std::shared_ptr<IHierarchyObject>& target, const std::string& function)
{
    if (!target)
        return -1;
    for (int index = 0; index < GetConnectionCount(); ++index)
    {
        const FunctionBase* connection = GetConnection(index);
        const std::shared_ptr<CFunctionDef> definition = connection->GetFunctionDef();
        if (definition && connection->GetTargetGuid() == target->GetGUID() &&
            definition->GetName() == function)
            return index;
    }
    return -1;
}

bool CTrigger::ListMatchingFunctions(const std::shared_ptr<IHierarchyObject>& object,
                                     std::vector<std::string>& r_names)
{
    return object && object->GetFunctionNames(GetType(), r_names);
}

const std::string& CTrigger::GetName() const
{
    return m_definition->GetName();
}

std::shared_ptr<CFunctionType> CTrigger::GetType() const
{
    return m_definition->GetFunctionType();
}

uint32_t CTrigger::SaveBinary(IStreamWriter& writer)
{
    uint32_t written = 0;
    const uint32_t chunkStart = SChunkHeader::WritePlaceholder(writer, kChunkId, kChunkVersion, written);
    written += writer.Write(static_cast<uint32_t>(GetConnectionCount()));
    for (int index = 0; index < GetConnectionCount(); ++index)
        written += GetConnection(index)->SaveToStream(writer);
    SChunkHeader::PatchSize(writer, chunkStart, written);
    return written;
}

void CTrigger::SaveXml(IXMLNode& node)
{
    node.SetName("TRIGGER");
    node.SetAttribute("name", GetName());
    node.SetAttribute("connections", IntToString(GetConnectionCount()));
    for (int index = 0; index < GetConnectionCount(); ++index)
        GetConnection(index)->SaveToXml(*node.AddChild());
}

bool CTrigger::Load(IStreamReader& reader, IHierarchy* context)
{
    DisconnectAll();
    SChunkHeader header;
    uint32_t consumed = header.Read(reader);
    if (consumed < SChunkHeader::kSize)
        return false;
    if (header.id != kChunkId || header.version != kChunkVersion)
    {
        TL_LOG_ERROR(0, "Wrong trigger chunk %d,%d", header.id, header.version);
        header.SkipRest(reader, consumed);
        return false;
    }
    if (header.size < kFixedSize)
        return RefuseChunk(reader, header.size, consumed);
    uint32_t count = 0;
    consumed += reader.Read(count);
    // Every connection takes at least an empty function chunk: a count the chunk cannot hold is
    // damage, refused before anything is made for it.
    if (consumed < kFixedSize || count > (header.size - kFixedSize) / kSmallestConnection)
        return RefuseChunk(reader, header.size, consumed);
    for (uint32_t index = 0; index < count; ++index)
    {
        const uint32_t limit = header.size - consumed;
        const uint32_t read = AddEmptyConnection()->LoadFromStream(reader, context, limit);
        consumed += read;
        if (read < kSmallestConnection || read > limit)
            return RefuseChunk(reader, header.size, consumed);
    }
    header.SkipRest(reader, consumed);
    return true;
}

bool CTrigger::RefuseChunk(IStreamReader& reader, uint32_t size, uint32_t consumed)
{
    TL_LOG_ERROR_AS("Talon::CTrigger::Load", 0, "Damaged trigger chunk %s: %u bytes", GetName().c_str(),
                    size);
    DisconnectAll();
    SChunkHeader{kChunkId, kChunkVersion, size}.SkipRest(reader, consumed);
    return false;
}

bool CTrigger::LoadXml(IXMLNode& node, IHierarchy* context)
{
    DisconnectAll();
    if (!node.IsNamed("TRIGGER") || GetName() != node.GetAttribute("name"))
        return false;
    // Children beyond the stated count are ignored, missing ones skipped.
    const int count = std::min(StringToInt(node.GetAttribute("connections")), node.GetChildCount());
    for (int index = 0; index < count; ++index)
    {
        if (const std::shared_ptr<IXMLNode> child = node.GetChild(index))
            AddEmptyConnection()->LoadFromXml(*child, context);
    }
    return true;
}

bool CTrigger::ReadXmlName(IXMLNode& node, std::string& r_name)
{
    if (!node.IsNamed("TRIGGER"))
        return false;
    r_name = node.GetAttribute("name");
    return true;
}

bool CTrigger::SkipChunk(IStreamReader& reader, uint32_t& r_bytes)
{
    SChunkHeader header;
    r_bytes = header.Read(reader);
    if (r_bytes < SChunkHeader::kSize)
        return false;
    r_bytes += header.SkipRest(reader, r_bytes);
    return header.id == kChunkId;
}

} // namespace Talon
