#include "translations/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace translations {

namespace {

// Where qt_add_translations puts the program's own .qm files, quorvane_de.qm
// and so on, among the resources.
constexpr char kOwnFolder[] = ":/translations";

bool isEnglish(const QString& name)
{
    return name == QLatin1String("C") || name == QLatin1String("POSIX")
           || QLocale(name).language() == QLocale::English;
}

// The user's languages, best first. As with gettext, LANGUAGE counts only
// where the locale of messages is not C: a script that sets LC_ALL=C reads
// English whatever list the user keeps.
QStringList userLanguages()
{
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    if (messages.isEmpty() || messages == "C" || messages == "POSIX" || messages.startsWith("C."))
        return {};
    return QLocale::system().uiLanguages();
}

} // namespace

Loaded load(const QStringList& languages)
{
    Loaded loaded;
    for (const QString& name : languages) {
        if (isEnglish(name))
            break;
        const QLocale locale(name);
        auto own = std::make_unique<QTranslator>();
        if (!own->load(locale, QStringLiteral("quorvane"), QStringLiteral("_"), QLatin1String(kOwnFolder)))
            continue;
        loaded.language = QLocale::languageToCode(locale.language());
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            loaded.translators.push_back(std::move(qt));
        loaded.translators.push_back(std::move(own));
        break;
    }
    return loaded;
}

void install(QCoreApplication& app)
{
    for (auto& translator : load(userLanguages()).translators) {
        translator->setParent(&app);
        QCoreApplication::installTranslator(translator.release());
    }
}

} // namespace translations
