// Version 2 of the school schedule file: events and the school's own bell sounds, each sound
// named by a plain file name and its SHA-256; a version 1 file still reads as it did, and a
// schedule that uses nothing of version 2 is written as version 1.
#include "core/school/ScheduleFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace bell;

Q_DECLARE_METATYPE(ScheduleFileError)

namespace {

// It has the form of a SHA-256 in hexadecimal, 64 digits, but belongs to no real sound. That is
// enough, because read() is given just the JSON bytes and has no sound file to compare it with.
const QString Hash = QString(64, QLatin1Char('9'));

// A valid event that covers three kinds of step, a sound file with its hash, a silence and a tone,
// and one time tied to a date. The rows below spoil one key of it at a time.
QJsonObject drill()
{
    return QJsonObject{
        {"ad", "Deprem Tatbikatı"},
        {"tur", "TATBIKAT"},
        {"adimlar",
         QJsonArray{QJsonObject{{"dosya", "deprem.ogg"}, {"sha256", Hash}, {"sure", 10}},
                    QJsonObject{{"sessizlik", 45}}, QJsonObject{{"ton", "uyari"}, {"sure", 30}}}},
        {"zamanlar", QJsonArray{QJsonObject{{"tarih", "2027-11-12"}, {"saat", "11:00:00"}}}}};
}

// The version is a parameter so that the same content can be read under either version. Keys in
// extra replace those of the root with the same name.
QByteArray file(int version, const QJsonObject &extra)
{
    QJsonObject root{
        {"bicim", "belvane-cizelge"},
        {"bicim_surumu", version},
        {"revizyon", 7},
        {"saatler", QJsonArray{QJsonObject{{"gun", 1}, {"saat", "08:30:00"}, {"tip", 1}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        root.insert(it.key(), it.value());
    return QJsonDocument(root).toJson();
}

// The changed drill is the only event, so faults in it are reported for entry 1 of "olaylar".
QByteArray withEvent(const QString &key, const QJsonValue &value)
{
    QJsonObject event = drill();
    event.insert(key, value);
    return file(2, {{"olaylar", QJsonArray{event}}});
}

} // namespace

class tst_ScheduleFileVersion2 : public QObject
{
    Q_OBJECT

private slots:
    void readsBack();
    void announcementTravelsAsText();
    void refused_data();
    void refused();
    void versionOneStillReads();
    void writtenAsVersionOneWhileUnused();
};

// Reads a version 2 file, checks single fields against the JSON, then writes the schedule and
// reads it again. The field checks matter because a value dropped on reading would still survive
// the round trip unnoticed.
void tst_ScheduleFileVersion2::readsBack()
{
    const ScheduleFileResult read = ScheduleFile::read(file(
        2, {{"olaylar", QJsonArray{drill()}},
            {"sesler", QJsonObject{{"2", QJsonObject{{"dosya", "zil.ogg"}, {"sha256", Hash}}}}}}));
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    const SchoolSchedule &schedule = read.schedule();
    QCOMPARE(schedule.events.size(), 1);
    const Event &event = schedule.events.first();
    QCOMPARE(event.kind, Event::KindDrill);
    QCOMPARE(event.steps.first().file, QString("deprem.ogg"));
    QCOMPARE(event.steps.first().sha256, Hash);
    QCOMPARE(event.times.first().date, QString("2027-11-12"));
    // Sounds are stored at bell type minus one, so key "2" lands at index 1. Index 0 must stay
    // unset, since type 1 has no sound in the file.
    QCOMPARE(schedule.sounds[1], (SchoolSchedule::SoundFile{"zil.ogg", Hash}));
    QVERIFY(!schedule.sounds[0]);

    const QByteArray written = ScheduleFile::write(schedule);
    QVERIFY(written.contains("\"bicim_surumu\": 2"));
    const ScheduleFileResult again = ScheduleFile::read(written);
    QVERIFY2(again.ok(), qPrintable(again.errorString()));
    QCOMPARE(again.schedule(), schedule);
}

// An announcement's text travels as text, its placeholders as written (each PC fills and
// renders them), and its clip by name and hash like any sound.
void tst_ScheduleFileVersion2::announcementTravelsAsText()
{
    // The clip has no "sure" here, while the one in drill() does, so a file step may leave its
    // length out. The time follows bells and not a date.
    const QJsonObject announcement{
        {"ad", "Ders başı"},
        {"tur", "ANONS"},
        {"adimlar", QJsonArray{QJsonObject{{"dosya", "dikkat.wav"}, {"sha256", Hash}},
                               QJsonObject{{"metin", "Sayın öğretmenlerimiz, {ders}. ders "
                                                     "başlamıştır ({saat})."}}}},
        {"zamanlar", QJsonArray{QJsonObject{{"gore", "HER_ZIL"}, {"kayma", 5}, {"tip", 1}}}}};
    const ScheduleFileResult read =
        ScheduleFile::read(file(2, {{"olaylar", QJsonArray{announcement}}}));
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QCOMPARE(read.schedule().events.size(), 1);
    const Event &event = read.schedule().events.first();
    QCOMPARE(event.kind, Event::KindAnnouncement);
    QCOMPARE(event.steps.size(), 2);
    // Steps play a part in order, so the checks go by position: the clip first, then the text.
    QCOMPARE(event.steps.at(0).type, EventStep::Type::File);
    QCOMPARE(event.steps.at(0).file, QString("dikkat.wav"));
    QCOMPARE(event.steps.at(0).sha256, Hash);
    QCOMPARE(event.steps.at(1).type, EventStep::Type::Text);
    QCOMPARE(event.steps.at(1).text,
             QString("Sayın öğretmenlerimiz, {ders}. ders başlamıştır ({saat})."));
    // The three keys of the time end up in three fields: HER_ZIL as RelativeToEach, "tip" 1 as the
    // bell type, and "kayma" 5 as an offset of 5 seconds.
    QCOMPARE(event.times.first().relativeTo, EventTime::RelativeToEach);
    QCOMPARE(event.times.first().bellType, std::optional<int>(1));
    QCOMPARE(event.times.first().offsetSeconds, 5);

    // The written JSON is compared as well as the schedule. The steps must equal the input
    // exactly, so write() may not add keys that were absent, such as a length for the clip.
    const QJsonObject written =
        QJsonDocument::fromJson(ScheduleFile::write(read.schedule())).object();
    QCOMPARE(written.value("olaylar").toArray().first().toObject().value("adimlar"),
             announcement.value("adimlar"));
    const ScheduleFileResult again = ScheduleFile::read(ScheduleFile::write(read.schedule()));
    QVERIFY2(again.ok(), qPrintable(again.errorString()));
    QCOMPARE(again.schedule(), read.schedule());
}

void tst_ScheduleFileVersion2::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ScheduleFileError>("error");
    QTest::addColumn<QString>("message");

    // The shared start of the messages. Most rows add the event's name in brackets, so the school
    // can find it without counting entries.
    const QString first = "Çizelge dosyası kullanılamaz: \"olaylar\" içindeki 1. kayıt";
    QTest::addRow("a file by a path")
        << withEvent("adimlar", QJsonArray{QJsonObject{{"dosya", "/etc/passwd"}, {"sha256", Hash}}})
        << ScheduleFileError::InvalidEntry
        << first
               + " (Deprem Tatbikatı): 1. adım: \"dosya\" klasör adı içermeyen bir dosya adı "
                 "olmalı.";
    QTest::addRow("a file without its hash")
        << withEvent("adimlar", QJsonArray{QJsonObject{{"dosya", "a.ogg"}}})
        << ScheduleFileError::InvalidEntry
        << first
               + " (Deprem Tatbikatı): 1. adım: \"sha256\" dosyanın SHA-256 özeti olmalı (64 "
                 "küçük onaltılık rakam).";
    // Two spaces count as empty, since there would be nothing to speak.
    QTest::addRow("an empty text")
        << withEvent("adimlar", QJsonArray{QJsonObject{{"metin", "  "}}})
        << ScheduleFileError::InvalidEntry
        << first + " (Deprem Tatbikatı): 1. adım: \"metin\" boş olmayan bir metin olmalı.";
    // For a wrong kind the message gives the entry number without the event's name.
    QTest::addRow("an unknown kind")
        << withEvent("tur", "KONSER") << ScheduleFileError::InvalidEntry
        << first + ": \"tur\" TOREN, TATBIKAT ya da ANONS olmalı.";
    // The weekday and the date are each valid; having both is the fault, as the time could then
    // mean two things.
    QTest::addRow("a time with a weekday and a date")
        << withEvent("zamanlar", QJsonArray{QJsonObject{
                                     {"gun", 1}, {"tarih", "2027-11-12"}, {"saat", "11:00:00"}}})
        << ScheduleFileError::InvalidEntry
        << first
               + " (Deprem Tatbikatı): \"zamanlar\" içindeki 1. kayıt: Bir zaman ya bir "
                 "haftanın gününe ya bir tarihe bağlıdır, ikisine birden değil.";
    // Both drills are valid by themselves. The name alone makes the second a duplicate, and that
    // is the entry reported.
    QTest::addRow("two events of one name")
        << file(2, {{"olaylar", QJsonArray{drill(), drill()}}}) << ScheduleFileError::Duplicate
        << "Çizelge dosyası kullanılamaz: \"olaylar\" içindeki 2. kayıt: \"Deprem Tatbikatı\" "
           "adında ikinci bir etkinlik var.";
    // As with durations, the keys of "sesler" are bell types, so "4" is refused even though its
    // file name and hash are in order.
    QTest::addRow("a sound for no bell type")
        << file(2,
                {{"sesler", QJsonObject{{"4", QJsonObject{{"dosya", "a.ogg"}, {"sha256", Hash}}}}}})
        << ScheduleFileError::InvalidEntry
        << "Çizelge dosyası kullanılamaz: \"sesler\" alanı: \"4\" bir zil tipi değil; zil "
           "tipleri 1, 2 ve 3.";
    QTest::addRow("a sound with a hash in capitals")
        << file(2, {{"sesler", QJsonObject{{"1", QJsonObject{{"dosya", "a.ogg"},
                                                             {"sha256", Hash.toUpper() + "A"}}}}}})
        << ScheduleFileError::InvalidEntry
        << "Çizelge dosyası kullanılamaz: \"sesler\" alanı: 1. zilin sesi klasör adı içermeyen "
           "bir \"dosya\" adı ve onun \"sha256\" özeti olmalı.";
}

// The message is compared in full, so these rows fix the exact wording, position and punctuation.
void tst_ScheduleFileVersion2::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ScheduleFileError, error);
    QFETCH(QString, message);
    const ScheduleFileResult read = ScheduleFile::read(bytes);
    QVERIFY(!read.ok());
    QCOMPARE(read.error(), error);
    QCOMPARE(read.errorString(), message);
}

// A version 1 reader ignored keys it did not know; so does this one for a version 1 file.
void tst_ScheduleFileVersion2::versionOneStillReads()
{
    // Both values would be refused in a version 2 file: an event whose name is a number, and text
    // in place of the sounds object. Under version 1 they must be skipped unread, while the bell
    // is still taken.
    const ScheduleFileResult read = ScheduleFile::read(
        file(1, {{"olaylar", QJsonArray{QJsonObject{{"ad", 5}}}}, {"sesler", "?"}}));
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QVERIFY(read.schedule().events.isEmpty());
    QCOMPARE(read.schedule().bells.size(), 1);
}

// The version written depends on the content, so schools that use nothing new keep files that
// older readers accept.
void tst_ScheduleFileVersion2::writtenAsVersionOneWhileUnused()
{
    SchoolSchedule schedule;
    schedule.revision = 3;
    schedule.bells = {{1, QTime(8, 30), 1}};
    QByteArray written = ScheduleFile::write(schedule);
    QVERIFY(written.contains("\"bicim_surumu\": 1"));
    QVERIFY(!written.contains("olaylar"));
    QVERIFY(!written.contains("sesler"));

    // One sound, for bell type 3 at index 2, is enough to raise the version; no event is needed.
    schedule.sounds[2] = SchoolSchedule::SoundFile{"teneffus.ogg", Hash};
    written = ScheduleFile::write(schedule);
    QVERIFY(written.contains("\"bicim_surumu\": 2"));
    QCOMPARE(ScheduleFile::read(written).schedule(), schedule);
}

// This file has a main of its own, so it is built as a separate test program.
QTEST_GUILESS_MAIN(tst_ScheduleFileVersion2)
#include "tst_ScheduleFileVersion2.moc"
