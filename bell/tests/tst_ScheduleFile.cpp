/*
 * Feeds byte arrays and files to ScheduleFile and checks both what comes out and what is said when
 * a file is refused. The inputs start from one small valid JSON object, and the helpers change a
 * single key of it, so that each such row carries one fault. Table slots fill rows that the slot
 * of the same name without _data then runs one at a time, through read() and its result object.
 * The later slots go the other way, from a SchoolSchedule through write() or writeFile() and back,
 * and compare whole schedules. The slots share no state, so their order does not matter.
 */
#include "core/school/ScheduleFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using bell::ScheduleFile;
using bell::ScheduleFileError;
using bell::SchoolSchedule;

// QTest keeps table cells as QVariant values, so the enum must be known to the meta-type system
// before addColumn and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ScheduleFileError)

namespace {

// The rows lean on this content. The two entries in "saatler" make an added bell number 3, and the
// plan "Sınav Günü" is the one name a special day can refer to. There are no holidays, special
// days or half days, so a row that adds some starts counting at 1.
QJsonObject validRoot()
{
    return QJsonObject{
        {QStringLiteral("bicim"), QStringLiteral("belvane-cizelge")},
        {QStringLiteral("bicim_surumu"), 1},
        {QStringLiteral("revizyon"), 1765792800.0},
        {QStringLiteral("saatler"),
         QJsonArray{QJsonObject{{"gun", 1}, {"saat", "08:27:00"}, {"tip", 1}},
                    QJsonObject{{"gun", 1}, {"saat", "08:30:00"}, {"tip", 2}}}},
        {QStringLiteral("gun_planlari"),
         QJsonArray{
             QJsonObject{{"ad", "Sınav Günü"},
                         {"saatler", QJsonArray{QJsonObject{{"saat", "09:00:00"}, {"tip", 2}}}}}}}};
}

// The valid file with one key changed; QJsonValue::Undefined removes it.
QByteArray with(const QString &key, const QJsonValue &value)
{
    QJsonObject root = validRoot();
    // Undefined stands for removal here, which lets one helper serve both the "missing" rows and
    // the "wrong value" rows. JSON null is a different value and is stored as null.
    if (value.isUndefined())
        root.remove(key);
    else
        root.insert(key, value);
    return QJsonDocument(root).toJson();
}

QByteArray withBell(const QJsonObject &bell)
{
    // The bell goes after the two valid ones, so a fault in it must be reported as the 3rd entry.
    // That proves the reader counts from 1 and got past the good entries first.
    QJsonArray bells = validRoot().value(QStringLiteral("saatler")).toArray();
    bells.append(bell);
    return with(QStringLiteral("saatler"), bells);
}

QByteArray withHoliday(const QJsonValue &holiday)
{
    // The valid root has no "tatiller", so this is its sole entry and faults are reported for
    // entry 1.
    return with(QStringLiteral("tatiller"), QJsonArray{holiday});
}

QByteArray withSpecialDay(const QJsonObject &day)
{
    // For the day to pass, its "plan" must be "Sınav Günü", since that is the plan in the valid
    // root.
    return with(QStringLiteral("ozel_gunler"), QJsonArray{day});
}

} // namespace

class tst_ScheduleFile : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void jsonFaultTold_data();
    void jsonFaultTold();
    void accepted();
    void acceptedForms_data();
    void acceptedForms();
    void writtenFileReadsBack();
    void fileOnDisk();
};

