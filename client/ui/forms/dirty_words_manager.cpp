#include "client/ui/forms/dirty_words_manager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <utf8cpp/utf8.h>

#include "client/shell/resources/resource_mgr.h"
#include "platform/base/text.h"

namespace {

// The characters of a text, with the byte at which each begins and, last, the text's length. A byte that begins no
// valid character stands alone, as U+FFFD, so that what is copied through keeps its bytes.
struct Decoded {
    std::u32string characters;
    std::vector<size_t> starts;
};

Decoded Decode(std::string_view text) {
    Decoded decoded;
    const auto begin = text.begin();
    for (auto at = begin; at != text.end();) {
        const auto invalid = utf8::find_invalid(at, text.end());
        while (at != invalid) {
            decoded.starts.push_back(static_cast<size_t>(at - begin));
            decoded.characters.push_back(utf8::unchecked::next(at));
        }
        if (invalid == text.end()) break;
        decoded.starts.push_back(static_cast<size_t>(at - begin));
        decoded.characters.push_back(U'\uFFFD');
        ++at;
    }
    decoded.starts.push_back(text.size());
    return decoded;
}

// Every white space of Unicode, the ideographic space and the no-break space among them.
bool IsWhiteSpace(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return within(0x09, 0x0D) || within(0x2000, 0x200A) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlank(std::u32string_view characters) {
    return std::ranges::all_of(characters, IsWhiteSpace);
}

}  // namespace

DirtyWordsManager::TrieNode* DirtyWordsManager::TrieNode::GetSubNode(char32_t key) const {
    const auto found = subNodes.find(key);
    return found == subNodes.end() ? nullptr : found->second.get();
}

DirtyWordsManager::TrieNode* DirtyWordsManager::TrieNode::AddSubNode(char32_t key) {
    return subNodes.try_emplace(key, std::make_unique<TrieNode>()).first->second.get();
}

std::string DirtyWordsManager::Filter(const std::string& text) {
    const Decoded decoded = Decode(text);
    if (IsBlank(decoded.characters)) return text;
    CheckInit();
    const std::u32string_view characters = decoded.characters;
    const auto bytesBetween = [&](size_t first, size_t last) {
        return std::string_view(text).substr(decoded.starts[first], decoded.starts[last] - decoded.starts[first]);
    };
    std::string masked;
    size_t copied = 0;  // the characters before it are in `masked`
    for (size_t start = 0; start < characters.size();) {
        if (const std::optional<size_t> end = WordEnd(characters, start)) {
            masked += bytesBetween(copied, start);
            masked += tf::ToUtf8(DEFAULT_REPLACEMENT);
            start = copied = *end;
        } else {
            ++start;
        }
    }
    return masked += bytesBetween(copied, characters.size());
}

bool DirtyWordsManager::IsForbidden(const std::string& text) {
    const std::u32string characters = Decode(text).characters;
    if (IsBlank(characters)) return false;
    CheckInit();
    for (size_t start = 0; start < characters.size(); ++start) {
        if (WordEnd(characters, start)) return true;
    }
    return false;
}

std::optional<size_t> DirtyWordsManager::WordEnd(std::u32string_view text, size_t start) const {
    if (IsSymbol(text[start])) return std::nullopt;
    const TrieNode* current = &rootNode_;
    for (size_t i = start; i < text.size(); ++i) {
        if (IsSymbol(text[i])) continue;
        current = current->GetSubNode(text[i]);
        if (!current) break;
        if (current->KeywordEnd) return i + 1;
    }
    return std::nullopt;
}

void DirtyWordsManager::CheckInit() {
    if (isInit_) return;
    LoadDirtyWords();
    isInit_ = true;
}

void DirtyWordsManager::LoadDirtyWords() {
    LoadFromFile(DIRTY_WORDS_DATA_PATH);
    LoadFromFile(DIRTY_WORDS_EN_DATA_PATH);
}

void DirtyWordsManager::LoadFromFile(const std::string& path) {
    const std::optional<std::string> text = ResourceMgr::Current().LoadText(path, false);
    if (!text) throw std::runtime_error("cannot read the word list " + path);
    for (const std::string& line : tf::Split(tf::ReplaceAll(*text, "\r", "\n"), '\n')) AddWord(line);
}

void DirtyWordsManager::AddWord(std::string_view lineTxt) {
    const std::u32string characters = tf::ToCodePoints(lineTxt);
    if (characters.empty() || IsSymbol(characters.back())) return;
    TrieNode* current = &rootNode_;
    for (const char32_t c : characters) {
        if (!IsSymbol(c)) current = current->AddSubNode(c);
    }
    current->KeywordEnd = true;
}

bool DirtyWordsManager::IsSymbol(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return !(within(U'0', U'9') || within(U'A', U'Z') || within(U'a', U'z') || within(0x2E80, 0x9FFF));
}
