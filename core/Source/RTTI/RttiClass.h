#pragma once

#include "Include/RTTI/ClassMacros.h"
#include "core/Source/FunctionInfo/TriggersList.h"
#include "core/Source/RTTI/NullImplClass.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CClassField;
class FieldHandle;

/// The base of every reflected engine object: its identity (weak self reference and identifier),
/// its flag words, its trigger instances, and the reflection-driven answers to property, schema
/// and trigger questions. Tree operations keep the harmless answers of CNullImplClass here.
class CRttiClass : public CNullImplClass
{
    TALON_ROOT_CLASS(CRttiClass)

public:
    /// Object flag bits.
    static constexpr uint32_t kInHierarchy = 0x1;
    static constexpr uint32_t kFlag2 = 0x2;
    static constexpr uint32_t kLoadedFromXml = 0x10;

    CRttiClass() = default;
    CRttiClass(const CRttiClass&) = delete;
    CRttiClass& operator=(const CRttiClass&) = delete;
    ~CRttiClass() override = default;

    /// A shared pointer from the weak self reference; empty for an object no shared pointer owns.
    std::shared_ptr<CRttiClass> GetSelf() const { return m_self.lock(); }

    /// What the class factory does after construction: self reference, identifier, name.
    void AttachToOwner(const std::shared_ptr<CRttiClass>& self, const LOOM_GUID& guid,
                       const std::string& name);

    // The flags word: any of the bits set; set; clear; clear all; set or clear by a bool.
    bool TestStateFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    void SetStateFlag(uint32_t mask) { m_flags |= mask; }
    void ClearStateFlag(uint32_t mask) { m_flags &= ~mask; }
    void ClearAllStateFlags() { m_flags = 0; }
    void SetStateFlag(uint32_t mask, bool on) { on ? SetStateFlag(mask) : ClearStateFlag(mask); }
    // The same five on the top byte of the flags word (bits 24 to 31).
    bool TestTopFlag(uint8_t mask) const { return TestStateFlag(TopBits(mask)); }
    void SetTopFlag(uint8_t mask) { SetStateFlag(TopBits(mask)); }
    void ClearTopFlag(uint8_t mask) { ClearStateFlag(TopBits(mask)); }
    void ClearAllTopFlags() { ClearStateFlag(TopBits(0xFF)); }
    void SetTopFlag(uint8_t mask, bool on) { SetStateFlag(TopBits(mask), on); }
    uint32_t GetStateFlags() const { return m_flags; }
    /// Set while the object is initialised in a hierarchy.
    bool IsInHierarchy() const { return TestStateFlag(kInHierarchy); }

    uint32_t GetBoolFields() const { return m_boolFields; }

    // IProperties
    const LOOM_GUID& GetGUID() const override { return m_guid; }
    int GetFieldCount() override;
    std::shared_ptr<IProperty> GetProperty(int index) override;
    int GetPropertyEditorKind(int index) override;
    std::shared_ptr<IProperty> FindProperty(const std::string& name, const std::string& group) override;

