// The messages users read most, each built by the function the program builds it with and
// compared with its literal Turkish and English text. The arguments differ from one another, so
// two of them swapped in a builder fail a row.
#include "cli/ProgramLanguage.h"
#include "core/calendar/DayCalendar.h"
#include "core/events/EventRunner.h"
#include "core/ring/BellService.h"
#include "core/ring/MissedBells.h"
#include "core/ring/NextBell.h"
#include "core/ring/RingRecord.h"
#include "core/schedule/ScheduleDiff.h"
#include "core/school/SchoolPublicKey.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QTest>

#include <functional>

using namespace bell;

using TextBuilder = std::function<QString()>;
// Qt Test keeps the values of a data row as meta-types, so addColumn and QFETCH accept this
// std::function only once it is declared here. The declaration has to stand outside any namespace.
Q_DECLARE_METATYPE(TextBuilder)

class tst_BelvaneTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: it runs texts_data() to fill the table, then calls
    // texts() once for each row. Renaming one without the other breaks the pair.
    void texts_data();
    void texts();
};

namespace {

// A fixed clock, so the expected waiting times don't depend on when the test runs. The missed-bell
// rows also use it as the start of the span in which bells went unchecked.
const QDateTime Now(QDate(2026, 3, 9), QTime(8, 20, 0));

// The seconds are fixed at 15 while Now stands on a whole minute, so each waiting time has a
// part-minute left over and shows how the text rounds. 08:27:15 is 7 min 15 s after 08:20:00 and
// is told as 8 min.
QString nextBell(int hour, int minute, int bellType)
{
    return NextBell::nextBellText({QTime(hour, minute, 15), bellType}, Now);
}

} // namespace