// Every row names what the input does wrong; the message must name the entry or the line, so the
// school can find it in its file.
void tst_ScheduleFile::refused_data()
{
    // The columns must be declared before the first row, and each row must stream its values in
    // this order and with these exact types, or QTest stops on a type mismatch.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ScheduleFileError>("error");
    QTest::addColumn<QString>("named");

    // The expected fragments hold Turkish letters such as ı, so the literals are decoded as UTF-8
    // to match the QString message.
    const auto E = [](const char *text) { return QString::fromUtf8(text); };

    QTest::addRow("no bytes") << QByteArray() << ScheduleFileError::Malformed << E("1. satır");
    QTest::addRow("JSON broken on line 3")
        << QByteArray("{\n \"bicim\": \"belvane-cizelge\",\n \"bicim_surumu\" 1\n}")
        << ScheduleFileError::Malformed << E("3. satır");
    // This is well-formed JSON, so there is no faulty line to name; the message says instead that
    // an object is needed.
    QTest::addRow("array, not an object")
        << QByteArray("[1, 2]") << ScheduleFileError::Malformed << E("JSON nesnesi");
    // The school name alone is MaxSize characters long, so the JSON around it pushes the file over
    // the limit. The message must quote that limit, 1048576 bytes, which is 1024 times 1024.
    QTest::addRow("over 1 MiB") << with(QStringLiteral("okul"),
                                        QString(ScheduleFile::MaxSize, QLatin1Char('a')))
                                << ScheduleFileError::TooLarge << E("1048576");
    QTest::addRow("bicim missing") << with(QStringLiteral("bicim"), QJsonValue::Undefined)
                                   << ScheduleFileError::UnknownFormat << E("\"bicim\"");
    QTest::addRow("bicim of another program")
        << with(QStringLiteral("bicim"), QStringLiteral("zil-programi"))
        << ScheduleFileError::UnknownFormat << E("\"bicim\"");
    // A missing, fractional or textual version gives UnknownFormat, not InvalidEntry: without a
    // whole number here the file cannot be taken for a schedule at all.
    QTest::addRow("bicim_surumu missing")
        << with(QStringLiteral("bicim_surumu"), QJsonValue::Undefined)
        << ScheduleFileError::UnknownFormat << E("bicim_surumu");
    QTest::addRow("bicim_surumu a fraction")
        << with(QStringLiteral("bicim_surumu"), 1.5) << ScheduleFileError::UnknownFormat
        << E("bicim_surumu");
    QTest::addRow("bicim_surumu as text")
        << with(QStringLiteral("bicim_surumu"), QStringLiteral("1"))
        << ScheduleFileError::UnknownFormat << E("bicim_surumu");
    // A whole number above 2, the version that half days call for, gets its own error, so the user
    // learns that the file is newer and not that it is broken.
    QTest::addRow("newer format") << with(QStringLiteral("bicim_surumu"), 3)
                                  << ScheduleFileError::NewerFormat << E("sürüm 3");
    QTest::addRow("revizyon missing") << with(QStringLiteral("revizyon"), QJsonValue::Undefined)
                                      << ScheduleFileError::InvalidEntry << E("\"revizyon\"");
    // A revision must be a whole number of at least 1, so zero is refused along with the negative
    // value below.
    QTest::addRow("revizyon zero") << with(QStringLiteral("revizyon"), 0)
                                   << ScheduleFileError::InvalidEntry << E("\"revizyon\"");
    QTest::addRow("revizyon negative") << with(QStringLiteral("revizyon"), -5)
                                       << ScheduleFileError::InvalidEntry << E("\"revizyon\"");
    // Above 2^53 a double can no longer hold every whole number, so a revision there could change
    // silently. The value 2^53 itself is accepted, as acceptedForms shows.
    QTest::addRow("revizyon past 2^53") << with(QStringLiteral("revizyon"), 1e300)
                                        << ScheduleFileError::InvalidEntry << E("\"revizyon\"");
    QTest::addRow("revizyon as text") << with(QStringLiteral("revizyon"), QStringLiteral("7"))
                                      << ScheduleFileError::InvalidEntry << E("\"revizyon\"");
    QTest::addRow("okul a number")
        << with(QStringLiteral("okul"), 5) << ScheduleFileError::InvalidEntry << E("\"okul\"");
    QTest::addRow("saatler missing") << with(QStringLiteral("saatler"), QJsonValue::Undefined)
                                     << ScheduleFileError::InvalidEntry << E("\"saatler\"");
    // The bell list is required and must be an array; an empty object does not pass for an empty
    // list.
    QTest::addRow("saatler an object") << with(QStringLiteral("saatler"), QJsonObject())
                                       << ScheduleFileError::InvalidEntry << E("\"saatler\"");
    // The whole list is replaced here, not extended, so the faulty entry is number 1.
    QTest::addRow("bell not an object")
        << with(QStringLiteral("saatler"), QJsonArray{QStringLiteral("08:30:00")})
        << ScheduleFileError::InvalidEntry << E("\"saatler\" içindeki 1. kayıt");
    // Weekdays run from 1 to 7. This row and the next sit just outside each end, and this one
    // checks the entry number while the next checks the key name.
    QTest::addRow("gun 0") << withBell({{"gun", 0}, {"saat", "09:00:00"}, {"tip", 1}})
                           << ScheduleFileError::InvalidEntry << E("\"saatler\" içindeki 3. kayıt");
    QTest::addRow("gun 8") << withBell({{"gun", 8}, {"saat", "09:00:00"}, {"tip", 1}})
                           << ScheduleFileError::InvalidEntry << E("\"gun\"");
    QTest::addRow("gun as text") << withBell({{"gun", "1"}, {"saat", "09:00:00"}, {"tip", 1}})
                                 << ScheduleFileError::InvalidEntry << E("\"gun\"");
    QTest::addRow("gun missing") << withBell({{"saat", "09:00:00"}, {"tip", 1}})
                                 << ScheduleFileError::InvalidEntry << E("\"gun\"");
    // Times have one form, two digits each for hour, minute and second. This row wants the entry
    // and the key together in the message; the rows after it check the key alone.
    QTest::addRow("saat without leading zero")
        << withBell({{"gun", 2}, {"saat", "8:30:00"}, {"tip", 1}})
        << ScheduleFileError::InvalidEntry << E("3. kayıt: \"saat\"");
    QTest::addRow("saat without seconds") << withBell({{"gun", 2}, {"saat", "08:30"}, {"tip", 1}})
                                          << ScheduleFileError::InvalidEntry << E("\"saat\"");
    QTest::addRow("saat with milliseconds")
        << withBell({{"gun", 2}, {"saat", "08:30:00.500"}, {"tip", 1}})
        << ScheduleFileError::InvalidEntry << E("\"saat\"");
    // Midnight at the end of a day has no form of its own; the latest time that can be written is
    // 23:59:59.
    QTest::addRow("saat 24:00:00") << withBell({{"gun", 2}, {"saat", "24:00:00"}, {"tip", 1}})
                                   << ScheduleFileError::InvalidEntry << E("\"saat\"");
    QTest::addRow("saat 12:60:00") << withBell({{"gun", 2}, {"saat", "12:60:00"}, {"tip", 1}})
                                   << ScheduleFileError::InvalidEntry << E("\"saat\"");
    QTest::addRow("saat a number") << withBell({{"gun", 2}, {"saat", 830}, {"tip", 1}})
                                   << ScheduleFileError::InvalidEntry << E("\"saat\"");
    QTest::addRow("tip 0") << withBell({{"gun", 2}, {"saat", "09:00:00"}, {"tip", 0}})
                           << ScheduleFileError::InvalidEntry << E("\"tip\"");
    QTest::addRow("tip 4") << withBell({{"gun", 2}, {"saat", "09:00:00"}, {"tip", 4}})
                           << ScheduleFileError::InvalidEntry << E("\"tip\"");
    // Fractions are refused, not rounded: 1.5 must not turn into type 1 or 2.
    QTest::addRow("tip 1.5") << withBell({{"gun", 2}, {"saat", "09:00:00"}, {"tip", 1.5}})
                             << ScheduleFileError::InvalidEntry << E("\"tip\"");
    // The valid root already has day 1 at 08:30:00 with type 2. The new bell has type 3 and still
    // clashes, so day and time alone identify a bell. The later of the two entries is the one
    // named.
    QTest::addRow("same day and time twice")
        << withBell({{"gun", 1}, {"saat", "08:30:00"}, {"tip", 3}}) << ScheduleFileError::Duplicate
        << E("\"saatler\" içindeki 3. kayıt");
    // In memory the durations are a list, but in the file they are an object keyed by bell type,
    // so a plain list is refused.
    QTest::addRow("sureler a list") << with(QStringLiteral("sureler"), QJsonArray{5, 5, 10})
                                    << ScheduleFileError::InvalidEntry << E("\"sureler\"");
    QTest::addRow("sureler of type 4") << with(QStringLiteral("sureler"), QJsonObject{{"4", 5}})
                                       << ScheduleFileError::InvalidEntry << E("\"4\"");
    // Keys are matched as text against "1", "2" and "3". Reading them as numbers would let "01"
    // and "1" both set the same duration.
    QTest::addRow("sureler key 01") << with(QStringLiteral("sureler"), QJsonObject{{"01", 5}})
                                    << ScheduleFileError::InvalidEntry << E("\"01\"");
    QTest::addRow("duration negative") << with(QStringLiteral("sureler"), QJsonObject{{"2", -1}})
                                       << ScheduleFileError::InvalidEntry << E("2. zilin");
    // One second over the limit of 500. Zero at the other end is allowed, since
    // writtenFileReadsBack stores a 0 and gets it back.
    QTest::addRow("duration over 500 s") << with(QStringLiteral("sureler"), QJsonObject{{"3", 501}})
                                         << ScheduleFileError::InvalidEntry << E("3. zilin");
    QTest::addRow("duration as text") << with(QStringLiteral("sureler"), QJsonObject{{"1", "5"}})
                                      << ScheduleFileError::InvalidEntry << E("1. zilin");
    QTest::addRow("tatiller an object") << with(QStringLiteral("tatiller"), QJsonObject())
                                        << ScheduleFileError::InvalidEntry << E("\"tatiller\"");
    // The text has the right shape but names no real day. The end date is valid, which leaves the
    // start as the sole fault.
    QTest::addRow("holiday 30 February")
        << withHoliday(QJsonObject{{"baslangic", "2027-02-30"}, {"bitis", "2027-03-01"}})
        << ScheduleFileError::InvalidEntry << E("\"tatiller\" içindeki 1. kayıt: \"baslangic\"");
    QTest::addRow("holiday date in the user's form")
        << withHoliday(QJsonObject{{"baslangic", "01.01.2027"}, {"bitis", "2027-01-01"}})
        << ScheduleFileError::InvalidEntry << E("\"baslangic\"");
    QTest::addRow("holiday without end") << withHoliday(QJsonObject{{"baslangic", "2027-01-01"}})
                                         << ScheduleFileError::InvalidEntry << E("\"bitis\"");
    // The end is one day before the start. Equal dates are fine and mean a holiday of one day, as
    // in the accepted example.
    QTest::addRow("holiday ending before it starts")
        << withHoliday(QJsonObject{{"baslangic", "2027-01-05"}, {"bitis", "2027-01-04"}})
        << ScheduleFileError::InvalidEntry << E("önce olamaz");
    QTest::addRow("holiday note a number") << withHoliday(
        QJsonObject{{"baslangic", "2027-01-01"}, {"bitis", "2027-01-01"}, {"aciklama", 1}})
                                           << ScheduleFileError::InvalidEntry << E("\"aciklama\"");
    // The name holds two spaces, so it is not empty as written; it counts as missing because
    // blanks around a name are ignored.
    QTest::addRow("plan without name")
        << with(QStringLiteral("gun_planlari"),
                QJsonArray{QJsonObject{{"ad", "  "}, {"saatler", QJsonArray()}}})
        << ScheduleFileError::InvalidEntry << E("\"gun_planlari\" içindeki 1. kayıt: \"ad\"");
    // The second name differs just by a trailing space. Special days find their plan by name, so
    // names that look alike must not both exist.
    QTest::addRow("two plans of one name")
        << with(QStringLiteral("gun_planlari"),
                QJsonArray{QJsonObject{{"ad", "Kısa Gün"}, {"saatler", QJsonArray()}},
                           QJsonObject{{"ad", "Kısa Gün "}, {"saatler", QJsonArray()}}})
        << ScheduleFileError::Duplicate << E("\"gun_planlari\" içindeki 2. kayıt");
    QTest::addRow("plan without bells")
        << with(QStringLiteral("gun_planlari"), QJsonArray{QJsonObject{{"ad", "Kısa Gün"}}})
        << ScheduleFileError::InvalidEntry << E("\"saatler\" bir dizi");
    // The fault is two lists deep, and the message must give both positions: which plan, then
    // which bell in it.
    QTest::addRow("plan bell of type 4")
        << with(QStringLiteral("gun_planlari"),
                QJsonArray{QJsonObject{
                    {"ad", "Kısa Gün"},
                    {"saatler", QJsonArray{QJsonObject{{"saat", "09:00:00"}, {"tip", 4}}}}}})
        << ScheduleFileError::InvalidEntry
        << E("\"gun_planlari\" içindeki 1. kayıt, \"saatler\" içindeki 1. kayıt");
    // Plan bells carry no weekday, so the time alone must be unique within a plan. The types
    // differ here, 1 and 2, and that does not help.
    QTest::addRow("plan bell twice at one time")
        << with(QStringLiteral("gun_planlari"),
                QJsonArray{QJsonObject{
                    {"ad", "Kısa Gün"},
                    {"saatler", QJsonArray{QJsonObject{{"saat", "09:00:00"}, {"tip", 1}},
                                           QJsonObject{{"saat", "09:00:00"}, {"tip", 2}}}}}})
        << ScheduleFileError::Duplicate << E("\"saatler\" içindeki 2. kayıt");
    // The entry is well formed but its plan is not in the file, which has an error value of its
    // own, apart from InvalidEntry.
    QTest::addRow("special day naming no plan")
        << withSpecialDay({{"baslangic", "2027-01-11"}, {"bitis", "2027-01-15"}, {"plan", "Yok"}})
        << ScheduleFileError::UnknownPlan << E("\"ozel_gunler\" içindeki 1. kayıt");
    QTest::addRow("special day without plan")
        << withSpecialDay({{"baslangic", "2027-01-11"}, {"bitis", "2027-01-15"}})
        << ScheduleFileError::InvalidEntry << E("\"plan\"");
    // Both ends of a range count as part of it. The first runs from 11 to 15 January and the
    // second is 15 January alone, so they share one day, and a date can follow just one plan.
    QTest::addRow("special days sharing a date")
        << with(QStringLiteral("ozel_gunler"), QJsonArray{QJsonObject{{"baslangic", "2027-01-11"},
                                                                      {"bitis", "2027-01-15"},
                                                                      {"plan", "Sınav Günü"}},
                                                          QJsonObject{{"baslangic", "2027-01-15"},
                                                                      {"bitis", "2027-01-15"},
                                                                      {"plan", "Sınav Günü"}}})
        << ScheduleFileError::Duplicate << E("\"ozel_gunler\" içindeki 2. kayıt");
    QTest::addRow("special day with a bad date")
        << withSpecialDay(
               {{"baslangic", "2027-13-01"}, {"bitis", "2027-01-15"}, {"plan", "Sınav Günü"}})
        << ScheduleFileError::InvalidEntry << E("\"ozel_gunler\" içindeki 1. kayıt");
    QTest::addRow("half day without its hour")
        << with(QStringLiteral("yarim_gunler"), QJsonArray{QJsonObject{{"tarih", "2027-10-28"}}})
        << ScheduleFileError::InvalidEntry << E("\"yarim_gunler\" içindeki 1. kayıt: \"saat\"");
    // The hours differ, 13:00 and 12:00, but a date can end early just once. This clash is
    // reported as InvalidEntry, unlike bells or plans, which give Duplicate. The root says version
    // 1, and its half days are checked all the same.
    QTest::addRow("two half days on one date")
        << with(QStringLiteral("yarim_gunler"),
                QJsonArray{QJsonObject{{"tarih", "2027-10-28"}, {"saat", "13:00:00"}},
                           QJsonObject{{"tarih", "2027-10-28"}, {"saat", "12:00:00"}}})
        << ScheduleFileError::InvalidEntry << E("\"yarim_gunler\" içindeki 2. kayıt");
}

