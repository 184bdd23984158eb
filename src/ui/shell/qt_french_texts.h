#pragma once
// The texts Qt draws itself (standard dialogs and buttons, the context menu of text fields) and
// its own formats (dates, numbers) in French, like the rest of the interface, whatever language
// the process was started in.
class QCoreApplication;
class QTranslator;

namespace QtFrenchTexts {
// Makes French (France) the default locale, installs Qt's own French translations in `app` and
// returns them (owned by `app`), or nothing when the system has none installed: Qt then keeps its
// English texts.
QTranslator* install(QCoreApplication& app);
}
