/*
 * Edits events, with their steps and times, on a working copy. m_events holds what the store last
 * returned, m_edited the event in the editor, and m_dirty says that the two differ; a ref of 0
 * marks an event not yet stored. Edits go from the widgets into m_edited and reach the database
 * only through save(), after which fillList() reads everything again. While code fills widgets it
 * sets m_filling, and the edit handlers return early so that filling does not count as editing.
 * Leaving an event with unsaved edits passes through settleChanges().
 */
#include "windows/EventsWindow.h"

#include "core/announce/SpeechRenderer.h"
#include "core/events/EventPlayback.h"
#include "core/events/EventSound.h"
#include "core/events/EventSteps.h"
#include "core/events/EventStore.h"
#include "core/events/EventTimes.h"
#include "core/events/EventWords.h"
#include "core/events/ReadyEvents.h"
#include "core/schedule/WeekdayNames.h"
#include "player/SoundDesk.h"
#include "ui_EventsWindow.h"
#include "widgets/FileNameEdit.h"
#include "windows/EventCommands.h"
#include "windows/MessageBoxes.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstdlib>

namespace bell {

namespace {

// A step turned into a signal or a silence starts at this length; a file plays to its end.
constexpr int NewStepSeconds = 10;

// ComboTur's rows.
const QStringList &kinds()
{
    static const QStringList stored{Event::KindCeremony, Event::KindDrill, Event::KindAnnouncement};
    return stored;
}

// ComboZamanTuru's rows.
enum TimeKind { Weekly, FromFirst, FromLast, FromEach, OnDate, EveryYear };

// A clock time decides first: with no date it is weekly, "--05-19" is every year and "2025-05-19"
// is that one day. Without a clock time the entry is relative to bells, and anything but last or
// each counts as from the first.
TimeKind timeKindOf(const EventTime &time)
{
    if (time.time)
        return time.date.isEmpty()
                   ? Weekly
                   : (time.date.startsWith(QLatin1String("--")) ? EveryYear : OnDate);
    if (time.relativeTo == EventTime::RelativeToLast)
        return FromLast;
    if (time.relativeTo == EventTime::RelativeToEach)
        return FromEach;
    return FromFirst;
}

// A yearly date has no year, but the date editor needs one. For "--05-19", mid(1) leaves "-05-19",
// and the current year in front gives a full date such as "2025-05-19".
QDate dateOf(const QString &text)
{
    if (text.startsWith(QLatin1String("--")))
        return QDate::fromString(QString::number(QDate::currentDate().year()) + text.mid(1),
                                 QStringLiteral("yyyy-MM-dd"));
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

EventsWindow::EventsWindow(const QSqlDatabase &db, EventCommands &commands, SoundDesk *desk,
                           const QString &dataFolder, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::EventsWindow>())
    , m_store(std::make_unique<EventStore>(db))
    , m_commands(commands)
    , m_desk(desk)
    , m_dataFolder(dataFolder)
{
    m_ui->setupUi(this);
    // The item data carries the weekday, 1 to 7, and 0 stands for every day. The time editor reads
    // this data, not the row number.
    m_ui->ComboGun->addItem(tr("Her gün"), 0);
    for (int weekday = 1; weekday <= 7; ++weekday)
        m_ui->ComboGun->addItem(weekdayName(weekday), weekday);
    // These starting values are set before the signals are connected, so they do not run
    // timeEdited().
    m_ui->DateTarih->setDate(QDate::currentDate());
    m_ui->TimeSaat->setTime(QTime(8, 0));
    m_ui->SpinSure->setSpecialValueText(tr("sonuna kadar"));
    // F8 stops a ceremony or drill from here too.
    addAction(m_commands.stopAction());

    connect(m_ui->TableEtkinlikler, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { selectionChanged(row, previousRow); });
    connect(m_ui->ButtonYeni, &QPushButton::clicked, this, &EventsWindow::addEvent);
    connect(m_ui->ButtonSil, &QPushButton::clicked, this, &EventsWindow::removeEvent);
    connect(m_ui->ButtonAc, &QPushButton::clicked, this, &EventsWindow::turnOn);
    connect(m_ui->ButtonKapat, &QPushButton::clicked, this, &EventsWindow::turnOff);
    connect(m_ui->ButtonBaslat, &QPushButton::clicked, this, &EventsWindow::startNow);
    connect(m_ui->ButtonDurdur, &QPushButton::clicked, &m_commands, &EventCommands::stop);
    connect(&m_commands, &EventCommands::playingChanged, this, &EventsWindow::updateHandButtons);

    connect(m_ui->EditAd, &QLineEdit::textEdited, this, &EventsWindow::nameOrKindEdited);
    connect(m_ui->ComboTur, &QComboBox::currentIndexChanged, this, &EventsWindow::nameOrKindEdited);

    connect(m_ui->TableAdimlar, &QTableWidget::currentCellChanged, this, [this] {
        showStepEditor();
        updateButtons();
    });
    connect(m_ui->ComboAdimTuru, &QComboBox::currentIndexChanged, this, &EventsWindow::stepEdited);
    connect(m_ui->EditDosya, &FileNameEdit::changed, this, &EventsWindow::stepEdited);
    connect(m_ui->ComboSinyal, &QComboBox::currentIndexChanged, this, &EventsWindow::stepEdited);
    connect(m_ui->SpinSure, &QSpinBox::valueChanged, this, &EventsWindow::stepEdited);
    connect(m_ui->EditMetin, &QLineEdit::textEdited, this, &EventsWindow::stepEdited);
    connect(m_ui->ButtonAdimEkle, &QPushButton::clicked, this, &EventsWindow::addStep);
    connect(m_ui->ButtonAdimSil, &QPushButton::clicked, this, &EventsWindow::removeStep);
    connect(m_ui->ButtonYukari, &QPushButton::clicked, this, [this] { moveStep(-1); });
    connect(m_ui->ButtonAsagi, &QPushButton::clicked, this, [this] { moveStep(1); });
    connect(m_ui->ButtonDenemeDurdur, &QPushButton::clicked, this, &EventsWindow::stopTrying);
    // Reports for other sounds arrive here too. Only the step being tried may clear m_trying, so
    // the late end of an earlier trial leaves the stop button on for the present one.
    if (m_desk)
        connect(m_desk, &SoundDesk::finished, this, [this](const SoundDesk::Report &report) {
            if (report.id != m_trying)
                return;
            m_trying = 0;
            updateButtons();
        });

    connect(m_ui->ListZamanlar, &QListWidget::currentRowChanged, this, [this] {
        showTimeEditor();
        updateButtons();
    });
    connect(m_ui->ComboZamanTuru, &QComboBox::currentIndexChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->ComboGun, &QComboBox::currentIndexChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->DateTarih, &QDateEdit::dateChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->TimeSaat, &QTimeEdit::timeChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->TimeKayma, &QTimeEdit::timeChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->ComboYon, &QComboBox::currentIndexChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->SpinTip, &QSpinBox::valueChanged, this, &EventsWindow::timeEdited);
    connect(m_ui->ButtonZamanEkle, &QPushButton::clicked, this, &EventsWindow::addTime);
    connect(m_ui->ButtonZamanSil, &QPushButton::clicked, this, &EventsWindow::removeTime);

    connect(m_ui->ButtonKaydet, &QPushButton::clicked, this, &EventsWindow::save);
    // Clearing m_dirty first is what discards the edits: fillList() then loads the stored event
    // over m_edited. For an event never stored the ref is 0, and the first row is chosen.
    connect(m_ui->ButtonVazgec, &QPushButton::clicked, this, [this] {
        m_dirty = false;
        fillList(m_edited.ref);
    });
    // Comes last because it fills widgets and updates buttons that everything above has to have
    // set up.
    fillList(0);
}

EventsWindow::~EventsWindow() = default;

QString EventsWindow::missingFileText(int step)
{
    return tr("%1. adımın ses dosyası seçilmedi: okulun kendi kaydını (örneğin İstiklal Marşı) "
              "seçiniz. Seçilene kadar bu etkinlik çalmaz.")
        .arg(step);
}

// Called when the stored events may have changed elsewhere. The table is read again, while an
// event with unsaved edits stays in the editor as typed.
void EventsWindow::refresh()
{
    fillList(m_edited.ref);
}

// The stored ref of the current row, or 0 when no row is current.
qint64 EventsWindow::selectedRef() const
{
    const int row = m_ui->TableEtkinlikler->currentRow();
    return row >= 0 && row < m_events.size() ? m_events.at(row).ref : 0;
}

// Unsaved edits stay in the editor; the list shows what is stored.
void EventsWindow::fillList(qint64 selectRef)
{
    // After a failed load the error is shown and the table takes whatever is in the list, so it
    // never keeps rows the store did not return this time.
    QList<Event> events;
    if (!m_store->load(events))
        showError(m_store->errorString());
    m_events = events;
    m_filling = true;
    QTableWidget *table = m_ui->TableEtkinlikler;
    table->setRowCount(int(m_events.size()));
    // The first row is the fallback when selectRef is not found, as after a deletion or a call
    // with 0; an empty list selects nothing.
    int selectRow = m_events.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_events.size(); ++row) {
        const Event &event = m_events.at(row);
        if (event.ref == selectRef)
            selectRow = row;
        QString state = event.isOn() ? tr("Açık") : tr("Kapalı");
        if (EventSound::stepNeedingFile(event))
            state = tr("%1, dosya eksik").arg(state);
        const QList<EventTime> suggested = ReadyEvents::suggestedTimes(event.name);
        QString when = EventWords::times(event);
        // An event that is off but has suggested times shows them as a proposal. They go into a
        // copy made only for the wording; the event itself stays without them.
        if (!event.isOn() && !suggested.isEmpty()) {
            Event ready = event;
            ready.times = suggested;
            when = tr("Kapalı; önerilen: %1").arg(EventWords::times(ready));
        }
        const QStringList cells{event.name, EventWords::kind(event.kind), state, when};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setToolTip(cells.at(column));
            table->setItem(row, column, item);
        }
    }
    table->setCurrentCell(selectRow, 0);
    table->resizeColumnsToContents();
    // Must be false again before showEdited(), because the step and time editors refuse to fill
    // while it is set.
    m_filling = false;
    // With unsaved edits m_edited is left alone, even if the row just selected is another event.
    if (!m_dirty) {
        m_edited = selectRow >= 0 ? m_events.at(selectRow) : Event{};
        showEdited();
    }
    updateButtons();
}

// Moves the editor to another event once the present one is settled. The row of the event already
// being edited is ignored, so moving between its columns asks nothing; an unsaved new event has
// ref 0 and never counts as the same.
void EventsWindow::selectionChanged(int row, int previousRow)
{
    if (m_filling || row < 0 || row >= m_events.size())
        return;
    if (m_events.at(row).ref == m_edited.ref && m_edited.ref)
        return;
    // Taken before settleChanges(), since saving reloads m_events and the row number may then mean
    // another event.
    const qint64 chosen = m_events.at(row).ref;
    if (!settleChanges()) {
        // The user's edits could not be saved, so the highlight goes back to where it was. The
        // signal is blocked because this move must not ask the question again.
        const QSignalBlocker blocker(m_ui->TableEtkinlikler);
        m_ui->TableEtkinlikler->setCurrentCell(previousRow, 0);
        return;
    }
    m_dirty = false;
    fillList(chosen);
}

// True means the caller may go on: nothing was pending, the edits were saved, or the user gave
// them up. False comes only from a failed save and leaves m_dirty set, so callers must stop there
// and keep the editor open.
bool EventsWindow::settleChanges()
{
    if (!m_dirty)
        return true;
    if (MessageBoxes::askYesNo(
            this, windowTitle(),
            tr("%1 etkinliğindeki değişiklikler kaydedilmedi. Kaydedilsin mi?").arg(m_edited.name),
            true))
        return save();
    m_dirty = false;
    return true;
}

void EventsWindow::showEdited()
{
    m_filling = true;
    // A new event has no ref but is dirty, so it can be edited; with neither, the editor is empty
    // and disabled.
    const bool editing = m_edited.ref || m_dirty;
    m_ui->EditorForm->setEnabled(editing);
    m_ui->GroupBoxAdimlar->setEnabled(editing);
    m_ui->GroupBoxZamanlar->setEnabled(editing);
    m_ui->EditAd->setText(m_edited.name);
    // An unknown kind gives index -1, which max() turns into the first row. m_edited keeps its own
    // kind until the user edits the name or the kind.
    m_ui->ComboTur->setCurrentIndex(std::max<int>(0, int(kinds().indexOf(m_edited.kind))));
    // m_filling is a plain flag, not a counter. It is cleared here because showSteps() and
    // showTimes() set and clear it themselves.
    m_filling = false;
    showSteps();
    showTimes();
    updateButtons();
}

void EventsWindow::nameOrKindEdited()
{
    if (m_filling)
        return;
    m_edited.name = m_ui->EditAd->text();
    m_edited.kind = kinds().value(m_ui->ComboTur->currentIndex());
    markDirty();
}

// Each change to m_edited by the user ends here. The missing-file warning is worked out again each
// time, since an edit may have added or cured it; stepNeedingFile() gives the step's number from
// 1, or 0 for none.
void EventsWindow::markDirty()
{
    m_dirty = true;
    const int step = EventSound::stepNeedingFile(m_edited);
    m_ui->LabelEksikDosya->setText(step ? missingFileText(step) : QString());
    updateButtons();
}

// ---- Steps

void EventsWindow::showSteps()
{
    QTableWidget *table = m_ui->TableAdimlar;
    // Read before the row count changes, because shrinking the table can move the current row.
    const int current = table->currentRow();
    m_filling = true;
    table->setRowCount(int(m_edited.steps.size()));
    for (int row = 0; row < m_edited.steps.size(); ++row) {
        showStepRow(row);
        auto *tryButton = new QToolButton(table);
        tryButton->setObjectName(QStringLiteral("ButtonDene"));
        tryButton->setText(tr("Dene"));
        tryButton->setEnabled(m_desk != nullptr);
        tryButton->setToolTip(m_desk ? tr("Bu adımı şimdi çalar")
                                     : tr("Ses çıkışı yok: adım denenemez."));
        // The button remembers its row number. That stays right because adding, removing and
        // moving steps all come back through showSteps(), which makes new buttons.
        connect(tryButton, &QToolButton::clicked, this, [this, row] { tryStep(row); });
        table->setCellWidget(row, 3, tryButton);
    }
    // Keeps the selection near where it was: with the last of three steps removed, row 2 is
    // clamped to 1. The empty case is split off because clamp() needs an upper bound not below the
    // lower one.
    table->setCurrentCell(
        m_edited.steps.isEmpty() ? -1 : std::clamp(current, 0, int(m_edited.steps.size()) - 1), 0);
    m_filling = false;
    const int step = EventSound::stepNeedingFile(m_edited);
    m_ui->LabelEksikDosya->setText(step ? missingFileText(step) : QString());
    showStepEditor();
}

// Replaces the three text cells and leaves the try button in column 3, so one edited step can be
// redrawn without rebuilding the table. For a file step the tooltip gives the stored file name in
// place of the shortened detail.
void EventsWindow::showStepRow(int row)
{
    const EventStep &step = m_edited.steps.at(row);
    const QStringList cells{
        QStringLiteral("%1. %2").arg(row + 1).arg(EventWords::stepType(step.type)),
        EventWords::stepDetail(step), EventWords::stepLength(step)};
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        item->setToolTip(column == 1 && step.type == EventStep::Type::File ? step.file
                                                                           : cells.at(column));
        m_ui->TableAdimlar->setItem(row, column, item);
    }
}

