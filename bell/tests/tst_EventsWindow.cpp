// The Etkinlikler window and the commands that start ceremonies and drills by hand, over a real
// belvane.db with the ready events, a sound desk whose output the test pulls, and a stand-in for
// the session's event runner.
#include "core/events/EventPlayback.h"
#include "core/events/EventStore.h"
#include "core/events/ReadyEvents.h"
#include "player/SoundDesk.h"
#include "support/bell/RecordingOutput.h"
#include "support/bell/TestDatabase.h"
#include "support/widgets/ModalBoxDriver.h"
#include "widgets/FileNameEdit.h"
#include "windows/DrillConfirmDialog.h"
#include "windows/EventCommands.h"
#include "windows/EventsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>
#include <memory>

using bell::Event;
using bell::EventCommands;
using bell::EventsWindow;
using testsupport::FullTestDatabase;
using testsupport::ModalBoxDriver;

namespace {

// The session's event runner as the windows see it: what was asked of it, and what it says
// plays.
class FakePlayback : public bell::EventPlayback
{
public:
    // Every ref is recorded, a refused one too, so a test can tell that the runner was asked. The
    // answer rests on refusal alone: while it is empty the start counts as accepted and why is
    // left empty. A start does not change playing; a test that wants the event to play calls
    // setPlaying itself.
    bool startNow(qint64 eventRef, QString &why) override
    {
        started << eventRef;
        why = refusal;
        return refusal.isEmpty();
    }
    void stopEvent() override { ++stops; }
    std::optional<Event> playingEvent() const override { return playing; }
    std::optional<bell::DueEvent> nextEvent(const QDateTime &) override { return std::nullopt; }

    // Stores the event before emitting, because a slot that answers playingChanged by calling
    // playingEvent must already get the new value. std::nullopt means that nothing plays.
    void setPlaying(std::optional<Event> event)
    {
        playing = std::move(event);
        emit playingChanged();
    }

    QList<qint64> started;
    int stops = 0;
    QString refusal;
    std::optional<Event> playing;
};

// The order of the members matters. The log is built before the desk, whose output writes into it,
// and main before commands, which gets its address. As commands is declared after the database,
// desk, main and playback, it is destroyed while they still exist.
struct Fixture
{
    Fixture()
        : log(std::make_shared<testsupport::OutputLog>())
        , desk(std::make_unique<testsupport::RecordingOutput>(log))
        , commands(&main)
    {
    }

    // Has to succeed before a helper that uses window is called, since window is null until then.
    // The window is looked up under main, so the tests reach it the way the commands made it, not
    // through a constructor of their own.
    bool open()
    {
        if (!db.open())
            return false;
        commands.attach(db.db.database(), &playback, &desk, db.dir.path());
        commands.showWindow();
        window = main.findChild<EventsWindow *>();
        return window != nullptr;
    }

    // Finds a control by object name and type together; a right name with a wrong T gives null
    // too, and the warning puts the name in the test log.
    template<typename T>
    T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    QTableWidget *events() const { return control<QTableWidget>("TableEtkinlikler"); }
    QTableWidget *steps() const { return control<QTableWidget>("TableAdimlar"); }

