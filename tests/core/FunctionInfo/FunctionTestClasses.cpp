#include "FunctionTestClasses.h"

#include "Include/RTTI/ClassRegistration.h"
#include "core/Source/RTTI/FunctionDef.h"

namespace Talon::Testing
{

void CFnTarget::Announce(const char* text)
{
    StaticJournal().push_back(text);
}

void CFnTarget::Count(int value)
{
    StaticJournal().push_back(std::to_string(value));
}

std::vector<std::string>& CFnTarget::StaticJournal()
{
    static std::vector<std::string> s_journal;
    return s_journal;
}

TALON_REGISTER_CLASS(CFnTarget, ClassFlag::None)
{
    declare.Function("Ping", &CFnTarget::Ping);
    declare.Function("Pong", &CFnTarget::Pong);
    declare.Function("Show", &CFnTarget::Show);
    declare.Function("SetPosition", &CFnTarget::SetPosition).Flags(FunctionFlag::Callable);
    declare.Function("SetVisible", &CFnTarget::SetVisible).Flags(FunctionFlag::Callable);
    declare.Function("Toggle", &CFnTarget::Toggle).Flags(FunctionFlag::Callable);
    declare.Function<void(int, float)>("Move", &CFnTarget::Move).Flags(FunctionFlag::Callable);
    declare.Function<void(int)>("Move", &CFnTarget::Move).Flags(FunctionFlag::Callable);
    declare.Function("Drag", &CFnTarget::Drag).Flags(FunctionFlag::Callable);
    declare.Function("Detach", &CFnTarget::Detach);
    declare.Function("Label", &CFnTarget::Label).Flags(FunctionFlag::Callable);
    declare.Function("Rename", &CFnTarget::Rename).Flags(FunctionFlag::Callable);
    declare.Function("Sum", &CFnTarget::Sum).Flags(FunctionFlag::Callable);
    declare.Function("GetScale", &CFnTarget::GetScale).Flags(FunctionFlag::Callable);
    declare.Function("GetItemCount", &CFnTarget::GetItemCount).Flags(FunctionFlag::Callable);
    declare.Function("IsReady", &CFnTarget::IsReady).Flags(FunctionFlag::Callable);
    declare.Function("Position", &CFnTarget::Position).Flags(FunctionFlag::Callable);
    declare.Function("Tint", &CFnTarget::Tint).Flags(FunctionFlag::Callable);
    declare.Function("Transform", &CFnTarget::Transform).Flags(FunctionFlag::Callable);
    declare.StaticFunction("announce", &CFnTarget::Announce)
        .Flags(FunctionFlag::Callable)
        .ShortName("ann")
        .HelpText("Writes the text to the journal");
    declare.StaticFunction("count", &CFnTarget::Count).Flags(FunctionFlag::Callable);
    return true;
}

TALON_REGISTER_CLASS(CFnDerived, ClassFlag::None)
{
    return true;
}

TALON_REGISTER_CLASS(CFnOther, ClassFlag::None)
{
    declare.Function("Ping", &CFnOther::Ping);
    return true;
}

TALON_REGISTER_CLASS(CFnSource, ClassFlag::None)
{
    declare.Trigger<void()>("OnClick");
    declare.Trigger<void(bool)>("OnToggle");
    declare.Trigger<void(vec2)>("OnMove");
    declare.Trigger<void(SDragGestureEventInfo*)>("OnDrag");
    return true;
}

TALON_REGISTER_CLASS(CFnSourceDerived, ClassFlag::None)
{
    declare.Trigger<void()>("OnExtra");
    return true;
}

} // namespace Talon::Testing