void EventsWindow::showStepEditor()
{
    if (m_filling)
        return;
    const int row = m_ui->TableAdimlar->currentRow();
    const bool has = row >= 0 && row < m_edited.steps.size();
    // With no step selected a default one fills the editors, which are then disabled; the fields
    // do not keep the values of the last step.
    const EventStep step = has ? m_edited.steps.at(row) : EventStep{};
    m_filling = true;
    // The step type is cast to a row here and back in stepEdited(), so the form's rows must follow
    // the order of EventStep::Type.
    m_ui->ComboAdimTuru->setCurrentIndex(int(step.type));
    m_ui->EditDosya->setFileName(step.type == EventStep::Type::File ? step.file : QString());
    m_ui->ComboSinyal->setCurrentIndex(
        std::max<int>(0, int(EventSteps::tones().indexOf(step.tone))));
    // A file may play to its end (0); a signal or a silence lasts at least a second.
    m_ui->SpinSure->setMinimum(step.type == EventStep::Type::File ? 0 : 1);
    m_ui->SpinSure->setValue(step.seconds);
    m_ui->EditMetin->setText(step.text);
    m_ui->EditDosya->setVisible(step.type == EventStep::Type::File);
    m_ui->ComboSinyal->setVisible(step.type == EventStep::Type::Tone);
    m_ui->SpinSure->setVisible(step.type != EventStep::Type::Text);
    m_ui->EditMetin->setVisible(step.type == EventStep::Type::Text);
    for (QWidget *editor :
         {static_cast<QWidget *>(m_ui->ComboAdimTuru), static_cast<QWidget *>(m_ui->EditDosya),
          static_cast<QWidget *>(m_ui->ComboSinyal), static_cast<QWidget *>(m_ui->SpinSure),
          static_cast<QWidget *>(m_ui->EditMetin)})
        editor->setEnabled(has);
    m_filling = false;
}

