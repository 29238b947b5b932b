#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class SpecialDaysWindow;
}

namespace bell {

class DayPlanStore;

// "Özel Günler": the dates (a day or a range) on which a day plan rings in place of the weekday,
// with a note; adds, refusing overlaps, and deletes.
class SpecialDaysWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SpecialDaysWindow(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~SpecialDaysWindow() override;

    // On a PC that follows the school's schedule: shown, not changed.
    void setReadOnly(bool readOnly);

public slots:
    // Reads the special days and the plans again.
    void refresh();

signals:
    void specialDaysChanged();

private:
    void addSpecialDay();
    void deleteSelected();
    void updateButtons();
    void showError(const QString &message);

    std::unique_ptr<Ui::SpecialDaysWindow> m_ui;
    std::unique_ptr<DayPlanStore> m_store;
};

} // namespace bell
