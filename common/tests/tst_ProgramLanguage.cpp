/*
 * Checks which language the programs choose for a locale: English for the two English ones,
 * whatever the country, and Turkish for the others in the table.
 */
#include "cli/ProgramLanguage.h"

#include <QTest>

class tst_ProgramLanguage : public QObject
{
    Q_OBJECT

private slots:
    void preferredLanguage_data();
    void preferredLanguage();
};

void tst_ProgramLanguage::preferredLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<cli::Language>("language");
    QTest::addRow("Turkish") << "tr_TR" << cli::Language::Turkish;
    QTest::addRow("US English") << "en_US" << cli::Language::English;
    QTest::addRow("British English") << "en_GB" << cli::Language::English;
    // Neither language asked for: the programs' own language, not Qt's English.
    QTest::addRow("German") << "de_DE" << cli::Language::Turkish;
    // Qt formats its C locale in the English manner but gives it a language of its own, so it does
    // not count as a wish for English.
    QTest::addRow("C locale") << "C" << cli::Language::Turkish;
}

void tst_ProgramLanguage::preferredLanguage()
{
    QFETCH(QString, locale);
    QFETCH(cli::Language, language);
    QCOMPARE(cli::preferredLanguage(QLocale(locale)), language);
}

QTEST_GUILESS_MAIN(tst_ProgramLanguage)
#include "tst_ProgramLanguage.moc"
