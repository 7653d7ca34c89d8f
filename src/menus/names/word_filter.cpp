/*
 * Masks banned words and replaces long runs of digits by scanning a folded copy of the text while
 * editing the original. SensitiveWordsManager reads its list on start and builds the trie inside
 * the shared FilterHelper, which Filter then uses. Masking keeps the length and happens during the
 * scan, while digit runs are only noted and replaced at the end. The plainer matcher at the bottom
 * works on a trie that its caller passes in, and does not touch the shared one.
 */
#include "menus/names/word_filter.h"

#include "engine/ui/text/rich_text.h"

namespace Drevolt {
namespace {

constexpr char16_t kMask = u'*';
constexpr int kLongNumber = 5; ///< digits
constexpr char16_t kWideSpace = 0x3000, kFirstWide = 0xFF01, kLastWide = 0xFF5E, kWideOffset = 0xFEE0;

char16_t Folded(char16_t c) {
    if (c == kWideSpace)
        return u' ';
    // The full-width capital A, 0xFF21, becomes 0x41 here and a small "a" below. One unit always
    // gives one unit, which keeps positions in folded and original text equal.
    if (c >= kFirstWide && c <= kLastWide)
        c -= kWideOffset;
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

void WordNode::Add(std::u16string_view word) {
    WordNode* at = this;
    for (const char16_t c : word)
        at = &at->node[c];
    // Words with a common beginning share nodes. With "bad" and "badly", the end of "bad" is a
    // mark halfway along the path of "badly".
    at->isEnd = true;
}

int WordNode::checkAndGetEndIndex(std::u16string_view sourceDBCText, int cursor, predicate skip) const {
    for (const WordNode* at = this; cursor < std::ssize(sourceDBCText); ++cursor) {
        // A skipped character moves the cursor but not the node, so "b.a.d" still matches "bad"
        // and gives 4, the index of the "d".
        if (skip(sourceDBCText[cursor]))
            continue;
        const auto child = at->node.find(sourceDBCText[cursor]);
        if (child == at->node.end())
            break;
        at = &child->second;
        // The first end reached wins: with "bad" and "badly" banned, "badly" gives 2 and the rest
        // is looked up afresh.
        if (at->isEnd)
            return cursor;
    }
    return -1;
}

void FilterHelper::InitDictionary(const std::vector<std::u16string>& words) {
    if (wordNodes)
        return;
    // The trie exists from here on even if the list is empty, so a later call returns early in
    // that case too.
    wordNodes.emplace();
    // Words are folded like the text they are compared with. Without that, a capital in the list
    // would never match.
    for (const std::u16string& word : words)
        if (!word.empty())
            wordNodes->Add(ToDBC(word));
}

std::u16string FilterHelper::ToDBC(std::u16string_view text) {
    std::u16string folded(text);
    std::ranges::transform(folded, folded.begin(), Folded);
    return folded;
}

int FilterHelper::Check(std::u16string_view text, int cursor) const {
    const int end = wordNodes ? wordNodes->checkAndGetEndIndex(text, cursor, checkSpecialSym) : -1;
    // The -1 for no match lies below any valid cursor and becomes 0. For "b.a.d" from 0 the end is
    // 4 and the length 5, symbols included.
    return end < cursor ? 0 : end - cursor + 1;
}

// The cursor must stand on a digit, which is not checked here. With a filterNum of 5, "12345" from
// 0 gives 4, and "1234" gives 0 because 3 + 1 falls short.
int FilterHelper::CheckNumberSeq(std::u16string_view text, int cursor, int filterNum) {
    const std::u16string_view rest = text.substr(cursor + 1);
    const int following = int(std::ranges::find_if_not(rest, isNum) - rest.begin());
    return following + 1 >= filterNum ? following : 0;
}

std::u16string FilterHelper::FilterWithChar(std::u16string_view sourceText, char16_t replaceChar, int filterNum,
                                            const Replacement& numReplace) const {
    // Folding and masking both keep the length, so i means the same place in folded and out
    // throughout the loop.
    const std::u16string folded = ToDBC(sourceText);
    std::u16string out(sourceText);
    std::vector<RNode> ranges;
    for (int i = 0; i < std::ssize(folded);) {
        const int moreDigits = filterNum > 0 && isNum(folded[i]) ? CheckNumberSeq(folded, i, filterNum) : 0;
        const int length = moreDigits > 0 ? moreDigits + 1 : Check(folded, i);
        // A replacement of another length would shift everything after it, so the range is only
        // noted here. A run that is too short goes through Check and can still be part of a banned
        // word.
        if (moreDigits > 0 && numReplace)
            ranges.push_back({i, length, 1});
        else
            out.replace(i, length, length, replaceChar);
        // Steps over the whole match, or by one where nothing matched, since a step of 0 would
        // never end the loop.
        i += std::max(length, 1);
    }
    return replaceString(std::move(out), ranges, std::nullopt, numReplace);
}

std::u16string FilterHelper::replaceString(std::u16string chars, const std::vector<RNode>& ranges,
                                           const Replacement& replaceStr, const Replacement& numReplace) {
    const std::u16string forDigits = numReplace.value_or(replaceStr.value_or(u""));
    const std::u16string forWords = replaceStr.value_or(forDigits);
    // Ranges must be in ascending order and must not overlap. In "ab12345cd67890" with "a" for
    // digits, the first replacement makes shift -4, so the second range, noted at 9, is replaced
    // at 5.
    int shift = 0;
    for (const RNode& range : ranges) {
        const std::u16string& replacement = range.type == 0 ? forWords : forDigits;
        chars.replace(range.start + shift, range.len, replacement);
        shift += int(replacement.size()) - range.len;
    }
    return chars;
}

void SensitiveWordsManager::OnStart() {
    const std::set<std::u16string> words = ReadTxtByLine(SensitiveWordsList);
    FilterHelper::Instance().InitDictionary({words.begin(), words.end()});
}

std::string SensitiveWordsManager::Filter(std::string_view message) {
    return FromUtf16(FilterHelper::Instance().FilterWithChar(ToUtf16(message), kMask, kLongNumber, u"a"));
}

std::set<std::u16string> SensitiveWordsManager::ReadTxtByLine(std::string_view text) {
    std::set<std::u16string> lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        if (!line.empty())
            lines.insert(ToUtf16(line));
        // The last line may have no break after it, and the minimum keeps the step within the
        // text. A "\r\n" pair yields an empty line between its halves, which is dropped above.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return lines;
}

WordNode SensitiveWordsManager::AddBadWordToHashMap(const std::set<std::u16string>& words) {
    WordNode root;
    for (const std::u16string& word : words)
        root.Add(word);
    return root;
}

int SensitiveWordsManager::CheckBadWord(std::u16string_view text, int begin, int matchType, const WordNode& map) {
    const WordNode* at = &map;
    int walked = 0;
    bool passedEnd = false;
    for (const char16_t c : text.substr(begin)) {
        // The shortest match stops at the character after the first word end. Other match types
        // walk on: with "bad" and "badger", the text "badge" gives 5 instead of 3.
        if (!at->node.contains(c) || (passedEnd && matchType == kShortestMatch))
            break;
        at = &at->node.at(c);
        ++walked;
        passedEnd |= at->isEnd;
    }
    return passedEnd ? walked : 0;
}

std::u16string SensitiveWordsManager::GetBadWord(std::u16string text, int matchType, const WordNode& map) {
    for (int i = 0; i < std::ssize(text);) {
        const int length = CheckBadWord(text, i, matchType, map);
        text.replace(i, length, length, kMask);
        i += std::max(length, 1);
    }
    return text;
}

} // namespace Drevolt
