#pragma once

#include "core/Source/FunctionInfo/EventCallInfo.h"
#include "core/Source/FunctionInfo/Function.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CFunctionType;
class IHierarchy;
class IHierarchyObject;
class IStreamReader;
class IStreamWriter;
class ITriggerDef;
class IXMLNode;

/// One object's instance of a trigger: the ordered connections of the event, each a delegate of
/// the event's signature. Firing calls every connection whose target can be found, in the order
/// the connections were made.
class ITrigger
{
public:
    ITrigger() = default;
    ITrigger(const ITrigger&) = delete;
    ITrigger& operator=(const ITrigger&) = delete;
    virtual ~ITrigger() = default;

    virtual int GetConnectionCount() const = 0;
    /// Null when the index is out of range.
    virtual FunctionBase* GetConnection(int index) = 0;
    /// Appends a connection sharing the delegate's caller, when the trigger's signature can call
    /// the delegate's and the delegate is bound to a function.
    virtual bool AddConnection(const IFunctionBase& delegate) = 0;
    /// Appends a connection to the target's function of that name and of the trigger's signature.
    virtual bool ConnectByName(const std::shared_ptr<IHierarchyObject>& target,
                               const std::string& function) = 0;
    /// With equal signatures: drops the own connections when replace is set, then appends copies
    /// of the other's (sharing their callers). True when the other had a connection.
    virtual bool CopyConnections(ITrigger* other, bool replace) = 0;
    virtual bool HasConnection(const std::shared_ptr<IHierarchyObject>& target,
                               const std::string& function) = 0;
    /// The first connection to that target's function of that name; -1 when none.
    virtual int FindConnection(const std::shared_ptr<IHierarchyObject>& target,
                               const std::string& function) = 0;
    /// Appends the object's functions that could be connected; true when the list is not empty.
    virtual bool ListMatchingFunctions(const std::shared_ptr<IHierarchyObject>& object,
                                       std::vector<std::string>& r_names) = 0;
    virtual const std::string& GetName() const = 0;
    virtual std::shared_ptr<CFunctionType> GetType() const = 0;
    /// The binary chunk: id, version, 32-bit size, the connection count, one function chunk per
    /// connection. Returns the bytes written.
    virtual uint32_t SaveBinary(IStreamWriter& writer) = 0;
    /// A "TRIGGER" node with "name", "connections" and one "FUNCTION" child per connection.
    virtual void SaveXml(IXMLNode& node) = 0;
    /// Replaces the connections by those of the chunk; false (nothing connected) for a chunk of
    /// another id or version, which is skipped, or a damaged one.
    virtual bool Load(IStreamReader& reader, IHierarchy* context) = 0;
    /// Replaces the connections by those of the node; false for a node of another name.
    virtual bool LoadXml(IXMLNode& node, IHierarchy* context) = 0;
    virtual void DisconnectAll() = 0;
    /// The later connections move down by one; false for an index out of range.
    virtual bool RemoveConnection(int index) = 0;
    /// count elements (element 0 the call information, then the event's arguments): 4 when
    /// count is below one plus the event's argument count, else 1 when some connection was
    /// called, 2 when none could be.
    virtual int Fire(int count, void* const* arguments) = 0;
    virtual std::shared_ptr<ITriggerDef> GetDefinition() const = 0;
    /// Appends a connection bound to nothing, for a loader to fill.
    virtual FunctionBase* AddEmptyConnection() = 0;
};

/// What every trigger instance shares whatever its signature: its definition, its place in the
/// object's list, the connection operations built on the typed storage, and the stored forms.
class CTrigger : public ITrigger
{
public:
    /// Chunk id and version of the binary form.
    static constexpr uint8_t kChunkId = 6;
    static constexpr uint8_t kChunkVersion = 2;
    /// Fire's answers, and the object's answer when it has no instance to fire.
    static constexpr int kFired = 1;
    static constexpr int kNothingCalled = 2;
    static constexpr int kNoInstance = 3;
    static constexpr int kTooFewArguments = 4;

    explicit CTrigger(std::shared_ptr<ITriggerDef> definition);

