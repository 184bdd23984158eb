/*
 * Builds the smart-scan page's French texts from plain values: clock hours, byte counts through
 * Fmt, memory stats, ICU relative dates, tile texts, the clean confirmation and the report's
 * sentence. Each function stands alone and returns a QString or a small struct. relativeDate falls
 * back to Fmt::date whenever ICU reports a failure.
 */
#include "ui/pages/smartscan/smart_scan_texts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include "core/files/display_name.h"

namespace SmartScanTexts {

namespace {

// ICU's UDate is milliseconds since the Unix epoch held in a double; duration_cast truncates any
// finer resolution of Date.
UDate toUDate(Date date) {
    return UDate(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

// UnicodeString holds UTF-16 code units, the same layout as QChar, so the buffer is copied into
// the QString unchanged.
QString fromUnicode(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

const icu::Locale& french() {
    static const icu::Locale locale("fr_FR");
    return locale;
}

} // namespace

// Any hour below 18, a negative one included, gives the day greeting.
QString greeting(int hour) {
    return hour < 18 ? QStringLiteral("Bonjour ✨") : QStringLiteral("Bonsoir ✨");
}

int localHour(Date when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    // localtime_r is the reentrant POSIX form: it fills the caller's tm rather than a shared
    // static one.
    localtime_r(&seconds, &local);
    return local.tm_hour;
}

QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }

QString memoryPercent(const MemoryStats& memory) {
    // A zero total would otherwise divide by zero.
    if (memory.total == 0) return QStringLiteral("0");
    std::uint64_t used = 0;
    // The sum saturates at the maximum instead of wrapping around, so overflowing parts give a
    // huge percentage rather than a small one.
    for (std::uint64_t part : {memory.app, memory.wired, memory.compressed})
        if (__builtin_add_overflow(used, part, &used)) used = std::numeric_limits<std::uint64_t>::max();
    // Truncated, not rounded: 8 GiB used of 16 GiB gives "50", and 99.9 % shows as "99".
    const double percent = std::trunc(double(used) / double(memory.total) * 100);
    return QString::number(percent, 'f', 0);
}

QString relativeDate(Date when, Date now) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(french(), status));
    // Both constructors report into the same status, which is checked once below.
    icu::RelativeDateTimeFormatter format(french(), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status) || !calendar) return QString::fromStdString(Fmt::date(when));

