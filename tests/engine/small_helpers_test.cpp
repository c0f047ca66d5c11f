/*
 * Pins the edge cases of three small utilities: folding and trimming of ASCII text, a compile-time
 * table between enum values and names, and a set of weak references. The text and table checks are
 * plain calls, while the set needs a live Engine because its targets are components that get
 * destroyed along the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/util/ascii.h"
#include "engine/util/name_table.h"
#include "engine/util/weak_set.h"

using namespace engine;

namespace {

enum class Colour { Red = 0, Green = 1, Blue = 2 };

// Blue has no entry, so the tests can reach the misses: NameOf(Blue) gives nullopt and
// NameOrNumber(Blue) falls back to the enum's number, "2".
constexpr auto kColours = MakeNameTable<Colour>({
    {Colour::Red, "Red"},
    {Colour::Green, "Green"},
});

struct Marker : Component {};

}  // namespace

TEST(Ascii, FoldsAndTrimsOnlyAsciiLettersAndWhiteSpace) {
    const struct {
        std::string text, lower, trimmed, trimmedStart;
    } cases[] = {
        {"  Hello World \t", "  hello world \t", "Hello World", "Hello World \t"},
        {"\n\r\f\vHTTPS", "\n\r\f\vhttps", "HTTPS", "HTTPS"},
        {"", "", "", ""},
        {"   ", "   ", "", ""},
        // Myanmar text (UTF-8, bytes above 0x7F) is left as it is.
        {" မြန်မာ ABC ", " မြန်မာ abc ", "မြန်မာ ABC", "မြန်မာ ABC "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AsciiLower(c.text), c.lower);
        EXPECT_EQ(Trim(c.text), c.trimmed);
        EXPECT_EQ(TrimStart(c.text), c.trimmedStart);
    }
}

TEST(Ascii, ComparesIgnoringCaseOnlyTextsOfTheSameLength) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("English", "eNGLISH"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    // A prefix is not a match: seven letters against six.
    EXPECT_FALSE(EqualsIgnoringAsciiCase("English", "Englis"));
    // The lengths agree here, so the letters themselves must decide.
    EXPECT_FALSE(EqualsIgnoringAsciiCase("Shan", "Shon"));
}

TEST(NameTable, GivesTheNameOfAValueAndTheValueOfAName) {
    EXPECT_EQ(kColours.NameOf(Colour::Green), "Green");
    EXPECT_EQ(kColours.NameOf(Colour::Blue), std::nullopt);
    EXPECT_EQ(kColours.NameOrNumber(Colour::Red), "Red");
    EXPECT_EQ(kColours.NameOrNumber(Colour::Blue), "2");
    EXPECT_EQ(kColours.ValueOf("Green"), Colour::Green);
    EXPECT_EQ(kColours.ValueOf("green"), std::nullopt) << "an exact lookup keeps the case";
    EXPECT_EQ(kColours.ValueIgnoringCase("gREEN"), Colour::Green);
    EXPECT_EQ(kColours.ValueIgnoringCase("Blue"), std::nullopt);
}

TEST(WeakSet, HoldsEachTargetOnceAndDropsTheDestroyed) {
    Engine engine;
    GameObject* object = GameObject::Create("Holder");
    Marker* a = object->AddComponent<Marker>();
    Marker* b = object->AddComponent<Marker>();
    WeakSet<Marker> set;
    set.Add(a);
    set.Add(b);
    set.Add(a);
    set.Add(nullptr);
    // Four calls to Add leave two entries: the repeated a and the null are not stored.
    ASSERT_EQ(set.size(), 2u);
    // The repeated Add did not move a behind b.
    EXPECT_EQ(set.refs().front().get(), a);

    set.Remove(a);
    EXPECT_FALSE(set.Contains(a));
    EXPECT_TRUE(set.Contains(b));

    // A destroyed target reads as null at once and goes at the next prune.
    set.Add(a);
    // Only a and b are in the set at this point, since a was removed and then added again.
    // Destroying b therefore leaves a alone after the prune.
    Destroy(b);
    EXPECT_FALSE(set.Contains(b));
    set.Prune();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.refs().front().get(), a);
}
