#include "core/Source/JSON/JSONManager.h"

#include "core/Source/JSON/JSONNode.h"
#include "core/Source/JSON/JSONParser.h"

#include <utility>

namespace Talon
{

namespace
{

constexpr const char* kGameSettingsFile = "game.json";

} // namespace

CJSONManager::CJSONManager(LanguageSource languageSource) : m_languageSource(std::move(languageSource)) {}

std::shared_ptr<CJSONManager> CJSONManager::Create(LanguageSource languageSource)
{
    auto manager = std::make_shared<CJSONManager>(std::move(languageSource));
    manager->AddFile(kGameSettingsFile);
    return manager;
}

bool CJSONManager::GetValue(const std::string& name, std::string& r_out) const
{
    const std::string* found = FindValue(name);
    if (found == nullptr)
        return false;
    r_out = *found;
    return true;
}

const std::string& CJSONManager::GetValue(const std::string& name) const
{
    const std::string* found = FindValue(name);
    return found != nullptr ? *found : CJSONNode::EmptyText();
}

int CJSONManager::GetArraySize(const std::string& name) const
{
    const std::shared_ptr<CJSONNode> node = GetNode(name);
    return node ? static_cast<int>(node->GetElementCount()) : 0;
}

const std::string& CJSONManager::GetArrayValue(const std::string& name, int index,
                                               const std::string& field) const
{
    const std::shared_ptr<CJSONNode> node = GetNode(name);
    if (!node)
        return CJSONNode::EmptyText();
    // A negative index turns into one past every element.
    const std::shared_ptr<CJSONNode> element = node->GetElement(static_cast<size_t>(index));
    return element ? element->GetValue(field) : CJSONNode::EmptyText();
}

void CJSONManager::AddText(const std::string& text)
{
    CJSONParser parser;
    AddDocument(parser.ParseText(text.c_str()));
}

void CJSONManager::AddFile(const std::string& path)
{
    CJSONParser parser;
    AddDocument(parser.ParseFile(path));
}

std::shared_ptr<CJSONNode> CJSONManager::GetNode(const std::string& name) const
{
    const std::string language = GetLanguage();
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        const std::shared_ptr<CJSONNode> perLanguage = (*document)->GetChild(name);
        if (perLanguage && perLanguage->HasChild(language))
            return perLanguage->GetChild(language);
    }
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        if (std::shared_ptr<CJSONNode> node = (*document)->GetChild(name))
            return node;
    }
    return nullptr;
}

const std::string* CJSONManager::FindValue(const std::string& name) const
{
    const std::string language = GetLanguage();
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        const std::shared_ptr<CJSONNode> perLanguage = (*document)->GetChild(name);
        if (perLanguage && perLanguage->HasValue(language))
            return &perLanguage->GetValue(language);
    }
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        if ((*document)->HasValue(name))
            return &(*document)->GetValue(name);
    }
    // Some language's text is better than none.
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        const std::shared_ptr<CJSONNode> perLanguage = (*document)->GetChild(name);
        if (perLanguage && perLanguage->GetValueCount() > 0)
            return &perLanguage->GetValueAt(0);
    }
    return nullptr;
}

std::string CJSONManager::GetLanguage() const
{
    return m_languageSource ? m_languageSource() : std::string();
}

void CJSONManager::AddDocument(const std::shared_ptr<CJSONNode>& root)
{
    if (root)
        m_documents.push_back(root);
}

} // namespace Talon