    // Walk from now towards the date one unit at a time, largest first; the first unit that
    // moves is the one the text uses, counted whole (truncated).
    struct Unit {
        UCalendarDateFields field;
        URelativeDateTimeUnit unit;
    };
    static constexpr Unit units[] = {
        {UCAL_YEAR, UDAT_REL_UNIT_YEAR},     {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
        {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK}, {UCAL_DATE, UDAT_REL_UNIT_DAY},
        {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},  {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
        {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
    };
    calendar->setTime(toUDate(now), status);
    const UDate target = toUDate(when);
    double offset = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    // fieldDifference moves the calendar by the whole units it counts, so each later unit measures
    // only the remainder. Example: now 10:00, when 09:55 the same day. Year, month, week, day and
    // hour all give 0, since less than an hour has passed. Minute gives -5, so the text is the
    // French for five minutes ago. If every unit gives 0, the text is for 0 seconds.
    for (const Unit& u : units) {
        const int32_t difference = calendar->fieldDifference(target, u.field, status);
        if (U_FAILURE(status)) return QString::fromStdString(Fmt::date(when));
        if (difference != 0) {
            offset = difference;
            unit = u.unit;
            break;
        }
    }
    icu::UnicodeString text;
    format.formatNumeric(offset, unit, text, status);
    if (U_FAILURE(status)) return QString::fromStdString(Fmt::date(when));
    return fromUnicode(text);
}

QString lastCleaned(std::optional<Date> when, Date now) {
    if (!when) return QStringLiteral("Jamais");
    QString text = relativeDate(*when, now);
    // An empty text has no first letter to capitalise.
    if (text.isEmpty()) return text;
    // The first character, a surrogate pair included, in capitals; the rest as it is.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

QString progressPercent(double progress) {
    // NaN and infinities show as "0 %". Other values are truncated, not clamped: 0.999 gives "99
    // %" and 1.5 gives "150 %".
    const double percent = std::isfinite(progress) ? std::trunc(progress * 100) : 0;
    return QString::number(percent, 'f', 0) + QStringLiteral(" %");
}

TileText trashTile(const std::optional<junk::TrashContents>& trash) {
    if (!trash)
        return {QStringLiteral("—"),
                QStringLiteral("Autorisez l'accès complet au disque pour mesurer et vider la Corbeille.")};
    const QString warning = QStringLiteral("Vider la Corbeille est définitif : à cocher si vous êtes sûr.");
    if (trash->isEmpty()) return {QStringLiteral("Vide"), warning};
    return {bytes(trash->size), warning};
}

TileText memoryTile(const MemoryStats& memory, const std::optional<AppUsage>& topApp) {
    const QString value = memoryPercent(memory) + QStringLiteral(" %");
    if (!topApp) return {value, QStringLiteral("Utilisation normale.")};
    // rss is unsigned; capping it at the int64 maximum keeps the converted value from turning
    // negative for bytes().
    const auto rss = std::int64_t(std::min<std::uint64_t>(topApp->rss, std::numeric_limits<std::int64_t>::max()));
    return {value, QStringLiteral("L'appli la plus gourmande : ") + QString::fromStdString(Text::oneLine(topApp->name, Text::displayNameMaxCharacters)) +
                       QStringLiteral(" (") + bytes(rss) + QStringLiteral(").")};
}

TileText startupTile(int startupCount) {
    // A negative count is shown as it is, with the no-service detail.
    if (startupCount <= 0) return {QString::number(startupCount), QStringLiteral("Aucun service tiers au démarrage.")};
    return {QString::number(startupCount), QStringLiteral("Services d'applis tierces lancés avec votre Mac.")};
}

QString cleanButton(std::int64_t toClean) { return QStringLiteral("Nettoyer ") + bytes(toClean); }

Confirmation confirmation(std::int64_t toClean, bool emptiesTrash) {
    Confirmation c;
    c.title = QStringLiteral("Nettoyer ") + bytes(toClean) + QStringLiteral(" ?");
    if (emptiesTrash) {
        c.action = QStringLiteral("Nettoyer et vider la Corbeille");
        c.message = QStringLiteral(
            "Les fichiers inutiles vont dans la Corbeille, puis la Corbeille est vidée : c'est définitif.");
        c.destructive = true;
    } else {
        c.action = QStringLiteral("Nettoyer");
        c.message = QStringLiteral("Les fichiers inutiles sont déplacés dans la Corbeille : vous pouvez les récupérer.");
    }
    return c;
}

QString freed(std::int64_t count) { return bytes(count) + QStringLiteral(" libérés"); }

QString reportSymbol(const CleanReport& report) {
    const bool somethingWent = report.count > 0 || report.freed > 0;
    return somethingWent ? QStringLiteral("checkmark") : QStringLiteral("exclamationmark.triangle.fill");
}

QString reportSentence(const CleanReport& report) {
    const QString count = QString::number(report.count);
    if (report.errors.empty())
        return QStringLiteral("Votre Mac respire. ") + count + QStringLiteral(" éléments nettoyés.");
    const auto failed = std::int64_t(report.errors.size());
    // The in-use cause is named only when it covers every error. Example: 12 cleaned and 3 errors,
    // all in use, give "12 éléments nettoyés, 3 en cours d'utilisation ont été laissés en place."
    if (report.inUse == failed)
        return count + QStringLiteral(" éléments nettoyés, ") + QString::number(failed) +
               QStringLiteral(" en cours d'utilisation ont été laissés en place.");
    // Other causes are the failure lines' to tell: the sentence only counts what stayed.
    return count + QStringLiteral(" éléments nettoyés, ") + QString::fromStdString(report.failureSentence());
}

QString reportDetails(const CleanReport& report) {
    // The sentence goes through std::string because CleanReport::details takes and returns
    // std::string.
    return QString::fromStdString(report.details(reportSentence(report).toStdString()));
}

} // namespace SmartScanTexts
