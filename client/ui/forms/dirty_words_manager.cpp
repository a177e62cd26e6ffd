#include "client/ui/forms/dirty_words_manager.h"

#include <stdexcept>

#include "client/shell/resources/resource_mgr.h"
#include "platform/base/text.h"

DirtyWordsManager::TrieNode* DirtyWordsManager::TrieNode::GetSubNode(char32_t key) const {
    const auto found = subNodes.find(key);
    return found == subNodes.end() ? nullptr : found->second.get();
}

DirtyWordsManager::TrieNode* DirtyWordsManager::TrieNode::AddSubNode(char32_t key) {
    return subNodes.try_emplace(key, std::make_unique<TrieNode>()).first->second.get();
}

std::string DirtyWordsManager::Filter(const std::string& text) {
    if (tf::Trim(text).empty()) return text;
    CheckInit();
    const std::u32string characters = tf::ToCodePoints(text);
    std::u32string masked;
    for (size_t start = 0; start < characters.size();) {
        if (const std::optional<size_t> end = WordEnd(characters, start)) {
            masked += DEFAULT_REPLACEMENT;
            start = *end;
        } else {
            masked += characters[start++];
        }
    }
    return tf::ToUtf8(masked);
}

bool DirtyWordsManager::IsForbidden(const std::string& text) {
    if (tf::Trim(text).empty()) return false;
    CheckInit();
    const std::u32string characters = tf::ToCodePoints(text);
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