void EventsWindow::stepEdited()
{
    const int row = m_ui->TableAdimlar->currentRow();
    if (m_filling || row < 0 || row >= m_edited.steps.size())
        return;
    EventStep &step = m_edited.steps[row];
    const auto type = EventStep::Type(m_ui->ComboAdimTuru->currentIndex());
    const bool typeChanged = type != step.type;
    // Starting from an empty step drops the fields of the former type, so a file turned into a
    // tone does not keep its file name.
    step = EventStep{};
    step.type = type;
    switch (type) {
    case EventStep::Type::File:
        step.file = m_ui->EditDosya->fileName();
        // After a change of type the spin box still holds the old type's length, so it is not
        // read: a 30-second tone turned into a file gets 0, and a file turned into a tone gets
        // NewStepSeconds.
        step.seconds = typeChanged ? 0 : m_ui->SpinSure->value();
        break;
    case EventStep::Type::Tone:
        step.tone = EventSteps::tones().value(m_ui->ComboSinyal->currentIndex());
        step.seconds = typeChanged ? NewStepSeconds : m_ui->SpinSure->value();
        break;
    case EventStep::Type::Silence:
        step.seconds = typeChanged ? NewStepSeconds : m_ui->SpinSure->value();
        break;
    case EventStep::Type::Text:
        step.text = m_ui->EditMetin->text().trimmed();
        break;
    }
    showStepRow(row);
    // The editors are refilled only when another set of them has to show. Doing it on each key
    // would put the trimmed text back into the field and swallow a space typed between two words.
    if (typeChanged)
        showStepEditor();
    markDirty();
}

