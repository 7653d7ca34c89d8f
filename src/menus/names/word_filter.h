// The filter that every typed name passes: banned words are masked, and long runs of digits (telephone numbers,
// accounts) replaced. Positions and lengths count 16-bit code units.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {

/// A node of the trie of banned words.
/// Which characters a look-up passes over.
using predicate = bool (*)(char16_t);

struct WordNode {
    std::map<char16_t, WordNode> node;
    bool isEnd = false;

    void Add(std::u16string_view word);
    /// Where the shortest word from `cursor` on ends, passing over what `skip` holds for; -1 for none.
    int checkAndGetEndIndex(std::u16string_view sourceDBCText, int cursor, predicate skip) const;
};

class FilterHelper : public Service {
public:
    using Replacement = std::optional<std::u16string>;

    /// A range that is replaced rather than masked.
    struct RNode {
        int start = 0;
        int len = 0;
        int type = 0; ///< 0 for a word, otherwise digits
    };

    static FilterHelper& Instance() { return GetService<FilterHelper>(); }

    /// Only the first call of a run has an effect. Until then no word is banned.
    void InitDictionary(const std::vector<std::u16string>& words);
    /// Runs of `filterNum` digits or more (0 for none) become `numReplace`, or without one are masked like words.
    std::u16string FilterWithChar(std::u16string_view sourceText, char16_t replaceChar, int filterNum,
                                  const Replacement& numReplace) const;

    /// Folds full-width forms to ASCII, and capitals to lower case.
    static std::u16string ToDBC(std::u16string_view text);
    /// The length of the banned word at `cursor`; 0 for none.
    int Check(std::u16string_view text, int cursor) const;
    /// The digits that follow the one at `cursor`; 0 when the whole run is shorter than `filterNum`.
    static int CheckNumberSeq(std::u16string_view text, int cursor, int filterNum);
    /// Either replacement stands in for the other when that is missing.
    static std::u16string replaceString(std::u16string chars, const std::vector<RNode>& ranges,
                                        const Replacement& replaceStr, const Replacement& numReplace);

    static bool isCHS(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
    static bool isNum(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isAlphabet(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool checkSpecialSym(char16_t c) { return !isCHS(c) && !isNum(c) && !isAlphabet(c); }

private:
    std::optional<WordNode> wordNodes;
};

/// Loads the word list into the filter.
class SensitiveWordsManager : public Component {
public:
    static inline Ref<SensitiveWordsManager> Instance;

    std::string SensitiveWordsList; ///< one word a line

    static std::string Filter(std::string_view message);

    // A plainer matcher, which neither folds nor passes over symbols.
    static constexpr int kShortestMatch = 1;
    static std::set<std::u16string> ReadTxtByLine(std::string_view text);
    static WordNode AddBadWordToHashMap(const std::set<std::u16string>& words);
    /// The length to mask at `begin`: the shortest word's, or else all that was walked once a word has ended.
    static int CheckBadWord(std::u16string_view text, int begin, int matchType, const WordNode& map);
    static std::u16string GetBadWord(std::u16string text, int matchType, const WordNode& map);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
};

} // namespace Drevolt