    // Compares the whole text of the name column and gives the first match, or -1 when no row has
    // that name.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < events()->rowCount(); ++row) {
            if (events()->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }
    void select(const QString &name) const { events()->setCurrentCell(rowOf(name), 0); }
    // The list's row of the event: name | kind | state | times.
    QString listed(const QString &name) const
    {
        const int row = rowOf(name);
        QStringList cells;
        // The test of row comes first in the condition, so an event that is not listed gives an
        // empty string and no item is read from row -1.
        for (int column = 0; row >= 0 && column < events()->columnCount(); ++column)
            cells << events()->item(row, column)->text();
        return cells.join(" | ");
    }
    QStringList shownSteps() const
    {
        QStringList rows;
        // Reads the three text columns. The fourth, column 3, holds a tool button as a cell
        // widget, which the tests reach with cellWidget(row, 3).
        for (int row = 0; row < steps()->rowCount(); ++row)
            rows << QStringLiteral("%1 | %2 | %3")
                        .arg(steps()->item(row, 0)->text(), steps()->item(row, 1)->text(),
                             steps()->item(row, 2)->text());
        return rows;
    }
    // Loads through a store of its own, so the result is what the database holds and not what the
    // window has in its editor. A failed load and an unknown name both give std::nullopt.
    std::optional<Event> stored(const QString &name)
    {
        bell::EventStore store(db.db.database());
        QList<Event> all;
        if (!store.load(all))
            return std::nullopt;
        const auto found = std::find_if(all.cbegin(), all.cend(),
                                        [&](const Event &event) { return event.name == name; });
        return found == all.cend() ? std::nullopt : std::optional<Event>(*found);
    }
    // A fresh database gives 3, the ready events, which is the count the tests build on.
    int storedCount() { return db.scalar("SELECT count(*) FROM OLAYLAR").toInt(); }
    // Clears the field with a key press and inserts at the cursor, as a user would, because
    // setText does not emit QLineEdit's textEdited. An empty name leaves the field cleared.
    void typeName(const QString &name) const
    {
        auto *edit = control<QLineEdit>("EditAd");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->insert(name);
    }
    // "Zaman Ekle" adds the time the editor shows; the editor then edits the new time.
    void addTime() const { button("ButtonZamanEkle")->click(); }
    // The kind is the index in the combo box. The tests below show index 1 as an offset from the
    // first bell and index 5 as a date that comes back every year.
    void setTimeKind(int kind) const
    {
        control<QComboBox>("ComboZamanTuru")->setCurrentIndex(kind);
    }

    FullTestDatabase db;
    std::shared_ptr<testsupport::OutputLog> log;
    bell::SoundDesk desk;
    QWidget main;
    FakePlayback playback;
    EventCommands commands;
    EventsWindow *window = nullptr;
};

// Only the path is stored, shown and compared. No test here plays it, so no such file has to
// exist.
const QString Marsh = QStringLiteral("/okul/istiklal-marsi.ogg");

} // namespace

// Each test sets up a database of its own, so none depends on what another has saved or on the
// order they run in. Qt Test calls a function ending in _data first and then runs its test once
// for each row.
class tst_EventsWindow : public QObject
{
    Q_OBJECT

private slots:
    void editedStepsAndTimesAreStored();
    void refusalsAreShownAndNothingIsStored_data();
    void refusalsAreShownAndNothingIsStored();
    void readyEventTurnsOnAtItsSuggestedTimes();
    void windowSaysWhichStepNeedsAFile();
    void stepIsTriedThroughTheDesk();
    void ceremonyStartsAndStopsByHand();
    void drillNeedsTheTypedWord_data();
    void drillNeedsTheTypedWord();
    void commandsFollowThePlayback();
};

