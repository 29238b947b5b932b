#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class HolidaysWindow;
}

namespace bell {

class HolidayListModel;
class HolidayStore;

// "Tatiller": the holidays in date order; adds a day or a range of days with a note, and
// deletes the selected entry.
class HolidaysWindow : public QDialog
{
    Q_OBJECT

public:
    // Changes go through the store the ring service reads, so the bells follow them at once.
    HolidaysWindow(const QSqlDatabase &db, HolidayStore &store, QWidget *parent = nullptr);
    ~HolidaysWindow() override;

    // On a PC that follows the school's schedule: shown, not changed.
    void setReadOnly(bool readOnly);

public slots:
    void refresh();

signals:
    // A holiday was added or deleted; what depends on today's holidays may have changed.
    void holidaysChanged();

private:
    void addHoliday();
    void deleteSelected();
    void updateButtons();
    void showError(const QString &message);

    std::unique_ptr<Ui::HolidaysWindow> m_ui;
    HolidayStore *m_store;
    HolidayListModel *m_model = nullptr;
};

} // namespace bell
