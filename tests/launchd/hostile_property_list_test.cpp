// Property lists crafted to nest or expand without end are refused before they are parsed, and
// read as lists that cannot be read, while lists within the limits still parse.
#include <gtest/gtest.h>

#include "core/launchd/launch_inventory.h"
#include "launchd_fixture.h"
#include "platform/property_list.h"
#include "platform/property_list_limits.h"
#include "support/crafted_plists.h"

namespace {

using platform::propertyListMaxDepth;

// The root dictionary counts one level: the payload may nest one level less.
constexpr std::size_t payloadDepthAtLimit = propertyListMaxDepth - 1;

std::string binaryNested(std::size_t depth) {
    auto objects = labelledRoot("nested");
    appendNestedArrays(objects, depth);
    return binaryPropertyList(objects);
}

std::string binaryBomb(std::size_t levels, std::size_t fanOut) {
    auto objects = labelledRoot("bomb");
    appendReferenceBomb(objects, levels, fanOut);
    return binaryPropertyList(objects);
}

std::string binarySelfReference() {
    auto objects = labelledRoot("cycle");
    objects.push_back(BinaryObject::array({4}));
    return binaryPropertyList(objects);
}

// The payload is one object (`bytes` long) referenced `copies` times.
std::string binarySharedPayload(BinaryObject object, std::size_t copies) {
    auto objects = labelledRoot("shared");
    appendSharedObject(objects, std::move(object), copies);
    return binaryPropertyList(objects);
}

constexpr std::size_t sharedBytes = 400 * 1024;   // 50 copies pass the byte limit, 30 do not

std::string xmlWithMarkupInside(const std::string& inside) {
    std::string xml = xmlNestedArrays("markup", payloadDepthAtLimit);
    return xml.insert(xml.find("</array>"), inside);
}

struct LimitCase {
    const char* name;
    std::string bytes;
    bool parses;
};

TEST(PropertyListLimits, RefusesListsNestedOrExpandingBeyondTheLimits) {
    const LimitCase cases[] = {
        {"binary nesting at the depth limit", binaryNested(payloadDepthAtLimit), true},
        {"binary nesting one level deeper", binaryNested(payloadDepthAtLimit + 1), false},
        {"binary list of 100,000 nested arrays", binaryNested(100'000), false},
        {"binary shared references within the node limit (90,300 values)", binaryBomb(2, 300), true},
        {"binary reference bomb: four arrays of 300 references to the next", binaryBomb(4, 300), false},
        {"binary array holding itself", binarySelfReference(), false},
        {"XML nesting at the depth limit", xmlNestedArrays("nested", payloadDepthAtLimit), true},
        {"XML nesting one level deeper", xmlNestedArrays("nested", payloadDepthAtLimit + 1), false},
        {"XML list of 100,000 nested arrays", xmlNestedArrays("nested", 100'000), false},
        {"XML comment holding array tags", xmlWithMarkupInside("<!-- <array><array><dict> -->"), true},
        {"XML CDATA holding array tags", xmlWithMarkupInside("<string><![CDATA[<array><dict>]]></string>"), true},
        {"XML empty elements at the deepest level", xmlWithMarkupInside("<array/><dict/><array />"), true},
        {"XML array tag whose quoted attribute holds \"/>\" nests one level deeper",
         xmlWithMarkupInside("<array a=\"/>\"></array>"), false},
        {"XML closing tag of the other kind", xmlWithMarkupInside("<array></dict>"), false},
        {"binary data shared within the byte limit (30 x 400 KB)",
         binarySharedPayload(BinaryObject::data(std::string(sharedBytes, 'd')), 30), true},
        {"binary byte bomb: data referenced 50 times (50 x 400 KB)",
         binarySharedPayload(BinaryObject::data(std::string(sharedBytes, 'd')), 50), false},
        {"binary byte bomb: string referenced 50 times (50 x 400 KB)",
         binarySharedPayload(BinaryObject::string(std::string(sharedBytes, 's')), 50), false},
        {"binary byte bomb: UTF-16 string of 3-byte characters referenced 30 times (30 x 600 KB)",
         binarySharedPayload(BinaryObject::utf16(std::string(sharedBytes, '\x20')), 30), false},
    };
    for (const LimitCase& c : cases) {
        auto list = platform::PropertyList::parse(c.bytes);
        EXPECT_EQ(list.has_value(), c.parses) << c.name;
        if (list) {
            EXPECT_TRUE(list->string("Label").has_value()) << c.name;
        }
    }
}

// The most references one string of "&amp;" may hold: each moves the rest of the string.
std::size_t entityReferencesWithin(std::size_t bytesMoved) {
    std::size_t n = 0;
    while ((n + 1) * (n + 1) * 5 <= bytesMoved) ++n;
    return n;
}

// The most keys one dictionary of the payload may hold, each compared with the keys before it
// (the root's second key, "Payload", takes one comparison).
std::size_t keysWithin(std::size_t comparisons) {
    std::size_t n = 0;
    while ((n + 1) * n / 2 + 1 <= comparisons) ++n;
    return n;
}

std::string xmlEntityString(std::size_t references) {
    std::string text;
    for (std::size_t i = 0; i < references; ++i) text += "&amp;";
    return xmlLabelled("entities", "<string>" + text + "</string>");
}

std::string xmlDictionaries(std::size_t count, const std::vector<std::string>& keys) {
    std::string payload = "<array>";
    for (std::size_t i = 0; i < count; ++i) payload += xmlDictionaryOf(keys);
    return xmlLabelled("keys", payload + "</array>");
}

// `count` distinct keys `bytes` long: a shared prefix, then the index.
std::vector<std::string> longKeys(std::size_t count, std::size_t bytes) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
        std::string index = std::to_string(i);
        keys.push_back(std::string(bytes - index.size(), 'k') + index);
    }
    return keys;
}

TEST(PropertyListLimits, RefusesXmlListsCostlierToReadThanTheLimits) {
    const std::size_t references = entityReferencesWithin(platform::propertyListMaxEntityBytesMoved);
    const std::size_t keys = keysWithin(platform::propertyListMaxKeyComparisons);
    // 100 keys of the payload make 4,950 comparisons; the root's "Payload" adds one of 7 bytes.
    const std::size_t keyBytes = (platform::propertyListMaxKeyBytesCompared - 7) / 4950;
    const LimitCase cases[] = {
        {"one string of entity references at the limit", xmlEntityString(references), true},
        {"one string of one entity reference more", xmlEntityString(references + 1), false},
        {"colliding keys at the limit", xmlDictionaries(1, collidingKeys(keys, 16)), true},
        {"one colliding key more", xmlDictionaries(1, collidingKeys(keys + 1, 16)), false},
        {"one key repeated as often as the limit allows", xmlDictionaries(1, std::vector<std::string>(keys, "k")), true},
        {"one key repeated once more", xmlDictionaries(1, std::vector<std::string>(keys + 1, "k")), false},
        {"eight dictionaries of 250 keys", xmlDictionaries(8, longKeys(250, 4)), true},
        {"nine dictionaries of 250 keys", xmlDictionaries(9, longKeys(250, 4)), false},
        {"100 keys as long as the compared bytes allow", xmlDictionaries(1, longKeys(100, keyBytes)), true},
        {"100 keys one byte longer", xmlDictionaries(1, longKeys(100, keyBytes + 1)), false},
    };
    for (const LimitCase& c : cases) {
        auto list = platform::PropertyList::parse(c.bytes);
        EXPECT_EQ(list.has_value(), c.parses) << c.name;
        if (list) {
            EXPECT_TRUE(list->string("Label").has_value()) << c.name;
        }
    }
}

// libplist builds a binary dictionary without looking its keys up: keys that share a hash cost
// nothing more, and such a list is read up to the limit on values.
TEST(PropertyListLimits, ReadsBinaryDictionariesOfCollidingKeys) {
    const std::size_t count = (platform::propertyListMaxNodes - 10) / 2;
    auto objects = labelledRoot("binary keys");
    const auto first = static_cast<std::uint32_t>(objects.size());
    std::vector<std::uint32_t> keyReferences, valueReferences;
    for (std::uint32_t i = 0; i < count; ++i) {
        keyReferences.push_back(first + 1 + i);
        valueReferences.push_back(3);   // the label, shared
    }
    objects.push_back(BinaryObject::dictionary(keyReferences, valueReferences));
    for (std::string& key : collidingKeys(count, 16)) objects.push_back(BinaryObject::string(std::move(key)));

    auto list = platform::PropertyList::parse(binaryPropertyList(objects));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->string("Label"), "binary keys");
}

// Heads whose quoted text hides markup from a scan that ends a tag at its first ">".
const char* const quotedHeads[][2] = {
    {"a quoted attribute of <plist>", "<?xml version=\"1.0\"?>\n<plist version=\"><!--\">"},
    {"a quoted literal of the DOCTYPE", "<!DOCTYPE plist \"><!--\">\n<plist version=\"1.0\">"},
    {"a quoted literal in the DOCTYPE's internal subset", "<!DOCTYPE plist [ \"]><!--\" ]>\n<plist>"},
    {"a quoted pseudo-attribute of the XML declaration", "<?xml version=\"1.0\" encoding=\"?><!--\"?>\n<plist>"},
};

TEST(PropertyListLimits, QuotedMarkupInTheHeadHidesNoNesting) {
    for (const auto& [what, head] : quotedHeads) {
        EXPECT_TRUE(platform::PropertyList::parse(xmlNestedArrays("quoted", payloadDepthAtLimit, head))) << what;
        EXPECT_FALSE(platform::PropertyList::parse(xmlNestedArrays("quoted", payloadDepthAtLimit + 1, head))) << what;
        EXPECT_FALSE(platform::PropertyList::parse(xmlNestedArrays("quoted", 200, head))) << what;
    }
}

TEST(PropertyListLimits, RefusedJobsAreSkippedAndTheOthersListed) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "good.plist", "good");
    fake.write(fake.userAgents, "deep-binary.plist", binaryNested(100'000));
    fake.write(fake.userAgents, "bomb.plist", binaryBomb(4, 300));
    fake.write(fake.daemons, "deep-xml.plist", xmlNestedArrays("deep-xml", 100'000));

    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), std::vector<std::string>{"good"});
}

} // namespace
