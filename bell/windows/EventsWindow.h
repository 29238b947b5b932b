#pragma once

#include "core/events/Event.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class EventsWindow;
}

namespace bell {

class EventCommands;
class EventStore;
class SoundDesk;

// "Etkinlikler": the ceremonies, drills and announcements, each with its steps (tried one at a
// time through the sound desk) and its times, turned on at a ready event's suggested times or
// off, saved through EventStore with its rules; a ceremony or drill started and stopped by hand
// through EventCommands. The event being edited is kept here until "Kaydet".
class EventsWindow : public QDialog
{
    Q_OBJECT

public:
    EventsWindow(const QSqlDatabase &db, EventCommands &commands, SoundDesk *desk,
                 const QString &dataFolder, QWidget *parent = nullptr);
    ~EventsWindow() override;

    // Reads the events again, keeping the selected one.
    void refresh();
    // The event as edited, saved or not.
    const Event &edited() const { return m_edited; }
    bool hasUnsavedChanges() const { return m_dirty; }
    // Saves the edited event; a refusal is shown. True when saved.
    bool save();

    // "3. adımın ses dosyası seçilmedi…"; empty when every file step has its file.
    static QString missingFileText(int step);

signals:
    // An event was saved, removed, turned on or off. An announcement's text saved here is
    // rendered to speech by whoever listens.
    void eventsChanged();

public slots:
    void reject() override;

private:
    void fillList(qint64 selectRef);
    void selectionChanged(int row, int previousRow);
    void showEdited();
    void showSteps();
    void showStepRow(int row);
    void showTimes();
    void showStepEditor();
    void showTimeEditor();
    void stepEdited();
    void timeEdited();
    void nameOrKindEdited();
    void markDirty();
    void updateButtons();
    void updateHandButtons();
    // Asks what to do with unsaved changes; false when they must stay (the save failed).
    bool settleChanges();
    void addEvent();
    void removeEvent();
    void turnOn();
    void turnOff();
    void startNow();
    void addStep();
    void removeStep();
    void moveStep(int by);
    void tryStep(int row);
    void stopTrying();
    void addTime();
    void removeTime();
    EventTime timeFromEditor() const;
    qint64 selectedRef() const;
    void showError(const QString &message);

    std::unique_ptr<Ui::EventsWindow> m_ui;
    std::unique_ptr<EventStore> m_store;
    EventCommands &m_commands;
    SoundDesk *m_desk;
    QString m_dataFolder;
    QList<Event> m_events;
    Event m_edited;
    bool m_dirty = false;
    quint64 m_trying = 0;
    bool m_filling = false;
};

} // namespace bell
