#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace bell {

class BellService;

// "Öğretim Yılı": every day of a school year (September to August) coloured by what it is, from
// the same rows and calendar the tick rings by; a click lists the day's bells and events.
class SchoolYearWindow : public QWidget
{
    Q_OBJECT

public:
    SchoolYearWindow(BellService &service, const QDate &today, QWidget *parent = nullptr);

    void refresh();

private:
    void showDay(int row, int column);
    QDate dateAt(int row, int column) const;

    BellService &m_service;
    QSpinBox *m_year;
    QTableWidget *m_days;
    QLabel *m_dayTitle;
    QListWidget *m_dayBells;
};

} // namespace bell