// Each row from refused_data passes through here. The error value is compared exactly, while the
// message just has to contain the named fragment, so its wording can change around it.
void tst_ScheduleFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ScheduleFileError, error);
    QFETCH(QString, named);

    const bell::ScheduleFileResult result = ScheduleFile::read(bytes);
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), error);
    QVERIFY2(result.errorString().contains(named), qPrintable(result.errorString()));
    // A refused file must leave nothing behind. Several rows have two good bells ahead of the bad
    // one, and even those must not show up in the schedule.
    QCOMPARE(result.schedule(), SchoolSchedule());
}

// The JSON reader's own texts are English or terse ("yasadışı değer" for an empty file): each
// fault is told in the program's words, with its line.
void tst_ScheduleFile::jsonFaultTold_data()
{
    // There is no error column, because these rows all expect Malformed. The messages are full
    // texts, so any change of wording must be made here too.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");

    const QString empty = QStringLiteral(
        "Çizelge dosyası kullanılamaz: dosya boş; 1. satırda bir JSON nesnesi bekleniyordu.");
    QTest::addRow("no bytes") << QByteArray() << empty;
    QTest::addRow("blank lines and a byte order mark")
        << QByteArray("\xEF\xBB\xBF\n  \r\n\t\n") << empty;
    QTest::addRow("a word without quotes")
        << QByteArray("{\"bicim\": belvane}")
        << QStringLiteral(
               "Çizelge dosyası kullanılamaz: 1. satırda JSON hatası (burada geçerli bir "
               "değer bekleniyordu; metin tırnak içinde yazılır).");
    QTest::addRow("an object left open")
        << QByteArray("{\n\"bicim\": \"belvane-cizelge\",\n\"revizyon\": 1\n")
        << QStringLiteral("Çizelge dosyası kullanılamaz: 4. satırda JSON hatası (bir { ile "
                          "açılan nesne } ile kapatılmamış).");
    // An exponent without digits is no number, and it gets the same message as the bare word
    // above.
    QTest::addRow("a number cut short")
        << QByteArray("{\"revizyon\": 12e}")
        << QStringLiteral(
               "Çizelge dosyası kullanılamaz: 1. satırda JSON hatası (burada geçerli bir "
               "değer bekleniyordu; metin tırnak içinde yazılır).");
    // With no closing quote the } belongs to the text, so the message must speak of the quote and
    // not of the brace.
    QTest::addRow("a text left open")
        << QByteArray("{\"okul\": \"Atatürk}")
        << QStringLiteral("Çizelge dosyası kullanılamaz: 1. satırda JSON hatası (bir metnin "
                          "kapanış tırnağı eksik).");
    // The first object is complete; the line named is the one where the extra text starts.
    QTest::addRow("more after the object")
        << QByteArray("{}\n{}")
        << QStringLiteral("Çizelge dosyası kullanılamaz: 2. satırda JSON hatası (nesnenin "
                          "kapanışından sonra fazladan yazı var).");
}

