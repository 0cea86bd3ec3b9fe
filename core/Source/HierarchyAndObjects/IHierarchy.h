#pragma once

#include "core/Source/RTTI/ObjectInterfaces.h"
#include "platform/Source/Utilities/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CClassTypeInfo;
class CHierarchyObjectCollection;
class CProject;
class CProject_Hierarchy;
class CRenderWindow;
class CWidget;
class IHierarchyObject;
class IStreamWriter;
class IXMLNode;
/// What a load passes along: whether to keep the identifier replacer, the replacer, the loader.
class HierarchyLoadContext;
/// What a binary save passes along: the saver and the stream.
class HierarchySaveContext;
/// What a copy passes along and hands back (the identifier replacer of the copy).
class CloneContext;
/// What the build pass counts.
class HierarchyBuildStats;

/// One loaded game document (a location, a zoom, a dialog, a minigame, a menu, the project): its
/// tree of objects, their identifiers and the document's run-time state. Everything outside the
/// document reaches it through this interface. An overload documented as a forwarder builds the
/// default of its missing last argument and calls the fuller form.
class IHierarchy
{
public:
    IHierarchy() = default;
    IHierarchy(const IHierarchy&) = delete;
    IHierarchy& operator=(const IHierarchy&) = delete;
    /// Destroys the members only; releasing the objects is Finalize's work.
    virtual ~IHierarchy() = default;

    // Saving
    /// Hands its arguments to the form below.
    virtual void SaveSubtreeToXmlNode(const std::shared_ptr<IXMLNode>& node,
                                      const std::shared_ptr<IHierarchyObject>& object, bool recursive) = 0;
    /// Fills the node with the XML form of the object's subtree.
    virtual void SaveSubtreeToXmlNode(IXMLNode& node, IHierarchyObject& object, bool recursive) = 0;
    /// Writes the XML form of one subtree to a file.
    virtual bool Save(const std::string& fileName, const std::string& path,
                      const std::shared_ptr<IHierarchyObject>& object, bool recursive) = 0;
    virtual void SaveToXmlNode(const std::shared_ptr<IXMLNode>& node) = 0;
    virtual void SaveXml(const std::shared_ptr<IStreamWriter>& stream) = 0;
    virtual bool Save(const std::string& fileName, const std::string& path) = 0;
    /// The binary form with its framing.
    virtual void SaveToStream(const std::shared_ptr<IStreamWriter>& stream,
                              HierarchySaveContext* context) = 0;
    /// Forwarder.
    virtual void SaveToStream(const std::shared_ptr<IStreamWriter>& stream) = 0;

    // Loading
    /// The objects of a parsed XML tree under the parent (empty: at the top).
    virtual bool LoadFromXml(const std::shared_ptr<IXMLNode>& xml, std::shared_ptr<IHierarchyObject> parent,
                             HierarchyLoadContext* context) = 0;
    /// Forwarder.
    virtual bool LoadFromXml(const std::shared_ptr<IXMLNode>& xml,
                             std::shared_ptr<IHierarchyObject> parent) = 0;
    virtual bool Load(const std::string& path, std::shared_ptr<IHierarchyObject> parent,
                      HierarchyLoadContext* context) = 0;
    /// Forwarder.
    virtual bool Load(const std::string& path, std::shared_ptr<IHierarchyObject> parent) = 0;
    virtual bool LoadFromXml(const std::shared_ptr<IXMLNode>& xml, bool clearFirst,
                             HierarchyLoadContext* context) = 0;
    /// Forwarder.
    virtual bool LoadFromXml(const std::shared_ptr<IXMLNode>& xml, bool clearFirst) = 0;
    /// The main entry point of loading a document file.
    virtual bool Load(const std::string& path, bool clearFirst, HierarchyLoadContext* context) = 0;
    /// Forwarder.
    virtual bool Load(const std::string& path, bool clearFirst) = 0;
    /// Loads the binary file at the path.
    virtual bool LoadFromStream(const std::string& path, bool clearFirst, HierarchyLoadContext* context) = 0;
    /// Forwarder.
    virtual bool LoadFromStream(const std::string& path, bool clearFirst) = 0;

