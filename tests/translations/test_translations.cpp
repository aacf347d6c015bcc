// The program's language: the first of the user's languages that it speaks,
// with Qt's own texts in the same one, and English where English comes first.
#include "support/widget_test.h"
#include "translations/translations.h"

#include <QFileDialog>
#include <QLabel>
#include <QtTest>

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void firstLanguageSpoken_data();
    void firstLanguageSpoken();
    void programAndQtDialog_data();
    void programAndQtDialog();
};

void TestTranslations::firstLanguageSpoken_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("French") << QStringList{"fr-FR"} << "fr";
    QTest::newRow("French after untranslated ones") << QStringList{"pt-BR", "pt", "fr-CA"} << "fr";
    QTest::newRow("German after an unknown name") << QStringList{"xx", "de-AT"} << "de";
    QTest::newRow("English before German") << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("C before French") << QStringList{"C", "fr"} << "";
    QTest::newRow("untranslated only") << QStringList{"pt-BR", "ja"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestTranslations::firstLanguageSpoken()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);

    const translations::Loaded loaded = translations::load(languages);
    QCOMPARE(loaded.language, chosen);
    QCOMPARE(loaded.translators.empty(), chosen.isEmpty());
}

void TestTranslations::programAndQtDialog_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notFound");

    QTest::newRow("de") << "de-DE" << "Die Datei wurde nicht gefunden.";
    QTest::newRow("fr") << "fr-FR" << "Le fichier est introuvable.";
}

void TestTranslations::programAndQtDialog()
{
    QFETCH(QString, language);
    QFETCH(QString, notFound);

    translations::Loaded loaded = translations::load({language});
    QVERIFY2(loaded.translators.size() == 2, "Qt's own translations are missing: qtbase_de.qm and qtbase_fr.qm "
                                             "come with qt6-translations-l10n");
    for (auto& translator : loaded.translators)
        QCoreApplication::installTranslator(translator.get());
    const QString ownText = QCoreApplication::translate("LoadPicture", "The file was not found.");
    QString lookIn;
    {
        QFileDialog dialog;
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(label);
        lookIn = label->text();
    }
    for (auto& translator : loaded.translators)
        QCoreApplication::removeTranslator(translator.get());

    QCOMPARE(ownText, notFound);
    QVERIFY2(!lookIn.isEmpty() && lookIn != QLatin1String("Look in:"), qPrintable(lookIn));
    QCOMPARE(QCoreApplication::translate("LoadPicture", "The file was not found."), "The file was not found.");
}

QUORVANE_WIDGET_TEST_MAIN(TestTranslations)
#include "test_translations.moc"