// Builds one event through the controls alone, saves it, and compares the stored event with one
// put together by hand. A second save then shows that an existing event is updated and not added
// again.
void tst_EventsWindow::editedStepsAndTimesAreStored()
{
    Fixture f;
    QVERIFY(f.open());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Etkinlikler"));
    QSignalSpy changed(f.window, &EventsWindow::eventsChanged);

    f.button("ButtonYeni")->click();
    f.typeName("Bayram Töreni");
    // The new event's one step, a signal, becomes a 30-second siren.
    f.control<QComboBox>("ComboSinyal")->setCurrentIndex(0);
    // The controls edit the selected step, and a step just added is the selected one. That is why
    // the order of clicks and values here decides which step gets them.
    f.control<QSpinBox>("SpinSure")->setValue(30);
    // Then the anthem, whole, moved before the siren.
    f.button("ButtonAdimEkle")->click();
    f.control<bell::FileNameEdit>("EditDosya")->setFileName(Marsh);
    // A length of 0 on a file step means that the file plays to its end, which the list shows as
    // "sonuna kadar".
    f.control<QSpinBox>("SpinSure")->setValue(0);
    f.button("ButtonYukari")->click();
    QCOMPARE(f.shownSteps(), (QStringList{"1. Dosya | istiklal-marsi.ogg | sonuna kadar",
                                          "2. Sinyal | Siren | 30 sn"}));

    f.addTime();
    // The index equals the stored weekday: 1 is Monday here and 5 is Friday below.
    f.control<QComboBox>("ComboGun")->setCurrentIndex(1);
    f.control<QTimeEdit>("TimeSaat")->setTime(QTime(8, 20));
    f.addTime();
    f.setTimeKind(1);
    f.control<QComboBox>("ComboGun")->setCurrentIndex(5);
    // The editor takes an offset as a length and a direction. Ten minutes with direction 0, before
    // the bell, is stored as -(10 * 60) = -600 seconds.
    f.control<QTimeEdit>("TimeKayma")->setTime(QTime(0, 10));
    f.control<QComboBox>("ComboYon")->setCurrentIndex(0);
    f.addTime();
    f.setTimeKind(5);
    // The year is dropped for this kind of time: 10 November 2027 is stored as "--11-10" and
    // listed as "Her yıl 10 Kasım".
    f.control<QDateEdit>("DateTarih")->setDate(QDate(2027, 11, 10));
    f.control<QTimeEdit>("TimeSaat")->setTime(QTime(9, 5));
    QVERIFY(f.window->hasUnsavedChanges());
    f.button("ButtonKaydet")->click();
    QVERIFY(!f.window->hasUnsavedChanges());
    // All the edits above count as one change, because the signal comes with the save and not with
    // each edit.
    QCOMPARE(changed.size(), 1);

    bell::EventStep anthem;
    anthem.file = Marsh;
    bell::EventStep siren;
    siren.type = bell::EventStep::Type::Tone;
    siren.tone = "siren";
    siren.seconds = 30;
    bell::EventTime monday;
    monday.weekday = 1;
    monday.time = QTime(8, 20);
    bell::EventTime beforeFriday;
    beforeFriday.weekday = 5;
    beforeFriday.relativeTo = bell::EventTime::RelativeToFirst;
    beforeFriday.offsetSeconds = -600;
    bell::EventTime tenthOfNovember;
    tenthOfNovember.date = "--11-10";
    tenthOfNovember.time = QTime(9, 5);
    const Event expected{0,
                         "Bayram Töreni",
                         Event::KindCeremony,
                         {anthem, siren},
                         {monday, beforeFriday, tenthOfNovember}};
    const auto stored = f.stored("Bayram Töreni");
    QVERIFY(stored);
    QCOMPARE(*stored, expected);
    QCOMPARE(f.listed("Bayram Töreni"),
             QStringLiteral("Bayram Töreni | Tören | Açık | Pazartesi 08:20; Cuma ilk zilden 10 "
                            "dk önce; Her yıl 10 Kasım 09:05"));

    // A second change keeps the row: one more step, the times as they were.
    f.button("ButtonAdimEkle")->click();
    f.control<QComboBox>("ComboAdimTuru")->setCurrentIndex(2);
    // A file step turned into a silence lasts a moment, never "to its end".
    QCOMPARE(f.shownSteps().last(), QStringLiteral("3. Sessizlik |  | 10 sn"));
    f.control<QSpinBox>("SpinSure")->setValue(45);
    f.button("ButtonKaydet")->click();
    // Three ready events and the new one make 4. A second save that inserted a row would give 5.
    QCOMPARE(f.storedCount(), 4);
    QCOMPARE(f.stored("Bayram Töreni")->steps.size(), 3);
    QCOMPARE(f.stored("Bayram Töreni")->times, expected.times);
}

