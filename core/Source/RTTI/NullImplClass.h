#pragma once

#include "core/Source/RTTI/ObjectInterfaces.h"

namespace Talon
{

/// Gives every interface operation that only scene classes mean something by a harmless answer
/// (empty, false, 0 or nothing), so that a reflected object that is no tree node needs none of
/// them. The reflection operations stay abstract for CRttiClass.
class CNullImplClass : public IHierarchyObject
{
public:
    const std::string& GetName() override;
    const std::string& GetClassName() override;
    bool IsKindOfObject(std::shared_ptr<IHierarchyObject> other) override;
    std::shared_ptr<IHierarchy> GetHierarchy() override;
    std::shared_ptr<IHierarchyObject> GetSelfObject() override;

    bool SetName(const std::string& name) override;
    std::string GetPathName() override;
    std::shared_ptr<IProperties> GetProperties() override;
    std::shared_ptr<IHierarchyObject> GetParent() override;
    int GetChildCount() override;
    std::shared_ptr<IHierarchyObject> FindChild(const std::string& name) override;
    std::shared_ptr<IHierarchyObject> GetChild(int index) override;
    int GetChildIndex(std::shared_ptr<IHierarchyObject> child) override;
    bool IsChildOf(std::shared_ptr<IHierarchyObject> object) override;
    bool IsDescendantOf(std::shared_ptr<IHierarchyObject> object) override;
    std::shared_ptr<IHierarchyObjectCollection> FindAllOfType(std::shared_ptr<CClassTypeInfo> type) override;
    std::shared_ptr<IHierarchyObject> FindAncestorOfType(std::shared_ptr<CClassTypeInfo> type) override;
    bool MoveUp() override;
    bool MoveDown() override;
    bool StateQuery() override;
    const std::string& GetAltName() override;
    bool IsFastForwardRequired(float& r_delay) override;
    void FastForward() override;
    std::shared_ptr<IHierarchyObject> CreateChild(const std::string& name,
                                                  const std::string& className) override;
    bool Reparent(std::shared_ptr<IHierarchyObject> newParent, bool keepAbsolutePosition) override;
    bool GetOptionA() override;
    bool GetOptionB() override;
    void RemChild(int index) override;
    void RemoveChild(std::shared_ptr<IHierarchyObject> child) override;
    bool FireEvent(const std::string& eventName) override;
    bool HitTest(const vec2& point) override;
    std::shared_ptr<IHelper2D> AddHelper(int key, int helperType) override;
    int GetHelperCount(int key) override;
    std::shared_ptr<IHelper2D> GetHelper(int key, int index) override;
    std::shared_ptr<IGfxObject2D> AddGfx(int kind) override;
    void RemoveGfx(std::shared_ptr<IGfxObject2D> gfx) override;
    void RemoveAllGfx() override;
    const matrix4& GetTransformation() override;
    void RegisterMechanicsSound(const std::string& soundName) override;
    bool PlayMechanicsSound(const std::string& soundName) override;
    std::shared_ptr<CProject> GetProject() override;
    std::shared_ptr<CZoomContent> FindZoomContent() override;
    bool HasPropertyVariants() override;
    void OnLoadResources() override;
    void LoadResources() override;
    void UnloadResourcesHook() override;
    void Update(float deltaTime) override;
    void PreRender() override;
    void OnParentMoved(std::shared_ptr<IHierarchyObject> movedAncestor, int distance) override;
    bool GetTextFontName(std::string& r_fontName) override;
    void GatherFontTexts(FontTextList& r_texts) override;
    void GatherImageNames(std::vector<std::string>& r_names) override;
    std::shared_ptr<CBaseScene2D> GetParentScene() override;
    bool ValidateObject(std::shared_ptr<IProblemReporter> reporter) override;
};

} // namespace Talon
