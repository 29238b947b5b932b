/*
 * Checks how a file name is turned into the text of an input field and read back from it. A name
 * with a blank is put in quotes, so that its end can be found again. Each row gives a name, the
 * text expected for it and the name read back.
 */
#include "core/desktop/FileNameText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_FileNameText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

void tst_FileNameText::roundTrip_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("readBack");
    QTest::addRow("empty") << "" << false << ""
                           << "";
    QTest::addRow("plain path") << "/zil/bir.wav" << false << "/zil/bir.wav"
                                << "/zil/bir.wav";
    QTest::addRow("blank, existing") << "Zil Sesleri/çan.wav" << true << "\"Zil Sesleri/çan.wav\""
                                     << "Zil Sesleri/çan.wav";
    QTest::addRow("blank, missing, chosen")
        << "/yok klasör/a.wav" << false << "\"/yok klasör/a.wav\""
        << "/yok klasör/a.wav";
    // Text that starts with a quote is left as it is, and reading it takes only the part between
    // the quotes, without the " x".
    QTest::addRow("already quoted") << "\"/a b/c.wav\" x" << false << "\"/a b/c.wav\" x"
                                    << "/a b/c.wav";
}

void tst_FileNameText::roundTrip()
{
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    QFETCH(QString, shown);
    QFETCH(QString, readBack);
    QTemporaryDir dir;
    QString name = fileName;
    if (exists) {
        name = dir.filePath(fileName);
        QVERIFY(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Takes off the quotes, puts the temporary folder in front and quotes the whole again,
        // since the folder's path is known only at run time.
        shown = '"' + dir.filePath(shown.mid(1, shown.size() - 2)) + '"';
        readBack = dir.filePath(readBack);
    }
    QCOMPARE(bell::fileNameToText(name), shown);
    QCOMPARE(bell::fileNameFromText(shown), readBack);
    // Typed without quotes: an existing file is taken whole, a missing one up to its first blank.
    if (name.contains(' ') && !name.startsWith('"'))
        QCOMPARE(bell::fileNameFromText(name), exists ? name : name.left(name.indexOf(' ')));
}

// File names need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_FileNameText)
#include "tst_FileNameText.moc"
