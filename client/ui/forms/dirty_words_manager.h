// Finds and masks forbidden words in what players type. Matching is case-sensitive, and punctuation or spaces inside a
// word do not hide it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

class DirtyWordsManager final : public tf::Component {
public:
    static constexpr std::u32string_view DEFAULT_REPLACEMENT = U"*";
    static constexpr const char* DIRTY_WORDS_DATA_PATH = "dirtywords.txt";
    static constexpr const char* DIRTY_WORDS_EN_DATA_PATH = "dirtywords_en.txt";

    // Both read the word lists when they first get a text that is not all white space, and throw while one is missing.
    // A word, with the separators inside it, becomes one "*". Of two words with the same start the shorter wins, and a
    // word is looked for at every start, also within a partial match that runs to the end of the text. The rest of the
    // text keeps its bytes, invalid UTF-8 too.
    std::string Filter(const std::string& text);
    bool IsForbidden(const std::string& text);

    void CheckInit();
    void LoadDirtyWords();
    void LoadFromFile(const std::string& path);
    // A line that ends in a separator never matches.
    void AddWord(std::string_view lineTxt);
    // Whatever is not an ASCII letter or digit, kana or a CJK ideograph is a separator.
    static bool IsSymbol(char32_t c);

private:
    struct TrieNode {
        TrieNode* GetSubNode(char32_t key) const;
        TrieNode* AddSubNode(char32_t key);

        bool KeywordEnd = false;
        std::map<char32_t, std::unique_ptr<TrieNode>> subNodes;
    };

    // Where the forbidden word ends that begins at `start`, if one does.
    std::optional<size_t> WordEnd(std::u32string_view text, size_t start) const;

    TrieNode rootNode_;
    bool isInit_ = false;
};