    bool AddConnection(const IFunctionBase& delegate) override;
    bool ConnectByName(const std::shared_ptr<IHierarchyObject>& target, const std::string& function) override;
    bool CopyConnections(ITrigger* other, bool replace) override;
    bool HasConnection(const std::shared_ptr<IHierarchyObject>& target, const std::string& function) override;
    int FindConnection(const std::shared_ptr<IHierarchyObject>& target, const std::string& function) override;
    bool ListMatchingFunctions(const std::shared_ptr<IHierarchyObject>& object,
                               std::vector<std::string>& r_names) override;
    const std::string& GetName() const override;
    std::shared_ptr<CFunctionType> GetType() const override;
    uint32_t SaveBinary(IStreamWriter& writer) override;
    void SaveXml(IXMLNode& node) override;
    bool Load(IStreamReader& reader, IHierarchy* context) override;
    bool LoadXml(IXMLNode& node, IHierarchy* context) override;
    std::shared_ptr<ITriggerDef> GetDefinition() const override { return m_definition; }

    /// True for a "TRIGGER" node, whose "name" is then copied out.
    static bool ReadXmlName(IXMLNode& node, std::string& r_name);
    /// Reads a chunk's header and skips the rest of it; r_bytes is what was consumed. True when
    /// the chunk is a trigger chunk.
    static bool SkipChunk(IStreamReader& reader, uint32_t& r_bytes);

    /// The definition compared by identity, as the object's list keys its instances.
    const ITriggerDef* GetDefinitionPointer() const { return m_definition.get(); }
    // The link of the object's singly linked list of instances (CTriggersList).
    const std::shared_ptr<CTrigger>& GetNext() const { return m_next; }
    void SetNext(std::shared_ptr<CTrigger> next) { m_next = std::move(next); }

private:
    /// Drops the connections and refuses the rest of a damaged chunk; always false.
    bool RefuseChunk(IStreamReader& reader, uint32_t size, uint32_t consumed);

    std::shared_ptr<ITriggerDef> m_definition;
    std::shared_ptr<CTrigger> m_next;
};

template <class Sig> class CTriggerImpl;

/// The instance of a trigger of signature void(Arguments...): its connections.
template <class... Arguments> class CTriggerImpl<void(Arguments...)> final : public CTrigger
{
public:
    using Signature = void(Arguments...);

    using CTrigger::CTrigger;

    int GetConnectionCount() const override { return static_cast<int>(m_connections.size()); }
    FunctionBase* GetConnection(int index) override
    {
        if (index < 0 || static_cast<size_t>(index) >= m_connections.size())
            return nullptr;
        return &m_connections[static_cast<size_t>(index)];
    }
    void DisconnectAll() override { m_connections.clear(); }
    bool RemoveConnection(int index) override
    {
        if (index < 0 || static_cast<size_t>(index) >= m_connections.size())
            return false;
        m_connections.erase(m_connections.begin() + index);
        return true;
    }
    FunctionBase* AddEmptyConnection() override { return &m_connections.emplace_back(); }

    int Fire(int count, void* const* arguments) override
    {
        if (count < static_cast<int>(1 + sizeof...(Arguments)))
            return kTooFewArguments;
        bool called = false;
        // The count is read afresh on every step: a callee may connect or disconnect. The copy
        // holds the caller while it runs, whatever the callee does to this list.
        for (size_t index = 0; index < m_connections.size(); ++index)
        {
            Function<Signature> connection = m_connections[index];
            if (!connection.IsValid())
                continue;
            connection.Call(count, arguments);
            called = true;
        }
        return called ? kFired : kNothingCalled;
    }

    /// Fires with the sender (what a function taking the call information receives) and the
    /// event's arguments.
    int FireFrom(const std::shared_ptr<IHierarchyObject>& sender, Arguments... arguments)
    {
        SEventCallInfo callInfo{sender};
        void* invocation[] = {&callInfo,
                              const_cast<void*>(static_cast<const void*>(std::addressof(arguments)))...};
        return Fire(static_cast<int>(std::size(invocation)), invocation);
    }

private:
    std::vector<Function<Signature>> m_connections;
};

} // namespace Talon
