// The break music's tracks: which files of the folder play, in what order, and how a file that
// cannot play is skipped and told once.
#include "core/music/MusicPlaylist.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::writeAll;

namespace {

// The first bytes of each kind the decoder reads, padded to a short file.
QByteArray sound(const QByteArray &head)
{
    return head + QByteArray(64, '\0');
}
const QByteArray Mp3Tagged = sound("ID3\x04\x00");
const QByteArray Mp3Frame = sound("\xFF\xFB\x90\x64");
const QByteArray Ogg = sound("OggS\x00\x02");
const QByteArray Flac = sound("fLaC\x00\x00\x00\x22");
// The length is given because the header has zero bytes in its middle. A QByteArray made from a
// plain literal ends at the first zero, which would lose the WAVE part.
const QByteArray Wav = sound(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));

// Leaves bare file names, so that lists can be compared without the temporary folder's path.
QStringList names(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// A music request must hold exactly one step. No request, or one of another shape, becomes
// "(none)", which matches no track name and so fails a comparison with a readable text.
QString trackOf(const std::optional<SoundRequest> &request)
{
    if (!request || request->steps.size() != 1)
        return "(none)";
    return QFileInfo(request->steps.first().file).fileName();
}

} // namespace

// The tests write real files into a temporary folder and drive one MusicPlaylist through
// setFolder(), next() and refuse(). A change to the folder is noticed only after a while, so the
// tests wait for it with the QTRY macros, which keep the event loop running until the condition
// holds or time runs out.
class tst_MusicPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void playableFiles_data();
    void playableFiles();
    void requestForTheSpeaker();
    void eachOnceBeforeRepeating();
    void orderIsShuffled();
    void refusedFileIsSkippedAndToldOnce();
    void folderIsReadAgainWhenItChanges();
    void missingFolder();
};

// Two things decide: the extension says whether a file claims to be music, and the first bytes say
// whether it is. A wrong extension is passed over in silence; a right one with wrong contents is
// told.
void tst_MusicPlaylist::playableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playable");
    // Only a file that looks like sound and is not tells; other files are no music at all.
    QTest::addColumn<bool>("told");

    QTest::addRow("mp3 with a tag") << "a.mp3" << Mp3Tagged << true << false;
    QTest::addRow("mp3 from its first frame") << "a.mp3" << Mp3Frame << true << false;
    QTest::addRow("ogg") << "a.ogg" << Ogg << true << false;
    QTest::addRow("oga") << "a.oga" << Ogg << true << false;
    QTest::addRow("opus") << "a.opus" << Ogg << true << false;
    QTest::addRow("flac") << "a.flac" << Flac << true << false;
    QTest::addRow("wav") << "a.wav" << Wav << true << false;
    QTest::addRow("extension in capitals") << "MARŞ.MP3" << Mp3Tagged << true << false;
    QTest::addRow("text named mp3") << "a.mp3" << QByteArray("şarkı sözleri\n") << false << true;
    // Sound alone is not enough: the contents must be of the kind the extension names.
    QTest::addRow("ogg named wav") << "a.wav" << Ogg << false << true;
    QTest::addRow("empty file") << "a.ogg" << QByteArray() << false << true;
    QTest::addRow("wav cut inside its header")
        << "a.wav" << QByteArray("RIFF\x24\x00", 6) << false << true;
    QTest::addRow("another kind of file")
        << "kapak.jpg" << sound("\xFF\xD8\xFF\xE0") << false << false;
    QTest::addRow("sound the decoder does not read") << "a.m4a"
                                                     << sound("\0\0\0\x20"
                                                              "ftypM4A ")
                                                     << false << false;
    // The bytes are good Ogg, but without an extension the file makes no claim to be music, so it
    // is neither played nor told.
    QTest::addRow("no extension") << "ogg" << Ogg << false << false;
}

