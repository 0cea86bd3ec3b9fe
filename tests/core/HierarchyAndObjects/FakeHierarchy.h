#pragma once

#include "core/Source/HierarchyAndObjects/HierarchyObject.h"
#include "core/Source/HierarchyAndObjects/IHierarchy.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/DynamicPtrCast.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "support/Guids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon::Testing
{

/// A document just real enough for the nodes: it owns the objects it creates, attaches them as a
/// document does (Initialize, AddChild, SetParent), destroys them by identifier, finds them by
/// path from its root and records the requests a node forwards to it. Everything else answers
/// nothing.
class FakeHierarchy final : public IHierarchy, public std::enable_shared_from_this<FakeHierarchy>
{
public:
    struct MoveRequest
    {
        std::shared_ptr<IHierarchyObject> object;
        std::shared_ptr<IHierarchyObject> newParent;
        bool keepAbsolutePosition;
    };

    /// A new object of the class under the parent (the root when there is no parent yet).
    std::shared_ptr<CHierarchyObject> Make(const std::string& className, const std::string& name,
                                           const std::shared_ptr<IHierarchyObject>& parent = nullptr)
    {
        const std::shared_ptr<CClassTypeInfo> type = CRTTISystem::FindClass(className);
        if (!type)
            return nullptr;
        auto object = DynamicPtrCast<CHierarchyObject>(type->CreateInstance(MakeGuid(++m_lastSeed), name));
        if (!object)
            return nullptr;
        objects.push_back(object);
        object->Initialize(shared_from_this());
        if (parent)
        {
            DynamicPtrCast<CHierarchyObject>(parent)->AddChild(object);
            object->SetParent(parent);
        }
        else if (!root)
        {
            root = object;
        }
        return object;
    }

    std::shared_ptr<IHierarchyObject> CreateObject(const std::string& name, const std::string& className,
                                                   std::shared_ptr<IHierarchyObject> parent) override
    {
        createRequests.push_back(className + " " + name);
        return Make(className, name, parent);
    }

    void DestroyObject(const LOOM_GUID& guid) override
    {
        destroyed.push_back(guid);
        for (size_t index = 0; index < objects.size(); ++index)
        {
            if (objects[index]->GetGUID() != guid)
                continue;
            const std::shared_ptr<CHierarchyObject> object = objects[index];
            if (const std::shared_ptr<IHierarchyObject> parent = object->GetParent())
                parent->RemoveChild(object);
            object->ReleaseFromHierarchy();
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
    }

    bool MoveObject(std::shared_ptr<IHierarchyObject> object, std::shared_ptr<IHierarchyObject> newParent,
                    bool keepAbsolutePosition) override
    {
        moves.push_back({std::move(object), std::move(newParent), keepAbsolutePosition});
        return moveAnswer;
    }

    std::shared_ptr<IHierarchyObject> FindObjectByPath(const std::string& path) override
    {
        std::shared_ptr<IHierarchyObject> found = root;
        size_t start = 0;
        for (bool first = true; found; first = false)
        {
            const size_t end = path.find('.', start);
            const std::string part =
                path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (first)
                found = found->GetName() == part ? found : nullptr;
            else
                found = found->FindChild(part);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return found;
    }

    std::shared_ptr<IHierarchyObject> GetRoot() override { return root; }

    std::shared_ptr<CProject> GetProject() override
    {
        ++projectRequests;
        return nullptr;
    }

    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    std::shared_ptr<CHierarchyObject> root;
    std::vector<std::string> createRequests;
    std::vector<LOOM_GUID> destroyed;
    std::vector<MoveRequest> moves;
    bool moveAnswer = true;
    int projectRequests = 0;

    // Nothing below plays a part in the nodes' behaviour.
    void SaveSubtreeToXmlNode(const std::shared_ptr<IXMLNode>&, const std::shared_ptr<IHierarchyObject>&,
                              bool) override
    {
    }
    void SaveSubtreeToXmlNode(IXMLNode&, IHierarchyObject&, bool) override {}
    bool Save(const std::string&, const std::string&, const std::shared_ptr<IHierarchyObject>&, bool) override
    {
        return false;
    }
    void SaveToXmlNode(const std::shared_ptr<IXMLNode>&) override {}
    void SaveXml(const std::shared_ptr<IStreamWriter>&) override {}
    bool Save(const std::string&, const std::string&) override { return false; }
    void SaveToStream(const std::shared_ptr<IStreamWriter>&, HierarchySaveContext*) override {}
    void SaveToStream(const std::shared_ptr<IStreamWriter>&) override {}
    bool LoadFromXml(const std::shared_ptr<IXMLNode>&, std::shared_ptr<IHierarchyObject>,
                     HierarchyLoadContext*) override
    {
        return false;
    }
    bool LoadFromXml(const std::shared_ptr<IXMLNode>&, std::shared_ptr<IHierarchyObject>) override
    {
        return false;
    }
    bool Load(const std::string&, std::shared_ptr<IHierarchyObject>, HierarchyLoadContext*) override
    {
        return false;
    }
    bool Load(const std::string&, std::shared_ptr<IHierarchyObject>) override { return false; }
    bool LoadFromXml(const std::shared_ptr<IXMLNode>&, bool, HierarchyLoadContext*) override { return false; }
    bool LoadFromXml(const std::shared_ptr<IXMLNode>&, bool) override { return false; }
    bool Load(const std::string&, bool, HierarchyLoadContext*) override { return false; }
    bool Load(const std::string&, bool) override { return false; }
    bool LoadFromStream(const std::string&, bool, HierarchyLoadContext*) override { return false; }
    bool LoadFromStream(const std::string&, bool) override { return false; }
    void LoadResources() override {}
    void UnloadResources() override {}
    void EnterLocation() override {}
    void LeaveLocation() override {}
    void Update(float) override {}
    void Update(std::shared_ptr<IHierarchyObject>, float) override {}
    void Render() override {}
    std::shared_ptr<CWidget> FindWidgetAt(const vec2&, bool) override { return nullptr; }
    std::shared_ptr<IHierarchyObject> CreateObject(const std::string&, std::shared_ptr<CClassTypeInfo>,
                                                   std::shared_ptr<IHierarchyObject>) override
    {
        return nullptr;
    }
    std::shared_ptr<IHierarchyObject> CreateFromTemplate(const std::string&, const std::string&,
                                                         std::shared_ptr<IHierarchyObject>, int) override
    {
        return nullptr;
    }
    std::shared_ptr<IHierarchyObject> CreateFromTemplate(const std::string&, const std::string&,
                                                         std::shared_ptr<IHierarchyObject>) override
    {
        return nullptr;
    }
    void DestroyObject(std::shared_ptr<IHierarchyObject>) override {}
    std::shared_ptr<IHierarchyObject> CloneObject(std::shared_ptr<IHierarchyObject>,
                                                  std::shared_ptr<IHierarchyObject>, CloneContext*) override
    {
        return nullptr;
    }
    std::shared_ptr<IHierarchyObject> CloneObject(std::shared_ptr<IHierarchyObject>,
                                                  std::shared_ptr<IHierarchyObject>) override
    {
        return nullptr;
    }
    std::shared_ptr<IHierarchyObject> CloneObjectBinary(std::shared_ptr<IHierarchyObject>,
                                                        std::shared_ptr<IHierarchyObject>,
                                                        CloneContext*) override
    {
        return nullptr;
    }
    std::shared_ptr<IHierarchyObject> CloneObjectBinary(std::shared_ptr<IHierarchyObject>,
                                                        std::shared_ptr<IHierarchyObject>) override
    {
        return nullptr;
    }
    void ReportMissingFiles(std::string&) override {}
    void Finalize() override {}
    bool IsFinalizing() override { return false; }
    std::shared_ptr<IHierarchyObject> FindObjectByGuid(const LOOM_GUID&) override { return nullptr; }
    bool HasRoot() override { return root != nullptr; }
    bool IsEmpty() override { return root == nullptr; }
    std::shared_ptr<CHierarchyObjectCollection>
    FindObjectsOfClasses(const std::vector<std::weak_ptr<CClassTypeInfo>>&) override
    {
        return nullptr;
    }
    std::shared_ptr<CHierarchyObjectCollection> FindObjectsOfClass(std::shared_ptr<CClassTypeInfo>) override
    {
        return nullptr;
    }
    bool IsInitialized() override { return true; }
    const LOOM_GUID& GetGuid() override { return m_guid; }
    void ReleaseAllObjects() override {}
    bool IsModified() override { return false; }
    void SetModified(bool) override {}
    float GetTotalTime() override { return 0.0f; }
    void RegisterName(const std::string&) override {}
    unsigned GetRegisteredNameCount() override { return 0; }
    std::vector<std::string> GetRegisteredNames() override { return {}; }
    uint16_t GetZeroHook() override { return 0; }
    void EmptyHookA(int, int) override {}
    bool FalseHookA(int) override { return false; }
    void EmptyHookB(int, int) override {}
    bool FalseHookB(int) override { return false; }
    bool GetSkipBinaryTwin() override { return false; }
    bool GetForceBinaryTwin() override { return false; }
    float GetLastDeltaTime() override { return 0.0f; }
    float GetLocationTime() override { return 0.0f; }
    std::shared_ptr<IHierarchyObject> ChangeObjectClass(std::shared_ptr<IHierarchyObject>,
                                                        const std::string&) override
    {
        return nullptr;
    }
    uint8_t GetGuidExtra() override { return 0; }
    void SetGuidExtra(uint8_t) override {}
    bool GetUserFlag() override { return false; }
    void SetUserFlag() override {}
    std::shared_ptr<CWidget> GetHoveredObject() override { return nullptr; }
    void AddRenderWindow(std::shared_ptr<CRenderWindow>) override {}
    void RemoveRenderWindow(std::shared_ptr<CRenderWindow>) override {}
    unsigned RemoveExpiredRenderWindows() override { return 0; }
    std::shared_ptr<CRenderWindow> GetRenderWindow(unsigned) override { return nullptr; }
    void SetProject(std::shared_ptr<CProject>) override {}
    void SetProjectEntry(std::shared_ptr<CProject_Hierarchy>) override {}
    std::shared_ptr<CProject_Hierarchy> GetProjectEntry() override { return nullptr; }
    void FastForward(int) override {}
    int GetFastForwardMode() override { return 0; }
    const std::string& GetFileName() override { return m_fileName; }
    void SetFileName(const std::string&) override {}
    bool IsFastForwarding() override { return false; }
    void BuildHierarchy(HierarchyBuildStats*) override {}
    bool GatherFontTexts(FontTextList&) override { return false; }
    void NotifyRootCreated() override {}
    void GetAllObjects(std::vector<std::shared_ptr<IHierarchyObject>>&) override {}
    void RegisterWithProject(std::shared_ptr<IHierarchyObject>) override {}

private:
    uint32_t m_lastSeed = 0;
    LOOM_GUID m_guid;
    std::string m_fileName;
};

} // namespace Talon::Testing