// A new step is a file step with no file chosen, so the warning about the missing file appears at
// once. The new row is made current so that the editor opens on it.
void EventsWindow::addStep()
{
    EventStep step;
    step.type = EventStep::Type::File;
    m_edited.steps.append(step);
    showSteps();
    m_ui->TableAdimlar->setCurrentCell(int(m_edited.steps.size()) - 1, 0);
    markDirty();
}

// showSteps() picks the neighbouring row after the removal, and markDirty() then updates the
// buttons for that row.
void EventsWindow::removeStep()
{
    const int row = m_ui->TableAdimlar->currentRow();
    if (row < 0 || row >= m_edited.steps.size())
        return;
    m_edited.steps.removeAt(row);
    showSteps();
    markDirty();
}

// by is -1 for up and 1 for down, and a move past either end does nothing. The selection follows
// the step, so repeated presses carry the same step along.
void EventsWindow::moveStep(int by)
{
    const int row = m_ui->TableAdimlar->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_edited.steps.size())
        return;
    m_edited.steps.swapItemsAt(row, to);
    showSteps();
    m_ui->TableAdimlar->setCurrentCell(to, 0);
    markDirty();
}

// Plays one step as it stands in the editor, saved or not. The request is built first, so a
// missing file or failed speech shows its error without disturbing a trial already sounding.
void EventsWindow::tryStep(int row)
{
    if (!m_desk || row < 0 || row >= m_edited.steps.size())
        return;
    const EventStep &step = m_edited.steps.at(row);
    SoundRequest request;
    // Below a bell: a bell due while a step is tried takes the speaker.
    request.kind = SoundKind::Announcement;
    request.label = tr("DENEME: %1, %2. adım").arg(m_edited.name).arg(row + 1);
    switch (step.type) {
    case EventStep::Type::File:
        if (step.file.trimmed().isEmpty()) {
            showError(missingFileText(row + 1));
            return;
        }
        request.steps << SoundStep::ofFile(step.file, step.seconds);
        break;
    case EventStep::Type::Tone:
        request.steps << SoundStep::ofTone(step.tone, step.seconds);
        break;
    case EventStep::Type::Silence:
        request.steps << SoundStep::ofSilence(step.seconds);
        break;
    // The text is rendered to a sound file first and then played like any other file. The braces
    // are needed because a case label may not jump past the declarations of voice and wav.
    case EventStep::Type::Text: {
        SpeechRenderer voice(m_dataFolder);
        QString wav;
        if (!voice.render(step.text, wav)) {
            showError(voice.errorString());
            return;
        }
        request.steps << SoundStep::ofFile(wav);
        break;
    }
    }
    // Only one trial sounds at a time. m_trying takes the new id once the desk accepts the
    // request, and the finished handler ignores the report of the cancelled one.
    if (m_trying)
        m_desk->cancel(m_trying);
    const SoundDesk::Ticket ticket = m_desk->play(request);
    if (!ticket.accepted) {
        showError(ticket.error);
        return;
    }
    m_trying = ticket.id;
    updateButtons();
}