void tst_MusicPlaylist::playableFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playable);
    QFETCH(bool, told);

    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(name), bytes));
    // A playable file beside it, so that the folder is never empty.
    QVERIFY(writeAll(dir.filePath("zz-yedek.ogg"), Ogg));
    // The log capture and the signal spy must be in place before setFolder(), which reads the
    // folder and reports bad files at once.
    testsupport::LogCapture log("belvane.music");
    MusicPlaylist playlist;
    QSignalSpy skipped(&playlist, &MusicPlaylist::skipped);
    playlist.setFolder(dir.path());
    QCOMPARE(playlist.files().contains(dir.filePath(name)), playable);
    QVERIFY(playlist.files().contains(dir.filePath("zz-yedek.ogg")));
    // The signal and the log must carry the same text, so one expected list serves for both.
    const QStringList expected =
        told ? QStringList{MusicPlaylist::skippedText(name, "ses dosyası değil ya da bozuk")}
             : QStringList{};
    QCOMPARE(skipped.size(), expected.size());
    if (told)
        QCOMPARE(skipped.first().first().toString(), expected.first());
    QCOMPARE(log.texts(), expected);

    // Told once: nothing more when the folder is read again, or the tracks come round again.
    QVERIFY(writeAll(dir.filePath("yeni.ogg"), Ogg));
    // Seeing the new file in the list proves that the folder was read a second time. Only then do
    // the unchanged counts below show that the bad file was not told again.
    QTRY_VERIFY(playlist.files().contains(dir.filePath("yeni.ogg")));
    // At most three files are playable here, so eight tracks go through at least two full rounds.
    // For a playable file the condition holds whatever is drawn.
    for (int i = 0; i < 8; ++i)
        QVERIFY(trackOf(playlist.next()) != name || playable);
    QCOMPARE(skipped.size(), expected.size());
    QCOMPARE(log.texts(), expected);
}

void tst_MusicPlaylist::requestForTheSpeaker()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("İstiklal Marşı.ogg"), Ogg));
    MusicPlaylist playlist;
    playlist.setFolder(dir.path());
    const std::optional<SoundRequest> request = playlist.next();
    QVERIFY(request);
    QCOMPARE(request->kind, SoundKind::Music);
    QCOMPARE(request->label, "İstiklal Marşı.ogg");
    QCOMPARE(request->steps, QList{SoundStep::ofFile(dir.filePath("İstiklal Marşı.ogg"))});

    // One file plays again and again.
    QCOMPARE(trackOf(playlist.next()), "İstiklal Marşı.ogg");

    playlist.setFolder(QString());
    QVERIFY(!playlist.next());
}

void tst_MusicPlaylist::eachOnceBeforeRepeating()
{
    QTemporaryDir dir;
    // The names have to stay in alphabetical order, because each round is sorted before it is
    // compared with this list.
    const QStringList tracks{"a.mp3", "b.ogg", "c.flac", "d.wav", "e.opus"};
    for (const QString &track : tracks)
        QVERIFY(writeAll(dir.filePath(track), track.endsWith("mp3")    ? Mp3Tagged
                                              : track.endsWith("flac") ? Flac
                                              : track.endsWith("wav")  ? Wav
                                                                       : Ogg));
    QVERIFY(writeAll(dir.filePath("notlar.txt"), "şarkı listesi"));
    // Twenty seeds make a repeat at the seam between two rounds likely to show. With five tracks a
    // plain reshuffle would start with the last one played about once in five, and there are 60
    // seams here.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        MusicPlaylist playlist;
        playlist.setSeed(seed);
        playlist.setFolder(dir.path());
        // Kept outside the rounds on purpose, so that the last track of one round is also checked
        // against the first of the next.
        QString previous;
        for (int round = 0; round < 4; ++round) {
            QStringList played;
            for (int i = 0; i < tracks.size(); ++i) {
                const QString track = trackOf(playlist.next());
                QVERIFY2(track != previous,
                         qPrintable(QString("seed %1: %2 twice in a row").arg(seed).arg(track)));
                previous = track;
                played << track;
            }
            // Once sorted, a round equals the track list only if each track came exactly once; a
            // repeated or left-out track, or the text file, would break it.
            played.sort();
            QCOMPARE(played, tracks);
        }
    }
}

// Each round of six is joined into one string and put into a set, so rounds that came out in the
// same order count once. The fixed seed keeps the outcome the same from run to run.
void tst_MusicPlaylist::orderIsShuffled()
{
    QTemporaryDir dir;
    for (const char *track : {"1.ogg", "2.ogg", "3.ogg", "4.ogg", "5.ogg", "6.ogg"})
        QVERIFY(writeAll(dir.filePath(track), Ogg));
    // Six tracks have 720 orders: twenty rounds that came out alike would be no shuffle.
    QSet<QString> orders;
    MusicPlaylist playlist;
    playlist.setSeed(7);
    playlist.setFolder(dir.path());
    for (int round = 0; round < 20; ++round) {
        QStringList order;
        for (int i = 0; i < 6; ++i)
            order << trackOf(playlist.next());
        orders.insert(order.join(' '));
    }
    // Ten different orders out of twenty rounds leave room for chance repeats while still ruling
    // out a fixed order or a few that alternate.
    QVERIFY2(orders.size() >= 10, qPrintable(QStringList(orders.values()).join('\n')));
}

