#pragma once

#include <memory>
#include <string>

namespace Talon
{

class base_reference_ptr;
struct LOOM_GUID;
struct color;
struct quaternion;
struct matrix3;
struct matrix4;
struct vec2;
struct vec3;

/// A type-tagged view of one value that converts itself into any of the engine's value types.
/// Each conversion writes its target and answers true, or answers false and leaves the target
/// untouched when the value's type does not convert into it. Nothing is logged.
class ICastInterface
{
public:
    virtual ~ICastInterface() = default;

    virtual bool ToReference(base_reference_ptr& r_target) const = 0;
    virtual bool ToGuid(LOOM_GUID& r_target) const = 0;
    virtual bool ToColor(color& r_target) const = 0;
    virtual bool ToQuaternion(quaternion& r_target) const = 0;
    virtual bool ToMatrix4(matrix4& r_target) const = 0;
    virtual bool ToMatrix3(matrix3& r_target) const = 0;
    virtual bool ToVec3(vec3& r_target) const = 0;
    virtual bool ToVec2(vec2& r_target) const = 0;
    virtual bool ToChar(char& r_target) const = 0;
    virtual bool ToString(std::string& r_target) const = 0;
    virtual bool ToBool(bool& r_target) const = 0;
    virtual bool ToDouble(double& r_target) const = 0;
    virtual bool ToFloat(float& r_target) const = 0;
    virtual bool ToUInt(unsigned int& r_target) const = 0;
    virtual bool ToInt(int& r_target) const = 0;
};

class IVariant : public ICastInterface
{
public:
    /// An owning copy that no longer depends on the storage this variant views.
    virtual std::shared_ptr<IVariant> Clone() const = 0;
};

/// The common base of the variant implementations (VariantImpl.h).
class CVariant : public IVariant
{
};

} // namespace Talon
