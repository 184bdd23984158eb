/*
 * Builds, checks and removes the user's autostart entry for the program. Each public call first
 * gets the entry's folder through heldFolder, which walks the parent of entryPath_ with
 * holdOwnPlace for this process's user. It then acts only through that open folder, by the entry's
 * bare name. isRegistered reads the file and asks declaresHidden; registerItem writes text whose
 * Exec line comes from execValue, which refuses what isValidUtf8 rejects; unregisterItem unlinks
 * the name. A refused way is printed once per process on standard error, and registerItem and
 * unregisterItem also return it as text.
 */
#include "platform/login_item.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/error_text.h"
#include "platform/file_io.h"
#include "platform/own_place.h"
#include "platform/system_roots.h"

namespace {

// Only defaultEntryPath uses this name; the entry actually acted on is whatever entryPath_ ends
// in, so the test constructor can choose another.
constexpr const char* entryName = "tessora.desktop";
constexpr std::size_t maxEntryBytes = 64 * 1024;

// Only the last slash counts: "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// With no slash, find_last_of returns npos and npos + 1 wraps to 0, so the whole string is the
// name; a path ending in "/" yields an empty name.
std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) { ++i; continue; }
        int extra;
        unsigned int cp;
        // Lead bytes 0xC0 and 0xC1 can only encode values below 0x80, so the ranges exclude them
        // outright. Continuation bytes met as a lead fall to the final else, as do bytes from 0xF5
        // up.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        for (int k = 1; k <= extra; ++k) {
            // The bound is tested first, so a sequence cut short by the end of the text is refused
            // without reading past it.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Judged on the decoded value: E0 80 80 decodes to 0, below 0x800; ED A0 80 decodes to
        // 0xD800, a surrogate; F4 90 80 80 decodes to 0x110000. Each is refused.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string trimmed(const std::string& text) {
    // Carriage returns are stripped as well, so lines of a file with CRLF endings compare like
    // bare ones; an all-blank line becomes empty.
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Whether the [Desktop Entry] group sets Hidden=true.
bool declaresHidden(const std::string& text) {
    bool inMainGroup = false;
    std::size_t start = 0;
    // With the break below, the text after the last line break counts as one more line. Empty text
    // yields one empty line and the answer false.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        std::string line = trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!line.empty() && line.front() == '[') {
            // Any other header, such as a "[Desktop Action ...]" group, leaves the main group, so
            // a Hidden key there is ignored.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup) {
            auto eq = line.find('=');
            // Exact after trimming: "Hidden = true" counts, while "Hidden=True", "Hidden[fr]=true"
            // and "#Hidden=true" do not.
            if (eq != std::string::npos && trimmed(line.substr(0, eq)) == "Hidden"
                && trimmed(line.substr(eq + 1)) == "true")
                return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

} // namespace