// The fault column is a small command that the test carries out on a new event: "name:" followed
// by the name to type, or a word for one of the other edits. The message has to match the whole
// text of the box.
void tst_EventsWindow::refusalsAreShownAndNothingIsStored_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addRow("no name") << "name:"
                             << "Etkinliğin bir adı olmalı.";
    QTest::addRow("a name another event has")
        << "name:Deprem Tatbikatı"
        << "\"Deprem Tatbikatı\" adında başka bir etkinlik var.";
    QTest::addRow("no step") << "no step"
                             << "Bayram Töreni etkinliği kaydedilmedi: Etkinliğin en az bir "
                                "adımı olmalı.";
    // The limit is 20 * 60 = 1200 seconds for the sum of the steps. The test gives the first step
    // 1200 and adds a silence of 10, so the total is 1210 although neither step is too long by
    // itself.
    QTest::addRow("over twenty minutes")
        << "too long"
        << "Bayram Töreni etkinliği kaydedilmedi: Bir etkinlik en çok 20 dakika sürebilir; "
           "adımların süreleri toplam 1210 saniye.";
    // The test sets 13 hours, 13 * 3600 = 46800 seconds, which is over the 43200 seconds of twelve
    // hours.
    QTest::addRow("more than half a day from its bell")
        << "far from the bell"
        << "Bayram Töreni etkinliği kaydedilmedi: 1. zaman: Kayma en çok 43200 saniye olabilir.";
}

void tst_EventsWindow::refusalsAreShownAndNothingIsStored()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.open());
    f.button("ButtonYeni")->click();
    f.typeName("Bayram Töreni");
    if (fault.startsWith("name:")) {
        // Cuts off the five characters of "name:". For the row "no name" nothing is left, so the
        // valid name typed before is replaced by an empty one.
        f.typeName(fault.mid(5));
    } else if (fault == "no step") {
        // A new event starts with one step, so a single deletion leaves it with none.
        f.button("ButtonAdimSil")->click();
    } else if (fault == "too long") {
        f.control<QSpinBox>("SpinSure")->setValue(1200);
        f.button("ButtonAdimEkle")->click();
        f.control<QComboBox>("ComboAdimTuru")->setCurrentIndex(2);
        f.control<QSpinBox>("SpinSure")->setValue(10);
    } else {
        f.addTime();
        f.setTimeKind(2);
        f.control<QTimeEdit>("TimeKayma")->setTime(QTime(13, 0));
    }
    // Has to exist before the click, because a message box runs its own event loop and click()
    // does not return until the box is closed.
    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    f.button("ButtonKaydet")->click();
    QCOMPARE(boxes.texts(), QStringList{message});
    // The three ready events, unchanged; the edit stays open to be put right.
    QCOMPARE(f.storedCount(), 3);
    QVERIFY(f.window->hasUnsavedChanges());
    QVERIFY(f.button("ButtonKaydet")->isEnabled());
}

void tst_EventsWindow::readyEventTurnsOnAtItsSuggestedTimes()
{
    Fixture f;
    QVERIFY(f.open());
    QSignalSpy changed(f.window, &EventsWindow::eventsChanged);
    // An event without times counts as off, and the list then shows the times suggested for it.
    // The missing file is reported separately and does not keep the event from being turned on.
    QCOMPARE(f.listed("Bayrak Töreni"),
             QStringLiteral("Bayrak Töreni | Tören | Kapalı, dosya eksik | Kapalı; önerilen: "
                            "Pazartesi ilk zilden 10 dk önce; Cuma son zilden 1 dk sonra"));
    f.select("Bayrak Töreni");
    QVERIFY(!f.button("ButtonKapat")->isEnabled());
    QVERIFY(f.button("ButtonAc")->isEnabled());
    f.button("ButtonAc")->click();

    // Turning on writes the suggested times to the database at once, without a click on
    // "ButtonKaydet".
    QCOMPARE(f.stored("Bayrak Töreni")->times, bell::ReadyEvents::suggestedTimes("Bayrak Töreni"));
    QCOMPARE(f.listed("Bayrak Töreni"),
             QStringLiteral("Bayrak Töreni | Tören | Açık, dosya eksik | Pazartesi ilk zilden 10 "
                            "dk önce; Cuma son zilden 1 dk sonra"));
    QCOMPARE(f.control<QListWidget>("ListZamanlar")->count(), 2);
    QVERIFY(!f.button("ButtonAc")->isEnabled());
    QCOMPARE(changed.size(), 1);

    // Turned off after the question: its times go.
    ModalBoxDriver boxes({ModalBoxDriver::click("Evet")});
    f.button("ButtonKapat")->click();
    QCOMPARE(boxes.texts(), QStringList{"Bayrak Töreni etkinliği kapatılsın mı? Zamanları "
                                        "silinir; bir daha kendiliğinden çalmaz."});
    // On and off follow from the times: once they are deleted, isOn() is false.
    QVERIFY(!f.stored("Bayrak Töreni")->isOn());
    QCOMPARE(changed.size(), 2);

    // An event of the school's own has no suggested times to turn on at.
    f.button("ButtonYeni")->click();
    f.typeName("Veli Toplantısı");
    // The default step and a name are enough to save. An event may be stored without times and is
    // then simply off.
    f.button("ButtonKaydet")->click();
    QVERIFY(!f.button("ButtonAc")->isEnabled());
    QCOMPARE(f.button("ButtonAc")->toolTip(),
             QStringLiteral("Bu etkinliğin önerilen zamanı yok: zamanını aşağıda ekleyip "
                            "kaydediniz."));
}

