#pragma once

#include "core/Source/FunctionInfo/EventCallInfo.h"
#include "core/Source/Input/GestureEventInfo.h"
#include "core/Source/Loom.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"
#include "support/Guids.h"

#include <memory>
#include <string>
#include <vector>

namespace Talon::Testing
{

/// A type no record describes: declarations using it fail to resolve.
struct SUnregistered
{
};

/// The callee of the function and trigger tests: every function records its calls in the journal.
class CFnTarget : public CRttiClass
{
    TALON_CLASS(CFnTarget, CRttiClass)

public:
    void Ping() { journal.push_back("Ping"); }
    void Pong() { journal.push_back("Pong"); }
    void Show(const SEventCallInfo& info)
    {
        journal.push_back("Show");
        sender = info.sender;
    }
    void SetPosition(const vec2& value) { position = value; }
    void SetVisible(bool value) { visible = value; }
    void Toggle(const SEventCallInfo& info, bool value)
    {
        sender = info.sender;
        visible = value;
        journal.push_back("Toggle");
    }
    void Move(int x) { journal.push_back("Move " + std::to_string(x)); }
    void Move(int x, float y) { journal.push_back("Move " + std::to_string(x) + " " + std::to_string(y)); }
    void Drag(SDragGestureEventInfo* info) { dragged = info; }
    /// Disconnects the trigger that called it, while that trigger fires.
    void Detach(const SEventCallInfo& info)
    {
        journal.push_back("Detach");
        info.sender->DisconnectTrigger("OnClick");
    }
    void Label(const char* text) { label = text; }
    void Rename(const std::string& text) { label = text; }
    void Sum(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j)
    {
        total = a + b + c + d + e + f + g + h + i + j;
    }
    float GetScale() const { return scale; }
    unsigned int GetItemCount() { return childCount; }
    bool IsReady() { return visible; }
    vec2& Position() { return position; }
    const color& Tint() { return tint; }
    const matrix4& Transform() { return transform; }
    void TakeUnregistered(SUnregistered* /*value*/) {}
    SUnregistered* GiveUnregistered() { return nullptr; }

    static void Announce(const char* text);
    static void Count(int value);
    /// What the static functions saw, per test process.
    static std::vector<std::string>& StaticJournal();

    std::vector<std::string> journal;
    std::shared_ptr<IHierarchyObject> sender;
    vec2 position;
    bool visible = false;
    SDragGestureEventInfo* dragged = nullptr;
    std::string label;
    int total = 0;
    float scale = 1.5f;
    unsigned int childCount = 3;
    color tint{0.25f, 0.5f, 0.75f, 1.0f};
    matrix4 transform;
};

class CFnDerived : public CFnTarget
{
    TALON_CLASS(CFnDerived, CFnTarget)
};

/// A class unrelated to CFnTarget, with a function of a name CFnTarget also has.
class CFnOther : public CRttiClass
{
    TALON_CLASS(CFnOther, CRttiClass)

public:
    void Ping() { ++pings; }

    int pings = 0;
};

/// An object firing triggers of every signature in use.
class CFnSource : public CRttiClass
{
    TALON_CLASS(CFnSource, CRttiClass)
};

class CFnSourceDerived : public CFnSource
{
    TALON_CLASS(CFnSourceDerived, CFnSource)
};

/// A new object of class T with the identifier of the seed.
template <class T> std::shared_ptr<T> MakeObject(uint32_t seed)
{
    return std::static_pointer_cast<T>(
        T::GetStaticTypeInfo()->CreateInstance(MakeGuid(seed), "object" + std::to_string(seed)));
}

/// A new object the engine root finds by its identifier (an engine root must exist).
template <class T> std::shared_ptr<T> MakeRegistered(uint32_t seed)
{
    std::shared_ptr<T> object = MakeObject<T>(seed);
    CLoom::RegisterObject(object);
    return object;
}

} // namespace Talon::Testing
