#pragma once

#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{

class CClassTypeInfo;
class CFunctionDef;
class CFunctionType;
class ITriggerDef;
class ITrigger;
class IFunctionBase;
class IProperty;
class IHierarchy;
class IHierarchyObject;
class IHierarchyObjectCollection;
class IHelper2D;
class IGfxObject2D;
class IProblemReporter;
class CProject;
class CZoomContent;
class CBaseScene2D;

/// (font name, text) pairs gathered from the objects of a document.
using FontTextList = std::vector<std::pair<std::string, std::string>>;

/// Named, typed access to an object's properties.
class IProperties
{
public:
    IProperties() = default;
    IProperties(const IProperties&) = delete;
    IProperties& operator=(const IProperties&) = delete;
    virtual ~IProperties() = default;

    virtual const LOOM_GUID& GetGUID() const = 0;
    virtual int GetFieldCount() = 0;
    /// A new property object bound to this object; empty when there is no field at the index.
    virtual std::shared_ptr<IProperty> GetProperty(int index) = 0;
    /// The field's editor kind (0x80 set for a vector field); 0 when there is no field at the index.
    virtual int GetPropertyEditorKind(int index) = 0;
    /// By plain name with an empty group, else by group, '.' and name.
    virtual std::shared_ptr<IProperty> FindProperty(const std::string& name, const std::string& group) = 0;
};

/// The class schema of an object: its name, functions and triggers.
class ISchema : public IProperties
{
public:
    virtual const std::string& GetName() = 0;
    virtual const std::string& GetClassName() = 0;
    virtual int GetFunctionCount() = 0;
    virtual std::shared_ptr<CFunctionDef> GetFunction(int index) = 0;
    /// The most recently registered function of that name.
    virtual std::shared_ptr<CFunctionDef> FindFunction(const std::string& name) = 0;
    /// Overload resolution by signature.
    virtual std::shared_ptr<CFunctionDef> FindFunction(const std::string& name,
                                                       std::shared_ptr<CFunctionType> signature) = 0;
    virtual int GetTriggerDefCount() = 0;
    virtual std::shared_ptr<ITriggerDef> GetTriggerDef(int index) = 0;
    /// Trigger instances of the object, newest first.
    virtual int GetTriggerCount() = 0;
    virtual std::shared_ptr<ITrigger> GetTrigger(int index) = 0;
    // The Find forms never create an instance; the Get forms below create it when missing.
    virtual std::shared_ptr<ITrigger> FindTrigger(const std::string& name,
                                                  std::shared_ptr<CFunctionType> signature) = 0;
    virtual std::shared_ptr<ITrigger> FindTrigger(std::shared_ptr<ITriggerDef> definition) = 0;
    virtual std::shared_ptr<ITrigger> FindTrigger(const std::string& name) = 0;
    virtual std::shared_ptr<ITrigger> GetTrigger(std::shared_ptr<ITriggerDef> definition) = 0;
    virtual std::shared_ptr<ITrigger> GetTrigger(const std::string& name,
                                                 std::shared_ptr<CFunctionType> signature) = 0;
    virtual std::shared_ptr<ITrigger> GetTrigger(const std::string& name) = 0;
    /// Appends the functions whose signature is that very record; true when the list is not empty.
    virtual bool GetFunctionNames(std::shared_ptr<CFunctionType> signature,
                                  std::vector<std::string>& r_names) = 0;
    virtual bool GetFunctionNames(std::shared_ptr<ITriggerDef> definition,
                                  std::vector<std::string>& r_names) = 0;
    virtual bool GetFunctionNames(ITrigger* trigger, std::vector<std::string>& r_names) = 0;
    /// Appends the triggers whose signature is the function's; true when the list is not empty.
    virtual bool GetTriggerNames(std::shared_ptr<CFunctionDef> function,
                                 std::vector<std::string>& r_names) = 0;
    /// True when this object's class is the other object's class or derives from it.
    virtual bool IsKindOfObject(std::shared_ptr<IHierarchyObject> other) = 0;
    virtual std::shared_ptr<IHierarchy> GetHierarchy() = 0;
    virtual std::shared_ptr<IHierarchyObject> GetSelfObject() = 0;
    virtual std::shared_ptr<CClassTypeInfo> GetClassTypeInfo() const = 0;
    virtual bool HasFieldGroup(const std::string& group) = 0;
};

