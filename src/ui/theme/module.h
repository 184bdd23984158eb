#pragma once
// The seven modules of the main window, in sidebar order, with their titles, symbols and colours.
#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class Module {
public:
    enum Case : int { smartScan, cleanup, largeFiles, duplicates, uninstaller, startup, performance };

    constexpr Module(Case value = smartScan) noexcept : value_(value) {}
    constexpr operator Case() const noexcept { return value_; }
    constexpr Case value() const noexcept { return value_; }

    // Declaration order: sidebar order and screenshot order.
    static const std::array<Module, 7>& allCases();
    // Exactly the seven case names, case-sensitive; anything else gives no module.
    static std::optional<Module> fromRawValue(QStringView raw);

    QString rawValue() const;  // the case name, e.g. "largeFiles"
    QString id() const { return rawValue(); }
    QString title() const;     // French title, e.g. "Gros fichiers"
    QString icon() const;      // symbol name, e.g. "shippingbox.fill"
    QColor accent() const;     // bright colour: buttons, badges, glows, tints
    QColor deep() const;       // dark colour: start of the module background

private:
    Case value_;
};

size_t qHash(Module module, size_t seed = 0) noexcept;

template <>
struct std::hash<Module> {
    size_t operator()(Module module) const noexcept { return qHash(module); }
};

Q_DECLARE_METATYPE(Module)