// No text is built while the table is filled. Each row stores a function that texts() calls later,
// once per language; a finished QString stored here would keep the language installed at this
// moment and could not match both columns.
void tst_BelvaneTexts::texts_data()
{
    // The values of a row must follow in the order and with the types of these columns. A bare
    // lambda has a type of its own, which is why each row wraps it in TextBuilder.
    QTest::addColumn<TextBuilder>("build");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    QTest::addRow("next bell in minutes") << TextBuilder([] { return nextBell(8, 27, 2); })
                                          << "Sonraki zil: 08:27:15 (Çeşit 2), 8 dk sonra"
                                          << "Next bell: 08:27:15 (type 2), in 8 min";
    // Rounding has to come before the split into hours and minutes, or this wait would read 2 h 60
    // min. A minute part of zero is then left out.
    QTest::addRow("next bell in whole hours")
        // 2 h 59 min 15 s, rounded up to whole minutes.
        << TextBuilder([] { return nextBell(11, 19, 3); })
        << "Sonraki zil: 11:19:15 (Çeşit 3), 3 sa sonra"
        << "Next bell: 11:19:15 (type 3), in 3 h";
    // 1 h 45 min 15 s becomes 106 minutes, which splits into 1 h 46 min.
    QTest::addRow("next bell in hours and minutes")
        << TextBuilder([] { return nextBell(10, 5, 1); })
        << "Sonraki zil: 10:05:15 (Çeşit 1), 1 sa 46 dk sonra"
        << "Next bell: 10:05:15 (type 1), in 1 h 46 min";
    QTest::addRow("paused") << TextBuilder([] { return NextBell::pausedText(); })
                            << "Zil çalma duraklatıldı"
                            << "Ringing is paused";
    // The inner sentence is built inside the same lambda, so both halves come out in the language
    // installed at that time.
    QTest::addRow("paused, next bell told")
        << TextBuilder([] { return NextBell::pausedText(nextBell(8, 27, 2)); })
        << "Zil çalma duraklatıldı. Sonraki zil: 08:27:15 (Çeşit 2), 8 dk sonra"
        << "Ringing is paused. Next bell: 08:27:15 (type 2), in 8 min";
    // The holiday's name is data and not a message: it stands unchanged in the English text too.
    // The same holds for the event, plan and reason texts passed in by later rows.
    QTest::addRow("holiday") << TextBuilder([] {
        return NextBell::holidayText("Cumhuriyet Bayramı");
    }) << "Bugün tatil, zil çalmayacak: Cumhuriyet Bayramı"
                             << "Today is a holiday, no bells will ring: Cumhuriyet Bayramı";
    QTest::addRow("no more bells")
        << TextBuilder([] { return NextBell::noMoreBellsText(); }) << "Bugün başka zil yok"
        << "No more bells today";
    // The hour itself belongs to the silent part: a bell at exactly 13:00 does not ring. The
    // setter is not printed as such but chooses the opening words, as the district row below
    // shows.
    QTest::addRow("half day") << TextBuilder([] {
        return DayCalendar::halfDayText(QTime(13, 0), "Kurban Bayramı arifesi",
                                        DayRule::Setter::School);
    }) << "Yarım gün: saat 13:00 ve sonrasında zil yok (Kurban Bayramı arifesi)"
                              << "Half day: no bells at or after 13:00 (Kurban Bayramı arifesi)";
    QTest::addRow("district half day")
        << TextBuilder([] {
               return DayCalendar::halfDayText(QTime(12, 30), "Tatbikat",
                                               DayRule::Setter::District);
           })
        << "İlçe yarım günü: saat 12:30 ve sonrasında zil yok (Tatbikat)"
        << "District half day: no bells at or after 12:30 (Tatbikat)";
    // The dates are written day first in both languages, so an English locale must not change
    // their order.
    QTest::addRow("district holiday") << TextBuilder([] {
        return DayCalendar::districtHolidayText("Kar tatili", QDate(2027, 1, 7), QDate(2027, 1, 8));
    }) << "İlçe: Kar tatili (07.01.2027 – 08.01.2027)"
                                      << "District: Kar tatili (07.01.2027 – 08.01.2027)";
    QTest::addRow("weekend") << TextBuilder([] { return NextBell::weekendText(); })
                             << "Hafta sonu: bugün zil yok"
                             << "Weekend: no bells today";
    QTest::addRow("followed file without bells today")
        << TextBuilder([] { return NextBell::followedWithoutBellsText(); })
        << "Takip edilen okul çizelgesinde bugün zil yok"
        << "The school schedule followed has no bells today";
    QTest::addRow("next bell unreadable")
        << TextBuilder([] { return NextBell::readErrorText("disk dolu"); })
        << "Sonraki zil bulunamadı: disk dolu"
        << "The next bell could not be found: disk dolu";
    QTest::addRow("next event") << TextBuilder([] {
        return NextBell::nextEventText({"Bayrak Töreni", QTime(8, 20)});
    }) << "Sonraki etkinlik: Bayrak Töreni 08:20"
                                << "Next event: Bayrak Töreni 08:20";
    // The first argument is a code that selects the sentence and is not shown itself: TATBIKAT
    // gives the drill wording, TOREN in the next row the ceremony wording.
    QTest::addRow("drill under way")
        << TextBuilder([] { return NextBell::playingText("TATBIKAT", "Deprem Tatbikatı"); })
        << "Tatbikat sürüyor: Deprem Tatbikatı"
        << "Drill under way: Deprem Tatbikatı";
    QTest::addRow("ceremony under way")
        << TextBuilder([] { return NextBell::playingText("TOREN", "10 Kasım Saygı Duruşu"); })
        << "Tören sürüyor: 10 Kasım Saygı Duruşu"
        << "Ceremony under way: 10 Kasım Saygı Duruşu";
    QTest::addRow("day plan") << TextBuilder([] { return NextBell::planText("Yarım gün"); })
                              << "Bugün: Yarım gün planı"
                              << "Today: Yarım gün plan";
    QTest::addRow("missed") << TextBuilder([] { return NextBell::missedText(3); })
                            << "Bugün 3 zil kaçırıldı"
                            << "3 bell(s) missed today";

    // For this reason and for a pause the text carries no numbers, so the span is empty and the
    // delay and the bell's time are 0.
    QTest::addRow("missed: not running") << TextBuilder([] {
        return MissedBells::reasonText({Now, Now, MissedBells::Reason::NotRunning, 0}, 0);
    }) << "Belvane çalışmıyordu"
                                         << "Belvane was not running";
    QTest::addRow("missed: paused") << TextBuilder([] {
        return MissedBells::reasonText({Now, Now, MissedBells::Reason::Paused, 0}, 0);
    }) << "Zil çalma duraklatılmıştı"
                                    << "Ringing was paused";
    // The span is 300 s and the timer's delay 290 s. They differ so that a text telling the length
    // of the span instead of the delay fails.
    QTest::addRow("missed: asleep")
        << TextBuilder([] {
               return MissedBells::reasonText(
                   {Now, Now.addSecs(300), MissedBells::Reason::Asleep, 290}, 0);
           })
        << "Bilgisayar uykudaydı ya da saati ileri alındı (zamanlayıcı 290 sn gecikti)"
        << "The computer was asleep or its clock was set forward (the timer came 290 s late)";
    // Three numbers compete here: the span of 100 s, the timer's delay of 90 s and the bell at 70
    // s. The text must tell the span and 100 − 70 = 30 s, and leave the 90 out.
    QTest::addRow("missed: late")
        << TextBuilder([] {
               // Unwatched from 08:20:00 to 08:21:40 (100 s); the bell was at 08:21:10 (30 s).
               return MissedBells::reasonText(
                   {Now, Now.addSecs(100), MissedBells::Reason::Late, 90},
                   dateTimeValue(Now.addSecs(70)));
           })
        << "Zil denetimi 100 sn yapılamadı; bu zile vaktinden 30 sn sonra bakılabildi"
        << "The bells were not checked for 100 s; this bell was looked at 30 s after its time";

    // The history stores codes in plain capitals; the reader sees the worded result, in Turkish as
    // well as in English.
    QTest::addRow("history: rang") << TextBuilder([] { return ringResultText("CALDI"); }) << "Çaldı"
                                   << "Rang";
    QTest::addRow("history: missed")
        << TextBuilder([] { return ringResultText("KACIRILDI"); }) << "Kaçırıldı"
        << "Missed";

    QTest::addRow("history: fallback bell")
        << TextBuilder([] { return ringResultText("YEDEK"); }) << "Yedek zil çaldı"
        << "Fallback bell rang";
    // The builder adds the full stop after the reason, so the reason is passed without one.
    QTest::addRow("sound checked ahead")
        << TextBuilder([] {
               return BellService::soundProblemText(2, "/zil/teneffus.mp3",
                                                    "Dosya bozuk ya da eksik");
           })
        << "2. zilin dosyası çalınamıyor (/zil/teneffus.mp3): Dosya bozuk ya da eksik. Zil "
           "vaktinde Belvane'nin kendi zili çalacak; dosyayı ayarlardan düzeltiniz."
        << "The file of bell 2 cannot be played (/zil/teneffus.mp3): Dosya bozuk ya da eksik. "
           "Belvane's own bell will ring at its time; correct the file in the settings.";
    QTest::addRow("text not spoken ahead")
        << TextBuilder([] {
               return BellService::spokenProblemText(
                   "ANONS: Ders başı", "3. ders başlamıştır",
                   "Anons klasörü oluşturulamadı: /veri/anonslar");
           })
        << "ANONS: Ders başı: \"3. ders başlamıştır\" metni sese çevrilemedi (Anons klasörü "
           "oluşturulamadı: /veri/anonslar). Vakti gelince bu metin okunamayacak."
        << "ANONS: Ders başı: the text \"3. ders başlamıştır\" could not be turned into speech "
           "(Anons klasörü oluşturulamadı: /veri/anonslar). It will not be read at its time.";
    // The name cikis-melodisi.ogg is not among the arguments: fallbackText() supplies it, while
    // the user's own file appears only inside the reason.
    QTest::addRow("fallback bell rang")
        << TextBuilder([] {
               return BellService::fallbackText(3, "Zil dosyası bulunamadı: /zil/cikis.ogg");
           })
        << "3. zilin dosyası çalınamadı; yerine Belvane'nin kendi zili (cikis-melodisi.ogg) "
           "çaldı. Neden: Zil dosyası bulunamadı: /zil/cikis.ogg"
        << "The file of bell 3 could not be played; Belvane's own bell (cikis-melodisi.ogg) rang "
           "in its place. Reason: Zil dosyası bulunamadı: /zil/cikis.ogg";
    // 5 is SQLite's result code for a busy database. The database's own words follow in brackets,
    // and the driver's "Unable to fetch row" is left out.
    QTest::addRow("database busy")
        << TextBuilder([] {
               return SqlErrorText::of(QSqlError("Unable to fetch row", "database is locked",
                                                 QSqlError::StatementError, "5"));
           })
        << "veritabanı dosyasını şu anda başka bir program kullanıyor (database is locked)"
        << "another program is using the database file now (database is locked)";
    // 13 is SQLite's result code for a full disk. The driver's "Unable to commit" does not reach
    // the user.
    QTest::addRow("disk full") << TextBuilder([] {
        return SqlErrorText::of(
            QSqlError("Unable to commit", "", QSqlError::TransactionError, "13"));
    }) << "disk dolu"
                               << "the disk is full";

    // The reason goes on a line of its own after the explanation, and is not translated.
    QTest::addRow("cannot write")
        << TextBuilder([] { return BellService::cannotWriteText("disk dolu"); })
        << "Zil programının dosyasına (belvane.db) yazılamıyor: dosya salt okunur ya da disk "
           "dolu olabilir. Her zil kendi vaktinde bir kez çalmaya devam ediyor; son çalma "
           "zamanları ve zil geçmişi, dosya yazılabilir olunca kaydedilecek.\ndisk dolu"
        << "The bell program's file (belvane.db) cannot be written: the file may be read-only "
           "or the disk full. Each bell goes on ringing once at its time; the last ring times "
           "and the ring history will be stored once the file can be written.\ndisk dolu";

    // The length told is counted from the text entered, 4 for "RWQf", so the user can see that
    // part of the line is missing.
    QTest::addRow("school key cut short")
        << TextBuilder([] { return SchoolPublicKey::problem("RWQf"); })
        << "Açık anahtar geçersiz: 56 karakter olmalı, girilen 4 karakter. Satırın tamamını "
           "kopyalayınız."
        << "The public key is not valid: it must be 56 characters long, the one entered has 4. "
           "Copy the whole line.";

    // Days count from Monday as 1, which makes 2 Tuesday. Naming the struct selects the describe()
    // overload, here and in the holiday row.
    QTest::addRow("imported bell") << TextBuilder([] {
        return ScheduleDiff::describe(ScheduleDiff::Bell{2, "09:40", 3});
    }) << "Salı 09:40 – 3. zil"
                                   << "Tuesday 09:40 – bell 3";
    // The dates go in year first and come out day first. Nothing in this text is translated, so
    // both columns are equal.
    QTest::addRow("imported holiday") << TextBuilder([] {
        return ScheduleDiff::describe(
            ScheduleDiff::Holiday{"2026-04-20", "2026-04-24", "Ara tatil"});
    }) << "20.04.2026 – 24.04.2026 (Ara tatil)"
                                      << "20.04.2026 – 24.04.2026 (Ara tatil)";
    // The delay is in milliseconds and is rounded to the nearest second: 2600 gives 3, where
    // cutting off would give 2.
    QTest::addRow("bell after a ceremony")
        << TextBuilder([] { return BellService::afterCeremonyText(2600); })
        << "Tören nedeniyle 3 sn gecikmeli çaldı."
        << "Rang 3 s late because of a ceremony.";
    // With 41400 the nearest second is 41, where rounding up, as the minutes to the next bell do,
    // would give 42. This row and the one above pin the rule from both sides.
    QTest::addRow("event stopped by hand")
        << TextBuilder([] { return EventRunner::stoppedText(41400); })
        << "41 sn sonra elle durduruldu"
        << "stopped by hand after 41 s";
}

// Both languages are checked in one process, so each translation must replace the one before. A
// row leaves English installed, and the next has to install Turkish again before it builds
// anything.
void tst_BelvaneTexts::texts()
{
    QFETCH(TextBuilder, build);
    QFETCH(QString, turkish);
    QFETCH(QString, english);

    // Loaded as the program loads its translation for a Turkish and an English locale.
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("belvane"), QLocale(QLocale::Turkish)));
    // The builder runs after the installation and again after the next one, because a text takes
    // its language at the moment it is built.
    QCOMPARE(build(), turkish);
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("belvane"), QLocale(QLocale::English)));
    QCOMPARE(build(), english);
}

// The texts need an application object for the translation but no window, so this main function
// creates one without a GUI and the test runs without a display.
QTEST_GUILESS_MAIN(tst_BelvaneTexts)
#include "tst_BelvaneTexts.moc"