void tst_ScheduleFile::jsonFaultTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    const bell::ScheduleFileResult result = ScheduleFile::read(bytes);
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), ScheduleFileError::Malformed);
    QCOMPARE(result.errorString(), told);
}

void tst_ScheduleFile::accepted()
{
    // The example of the format's own description, as other tools write it.
    const QByteArray bytes = R"({
  "bicim": "belvane-cizelge",
  "bicim_surumu": 1,
  "revizyon": 1765792800,
  "okul": "Atatürk Ortaokulu",
  "sureler": {"1": 5, "2": 5, "3": 10},
  "saatler": [{"gun": 1, "saat": "08:27:00", "tip": 1}, {"gun": 1, "saat": "08:30:00", "tip": 2}],
  "tatiller": [{"baslangic": "2027-01-01", "bitis": "2027-01-01", "aciklama": "Yılbaşı"}],
  "gun_planlari": [{"ad": "Sınav Günü", "saatler": [{"saat": "09:00:00", "tip": 2}]}],
  "ozel_gunler": [{"baslangic": "2027-01-11", "bitis": "2027-01-15", "plan": "Sınav Günü",
                   "aciklama": "Dönem sonu sınavları"}]
})";
    const bell::ScheduleFileResult result = ScheduleFile::read(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString()));

    // The whole schedule is compared, so fields left at their defaults here, such as halfDays and
    // events, must be empty in the result too.
    SchoolSchedule expected;
    expected.revision = 1765792800;
    expected.school = QStringLiteral("Atatürk Ortaokulu");
    // The key is the bell type and the position is that type minus one: "3": 10 becomes the third
    // element.
    expected.durations = {5, 5, 10};
    expected.bells = {{1, QTime(8, 27), 1}, {1, QTime(8, 30), 2}};
    expected.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")}};
    expected.dayPlans = {{QStringLiteral("Sınav Günü"), {{QTime(9, 0), 2}}}};
    expected.specialDays = {{QDate(2027, 1, 11), QDate(2027, 1, 15), QStringLiteral("Sınav Günü"),
                             QStringLiteral("Dönem sonu sınavları")}};
    QCOMPARE(result.schedule(), expected);
}