// m_trying is not cleared here; that is left to the finished handler, so the stop button follows
// the desk's report and not the click.
void EventsWindow::stopTrying()
{
    if (m_desk && m_trying)
        m_desk->cancel(m_trying);
}

// ---- Times

void EventsWindow::showTimes()
{
    QListWidget *list = m_ui->ListZamanlar;
    const int current = list->currentRow();
    m_filling = true;
    list->clear();
    for (const EventTime &time : std::as_const(m_edited.times))
        list->addItem(EventWords::time(time));
    list->setCurrentRow(
        m_edited.times.isEmpty() ? -1 : std::clamp(current, 0, int(m_edited.times.size()) - 1));
    m_filling = false;
    showTimeEditor();
}

// Shows the selected time and only the fields its kind uses. With no time selected the fields keep
// their values and the kind comes from the combo box, so the same editor serves to prepare a new
// time for addTime().
void EventsWindow::showTimeEditor()
{
    if (m_filling)
        return;
    const int row = m_ui->ListZamanlar->currentRow();
    const bool has = row >= 0 && row < m_edited.times.size();
    m_filling = true;
    const TimeKind kind =
        has ? timeKindOf(m_edited.times.at(row)) : TimeKind(m_ui->ComboZamanTuru->currentIndex());
    if (has) {
        const EventTime &time = m_edited.times.at(row);
        m_ui->ComboZamanTuru->setCurrentIndex(kind);
        // findData() looks up the row by weekday number; a time without a weekday is looked up as
        // 0, the row for every day.
        m_ui->ComboGun->setCurrentIndex(m_ui->ComboGun->findData(time.weekday.value_or(0)));
        if (!time.date.isEmpty())
            m_ui->DateTarih->setDate(dateOf(time.date));
        if (time.time)
            m_ui->TimeSaat->setTime(*time.time);
        // The sign is split from the length because a time field cannot be negative: -300 seconds
        // shows as 00:05:00 with the first direction row, and 300 as the same time with the
        // second.
        m_ui->TimeKayma->setTime(QTime(0, 0).addSecs(std::abs(time.offsetSeconds)));
        m_ui->ComboYon->setCurrentIndex(time.offsetSeconds < 0 ? 0 : 1);
        m_ui->SpinTip->setValue(time.bellType.value_or(1));
    }
    const bool relative = kind == FromFirst || kind == FromLast || kind == FromEach;
    const bool dated = kind == OnDate || kind == EveryYear;
    m_ui->ComboGun->setVisible(!dated);
    m_ui->DateTarih->setVisible(dated);
    m_ui->DateTarih->setDisplayFormat(kind == EveryYear ? QStringLiteral("dd.MM")
                                                        : QStringLiteral("dd.MM.yyyy"));
    m_ui->TimeSaat->setVisible(!relative);
    m_ui->TimeKayma->setVisible(relative);
    // Each bell's event follows it: it is never before.
    m_ui->ComboYon->setVisible(kind == FromFirst || kind == FromLast);
    m_ui->SpinTip->setVisible(kind == FromEach);
    m_filling = false;
}