// The same sentence has to appear in the label and in the box shown when the step is tried. It
// goes away as soon as a file is chosen, before the save, and stays away after it.
void tst_EventsWindow::windowSaysWhichStepNeedsAFile()
{
    Fixture f;
    QVERIFY(f.open());
    f.select("10 Kasım Saygı Duruşu");
    auto *missing = f.control<QLabel>("LabelEksikDosya");
    QCOMPARE(missing->text(),
             QStringLiteral("2. adımın ses dosyası seçilmedi: okulun kendi kaydını (örneğin "
                            "İstiklal Marşı) seçiniz. Seçilene kadar bu etkinlik çalmaz."));
    QCOMPARE(f.shownSteps(), (QStringList{"1. Sinyal | Siren | 120 sn",
                                          "2. Dosya | (dosya seçilmedi) | sonuna kadar"}));
    // Tried before it has one, the step says the same.
    {
        ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
        // Row 1 is the second step, the one without a file; column 3 holds its button for trying
        // it.
        qobject_cast<QToolButton *>(f.steps()->cellWidget(1, 3))->click();
        QCOMPARE(boxes.texts(), QStringList{missing->text()});
        QCOMPARE(f.log->starts, 0);
    }

    // The file field belongs to the selected step, so step 2 has to be selected before the name is
    // set, or another step would get the file.
    f.steps()->setCurrentCell(1, 0);
    f.control<bell::FileNameEdit>("EditDosya")->setFileName(Marsh);
    // The label follows the edited event and not the stored one: nothing has been saved yet.
    QVERIFY(missing->text().isEmpty());
    f.button("ButtonKaydet")->click();
    QCOMPARE(f.stored("10 Kasım Saygı Duruşu")->steps.at(1).file, Marsh);
    QCOMPARE(f.listed("10 Kasım Saygı Duruşu"),
             QStringLiteral("10 Kasım Saygı Duruşu | Tören | Kapalı | Kapalı; önerilen: Her yıl "
                            "10 Kasım 09:05"));
    QVERIFY(missing->text().isEmpty());
}

void tst_EventsWindow::stepIsTriedThroughTheDesk()
{
    Fixture f;
    QVERIFY(f.open());
    QSignalSpy reports(&f.desk, &bell::SoundDesk::finished);
    f.select("Deprem Tatbikatı");
    auto *stopTrying = f.button("ButtonDenemeDurdur");
    QVERIFY(!stopTrying->isEnabled());
    qobject_cast<QToolButton *>(f.steps()->cellWidget(0, 3))->click();
    QCOMPARE(f.log->starts, 1);
    // The output plays nothing by itself. The test has to pull samples from the desk before there
    // is something to look at in the log.
    f.log->pull(200);
    // Silence would be samples of 0 only, so one other value shows that the siren really reached
    // the output.
    QVERIFY(std::any_of(f.log->left.cbegin(), f.log->left.cend(),
                        [](qint16 sample) { return sample != 0; }));
    QVERIFY(stopTrying->isEnabled());

    stopTrying->click();
    // The report comes through the event loop after the click and not during it. wait() lets the
    // loop run and gives up after 5000 ms.
    QVERIFY(reports.wait(5000));
    const auto report = reports.takeFirst().at(0).value<bell::SoundDesk::Report>();
    // A trial stopped by hand is reported as cut, and its label starts with "DENEME" and names the
    // event and the step.
    QCOMPARE(report.outcome, bell::SoundDesk::Outcome::Cut);
    QCOMPARE(report.label, QStringLiteral("DENEME: Deprem Tatbikatı, 1. adım"));
    QVERIFY(!stopTrying->isEnabled());
}

