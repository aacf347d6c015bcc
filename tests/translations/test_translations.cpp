// The program's language: the first of the user's languages that it speaks,
// with Qt's own texts in the same one, and English where English comes first.
// The window's own words translate; its title, its buttons' captions and the
// open dialog's patterns stay as they are.
#include "support/test_form.h"
#include "support/widget_test.h"
#include "translations/translations.h"
#include "motifs/motifs.h"
#include "platform/qt/plain_message.h"

#include <QAccessible>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QXmlStreamReader>

#include <string_view>
#include <QtTest>

namespace {

// The installed translators of one language, removed again at the end.
class Installed {
public:
    // installTranslator() takes no ownership, so the translators have to live in m_loaded for as
    // long as they are installed. The destructor takes them out before that member is destroyed.
    explicit Installed(const QString& language) : m_loaded(translations::load({language}))
    {
        for (auto& translator : m_loaded.translators)
            QCoreApplication::installTranslator(translator.get());
    }
    ~Installed()
    {
        for (auto& translator : m_loaded.translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    std::size_t count() const { return m_loaded.translators.size(); }

private:
    translations::Loaded m_loaded;
};

// The patterns of a filter "description|patterns|description|patterns...".
QStringList patterns(const QString& filter)
{
    // The patterns stand at the odd places: "A|*.a|B|*.b" splits into four parts, of which 1 and 3
    // give *.a and *.b. The descriptions are dropped.
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < parts.size(); i += 2)
        result << parts[i];
    return result;
}

struct Message {
    QString context, source, translation;
};

// Every message of a .ts file, with its source text and its translation.
QList<Message> messagesOf(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append({context, {}, {}});
        else if (xml.name() == QLatin1String("source") && !messages.isEmpty())
            messages.last().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty())
            messages.last().translation = xml.readElementText();
    }
    return messages;
}

// A sentence starts with a capital, or with a name as it is written: an
// option (-platform, --motif), a value put in (%1), a quoted word.
bool startsAsASentence(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QChar first = trimmed.front();
    return first.isUpper() || QStringLiteral("-%'\"\u201e\u00ab").contains(first);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void firstLanguageSpoken_data();
    void firstLanguageSpoken();
    void programAndQtDialog_data();
    void programAndQtDialog();
    void window_data();
    void window();
    void sentencesStartWithACapital_data();
    void sentencesStartWithACapital();
    void afterAColon_data();
    void afterAColon();
};

void TestTranslations::firstLanguageSpoken_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("French") << QStringList{"fr-FR"} << "fr";
    // Two entries are passed over, and the third matches without its region: fr-CA gives fr.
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
    // Holds in both directions: a chosen language must bring at least one translator, and where
    // none is chosen there must be none to install.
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

    // Both texts are read while the translators are installed and compared after the block has
    // removed them. The last check then shows that the same lookup gives the English text again.
    QString ownText;
    QString lookIn;
    {
        Installed installed(language);
        // One translator carries the program's texts and one Qt's. Checked first, so that a
        // missing Qt catalogue is reported as such and not as an untranslated label further down.
        QVERIFY2(installed.count() == 2, "Qt's own translations are missing: qtbase_de.qm and qtbase_fr.qm "
                                         "come with qt6-translations-l10n");
        ownText = QCoreApplication::translate("LoadPicture", "The file was not found.");
        QFileDialog dialog;
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(label);
        lookIn = label->text();
    }
    QCOMPARE(ownText, notFound);
    // Asks only that the label differs from the English one, so the test does not depend on how Qt
    // words it in either language.
    QVERIFY2(!lookIn.isEmpty() && lookIn != QLatin1String("Look in:"), qPrintable(lookIn));
    QCOMPARE(QCoreApplication::translate("LoadPicture", "The file was not found."), "The file was not found.");
}

void TestTranslations::window_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("importName");
    QTest::addColumn<QString>("importTitle");

    QTest::newRow("de") << "de-DE" << "Bild importieren" << "Ein eigenes Bild importieren";
    QTest::newRow("fr") << "fr-FR" << "Importer une image" << "Importer votre propre image";
}

void TestTranslations::window()
{
    QFETCH(QString, language);
    QFETCH(QString, importName);
    QFETCH(QString, importTitle);

    const QString englishFilter = testing_support::TestForm().CommonDialog1.Filter;
    Installed installed(language);
    testing_support::TestForm form;

    QCOMPARE(form.windowTitle(), "Quorvane");
    for (int i = 0; i < motifs::kSlotCount; ++i)
        QCOMPARE(form.Option1[i]->caption(), QString::fromLatin1(motifs::kMotifs[i].caption));
    QCOMPARE(QAccessible::queryAccessibleInterface(form.Option1[motifs::kImportSlot]->widget())->text(QAccessible::Name), importName);
    QCOMPARE(form.CommonDialog1.DialogTitle, importTitle);
    QVERIFY(form.CommonDialog1.Filter != englishFilter);
    QCOMPARE(patterns(form.CommonDialog1.Filter), patterns(englishFilter));
}

// One rule for every text that is a sentence (it ends with a full stop), in
// English and in each translation: it starts with a capital. The messages on
// stderr come after "quorvane: " and follow it too, as the manual's do.
void TestTranslations::sentencesStartWithACapital_data()
{
    QTest::addColumn<QString>("text");

    int sentences = 0;
    for (const char* language : {"de", "fr"}) {
        const QList<Message> messages =
            messagesOf(QStringLiteral(QUORVANE_TS_DIR "/quorvane_%1.ts").arg(QLatin1String(language)));
        QVERIFY2(messages.size() > 100, language);
        for (const Message& message : messages) {
            if (!message.source.trimmed().endsWith(QLatin1Char('.')))
                continue;
            ++sentences;
            const QByteArray row = message.context.toUtf8() + ": " + message.source.simplified().left(40).toUtf8();
            if (language == std::string_view("de"))
                QTest::addRow("en %s", row.constData()) << message.source;
            QTest::addRow("%s %s", language, row.constData()) << message.translation;
        }
    }
    QVERIFY(sentences > 100);
}

void TestTranslations::sentencesStartWithACapital()
{
    QFETCH(QString, text);
    QVERIFY2(startsAsASentence(text), qPrintable(text));
}

// A sentence after a colon inside another: lower case in English and French,
// a capital in German; a word of capitals keeps them.
void TestTranslations::afterAColon_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("after");

    QTest::newRow("en") << "en" << "It is not a picture." << "it is not a picture.";
    QTest::newRow("en, JPEG") << "en" << "JPEG pictures only." << "JPEG pictures only.";
    QTest::newRow("de") << "de-DE" << "Es ist kein Bild." << "Es ist kein Bild.";
    QTest::newRow("fr") << "fr-FR" << "Ce n’est pas une image." << "ce n’est pas une image.";
    QTest::newRow("fr, one letter") << "fr-FR" << "X" << "X";
}

void TestTranslations::afterAColon()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, after);

    Installed installed(language);
    QCOMPARE(platform::afterColon(sentence), after);
}

QUORVANE_WIDGET_TEST_MAIN(TestTranslations)
#include "test_translations.moc"