// The reverse of showTimeEditor(): builds a time from only the fields that belong to the chosen
// kind, so values left in hidden fields are not taken over. The result has no ref; timeEdited()
// puts the old one back.
EventTime EventsWindow::timeFromEditor() const
{
    EventTime time;
    const auto kind = TimeKind(m_ui->ComboZamanTuru->currentIndex());
    // The comparison relies on the order of TimeKind, where the kinds that can have a weekday come
    // before OnDate. Weekday 0 leaves the value unset, which means every day.
    if (const int weekday = m_ui->ComboGun->currentData().toInt(); weekday && kind < OnDate)
        time.weekday = weekday;
    const int offset = QTime(0, 0).secsTo(m_ui->TimeKayma->time());
    switch (kind) {
    case Weekly:
        time.time = m_ui->TimeSaat->time();
        break;
    case FromFirst:
    case FromLast:
        time.relativeTo =
            kind == FromFirst ? EventTime::RelativeToFirst : EventTime::RelativeToLast;
        // An offset field of 00:10:00 gives 600 seconds; with the first direction row chosen it is
        // stored as -600, before the bell.
        time.offsetSeconds = m_ui->ComboYon->currentIndex() == 0 ? -offset : offset;
        break;
    case FromEach:
        time.relativeTo = EventTime::RelativeToEach;
        time.offsetSeconds = offset;
        time.bellType = m_ui->SpinTip->value();
        break;
    case OnDate:
        time.date = m_ui->DateTarih->date().toString(QStringLiteral("yyyy-MM-dd"));
        time.time = m_ui->TimeSaat->time();
        break;
    case EveryYear:
        // The year is left out and two dashes take its place, so 19 May is stored as "--05-19",
        // the form timeKindOf() and dateOf() recognise.
        time.date = m_ui->DateTarih->date().toString(QStringLiteral("--MM-dd"));
        time.time = m_ui->TimeSaat->time();
        break;
    }
    return time;
}

