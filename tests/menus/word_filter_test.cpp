/*
 * Pins what the word filter makes of typed text, as exact pairs of input and output. The first
 * test goes through the whole filter, list loading included; the second builds a word map by hand
 * and calls the matcher directly, so no list has to be loaded for it.
 */
#include "menus/names/word_filter.h"

#include "support/world_test.h"

namespace Drevolt {
namespace {

using WordFilterTest = WorldTest;

TEST_F(WordFilterTest, MasksWordsHoweverDisguisedAndCollapsesLongNumbers) {
    EXPECT_EQ(SensitiveWordsManager::Filter("bad 12345"), "bad a") << "before the list is loaded";
    // The list mixes line endings, a blank line and full-width capitals, so loading has to cope
    // with each of them.
    Spawn<SensitiveWordsManager>().SensitiveWordsList = "bad\r\nxy\nxyz\n\nＲＵＤＥ\n坏蛋\nno way";
    Step();
    // One star stands for each UTF-16 unit: "b😀ad" gives five, as the emoji takes two. Separators
    // inside a word are masked with it, and in "so b.a-d!" the space before it too.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"Good Ｇｕｙ😀", "Good Ｇｕｙ😀"},
                                                         {"BAD ba", "*** ba"},
                                                         {"ｂａｄ", "***"},
                                                         {"so b.a-d!", "so******!"},
                                                         {"b😀ad", "*****"},
                                                         {"xyzw", "**zw"},
                                                         {"rude", "****"},
                                                         {"大坏蛋", "大**"},
                                                         {"no way", "no way"},
                                                         {"1234", "1234"},
                                                         {"abc1234567", "abca"},
                                                         {"12３４5bad999999z", "a***az"}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(SensitiveWordsManager::Filter(typed), kept);
    EXPECT_EQ(FilterHelper::Instance().FilterWithChar(u"x123", u'#', 3, std::nullopt), u"x###");
    EXPECT_EQ(FilterHelper::Instance().FilterWithChar(u"12 34", u'#', 2, u"(no)"), u"(no) (no)");
}

TEST_F(WordFilterTest, ThePlainMatcherMasksTheShortestWordOrAllThatItWalked) {
    using Words = SensitiveWordsManager;
    const WordNode map = Words::AddBadWordToHashMap(Words::ReadTxtByLine("ab\r\nabcd"));
    EXPECT_EQ(Words::GetBadWord(u"xabcy a", Words::kShortestMatch, map), u"x**cy a");
    // Here the walk goes a, b, c and fails at y, yet all three are masked, though "abc" is no
    // word.
    EXPECT_EQ(Words::GetBadWord(u"xabcy a", 2, map), u"x***y a");
}

} // namespace
} // namespace Drevolt