void tst_MusicPlaylist::refusedFileIsSkippedAndToldOnce()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("bozuk.mp3"), Mp3Tagged));
    QVERIFY(writeAll(dir.filePath("iyi.ogg"), Ogg));
    testsupport::LogCapture log("belvane.music");
    MusicPlaylist playlist;
    QSignalSpy skipped(&playlist, &MusicPlaylist::skipped);
    playlist.setFolder(dir.path());
    const QString told = MusicPlaylist::skippedText("bozuk.mp3", "çözülemedi");

    // The head of this file is good, so the folder scan accepts it; the refusal stands for a
    // failure met later, while decoding. The second call must stay silent.
    playlist.refuse(dir.filePath("bozuk.mp3"), "çözülemedi");
    playlist.refuse(dir.filePath("bozuk.mp3"), "çözülemedi");
    // The new file forces the folder to be read again. A refusal has to outlive that, though the
    // refused file still looks playable from its first bytes.
    QVERIFY(writeAll(dir.filePath("başka.ogg"), Ogg));
    QTRY_COMPARE(names(playlist.files()), (QStringList{"başka.ogg", "iyi.ogg"}));
    // Two files are left, so ten tracks make five rounds in which the refused one could come up.
    for (int i = 0; i < 10; ++i)
        QVERIFY(trackOf(playlist.next()) != "bozuk.mp3");
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipped.first().first().toString(), told);
    QCOMPARE(log.texts(), QStringList{told});

    // Written again, the file is tried again.
    QVERIFY(writeAll(dir.filePath("bozuk.mp3"), Mp3Frame + "daha uzun"));
    // Writing over a file leaves the folder's list of names as it was; a new name changes it and
    // so gives the playlist a reason to read the folder again.
    QVERIFY(writeAll(dir.filePath("üçüncü.ogg"), Ogg));
    QTRY_VERIFY(playlist.files().contains(dir.filePath("bozuk.mp3")));
}

void tst_MusicPlaylist::folderIsReadAgainWhenItChanges()
{
    QTemporaryDir dir;
    for (const char *track : {"a.ogg", "b.ogg", "c.ogg", "d.ogg"})
        QVERIFY(writeAll(dir.filePath(track), Ogg));
    MusicPlaylist playlist;
    playlist.setSeed(3);
    playlist.setFolder(dir.path());
    QStringList played{trackOf(playlist.next())};

    // A file added plays in the round under way; a file taken away plays no more.
    const QString gone = played.first() == "a.ogg" ? "b.ogg" : "a.ogg";
    QVERIFY(QFile::remove(dir.filePath(gone)));
    QVERIFY(writeAll(dir.filePath("yeni.ogg"), Ogg));
    // Both changes are waited for together, since the removal and the new file may be noticed at
    // different moments.
    QTRY_VERIFY(playlist.files().contains(dir.filePath("yeni.ogg"))
                && !playlist.files().contains(dir.filePath(gone)));
    for (int i = 0; i < 3; ++i)
        played << trackOf(playlist.next());
    QVERIFY2(played.contains("yeni.ogg"), qPrintable(played.join(' ')));
    QVERIFY2(!played.contains(gone), qPrintable(played.join(' ')));
    // Four draws giving four names show that the round went on. Had the change started a new
    // round, the first track could have come again.
    QCOMPARE(QSet<QString>(played.cbegin(), played.cend()).size(), 4);

    // Emptied, then filled again.
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(dir.filePath(name)));
    QTRY_VERIFY(playlist.files().isEmpty());
    QVERIFY(!playlist.next());
    QVERIFY(writeAll(dir.filePath("son.flac"), Flac));
    // The macro calls next() afresh on each try, giving "(none)" until the new file is noticed.
    // Drawing repeatedly does no harm with one file in the folder.
    QTRY_COMPARE(trackOf(playlist.next()), "son.flac");
}

// The parent exists but the folder in it does not. The message comes through the same signal as a
// skipped file, and only once, however often a track is asked for.
void tst_MusicPlaylist::missingFolder()
{
    QTemporaryDir parent;
    const QString folder = parent.filePath("Müzik");
    MusicPlaylist playlist;
    QSignalSpy skipped(&playlist, &MusicPlaylist::skipped);
    playlist.setFolder(folder);
    QVERIFY(!playlist.next());
    QVERIFY(!playlist.next());
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipped.first().first().toString(),
             "Müzik klasörü bulunamadı: " + QDir::toNativeSeparators(folder));

    // Made later (a USB stick put in), it is read at the next track.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeAll(folder + "/a.ogg", Ogg));
    // Compared without waiting, so next() itself has to look for the folder again; a notice
    // arriving later through the event loop would be too late.
    QCOMPARE(trackOf(playlist.next()), "a.ogg");
    QCOMPARE(skipped.size(), 1);
}

QTEST_GUILESS_MAIN(tst_MusicPlaylist)
#include "tst_MusicPlaylist.moc"
