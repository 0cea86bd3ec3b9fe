// The engine root's regular expressions, over PCRE2 with its default (Perl-style) syntax. Each
// call compiles its pattern afresh: callers pass few, short patterns.

#include "core/Source/Loom.h"
#include "platform/Source/Utilities/Log.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <memory>
#include <pcre2.h>

namespace Talon
{

namespace
{

struct CodeDeleter
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

struct MatchDataDeleter
{
    void operator()(pcre2_match_data* matchData) const { pcre2_match_data_free(matchData); }
};

std::string ErrorMessage(int error)
{
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(error, message, sizeof(message));
    return length < 0 ? "unknown error" : std::string(reinterpret_cast<const char*>(message));
}

PCRE2_SPTR Subject(const std::string& text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

/// One compiled pattern with the match data its searches fill. A pattern that does not compile is
/// logged once here and then finds nothing.
class CompiledPattern
{
public:
    explicit CompiledPattern(const std::string& pattern) : m_pattern(pattern)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code.reset(pcre2_compile(Subject(pattern), pattern.size(), 0, &error, &offset, nullptr));
        if (!m_code)
        {
            TL_LOG_ERROR(0, "Regular expression \"%s\" does not compile at offset %zu: %s", pattern.c_str(),
                         static_cast<size_t>(offset), ErrorMessage(error).c_str());
            return;
        }
        m_matchData.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
    }

    bool IsValid() const { return m_code && m_matchData; }

    /// The next match at or after the offset, as its start and end; false when there is none.
    bool Find(const std::string& text, size_t offset, uint32_t options, size_t& r_start, size_t& r_end)
    {
        if (!IsValid())
            return false;
        const int result = pcre2_match(m_code.get(), Subject(text), text.size(), offset, options,
                                       m_matchData.get(), nullptr);
        if (result < 0)
        {
            if (result != PCRE2_ERROR_NOMATCH)
                TL_LOG_ERROR(0, "Regular expression \"%s\" failed: %s", m_pattern.c_str(),
                             ErrorMessage(result).c_str());
            return false;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_matchData.get());
        r_start = ovector[0];
        r_end = ovector[1];
        return true;
    }

    /// Replaces every match in the text. Groups that did not take part, or that the pattern
    /// does not have, stand for nothing, as in Perl. When the output is too small, fails with
    /// PCRE2_ERROR_NOMEMORY and sets r_length to the size needed.
    int Substitute(const std::string& text, const std::string& replacement, std::string& r_output,
                   PCRE2_SIZE& r_length)
    {
        constexpr uint32_t kOptions = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                                      PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_UNKNOWN_UNSET;
        r_length = r_output.size();
        return pcre2_substitute(m_code.get(), Subject(text), text.size(), 0, kOptions, m_matchData.get(),
                                nullptr, Subject(replacement), replacement.size(),
                                reinterpret_cast<PCRE2_UCHAR*>(r_output.data()), &r_length);
    }

private:
    std::string m_pattern;
    std::unique_ptr<pcre2_code, CodeDeleter> m_code;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> m_matchData;
};

} // namespace

std::vector<std::string> CLoom::RegexFindAll(const std::string& pattern, const std::string& text)
{
    std::vector<std::string> matches;
    CompiledPattern compiled(pattern);
    size_t offset = 0;
    uint32_t options = 0;
    size_t start = 0;
    size_t end = 0;
    while (compiled.Find(text, offset, options, start, end))
    {
        matches.push_back(text.substr(start, end - start));
        // After an empty match the next search may not match empty at the same place again,
        // which is what moves the loop on; a non-empty match starting there is still found.
        options = start == end ? PCRE2_NOTEMPTY_ATSTART : 0;
        offset = end;
    }
    return matches;
}

bool CLoom::RegexMatch(const std::string& pattern, const std::string& text)
{
    size_t start = 0;
    size_t end = 0;
    return CompiledPattern(pattern).Find(text, 0, 0, start, end);
}

std::string CLoom::RegexReplace(const std::string& pattern, const std::string& text,
                                const std::string& replacement)
{
    CompiledPattern compiled(pattern);
    if (!compiled.IsValid())
        return text;

    std::string result(text.size() + replacement.size() + 1, '\0');
    PCRE2_SIZE length = 0;
    int status = compiled.Substitute(text, replacement, result, length);
    if (status == PCRE2_ERROR_NOMEMORY)
    {
        result.assign(length, '\0');
        status = compiled.Substitute(text, replacement, result, length);
    }
    if (status < 0)
    {
        TL_LOG_ERROR(0, "Regular expression \"%s\" cannot replace with \"%s\": %s", pattern.c_str(),
                     replacement.c_str(), ErrorMessage(status).c_str());
        return text;
    }
    result.resize(length);
    return result;
}

} // namespace Talon