    // Life cycle
    virtual void LoadResources() = 0;
    virtual void UnloadResources() = 0;
    virtual void EnterLocation() = 0;
    virtual void LeaveLocation() = 0;
    /// The update pass from the root.
    virtual void Update(float deltaTime) = 0;
    virtual void Update(std::shared_ptr<IHierarchyObject> object, float deltaTime) = 0;
    /// The frame's render pass.
    virtual void Render() = 0;
    /// The widget under a screen point.
    virtual std::shared_ptr<CWidget> FindWidgetAt(const vec2& point, bool searchAll) = 0;

    // Objects
    /// A new object of the class under the parent, with a fresh identifier whose extra word is
    /// GetGuidExtra.
    virtual std::shared_ptr<IHierarchyObject> CreateObject(const std::string& name,
                                                           std::shared_ptr<CClassTypeInfo> type,
                                                           std::shared_ptr<IHierarchyObject> parent) = 0;
    /// The same with the class found by name; logs "Failed to find class: %s" for an unknown one.
    virtual std::shared_ptr<IHierarchyObject> CreateObject(const std::string& name,
                                                           const std::string& className,
                                                           std::shared_ptr<IHierarchyObject> parent) = 0;
    /// A copy of the named template under the parent; kind picks the content variant.
    virtual std::shared_ptr<IHierarchyObject> CreateFromTemplate(const std::string& newName,
                                                                 const std::string& templateName,
                                                                 std::shared_ptr<IHierarchyObject> parent,
                                                                 int kind) = 0;
    /// Forwarder (the current content's variant).
    virtual std::shared_ptr<IHierarchyObject>
    CreateFromTemplate(const std::string& newName, const std::string& templateName,
                       std::shared_ptr<IHierarchyObject> parent) = 0;
    /// Destroys the object of that identifier; nothing when this document has none.
    virtual void DestroyObject(const LOOM_GUID& guid) = 0;
    /// Destroys the object; during an update pass it is detached at once and destroyed after the pass.
    virtual void DestroyObject(std::shared_ptr<IHierarchyObject> object) = 0;
    /// Moves the object under a new parent.
    virtual bool MoveObject(std::shared_ptr<IHierarchyObject> object,
                            std::shared_ptr<IHierarchyObject> newParent, bool keepAbsolutePosition) = 0;
    /// A copy through the XML form.
    virtual std::shared_ptr<IHierarchyObject> CloneObject(std::shared_ptr<IHierarchyObject> source,
                                                          std::shared_ptr<IHierarchyObject> parent,
                                                          CloneContext* context) = 0;
    /// Forwarder.
    virtual std::shared_ptr<IHierarchyObject> CloneObject(std::shared_ptr<IHierarchyObject> source,
                                                          std::shared_ptr<IHierarchyObject> parent) = 0;
    /// A copy through the plain binary form.
    virtual std::shared_ptr<IHierarchyObject> CloneObjectBinary(std::shared_ptr<IHierarchyObject> source,
                                                                std::shared_ptr<IHierarchyObject> parent,
                                                                CloneContext* context) = 0;
    /// Forwarder.
    virtual std::shared_ptr<IHierarchyObject> CloneObjectBinary(std::shared_ptr<IHierarchyObject> source,
                                                                std::shared_ptr<IHierarchyObject> parent) = 0;
    virtual void ReportMissingFiles(std::string& r_report) = 0;
    virtual void Finalize() = 0;
    virtual bool IsFinalizing() = 0;