// Forms another tool may write that are still the format.
void tst_ScheduleFile::acceptedForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("bells");

    QTest::addRow("unknown keys of a later version")
        << with(QStringLiteral("yeni_alan"), QJsonObject{{"x", 1}}) << 2;
    // An empty key with Undefined removes nothing, so with() returns the valid file unchanged and
    // the mark in front is the sole difference.
    QTest::addRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF") + with({}, QJsonValue::Undefined) << 2;
    // For an optional list null means the same as leaving it out, whereas a wrong type such as an
    // object is refused.
    QTest::addRow("optional lists null") << with(QStringLiteral("tatiller"), QJsonValue::Null) << 2;
    QTest::addRow("empty week") << with(QStringLiteral("saatler"), QJsonArray()) << 0;
    QTest::addRow("revision 2^53") << with(QStringLiteral("revizyon"), 9007199254740992.0) << 2;
    // JSON has one number type, so 1.0 and 7.0 are whole numbers. The bell also sits at the upper
    // limits: day 7, 23:59:59 and type 3. The root has none of the optional keys.
    QTest::addRow("integer written as 1.0")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1.0,"revizyon":3,)"
                      R"("saatler":[{"gun":7.0,"saat":"23:59:59","tip":3}]})")
        << 1;
}

// The bell count is enough to show that the list was really read: 2 for the unchanged root, 0 for
// the empty week.
void tst_ScheduleFile::acceptedForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, bells);
    const bell::ScheduleFileResult result = ScheduleFile::read(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString()));
    QCOMPARE(result.schedule().bells.size(), bells);
}