void EventsWindow::timeEdited()
{
    if (m_filling)
        return;
    const int row = m_ui->ListZamanlar->currentRow();
    // No time is being edited, but the kind may have changed, so the fields shown have to follow
    // it. Nothing is marked as changed.
    if (row < 0 || row >= m_edited.times.size()) {
        showTimeEditor();
        return;
    }
    EventTime time = timeFromEditor();
    // The edited time is built anew, so its ref is carried over to keep it the same stored entry.
    time.ref = m_edited.times.at(row).ref;
    m_edited.times[row] = time;
    m_ui->ListZamanlar->item(row)->setText(EventWords::time(time));
    showTimeEditor();
    markDirty();
}

// The new time takes what the editor shows: with a time selected that is a copy of it without its
// ref, ready to be changed.
void EventsWindow::addTime()
{
    m_edited.times.append(timeFromEditor());
    showTimes();
    m_ui->ListZamanlar->setCurrentRow(int(m_edited.times.size()) - 1);
    markDirty();
}

void EventsWindow::removeTime()
{
    const int row = m_ui->ListZamanlar->currentRow();
    if (row < 0 || row >= m_edited.times.size())
        return;
    m_edited.times.removeAt(row);
    showTimes();
    markDirty();
}

// ---- The event

bool EventsWindow::save()
{
    m_edited.name = m_ui->EditAd->text();
    for (qsizetype i = 0; i < m_edited.times.size(); ++i) {
        // The message counts from 1: a fault in times.at(1) is reported as the 2nd time.
        if (const auto why = EventTimes::check(m_edited.times.at(i))) {
            showError(tr("%1 etkinliği kaydedilmedi: %2. zaman: %3")
                          .arg(m_edited.name.trimmed())
                          .arg(i + 1)
                          .arg(*why));
            return false;
        }
    }
    // A copy is handed over because the store changes it, giving a new event its ref; m_edited
    // takes only that ref until both calls have passed.
    Event saving = m_edited;
    if (!m_store->save(saving)) {
        showError(m_store->errorString());
        return false;
    }
    // Stored from now on: a second try changes it instead of adding it again.
    m_edited.ref = saving.ref;
    if (!m_store->setTimes(saving.ref, saving.times)) {
        showError(m_store->errorString());
        return false;
    }
    // Has to come before fillList(), which takes the stored event into the editor only when
    // nothing is pending.
    m_dirty = false;
    fillList(saving.ref);
    emit eventsChanged();
    return true;
}

// The new event lives only in the editor until it is saved. It starts with a gong of 5 seconds, a
// step that needs no file, and is marked dirty at once because ref 0 alone would leave the editor
// disabled.
void EventsWindow::addEvent()
{
    if (!settleChanges())
        return;
    Event event;
    event.name = tr("Yeni etkinlik");
    event.kind = Event::KindCeremony;
    EventStep gong;
    gong.type = EventStep::Type::Tone;
    gong.tone = QStringLiteral("gong");
    gong.seconds = 5;
    event.steps << gong;
    m_edited = event;
    m_dirty = true;
    {
        // No row stands for an unsaved event, so the table shows none as current; a click on any
        // row then counts as leaving it.
        const QSignalBlocker blocker(m_ui->TableEtkinlikler);
        m_ui->TableEtkinlikler->setCurrentCell(-1, 0);
    }
    showEdited();
    m_ui->EditAd->setFocus();
    m_ui->EditAd->selectAll();
}

void EventsWindow::removeEvent()
{
    // An event never stored has nothing to delete in the database: it is dropped without a
    // question, and no eventsChanged() is sent.
    if (!m_edited.ref) {
        m_dirty = false;
        fillList(0);
        return;
    }
    if (!MessageBoxes::askYesNo(
            this, windowTitle(),
            tr("%1 etkinliği adımları ve zamanlarıyla silinsin mi?").arg(m_edited.name), false))
        return;
    if (!m_store->remove(m_edited.ref)) {
        showError(m_store->errorString());
        return;
    }
    m_dirty = false;
    fillList(0);
    emit eventsChanged();
}

// Pending edits are settled first because the reload below would overwrite them. A new event the
// user chose not to save still has ref 0, and the method ends there.
void EventsWindow::turnOn()
{
    if (!settleChanges() || !m_edited.ref)
        return;
    const qint64 ref = m_edited.ref;
    if (!m_store->turnOn(ref)) {
        showError(m_store->errorString());
        return;
    }
    m_dirty = false;
    fillList(ref);
    emit eventsChanged();
}

// Asks first, with no as the default answer, because the event's times are deleted. Its steps are
// not part of that question; fillList() then shows what the store kept.
void EventsWindow::turnOff()
{
    if (!settleChanges() || !m_edited.ref)
        return;
    if (!MessageBoxes::askYesNo(this, windowTitle(),
                                tr("%1 etkinliği kapatılsın mı? Zamanları silinir; bir daha "
                                   "kendiliğinden çalmaz.")
                                    .arg(m_edited.name),
                                false))
        return;
    const qint64 ref = m_edited.ref;
    if (!m_store->turnOff(ref)) {
        showError(m_store->errorString());
        return;
    }
    fillList(ref);
    emit eventsChanged();
}