    // Searches
    /// Names joined by '.', the first one the root's.
    virtual std::shared_ptr<IHierarchyObject> FindObjectByPath(const std::string& path) = 0;
    /// The engine root's object of that identifier when it belongs to this document.
    virtual std::shared_ptr<IHierarchyObject> FindObjectByGuid(const LOOM_GUID& guid) = 0;
    /// The root object, created first when there is none.
    virtual std::shared_ptr<IHierarchyObject> GetRoot() = 0;
    virtual bool HasRoot() = 0;
    virtual bool IsEmpty() = 0;
    virtual std::shared_ptr<CHierarchyObjectCollection>
    FindObjectsOfClasses(const std::vector<std::weak_ptr<CClassTypeInfo>>& types) = 0;
    virtual std::shared_ptr<CHierarchyObjectCollection>
    FindObjectsOfClass(std::shared_ptr<CClassTypeInfo> type) = 0;

    // State
    virtual bool IsInitialized() = 0;
    virtual const LOOM_GUID& GetGuid() = 0;
    virtual void ReleaseAllObjects() = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual float GetTotalTime() = 0;
    /// Keeps a non-empty name once.
    virtual void RegisterName(const std::string& name) = 0;
    virtual unsigned GetRegisteredNameCount() = 0;
    virtual std::vector<std::string> GetRegisteredNames() = 0;
    virtual uint16_t GetZeroHook() = 0;
    virtual void EmptyHookA(int first, int second) = 0;
    virtual bool FalseHookA(int value) = 0;
    virtual void EmptyHookB(int first, int second) = 0;
    virtual bool FalseHookB(int value) = 0;
    virtual bool GetSkipBinaryTwin() = 0;
    virtual bool GetForceBinaryTwin() = 0;
    virtual float GetLastDeltaTime() = 0;
    virtual float GetLocationTime() = 0;
    /// Replaces the object by one of another class at the same place, keeping shared field values.
    virtual std::shared_ptr<IHierarchyObject> ChangeObjectClass(std::shared_ptr<IHierarchyObject> object,
                                                                const std::string& className) = 0;
    /// The byte this document writes into the extra word of the identifiers it makes and reads.
    virtual uint8_t GetGuidExtra() = 0;
    virtual void SetGuidExtra(uint8_t guidExtra) = 0;
    virtual bool GetUserFlag() = 0;
    virtual void SetUserFlag() = 0;
    virtual std::shared_ptr<CWidget> GetHoveredObject() = 0;
    virtual void AddRenderWindow(std::shared_ptr<CRenderWindow> window) = 0;
    virtual void RemoveRenderWindow(std::shared_ptr<CRenderWindow> window) = 0;
    /// The number of windows left.
    virtual unsigned RemoveExpiredRenderWindows() = 0;
    virtual std::shared_ptr<CRenderWindow> GetRenderWindow(unsigned index) = 0;
    virtual void SetProject(std::shared_ptr<CProject> project) = 0;
    /// Empty when the document belongs to no project or the project is gone.
    virtual std::shared_ptr<CProject> GetProject() = 0;
    virtual void SetProjectEntry(std::shared_ptr<CProject_Hierarchy> entry) = 0;
    virtual std::shared_ptr<CProject_Hierarchy> GetProjectEntry() = 0;
    virtual void FastForward(int mode) = 0;
    virtual int GetFastForwardMode() = 0;
    virtual const std::string& GetFileName() = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual bool IsFastForwarding() = 0;
    /// Prepares the loaded document for a build of the game; stats may be null.
    virtual void BuildHierarchy(HierarchyBuildStats* stats) = 0;
    /// False when there is no root.
    virtual bool GatherFontTexts(FontTextList& r_texts) = 0;
    /// Calls the creation hook of the root (made first when missing).
    virtual void NotifyRootCreated() = 0;
    /// Every object of the tree, pre-order from the root; the vector is cleared first.
    virtual void GetAllObjects(std::vector<std::shared_ptr<IHierarchyObject>>& r_objects) = 0;
    virtual void RegisterWithProject(std::shared_ptr<IHierarchyObject> object) = 0;
};

} // namespace Talon
