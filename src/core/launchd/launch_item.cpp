/*
 * Gives a launchd job its scope texts, a readable display name, and the equality and hash that
 * treat labels and programs as canonically equivalent text. The display name tries the application
 * bundle that holds the program first, then a reverse-domain label, then the label itself.
 * Equality and hashing use the same composed forms and leave the folder and node out, so equal
 * items hash alike.
 */
#include "core/launchd/launch_item.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/bundles/bundle_info.h"
#include "core/launchd/label_text.h"

namespace {

// Indexed by the Scope's underlying value, so its order must follow user, global, daemon as the
// enum declares them.
constexpr std::array<std::string_view, 3> scopeTexts = {"Utilisateur", "Tous les utilisateurs",
                                                         "Système (daemon)"};

std::string withoutExtension(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// "/Applications/Foo.app/Contents/MacOS/foo" gives the bundle "/Applications/Foo.app".
std::optional<std::string> bundlePath(const std::string& program) {
    auto found = program.find(".app/");
    if (found == std::string::npos) return std::nullopt;
    return program.substr(0, found) + ".app";
}

std::string bundleName(const std::string& path) {
    if (auto bundle = BundleInfo::open(path))
        if (auto name = bundle->name()) return *name;
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is used.
    return withoutExtension(path.substr(path.rfind('/') + 1));
}

// "com.example.sync.agent" gives "Example · sync agent"; labels of another shape stay as they are.
std::string reverseDomainName(const std::string& label) {
    std::vector<std::string> pieces;
    // Splits on dots and drops empty pieces, so "com..example.agent" gives com, example, agent;
    // the test start <= size lets an empty label end after one pass.
    for (std::size_t start = 0; start <= label.size();) {
        auto end = std::min(label.find('.', start), label.size());
        if (end > start) pieces.push_back(label.substr(start, end - start));
        start = end + 1;
    }
    static constexpr std::array<std::string_view, 7> prefixes = {"com", "org", "net", "io", "fr", "de", "co"};
    // Two pieces, as in "com.example", or an unlisted first piece keep the label as it is.
    if (pieces.size() < 3 || std::find(prefixes.begin(), prefixes.end(), pieces[0]) == prefixes.end())
        return label;
    std::string name = LabelText::uppercasingFirstCharacter(pieces[1]) + " · ";
    for (std::size_t i = 2; i < pieces.size(); ++i) name += (i > 2 ? " " : "") + pieces[i];
    return name;
}

} // namespace

std::string_view LaunchItem::rawValue(Scope scope) { return scopeTexts[std::size_t(scope)]; }

std::optional<LaunchItem::Scope> LaunchItem::scopeFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < scopeTexts.size(); ++i)
        if (scopeTexts[i] == raw) return Scope(i);
    return std::nullopt;
}

std::string LaunchItem::displayName() const {
    if (auto bundle = bundlePath(program)) return bundleName(*bundle);
    return reverseDomainName(label);
}

bool operator==(const LaunchItem& a, const LaunchItem& b) {
    return a.url == b.url && LabelText::composed(a.label) == LabelText::composed(b.label) &&
           LabelText::composed(a.program) == LabelText::composed(b.program) && a.runAtLoad == b.runAtLoad &&
           a.scope == b.scope;
}

std::size_t std::hash<LaunchItem>::operator()(const LaunchItem& item) const noexcept {
    std::size_t seed = 0;
    auto feed = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    std::hash<std::string> text;
    feed(text(item.url));
    feed(text(LabelText::composed(item.label)));
    feed(text(LabelText::composed(item.program)));
    feed(std::hash<bool>{}(item.runAtLoad));
    feed(text(std::string(LaunchItem::rawValue(item.scope))));
    return seed;
}