void tst_ScheduleFile::writtenFileReadsBack()
{
    SchoolSchedule schedule;
    schedule.revision = 1765792801;
    schedule.school = QStringLiteral("Şehit Öğretmen İlkokulu");
    // An unset duration and a duration of 0 are different things, and the file must keep them
    // apart.
    schedule.durations = {7, std::nullopt, 0};
    // The bells are out of weekday order on purpose of the comparison below: days 5, 1 and 7 must
    // come back as an equal schedule.
    schedule.bells = {{5, QTime(16, 0), 3}, {1, QTime(8, 27), 1}, {7, QTime(23, 59, 59), 2}};
    schedule.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QString()},
                         {QDate(2027, 1, 18), QDate(2027, 1, 29), QStringLiteral("Yarıyıl")}};
    schedule.dayPlans = {{QStringLiteral("Kısa Gün"), {{QTime(9, 0), 2}, {QTime(9, 30), 3}}}};
    // The plan must be one from dayPlans above, or reading back would fail with UnknownPlan.
    schedule.specialDays = {{QDate(2027, 2, 1), QDate(2027, 2, 1), QStringLiteral("Kısa Gün"), {}}};
    // Holidays, plans and special days all fit in version 1. The comma in the searched text keeps
    // a number such as 10 from matching.
    QVERIFY(ScheduleFile::write(schedule).contains("\"bicim_surumu\": 1,"));
    // Half days make it a version 2 file.
    schedule.halfDays = {{0, QDate(2027, 10, 28), QTime(13, 0), QStringLiteral("Arife")}};

    const QByteArray bytes = ScheduleFile::write(schedule);
    QVERIFY(bytes.contains("\"bicim_surumu\": 2,"));
    const bell::ScheduleFileResult result = ScheduleFile::read(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString()));
    QCOMPARE(result.schedule(), schedule);
    // Plain UTF-8, readable by people and scripts.
    QVERIFY(bytes.contains("\"okul\": \"Şehit Öğretmen İlkokulu\""));
    QVERIFY(bytes.contains("\"saat\": \"23:59:59\""));
}