// Follows the buttons through a start, a stop, a refusal and the loss of the runner. The fake does
// not change what plays when it is asked, so each change of state is made with setPlaying.
void tst_EventsWindow::ceremonyStartsAndStopsByHand()
{
    Fixture f;
    QVERIFY(f.open());
    f.select("Bayrak Töreni");
    const qint64 ref = f.window->edited().ref;
    auto *start = f.button("ButtonBaslat");
    auto *stop = f.button("ButtonDurdur");
    // The text of the button follows the kind of the selected event; for a drill it is "Ta&tbikatı
    // Başlat".
    QCOMPARE(start->text(), QStringLiteral("&Töreni Başlat"));
    // Bayrak Töreni still has no sound file, yet the button is enabled: the window leaves it to
    // the runner to refuse such an event when it is asked to start.
    QVERIFY(start->isEnabled());
    QVERIFY(!stop->isEnabled());

    start->click();
    // A ceremony goes to the runner at the first click, with no question in between; only a drill
    // asks for the typed word.
    QCOMPARE(f.playback.started, QList<qint64>{ref});
    f.playback.setPlaying(f.window->edited());
    QVERIFY(stop->isEnabled());
    QVERIFY(!start->isEnabled());
    QCOMPARE(start->toolTip(), QStringLiteral("Önce çalan etkinliği durdurunuz: Bayrak Töreni"));
    QCOMPARE(f.control<QLabel>("LabelCalan")->text(),
             QStringLiteral("Şimdi çalıyor: Bayrak Töreni"));
    stop->click();
    QCOMPARE(f.playback.stops, 1);
    f.playback.setPlaying(std::nullopt);
    QVERIFY(start->isEnabled());
    QVERIFY(!stop->isEnabled());

    // The runner's refusal is shown as it gave it.
    f.playback.refusal = "Bayrak Töreni etkinliği çalınamaz: 1. adım için bir ses dosyası "
                         "seçilmemiş.";
    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    start->click();
    QCOMPARE(boxes.texts(), QStringList{f.playback.refusal});

    // Without a runner nothing starts, and the button says why.
    f.commands.attach(f.db.db.database(), nullptr, &f.desk, f.db.dir.path());
    QVERIFY(!start->isEnabled());
    QCOMPARE(start->toolTip(),
             QStringLiteral("Etkinlikler şimdi başlatılamaz: etkinlikleri çalan bölüm "
                            "çalışmıyor."));
}

// The word counts in small or capital letters. Enter and a click are both tried with wrong input,
// so neither way gets past the check.
void tst_EventsWindow::drillNeedsTheTypedWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter"); // else a click on "Başlat"
    QTest::addColumn<bool>("starts");
    QTest::addRow("Enter at once") << "" << true << false;
    QTest::addRow("a click at once") << "" << false << false;
    QTest::addRow("a word mistyped, Enter") << "tatbkat" << true << false;
    QTest::addRow("another word, a click") << "evet" << false << false;
    QTest::addRow("the word, Enter") << "tatbikat" << true << true;
    QTest::addRow("in Turkish capitals, a click") << "TATBİKAT" << false << true;
    QTest::addRow("in capitals without Turkish letters") << "TATBIKAT" << true << true;
}