/// A node of a scene tree. The reflected object base answers the tree operations harmlessly;
/// the hierarchy classes give them their meaning.
class IHierarchyObject : public ISchema
{
public:
    /// Refuses a name another child of the parent (or another root object) has.
    virtual bool SetName(const std::string& name) = 0;
    /// The parent's path name, '.', and the own name.
    virtual std::string GetPathName() = 0;
    virtual std::shared_ptr<IProperties> GetProperties() = 0;
    virtual std::shared_ptr<IHierarchyObject> GetParent() = 0;
    virtual int GetChildCount() = 0;
    virtual std::shared_ptr<IHierarchyObject> FindChild(const std::string& name) = 0;
    virtual std::shared_ptr<IHierarchyObject> GetChild(int index) = 0;
    virtual int GetChildIndex(std::shared_ptr<IHierarchyObject> child) = 0;
    virtual bool IsChildOf(std::shared_ptr<IHierarchyObject> object) = 0;
    virtual bool IsDescendantOf(std::shared_ptr<IHierarchyObject> object) = 0;
    /// Every object of the subtree (this one first, pre-order) of that class.
    virtual std::shared_ptr<IHierarchyObjectCollection>
    FindAllOfType(std::shared_ptr<CClassTypeInfo> type) = 0;
    virtual std::shared_ptr<IHierarchyObject> FindAncestorOfType(std::shared_ptr<CClassTypeInfo> type) = 0;
    virtual bool MoveUp() = 0;
    virtual bool MoveDown() = 0;
    virtual bool IsInitialized() = 0;
    /// Binds the stored function to this object's function of that name and fitting signature.
    virtual bool BindFunction(const std::string& name, IFunctionBase& function) = 0;
    /// 1 called, 2 nothing callable, 3 no instance, 4 the trigger has parameters.
    virtual int FireTrigger(std::shared_ptr<ITriggerDef> definition) = 0;
    virtual int FireTrigger(const std::string& name) = 0;
    virtual bool ConnectTriggerTo(std::shared_ptr<ITriggerDef> definition,
                                  std::shared_ptr<IHierarchyObject> target, const std::string& function) = 0;
    virtual bool ConnectTriggerTo(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                                  const std::string& function) = 0;
    virtual bool ConnectUniqueTriggerTo(std::shared_ptr<ITriggerDef> definition,
                                        std::shared_ptr<IHierarchyObject> target,
                                        const std::string& function) = 0;
    virtual bool ConnectUniqueTriggerTo(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                                        const std::string& function) = 0;
    virtual bool DisconnectTriggerFrom(std::shared_ptr<ITriggerDef> definition,
                                       std::shared_ptr<IHierarchyObject> target,
                                       const std::string& function) = 0;
    virtual bool DisconnectTriggerFrom(const std::string& trigger, std::shared_ptr<IHierarchyObject> target,
                                       const std::string& function) = 0;
    virtual bool DisconnectTrigger(std::shared_ptr<ITriggerDef> definition) = 0;
    virtual bool DisconnectTrigger(const std::string& trigger) = 0;
    virtual bool StateQuery() = 0;
    virtual const std::string& GetAltName() = 0;
    /// True while an animation or flight runs; may lower r_delay to when it wants to be asked again.
    virtual bool IsFastForwardRequired(float& r_delay) = 0;
    virtual void FastForward() = 0;
    /// Asks the owning document for a new object of that class under this one.
    virtual std::shared_ptr<IHierarchyObject> CreateChild(const std::string& name,
                                                          const std::string& className) = 0;
    virtual bool Reparent(std::shared_ptr<IHierarchyObject> newParent, bool keepAbsolutePosition) = 0;
    virtual bool GetOptionA() = 0;
    virtual bool GetOptionB() = 0;
    /// Sets or clears the general-purpose flag; returns the flags word after the change.
    virtual uint32_t SetFlag2(bool on) = 0;
    virtual bool GetFlag2() = 0;
    virtual bool IsKindOf(const std::shared_ptr<CClassTypeInfo>& type) const = 0;
    virtual bool IsExactClass(const std::shared_ptr<CClassTypeInfo>& type) const = 0;
    virtual void RemChild(int index) = 0;
    virtual void RemoveChild(std::shared_ptr<IHierarchyObject> child) = 0;
    /// Runs the actions listed in the event field of that name.
    virtual bool FireEvent(const std::string& eventName) = 0;
    virtual bool HitTest(const vec2& point) = 0;
    virtual std::shared_ptr<IHelper2D> AddHelper(int key, int helperType) = 0;
    virtual int GetHelperCount(int key) = 0;
    virtual std::shared_ptr<IHelper2D> GetHelper(int key, int index) = 0;
    virtual std::shared_ptr<IGfxObject2D> AddGfx(int kind) = 0;
    virtual void RemoveGfx(std::shared_ptr<IGfxObject2D> gfx) = 0;
    virtual void RemoveAllGfx() = 0;
    virtual const matrix4& GetTransformation() = 0;
    virtual void RegisterMechanicsSound(const std::string& soundName) = 0;
    virtual bool PlayMechanicsSound(const std::string& soundName) = 0;
    virtual std::shared_ptr<CProject> GetProject() = 0;
    /// This object or its nearest ancestor that is a zoom content.
    virtual std::shared_ptr<CZoomContent> FindZoomContent() = 0;
    virtual bool HasPropertyVariants() = 0;
    virtual void OnLoadResources() = 0;
    virtual void LoadResources() = 0;
    virtual void UnloadResourcesHook() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void PreRender() = 0;
    /// An ancestor moved; distance counts the generations between it and this object.
    virtual void OnParentMoved(std::shared_ptr<IHierarchyObject> movedAncestor, int distance) = 0;
    virtual bool GetTextFontName(std::string& r_fontName) = 0;
    virtual void GatherFontTexts(FontTextList& r_texts) = 0;
    virtual void GatherImageNames(std::vector<std::string>& r_names) = 0;
    virtual std::shared_ptr<CBaseScene2D> GetParentScene() = 0;
    /// The object's self-check; problems go to the reporter.
    virtual bool ValidateObject(std::shared_ptr<IProblemReporter> reporter) = 0;
};

} // namespace Talon
