#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace Talon
{
class CClassTypeInfo;
template <class C> class ClassDeclarer;
} // namespace Talon

// The first thing in the body of every reflected class. It names the class and its base, gives the
// class its record accessors and its own deallocation (which counts live instances), and declares
// the registration routine that TALON_REGISTER_CLASS defines in the class's source.
#define TALON_CLASS_COMMON(ClassName)                                                                        \
public:                                                                                                      \
    using Self = ClassName;                                                                                  \
    static constexpr const char* kClassName = #ClassName;                                                    \
    /** The class's record; created during static initialisation, listed for the whole run. */               \
    static const std::shared_ptr<::Talon::CClassTypeInfo>& GetStaticTypeInfo();                              \
    /** The class's own allocation and counted deallocation, both kept out of line so that the               \
        compiler's new/delete pairing check sees one matching pair; the placement form builds                \
        prototypes. */                                                                                       \
    [[gnu::noinline]] static void* operator new(std::size_t size)                                            \
    {                                                                                                        \
        return ::operator new(size);                                                                         \
    }                                                                                                        \
    static void* operator new(std::size_t, void* place) noexcept                                             \
    {                                                                                                        \
        return place;                                                                                        \
    }                                                                                                        \
    [[gnu::noinline]] static void operator delete(void* memory);                                             \
    static bool DeclareMembers(::Talon::ClassDeclarer<ClassName>& declare);                                  \
    /** Cleared when the record is released at exit, so late deletions stop counting. */                     \
    static ::Talon::CClassTypeInfo* s_typeRecord;

#define TALON_CLASS(ClassName, BaseName)                                                                     \
    TALON_CLASS_COMMON(ClassName)                                                                            \
    using Super = BaseName;                                                                                  \
    std::shared_ptr<::Talon::CClassTypeInfo> GetClassTypeInfo() const override                               \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
                                                                                                             \
private:

/// The root of the reflected classes (CRttiClass) alone uses this form.
#define TALON_ROOT_CLASS(ClassName)                                                                          \
    TALON_CLASS_COMMON(ClassName)                                                                            \
    using Super = void;                                                                                      \
    std::shared_ptr<::Talon::CClassTypeInfo> GetClassTypeInfo() const override                               \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
                                                                                                             \
private:
