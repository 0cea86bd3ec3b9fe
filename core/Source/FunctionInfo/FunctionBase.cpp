#include "core/Source/FunctionInfo/FunctionBase.h"

#include "core/Source/FunctionInfo/Caller.h"
#include "core/Source/FunctionInfo/ChunkHeader.h"
#include "core/Source/HierarchyAndObjects/IHierarchy.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/RTTI/TypeInfo.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/ValueText.h"
#include "core/Source/XMLParser/IXMLNode.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <limits>

namespace Talon
{

namespace
{

constexpr const char* kConstPrefix = "const ";
constexpr size_t kConstPrefixLength = 6;

/// Reads the body of one chunk without ever passing its end; every read fails once the body
/// cannot hold it, so a damaged length never reaches the data after the chunk.
class ChunkBody
{
public:
    ChunkBody(IStreamReader& reader, uint32_t size) : m_reader(reader), m_left(size) {}

    bool ReadByte(uint8_t& r_value) { return m_left >= 1 && Account(m_reader.Read(r_value)) == 1; }
    bool ReadGuid(LOOM_GUID& r_value)
    {
        return m_left >= sizeof(LOOM_GUID) && Account(m_reader.Read(r_value)) == sizeof(LOOM_GUID);
    }
    /// A 32-bit length, then the characters, read piece by piece as they arrive.
    bool ReadText(std::string& r_text)
    {
        uint32_t length = 0;
        if (m_left < sizeof(length) || Account(m_reader.Read(length)) != sizeof(length) || length > m_left)
            return false;
        r_text.clear();
        char piece[256];
        while (length > 0)
        {
            const uint32_t wanted = std::min<uint32_t>(length, sizeof(piece));
            const uint32_t arrived = Account(m_reader.Read(piece, wanted));
            r_text.append(piece, arrived);
            if (arrived != wanted)
                return false;
            length -= arrived;
        }
        return true;
    }
    void SkipRest() { Account(m_reader.Skip(m_left)); }
    uint32_t GetConsumed() const { return m_consumed; }

private:
    uint32_t Account(uint32_t count)
    {
        m_consumed += count;
        m_left -= std::min(count, m_left);
        return count;
    }

    IStreamReader& m_reader;
    uint32_t m_left = 0;
    uint32_t m_consumed = 0;
};

uint32_t GuidExtraOf(IHierarchy* hierarchy)
{
    return hierarchy != nullptr ? hierarchy->GetGuidExtra() : 0;
}

/// The class a stored function is looked up in: the target's own when it is loaded, else the
/// class of the stored name.
std::shared_ptr<CClassTypeInfo> ClassOfTarget(const LOOM_GUID& target, const std::string& className)
{
    base_reference_ptr reference;
    reference.SetGuid(target);
    if (const std::shared_ptr<CRttiClass> object = reference.lock())
        return object->GetClassTypeInfo();
    return CRTTISystem::FindClass(className);
}

bool IsTypeNameEnd(char character)
{
    return character == ' ' || character == ',' || character == '*' || character == '&';
}

} // namespace

FunctionBase::FunctionBase(CallerBase* emptyCaller)
{
    Hold(emptyCaller);
}

FunctionBase::FunctionBase(const FunctionBase& other) : IFunctionBase(other)
{
    Hold(other.m_caller);
}

FunctionBase& FunctionBase::operator=(const FunctionBase& other)
{
    if (this != &other)
        Hold(other.m_caller);
    return *this;
}

FunctionBase::~FunctionBase()
{
    m_caller->ReleaseUse();
}

void FunctionBase::Hold(CallerBase* caller)
{
    caller->AddUse();
    if (m_caller != nullptr)
        m_caller->ReleaseUse();
    m_caller = caller;
}

bool FunctionBase::IsValid() const
{
    return m_caller->HasFunction() && m_caller->IsValid();
}

std::string FunctionBase::GetFunctionName() const
{
    const std::shared_ptr<CFunctionDef> definition = GetFunctionDef();
    return definition ? definition->GetName() : std::string();
}

const LOOM_GUID& FunctionBase::GetTargetGuid() const
{
    return m_caller->HasFunction() ? m_caller->GetTargetGuid() : NullTargetGuid();
}

void FunctionBase::Reset()
{
    Hold(MakeEmptyCaller());
}

CallerBase* FunctionBase::GetCaller(bool wantAny) const
{
    return wantAny || m_caller->HasFunction() ? m_caller : nullptr;
}

bool FunctionBase::SetCaller(CallerBase* caller)
{
    if (caller == nullptr)
    {
        Reset();
        return true;
    }
    const std::shared_ptr<CFunctionType> own = GetFunctionType();
    const std::shared_ptr<CFunctionType> offered = caller->GetFunctionType();
    if (!own || !offered || !own->IsCompatible(offered))
        return false;
    Hold(caller);
    return true;
}

std::shared_ptr<CFunctionDef> FunctionBase::GetFunctionDef() const
{
    return m_caller->GetFunctionDef();
}

uint32_t FunctionBase::SaveToStream(IStreamWriter& writer) const
{
    uint32_t written = 0;
    const uint32_t chunkStart = SChunkHeader::WritePlaceholder(writer, kChunkId, kChunkVersion, written);
    const std::shared_ptr<CFunctionDef> definition = GetFunctionDef();
    written += writer.Write(static_cast<uint8_t>(definition ? 0 : 1));
    if (definition)
    {
        const std::shared_ptr<CClassTypeInfo> scope = definition->GetScopeClass();
        written += writer.Write(definition->GetDeclaration());
        written += writer.Write(scope ? scope->GetName() : std::string());
        written += writer.Write(GetTargetGuid());
    }
    SChunkHeader::PatchSize(writer, chunkStart, written);
    return written;
}

uint32_t FunctionBase::LoadFromStream(IStreamReader& reader, IHierarchy* hierarchy)
{
    return LoadFromStream(reader, hierarchy, std::numeric_limits<uint32_t>::max());
}

uint32_t FunctionBase::LoadFromStream(IStreamReader& reader, IHierarchy* hierarchy, uint32_t limit)
{
    Reset();
    SChunkHeader header;
    const uint32_t consumed = header.Read(reader);
    if (consumed < SChunkHeader::kSize)
        return consumed;
    if (header.size < SChunkHeader::kSize || header.size > limit)
    {
        TL_LOG_ERROR(0, "Damaged function chunk: size %u", header.size);
        return consumed;
    }
    const bool known =
        header.id == kChunkId && (header.version == kChunkVersion || header.version == kFunctionIdVersion);
    if (!known)
    {
        TL_LOG_ERROR(0, "Wrong function chunk %d,%d", header.id, header.version);
        return consumed + header.SkipRest(reader, consumed);
    }
    ChunkBody body(reader, header.size - SChunkHeader::kSize);
    uint8_t empty = 1;
    bool intact = body.ReadByte(empty);
    if (intact && empty == 0)
    {
        std::string text;
        std::string className;
        LOOM_GUID target;
        if (header.version == kChunkVersion)
            intact = body.ReadText(text) && body.ReadText(className) && body.ReadGuid(target);
        else
            intact = body.ReadText(text) && body.ReadGuid(target);
        target.copyWord = GuidExtraOf(hierarchy);
        if (intact && header.version == kChunkVersion)
            BindFromDeclaration(text, className, target);
        else if (intact)
            BindFromFunctionId(text, target);
    }
    if (!intact)
        TL_LOG_ERROR(0, "Damaged function chunk: size %u", header.size);
    body.SkipRest();
    return consumed + body.GetConsumed();
}

void FunctionBase::SaveToXml(IXMLNode& node) const
{
    node.SetName("FUNCTION");
    const std::shared_ptr<CFunctionDef> definition = GetFunctionDef();
    if (!definition)
    {
        node.SetAttribute("empty", "1");
        return;
    }
    node.SetAttribute("empty", "0");
    node.SetAttribute("FunID", FormatFunctionId(*definition));
    // Eleven numbers: the copy word is the loading hierarchy's to give.
    node.SetAttribute("GUID", LoomGuidToString(GetTargetGuid()));
}

bool FunctionBase::LoadFromXml(IXMLNode& node, IHierarchy* hierarchy)
{
    Reset();
    if (!node.IsNamed("FUNCTION"))
        return false;
    if (StringToInt(node.GetAttribute("empty")) == 1)
        return true;
    LOOM_GUID target = StringToLoomGuid(node.GetAttribute("GUID"));
    // The older form names the function by its declaration and keeps copy word 0.
    const std::string declaration = node.GetAttribute("ID");
    if (!declaration.empty())
        return BindFromDeclaration(declaration, node.GetAttribute("Scope"), target);
    target.copyWord = GuidExtraOf(hierarchy);
    return BindFromFunctionId(node.GetAttribute("FunID"), target);
}

bool FunctionBase::BindFromDeclaration(const std::string& declaration, const std::string& className,
                                       const LOOM_GUID& target)
{
    const std::shared_ptr<CClassTypeInfo> record = ClassOfTarget(target, className);
    const std::shared_ptr<CFunctionDef> definition =
        record ? record->FindFunctionByDeclaration(declaration) : nullptr;
    return definition && definition->BindCaller(*this, target);
}

bool FunctionBase::BindFromFunctionId(const std::string& functionId, const LOOM_GUID& target)
{
    SFunctionId parsed;
    if (!ParseFunctionId(functionId, parsed))
        return false;
    const std::shared_ptr<CClassTypeInfo> record = CRTTISystem::FindClass(parsed.className);
    const std::shared_ptr<CFunctionDef> definition =
        record ? record->FindFunction(parsed.functionName, parsed.type) : nullptr;
    return definition && definition->BindCaller(*this, target);
}

std::string FunctionBase::FormatTypeName(const STypeDescriptor& descriptor)
{
    const std::shared_ptr<CTypeInfo> type = descriptor.type.lock();
    std::string text = (descriptor.qualifier & TypeQualifier::Const) != 0 ? kConstPrefix : "";
    text += type ? type->GetName() : std::string();
    if ((descriptor.qualifier & TypeQualifier::Pointer) != 0)
        text += "*";
    if ((descriptor.qualifier & TypeQualifier::Reference) != 0)
        text += "&";
    return text;
}

std::string FunctionBase::FormatFunctionId(const CFunctionDef& definition)
{
    std::string text = FormatTypeName(definition.GetReturnDescriptor()) + " ";
    if (const std::shared_ptr<CClassTypeInfo> scope = definition.GetScopeClass())
        text += scope->GetName() + "::";
    text += definition.GetName() + "(";
    for (int index = 0; index < definition.GetArgumentCount(); ++index)
        text += FormatTypeName(*definition.GetArgument(index)) + ",";
    text += ")";
    if (definition.IsConst())
        text += "const";
    return text;
}

bool FunctionBase::ParseTypeName(const std::string& text, size_t& r_position, STypeDescriptor& r_type)
{
    size_t position = std::min(r_position, text.size());
    uint32_t qualifier = TypeQualifier::None;
    if (text.compare(position, kConstPrefixLength, kConstPrefix) == 0)
    {
        qualifier |= TypeQualifier::Const;
        position += kConstPrefixLength;
    }
    const size_t nameStart = position;
    while (position < text.size() && !IsTypeNameEnd(text[position]))
        ++position;
    const std::string name = text.substr(nameStart, position - nameStart);
    if (position < text.size() && text[position] == '*')
    {
        qualifier |= TypeQualifier::Pointer;
        ++position;
    }
    if (position < text.size() && text[position] == '&')
    {
        qualifier |= TypeQualifier::Reference;
        ++position;
    }
    if (position < text.size() && text[position] == ' ')
        ++position;
    const std::shared_ptr<CTypeInfo> type = name.empty() ? nullptr : CRTTISystem::FindType(name);
    if (!type)
        return false;
    r_type = STypeDescriptor{qualifier, type};
    r_position = position;
    return true;
}

bool FunctionBase::ParseFunctionId(const std::string& text, SFunctionId& r_id)
{
    size_t position = 0;
    STypeDescriptor returnType;
    if (!ParseTypeName(text, position, returnType))
        return false;
    std::string className;
    std::string name;
    bool hasClass = false;
    for (;; ++position)
    {
        if (position >= text.size())
            return false;
        const char character = text[position];
        if (character == '(')
            break;
        if (character != ':' || hasClass)
        {
            name += character;
            continue;
        }
        if (position + 1 >= text.size() || text[position + 1] != ':')
            return false;
        ++position;
        className = std::move(name);
        name.clear();
        hasClass = true;
    }
    if (name.empty())
        return false;
    ++position;
    STypeDescriptor arguments[CFunctionType::kMaxArguments];
    int count = 0;
    for (;;)
    {
        if (position >= text.size())
            return false;
        if (text[position] == ')')
            break;
        if (count == CFunctionType::kMaxArguments || !ParseTypeName(text, position, arguments[count]) ||
            position >= text.size() || text[position] != ',')
            return false;
        ++position;
        ++count;
    }
    std::shared_ptr<CFunctionType> type = CRTTISystem::ResolveType(returnType, arguments, count);
    if (!type)
        return false;
    r_id = SFunctionId{std::move(type), std::move(className), std::move(name)};
    return true;
}

} // namespace Talon
