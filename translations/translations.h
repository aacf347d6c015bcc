// The program in the user's language: Qt's own texts (its dialogs, the names
// of keys, the command line's errors) and the program's, for the first of the
// user's languages that the program speaks. English is the language of the
// source texts: where it comes first, nothing is loaded.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class QCoreApplication;

namespace translations {

struct Loaded {
    QString language; // "de", "fr", ...; empty for English
    std::vector<std::unique_ptr<QTranslator>> translators;
};

// The translators for the first of languages (names as QLocale::uiLanguages
// gives them, "de-DE", "fr", "C") that is English or has a translation of the
// program. Qt's own texts come in the same language, so a dialog never mixes
// two; where Qt has none for it, they stay English.
Loaded load(const QStringList& languages);

// Installs the translators for the user's languages (QLocale::system(): the
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG variables; none where the locale of
// messages is C) into app, which keeps them.
void install(QCoreApplication& app);

} // namespace translations