namespace platform {

LoginItem::LoginItem() : LoginItem(defaultEntryPath(), runningExecutable()) {}

LoginItem::LoginItem(std::string entryPath, std::string executable)
    : entryPath_(std::move(entryPath)), executable_(std::move(executable)) {}

std::string LoginItem::defaultEntryPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative or empty XDG_CONFIG_HOME is ignored, and the home folder is used instead.
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else {
        std::string home = homeFolder();
        if (home.empty()) return {};
        base = home + "/.config";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/autostart/" + entryName;
}

std::string LoginItem::runningExecutable() {
    std::string buffer(4096, '\0');
    // readlink writes no terminating null and truncates silently, so a length that fills the
    // buffer may be a cut path and is refused.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || std::size_t(n) >= buffer.size()) return {};
    buffer.resize(std::size_t(n));
    return buffer;
}

std::optional<std::string> LoginItem::execValue(const std::string& executable) {
    if (executable.empty() || !isValidUtf8(executable)) return std::nullopt;
    // Quoting rules of the Exec key, then the escapes every string value takes.
    std::string value = "\"";
    for (char c : executable) {
        switch (c) {
        case '"': value += "\\\\\""; break;
        case '`': value += "\\\\`"; break;
        case '$': value += "\\\\$"; break;
        case '\\': value += "\\\\\\\\"; break;
        // A lone percent sign would begin a field code in Exec.
        case '%': value += "%%"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default:
            // Other control bytes and DEL have no escape in a desktop entry, so the path is
            // refused rather than written altered. Bytes from 0x80 up pass through unchanged,
            // having passed the UTF-8 check.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
            value += c;
        }
    }
    value += '"';
    return value;
}

OwnPlace LoginItem::heldFolder(bool create) const {
    PlaceOptions options;
    options.create = create;
    options.createMode = 0700;  // new folders private to the user, as XDG asks
    // holdOwnPlace accepts only an absolute path, so an entryPath_ without a leading slash fails
    // as unreachable with EINVAL.
    OwnPlace place = holdOwnPlace(parentOf(entryPath_), ::getuid(), options);
    // Static, so the refusal is printed once per process, by whichever instance and call meets it
    // first.
    static std::atomic_bool told = false;
    place.tellUnsafeOnce(told, "ouverture à la connexion ni lue ni enregistrée");
    return place;
}

bool LoginItem::isRegistered() const {
    if (entryPath_.empty()) return false;
    const OwnPlace folder = heldFolder(false);
    if (!folder.ok()) return false;
    // Opened by its bare name relative to the held folder, so a change to the path above that
    // folder after the walk cannot redirect the check.
    Descriptor entry(::openat(folder.folder.get(), nameOf(entryPath_).c_str(), O_PATH | O_CLOEXEC));
    struct stat st {};
    if (!entry.valid() || ::fstat(entry.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A read that yields nothing becomes empty text, which declaresHidden answers false, so such
    // an entry counts as registered.
    return !declaresHidden(readRegularFile(entry.get(), maxEntryBytes).value_or(std::string()));
}

std::optional<std::string> LoginItem::registerItem() const {
    if (entryPath_.empty()) return std::string("Impossible de trouver le dossier de configuration de l'utilisateur.");
    if (executable_.empty()) return std::string("Impossible de déterminer l'emplacement de l'application.");
    auto exec = execValue(executable_);
    if (!exec)
        return std::string("L'emplacement de l'application contient des caractères qu'une entrée de démarrage "
                           "ne peut pas décrire.");

    const OwnPlace folder = heldFolder(true);
    // unsafe is tested before ok, so a folder refused for its owner or its mount is reported with
    // that reason, not as a failure to create it.
    if (folder.unsafe()) return "Impossible d'écrire « " + entryPath_ + " » : " + folder.reason();
    if (!folder.ok())
        return "Impossible de créer le dossier « " + parentOf(entryPath_) + " » : " + platform::errorText(folder.error);

    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Tessora\n"
                              "Comment=Nettoyage du disque et surveillance du système\n"
                              "Exec=" + *exec + "\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n";

    // Written to a new file in the folder judged, then renamed over the entry: a reader never sees
    // half a file, and an existing link is replaced rather than followed.
    if (const int error = replaceFileIn(folder.folder.get(), nameOf(entryPath_), entry))
        return "Impossible d'écrire « " + entryPath_ + " » : " + platform::errorText(error);
    return std::nullopt;
}

std::optional<std::string> LoginItem::unregisterItem() const {
    if (entryPath_.empty()) return std::string("Impossible de trouver le dossier de configuration de l'utilisateur.");
    const OwnPlace folder = heldFolder(false);
    // Tested first, so a folder refused for safety is reported and is not mistaken for an entry
    // that is already gone.
    if (folder.unsafe()) return "Impossible de supprimer « " + entryPath_ + " » : " + folder.reason();
    // An entry that is not there (or whose folder is not one) is already unregistered.
    const int error = !folder.ok() ? folder.error
                      : ::unlinkat(folder.folder.get(), nameOf(entryPath_).c_str(), 0) == 0 ? 0
                                                                                               : errno;
    // ENOENT means the entry or a folder on its way is absent, and ENOTDIR that a step of the way
    // is not a folder. Either way nothing is registered, so removal counts as done.
    if (error == 0 || error == ENOENT || error == ENOTDIR) return std::nullopt;
    return "Impossible de supprimer « " + entryPath_ + " » : " + platform::errorText(error);
}

} // namespace platform
