#pragma once

#include "core/calendar/NationalHolidays.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QSpinBox;
class QTreeWidget;

namespace bell {

class HalfDayStore;
class HolidayStore;

// "Resmî Tatiller…": the national holidays of a school year shown as a preview, the religious
// holidays' first days from the shipped table or typed by the operator. Nothing is added until
// the operator confirms with "Ekle"; what the tables already hold is marked and not added again.
class NationalHolidaysDialog : public QDialog
{
    Q_OBJECT

public:
    NationalHolidaysDialog(HolidayStore &holidays, HalfDayStore &halfDays, const QDate &today,
                           QWidget *parent = nullptr);

    // The preview as it stands.
    NationalHolidays::Proposal proposal() const;
    // What the confirmation added.
    NationalHolidays::Added added() const { return m_added; }
    QString errorString() const { return m_error; }

    void accept() override;

private:
    void schoolYearChanged();
    void refreshPreview();
    static QDate given(const QDateEdit *edit);

    HolidayStore &m_holidays;
    HalfDayStore &m_halfDays;
    QSpinBox *m_year;
    QDateEdit *m_ramazan;
    QDateEdit *m_kurban;
    QLabel *m_source;
    QTreeWidget *m_preview;
    NationalHolidays::Added m_added;
    QString m_error;
};

} // namespace bell
