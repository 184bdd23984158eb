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