void tst_ScheduleFile::fileOnDisk()
{
    // The folder and its files are deleted when this object goes out of scope, so it must live
    // until the last check.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("okul.json"));
    SchoolSchedule schedule;
    schedule.revision = 1;
    schedule.bells = {{1, QTime(8, 30), 2}};
    QString error;
    QVERIFY2(ScheduleFile::writeFile(path, schedule, &error), qPrintable(error));
    const bell::ScheduleFileResult read = ScheduleFile::readFile(path);
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QCOMPARE(read.schedule(), schedule);

    // A file that cannot be opened is Unreadable, not Malformed, and the message names it because
    // there is no line to point at.
    const bell::ScheduleFileResult missing =
        ScheduleFile::readFile(dir.filePath(QStringLiteral("yok.json")));
    QCOMPARE(missing.error(), ScheduleFileError::Unreadable);
    QVERIFY(missing.errorString().contains(QStringLiteral("yok.json")));

    // A file in a folder that does not exist is not written, and says where.
    QVERIFY(
        !ScheduleFile::writeFile(dir.filePath(QStringLiteral("yok/okul.json")), schedule, &error));
    QVERIFY(error.contains(QStringLiteral("yok/okul.json")));
}

// The slots need no window system, so this main creates just a QCoreApplication. The moc include
// below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_ScheduleFile)
#include "tst_ScheduleFile.moc"
