#include "core/Source/RTTI/NullImplClass.h"

namespace Talon
{

namespace
{
const std::string kNoText;
} // namespace

const std::string& CNullImplClass::GetName()
{
    return kNoText;
}

const std::string& CNullImplClass::GetClassName()
{
    return kNoText;
}

bool CNullImplClass::IsKindOfObject(std::shared_ptr<IHierarchyObject>)
{
    return false;
}

std::shared_ptr<IHierarchy> CNullImplClass::GetHierarchy()
{
    return {};
}

std::shared_ptr<IHierarchyObject> CNullImplClass::GetSelfObject()
{
    return {};
}

bool CNullImplClass::SetName(const std::string&)
{
    return false;
}

std::string CNullImplClass::GetPathName()
{
    return {};
}

std::shared_ptr<IProperties> CNullImplClass::GetProperties()
{
    return {};
}

std::shared_ptr<IHierarchyObject> CNullImplClass::GetParent()
{
    return {};
}

int CNullImplClass::GetChildCount()
{
    return 0;
}

std::shared_ptr<IHierarchyObject> CNullImplClass::FindChild(const std::string&)
{
    return {};
}

std::shared_ptr<IHierarchyObject> CNullImplClass::GetChild(int)
{
    return {};
}

int CNullImplClass::GetChildIndex(std::shared_ptr<IHierarchyObject>)
{
    return 0;
}

bool CNullImplClass::IsChildOf(std::shared_ptr<IHierarchyObject>)
{
    return false;
}

bool CNullImplClass::IsDescendantOf(std::shared_ptr<IHierarchyObject>)
{
    return false;
}

std::shared_ptr<IHierarchyObjectCollection> CNullImplClass::FindAllOfType(std::shared_ptr<CClassTypeInfo>)
{
    return {};
}

std::shared_ptr<IHierarchyObject> CNullImplClass::FindAncestorOfType(std::shared_ptr<CClassTypeInfo>)
{
    return {};
}

bool CNullImplClass::MoveUp()
{
    return false;
}

bool CNullImplClass::MoveDown()
{
    return false;
}

bool CNullImplClass::StateQuery()
{
    return false;
}

const std::string& CNullImplClass::GetAltName()
{
    return kNoText;
}

bool CNullImplClass::IsFastForwardRequired(float&)
{
    return false;
}

void CNullImplClass::FastForward() {}

std::shared_ptr<IHierarchyObject> CNullImplClass::CreateChild(const std::string&, const std::string&)
{
    return {};
}

bool CNullImplClass::Reparent(std::shared_ptr<IHierarchyObject>, bool)
{
    return false;
}

bool CNullImplClass::GetOptionA()
{
    return false;
}

bool CNullImplClass::GetOptionB()
{
    return false;
}

void CNullImplClass::RemChild(int) {}

void CNullImplClass::RemoveChild(std::shared_ptr<IHierarchyObject>) {}

bool CNullImplClass::FireEvent(const std::string&)
{
    return false;
}

bool CNullImplClass::HitTest(const vec2&)
{
    return false;
}

std::shared_ptr<IHelper2D> CNullImplClass::AddHelper(int, int)
{
    return {};
}

int CNullImplClass::GetHelperCount(int)
{
    return 0;
}

std::shared_ptr<IHelper2D> CNullImplClass::GetHelper(int, int)
{
    return {};
}

std::shared_ptr<IGfxObject2D> CNullImplClass::AddGfx(int)
{
    return {};
}

void CNullImplClass::RemoveGfx(std::shared_ptr<IGfxObject2D>) {}

void CNullImplClass::RemoveAllGfx() {}

const matrix4& CNullImplClass::GetTransformation()
{
    return matrix4::Identity;
}

void CNullImplClass::RegisterMechanicsSound(const std::string&) {}

bool CNullImplClass::PlayMechanicsSound(const std::string&)
{
    return false;
}

std::shared_ptr<CProject> CNullImplClass::GetProject()
{
    return {};
}

std::shared_ptr<CZoomContent> CNullImplClass::FindZoomContent()
{
    return {};
}

bool CNullImplClass::HasPropertyVariants()
{
    return false;
}

void CNullImplClass::OnLoadResources() {}

void CNullImplClass::LoadResources() {}

void CNullImplClass::UnloadResourcesHook() {}

void CNullImplClass::Update(float) {}

void CNullImplClass::PreRender() {}

void CNullImplClass::OnParentMoved(std::shared_ptr<IHierarchyObject>, int) {}

bool CNullImplClass::GetTextFontName(std::string&)
{
    return false;
}

void CNullImplClass::GatherFontTexts(FontTextList&) {}

void CNullImplClass::GatherImageNames(std::vector<std::string>&) {}

std::shared_ptr<CBaseScene2D> CNullImplClass::GetParentScene()
{
    return {};
}

bool CNullImplClass::ValidateObject(std::shared_ptr<IProblemReporter>)
{
    return true;
}

} // namespace Talon