// Only a stored event can be started, because the runner is given its ref. Refusals and the
// drill's confirmation are left to EventCommands::start().
void EventsWindow::startNow()
{
    // What plays is what is stored.
    if (!settleChanges() || !m_edited.ref)
        return;
    m_commands.start(m_edited);
}

void EventsWindow::updateButtons()
{
    const bool editing = m_edited.ref || m_dirty;
    // The stored event is looked up next to the edited one because on, off and suggested times
    // depend on what is saved: a name being typed does not change these buttons until it is
    // stored. saved may be cend(), so each use of it is guarded by stored.
    const auto saved = std::find_if(m_events.cbegin(), m_events.cend(),
                                    [this](const Event &e) { return e.ref == m_edited.ref; });
    const bool stored = m_edited.ref && saved != m_events.cend();
    const bool ready = stored && !ReadyEvents::suggestedTimes(saved->name).isEmpty();
    // Also enabled for a new event, where removing means dropping it.
    m_ui->ButtonSil->setEnabled(editing);
    m_ui->ButtonAc->setEnabled(stored && !saved->isOn() && ready);
    m_ui->ButtonAc->setToolTip(
        !stored || ready ? tr("Hazır etkinliği önerilen zamanlarıyla açar")
                         : tr("Bu etkinliğin önerilen zamanı yok: zamanını aşağıda ekleyip "
                              "kaydediniz."));
    m_ui->ButtonKapat->setEnabled(stored && saved->isOn());
    m_ui->ButtonKaydet->setEnabled(m_dirty);
    m_ui->ButtonVazgec->setEnabled(m_dirty);
    const int step = m_ui->TableAdimlar->currentRow();
    const int steps = int(m_edited.steps.size());
    m_ui->ButtonAdimSil->setEnabled(step >= 0 && step < steps);
    // Moving up needs a step above and moving down a step below: of three steps, row 0 can only go
    // down and row 2 only up.
    m_ui->ButtonYukari->setEnabled(step > 0 && step < steps);
    m_ui->ButtonAsagi->setEnabled(step >= 0 && step + 1 < steps);
    m_ui->ButtonAdimEkle->setEnabled(steps < EventSteps::MaxSteps);
    m_ui->ButtonDenemeDurdur->setEnabled(m_trying != 0);
    m_ui->ButtonZamanSil->setEnabled(m_ui->ListZamanlar->currentRow() >= 0);
    updateHandButtons();
}

// Kept apart from updateButtons() because playingChanged calls it alone, whenever an event starts
// or stops. The first reason found is shown as the tooltip: the runner's state, then an event not
// stored, then a kind that is not started by hand. The button is enabled only when there is none.
void EventsWindow::updateHandButtons()
{
    const bool byHand = m_edited.kind == Event::KindCeremony || m_edited.kind == Event::KindDrill;
    m_ui->ButtonBaslat->setText(m_edited.kind == Event::KindDrill ? tr("Ta&tbikatı Başlat")
                                                                  : tr("&Töreni Başlat"));
    QString why = m_commands.whyNotStartable();
    if (why.isEmpty() && !m_edited.ref)
        why = m_dirty ? tr("Önce etkinliği kaydediniz.") : tr("Önce bir etkinlik seçiniz.");
    if (why.isEmpty() && !byHand)
        why = tr("Anonslar zamanında okunur; elle yalnız bir tören ya da tatbikat başlatılır.");
    m_ui->ButtonBaslat->setEnabled(why.isEmpty());
    m_ui->ButtonBaslat->setToolTip(why);
    const EventPlayback *playback = m_commands.playback();
    const auto playing = playback ? playback->playingEvent() : std::nullopt;
    m_ui->ButtonDurdur->setEnabled(playing.has_value());
    m_ui->ButtonDurdur->setToolTip(!playback ? EventCommands::noPlaybackText()
                                   : playing ? tr("Durdurur: %1").arg(playing->name)
                                             : tr("Çalan bir tören ya da tatbikat yok."));
    m_ui->LabelCalan->setText(playing ? tr("Şimdi çalıyor: %1").arg(playing->name) : QString());
}

// Escape and the window's close button both arrive here in a QDialog, so neither loses unsaved
// edits without asking. After a failed save the window stays open.
void EventsWindow::reject()
{
    if (settleChanges())
        QDialog::reject();
}

void EventsWindow::showError(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace bell