    // ISchema
    const std::string& GetClassName() override;
    int GetFunctionCount() override;
    std::shared_ptr<CFunctionDef> GetFunction(int index) override;
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name) override;
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name,
                                               std::shared_ptr<CFunctionType> signature) override;
    int GetTriggerDefCount() override;
    std::shared_ptr<ITriggerDef> GetTriggerDef(int index) override;
    int GetTriggerCount() override;
    std::shared_ptr<ITrigger> GetTrigger(int index) override;
    std::shared_ptr<ITrigger> FindTrigger(const std::string& name,
                                          std::shared_ptr<CFunctionType> signature) override;
    std::shared_ptr<ITrigger> FindTrigger(std::shared_ptr<ITriggerDef> definition) override;
    std::shared_ptr<ITrigger> FindTrigger(const std::string& name) override;
    std::shared_ptr<ITrigger> GetTrigger(std::shared_ptr<ITriggerDef> definition) override;
    std::shared_ptr<ITrigger> GetTrigger(const std::string& name,
                                         std::shared_ptr<CFunctionType> signature) override;
    std::shared_ptr<ITrigger> GetTrigger(const std::string& name) override;
    bool GetFunctionNames(std::shared_ptr<CFunctionType> signature,
                          std::vector<std::string>& r_names) override;
    bool GetFunctionNames(std::shared_ptr<ITriggerDef> definition,
                          std::vector<std::string>& r_names) override;
    bool GetFunctionNames(ITrigger* trigger, std::vector<std::string>& r_names) override;
    bool GetTriggerNames(std::shared_ptr<CFunctionDef> function, std::vector<std::string>& r_names) override;
    bool HasFieldGroup(const std::string& group) override;

    // IHierarchyObject: the reflection part
    bool IsInitialized() override;
    bool BindFunction(const std::string& name, IFunctionBase& function) override;
    int FireTrigger(std::shared_ptr<ITriggerDef> definition) override;
    int FireTrigger(const std::string& name) override;
    bool ConnectTriggerTo(std::shared_ptr<ITriggerDef> definition, std::shared_ptr<IHierarchyObject> target,
                          const std::string& function) override;
    bool ConnectTriggerTo(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                          const std::string& function) override;
    bool ConnectUniqueTriggerTo(std::shared_ptr<ITriggerDef> definition,
                                std::shared_ptr<IHierarchyObject> target,
                                const std::string& function) override;
    bool ConnectUniqueTriggerTo(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                                const std::string& function) override;
    bool DisconnectTriggerFrom(std::shared_ptr<ITriggerDef> definition,
                               std::shared_ptr<IHierarchyObject> target,
                               const std::string& function) override;
    bool DisconnectTriggerFrom(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                               const std::string& function) override;
    bool DisconnectTrigger(std::shared_ptr<ITriggerDef> definition) override;
    bool DisconnectTrigger(const std::string& trigger) override;
    uint32_t SetFlag2(bool on) override;
    bool GetFlag2() override;
    /// True when the object's class is that class or derives from it.
    bool IsKindOf(const std::shared_ptr<CClassTypeInfo>& type) const override;
    /// True when the object's class record is that very record.
    bool IsExactClass(const std::shared_ptr<CClassTypeInfo>& type) const override;

    // Added by CRttiClass
    std::shared_ptr<IProperty> GetProperty(std::shared_ptr<CClassField> field);
    std::shared_ptr<IProperty> GetProperty(FieldHandle& handle);
    /// Called by a document on its root object once it is created.
    virtual void OnCreated();
    // The Try forms connect as the others do, without messages of their own.
    virtual bool TryConnectTriggerTo(std::shared_ptr<ITriggerDef> definition,
                                     std::shared_ptr<IHierarchyObject> target, const std::string& function);
    virtual bool TryConnectTriggerTo(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                                     const std::string& function);
    virtual bool TryConnectUniqueTriggerTo(std::shared_ptr<ITriggerDef> definition,
                                           std::shared_ptr<IHierarchyObject> target,
                                           const std::string& function);
    virtual bool TryConnectUniqueTriggerTo(const std::string& trigger,
                                           std::shared_ptr<IHierarchyObject> target,
                                           const std::string& function);
    /// Keeps the name the object was created with; CRttiClass has none.
    virtual void InitName(const std::string& name);
    /// Writes the object's identity and flag words to the log; the text is not used.
    virtual void log(const char* text);
    void log();

protected:
    void SetGUID(const LOOM_GUID& guid) { m_guid = guid; }
    CTriggersList& GetTriggersList() { return m_triggers; }

    /// The word of the bool properties that derived classes declare as flag fields.
    uint32_t m_boolFields = 0;

private:
    static constexpr uint32_t TopBits(uint8_t mask) { return static_cast<uint32_t>(mask) << 24; }

    std::weak_ptr<CRttiClass> m_self;
    LOOM_GUID m_guid;
    CTriggersList m_triggers;
    uint32_t m_flags = 0;
};

} // namespace Talon
