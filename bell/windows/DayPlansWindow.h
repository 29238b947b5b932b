#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class DayPlansWindow;
}

class QModelIndex;

namespace bell {

class DayPlanStore;
class ScheduleModel;

// "Gün Planları": named plans made, renamed and deleted, and the chosen plan's bells edited in
// the week's grid under the week's rules; a plan may be filled from a weekday.
class DayPlansWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DayPlansWindow(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~DayPlansWindow() override;

    // On a PC that follows the school's schedule: shown, not changed.
    void setReadOnly(bool readOnly);

public slots:
    void refresh();

signals:
    // A plan, its bells or the special days that use it changed.
    void plansChanged();

protected:
    void done(int result) override;

private:
    qint64 selectedPlan() const;
    void selectPlan(qint64 ref);
    void showSelectedPlan();
    void addPlan();
    void renamePlan();
    void deletePlan();
    void copyWeekday();
    void addBell();
    void deleteBell();
    void postOnRowChange(const QModelIndex &current, const QModelIndex &previous);
    void updateButtons();
    void showError(const QString &message);
    bool ask(const QString &question);

    std::unique_ptr<Ui::DayPlansWindow> m_ui;
    std::unique_ptr<DayPlanStore> m_store;
    ScheduleModel *m_bells = nullptr;
};

} // namespace bell
