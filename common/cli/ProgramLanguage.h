#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace cli {

// Turkish is the programs' own language; English is the one translation.
enum class Language { Turkish, English };

// The language of the user's locale among the two the programs speak: the first of the
// locale's UI languages that is Turkish or English; Turkish when neither is asked for.
Language preferredLanguage(const QLocale &locale = QLocale::system());

// Loads the program's English translation when the user's locale asks for English: first from
// share/<program>/translations beside the installed program, else the copy built into the
// program. For Turkish it loads Qt's own Turkish texts (qtbase_tr from Qt's translations
// folder), which the message boxes' buttons and the file dialog use. Call it once the
// application object exists, before any window or text is made; a later call replaces what an
// earlier one loaded. Returns false when English was asked for and no translation could be
// loaded.
bool installTranslation(QCoreApplication &app, const QString &program,
                        const QLocale &locale = QLocale::system());

} // namespace cli