void tst_EventsWindow::drillNeedsTheTypedWord()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(bool, starts);
    Fixture f;
    QVERIFY(f.open());
    f.select("Deprem Tatbikatı");
    const qint64 ref = f.window->edited().ref;
    auto *start = f.button("ButtonBaslat");
    QCOMPARE(start->text(), QStringLiteral("Ta&tbikatı Başlat"));

    bool leftOpen = false;
    // The callback runs inside start->click(), while the dialog is open, so the outcome has to be
    // carried out through leftOpen.
    ModalBoxDriver boxes(
        {ModalBoxDriver::as<bell::DrillConfirmDialog>([&](bell::DrillConfirmDialog *box) {
            box->findChild<QLineEdit *>("EditOnay")->insert(typed);
            if (byEnter)
                ModalBoxDriver::key(box, Qt::Key_Return);
            else
                box->findChild<QPushButton *>("ButtonBaslat")->click();
            leftOpen = box->isVisible();
            // A refused word leaves the dialog open. It has to be closed here, or start->click()
            // would never return.
            if (leftOpen)
                box->reject();
        })});
    start->click();
    QCOMPARE(boxes.texts(), QStringList{"<Tatbikatı Başlat>"});
    QCOMPARE(leftOpen, !starts);
    // The runner is asked once with the ref of the selected drill, or not at all.
    QCOMPARE(f.playback.started, starts ? QList<qint64>{ref} : QList<qint64>{});
}

// Tests the commands without the window and without a sound desk, so it needs no Fixture. The
// menus are checked through their menuAction(), which is what a menu bar or toolbar shows of them.
void tst_EventsWindow::commandsFollowThePlayback()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    QWidget main;
    EventCommands commands(&main);
    QAction *ceremonies = commands.ceremonyMenu()->menuAction();
    QAction *drills = commands.drillMenu()->menuAction();
    QAction *stop = commands.stopAction();
    QCOMPARE(ceremonies->objectName(), QStringLiteral("ActionToren"));
    QCOMPARE(stop->shortcut(), QKeySequence(Qt::Key_F8));

    // No runner: off, saying why.
    commands.attach(db.db.database(), nullptr, nullptr, db.dir.path());
    for (QAction *action : {ceremonies, drills, stop}) {
        QVERIFY(!action->isEnabled());
        QCOMPARE(action->toolTip(), EventCommands::noPlaybackText());
    }

    FakePlayback playback;
    commands.attach(db.db.database(), &playback, nullptr, db.dir.path());
    // Created after the attach, so that only the signals caused by setPlaying below are counted.
    QSignalSpy playingChanged(&commands, &EventCommands::playingChanged);
    QVERIFY(ceremonies->isEnabled() && drills->isEnabled());
    QVERIFY(!stop->isEnabled());

    // Each menu lists its own kind, and an entry starts its event.
    emit commands.ceremonyMenu()->aboutToShow();
    QStringList listed;
    for (QAction *entry : commands.ceremonyMenu()->actions())
        listed << entry->text();
    QCOMPARE(listed, (QStringList{"10 Kasım Saygı Duruşu", "Bayrak Töreni"}));
    emit commands.drillMenu()->aboutToShow();
    QCOMPARE(commands.drillMenu()->actions().size(), 1);
    QCOMPARE(commands.drillMenu()->actions().at(0)->text(), QStringLiteral("Deprem Tatbikatı"));
    // Entry 1 is Bayrak Töreni in the list compared above.
    commands.ceremonyMenu()->actions().at(1)->trigger();
    QCOMPARE(playback.started.size(), 1);

    // A name and a kind are all that the commands need to show what plays, so the event has no
    // steps and is not in the database.
    Event ceremony;
    ceremony.name = "Bayrak Töreni";
    ceremony.kind = Event::KindCeremony;
    playback.setPlaying(ceremony);
    QCOMPARE(playingChanged.size(), 1);
    QVERIFY(stop->isEnabled());
    QCOMPARE(stop->toolTip(), QStringLiteral("Durdurur: Bayrak Töreni"));
    // One event plays at a time: while a ceremony runs, the drills are off as well, until the
    // runner says that nothing plays.
    QVERIFY(!ceremonies->isEnabled() && !drills->isEnabled());
    stop->trigger();
    QCOMPARE(playback.stops, 1);
    playback.setPlaying(std::nullopt);
    QVERIFY(!stop->isEnabled());
    QVERIFY(ceremonies->isEnabled());
}

QTEST_MAIN(tst_EventsWindow)
#include "tst_EventsWindow.moc"
