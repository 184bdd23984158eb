#pragma once
// The user defaults the shell and the menu-bar extra share, as one observable object: every
// writer in the process goes through it, so every reader hears of a change at once.
#include <QObject>

class Preferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showMenuBarExtra READ showMenuBarExtra WRITE setShowMenuBarExtra NOTIFY showMenuBarExtraChanged)
    Q_PROPERTY(bool menuBarShowsFree READ menuBarShowsFree WRITE setMenuBarShowsFree NOTIFY menuBarShowsFreeChanged)
    Q_PROPERTY(bool didOnboard READ didOnboard WRITE setDidOnboard NOTIFY didOnboardChanged)
public:
    static Preferences& shared();

    // "showMenuBarExtra", true until written.
    bool showMenuBarExtra() const;
    // Whether a value is actually stored under "showMenuBarExtra" (the quit rule needs it).
    bool showMenuBarExtraIsStored() const;
    void setShowMenuBarExtra(bool value);

    // "menuBarShowsFree", true until written.
    bool menuBarShowsFree() const;
    void setMenuBarShowsFree(bool value);

    // "didOnboard", false until written.
    bool didOnboard() const;
    void setDidOnboard(bool value);

signals:
    void showMenuBarExtraChanged(bool value);
    void menuBarShowsFreeChanged(bool value);
    void didOnboardChanged(bool value);

private:
    Preferences() = default;
};
